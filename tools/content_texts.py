"""Every text the player reads, in the six languages of the interface, written as
content/texts/<code>.json ({"language": code, "texts": {key: text}}). English is the game's own
wording; each other column says the same in short, natural game-interface language.

A new text: add one row here (its key, then English and the five translations, with the same
{placeholders}), run tools/make_content.py, then either give the interface element the key
(text_obj(..., key=...) / button_obj(..., key=...) in the content tools: a Localized component
keeps it in the player's language) or read it in C++ with Texts::Get("Key", {{"name", value}}).
Line breaks are "\\n": the game lays a text out line by line and never wraps it."""
import json
import os
import re

from content_monsters import TYPES

LANGUAGES = ("en", "es", "fr", "de", "it", "pt-BR")

# key: (en, es, fr, de, it, pt-BR). French puts a no-break space (U+00A0) before ! ? : and %.
NB = "\u00a0"
TEXTS = {
    # The language button of the pause panel names the language in itself.
    "Language": ("Language: English", "Idioma: Español", "Langue" + NB + ": Français", "Sprache: Deutsch",
                 "Lingua: Italiano", "Idioma: Português"),
    # Title screen.
    "Title": ("Monster Race", "Monster Race", "Monster Race", "Monster Race", "Monster Race", "Monster Race"),
    "Hint": ("Tap the monster that matches the ground!", "¡Toca el monstruo que va con el suelo!",
             "Touche le monstre qui va avec le sol" + NB + "!", "Tippe auf das Monster, das zum Boden passt!",
             "Tocca il mostro adatto al terreno!", "Toque no monstro que combina com o chão!"),
    "Play": ("Play", "Jugar", "Jouer", "Spielen", "Gioca", "Jogar"),
    "Gallery": ("Gallery", "Galería", "Galerie", "Galerie", "Galleria", "Galeria"),
    "Level": ("Level {level}", "Nivel {level}", "Niveau {level}", "Level {level}", "Livello {level}",
              "Fase {level}"),
    # Gallery.
    "GalleryTitle": ("Monsters", "Monstruos", "Monstres", "Monster", "Mostri", "Monstros"),
    "GalleryUnlock": ("Win Level {level}", "Gana el nivel {level}", "Gagne le niveau {level}",
                      "Gewinne Level {level}", "Vinci il livello {level}", "Vença a fase {level}"),
    "Back": ("Back", "Volver", "Retour", "Zurück", "Indietro", "Voltar"),
    # The race.
    "Good": ("Good!", "¡Bien!", "Bien" + NB + "!", "Gut!", "Bene!", "Boa!"),
    "WrongMonster": ("Wrong monster!", "¡Monstruo equivocado!", "Mauvais monstre" + NB + "!", "Falsches Monster!",
                     "Mostro sbagliato!", "Monstro errado!"),
    "Blocked": ("Blocked!", "¡Bloqueado!", "Bloqué" + NB + "!", "Blockiert!", "Bloccato!", "Bloqueado!"),
    "GuideTap": ("Tap the {monster} monster!", "¡Toca el monstruo {monster}!", "Touche le monstre {monster}" + NB + "!",
                 "Tippe auf das {monster}-Monster!", "Tocca il mostro {monster}!", "Toque no monstro {monster}!"),
    # Pause panel.
    "Paused": ("Paused", "Pausa", "Pause", "Pause", "Pausa", "Pausado"),
    "Resume": ("Resume", "Continuar", "Reprendre", "Weiter", "Riprendi", "Continuar"),
    "RestartLevel": ("Restart level", "Reiniciar nivel", "Recommencer", "Level neu starten", "Ricomincia",
                     "Reiniciar fase"),
    "Home": ("Home", "Inicio", "Accueil", "Menü", "Menu", "Início"),
    # The sound and vibration toggles' state, beside their pictures.
    "ToggleOn": ("ON", "SÍ", "OUI", "AN", "SÌ", "SIM"),
    "ToggleOff": ("OFF", "NO", "NON", "AUS", "NO", "NÃO"),
    # Winning screen.
    "YouWin": ("You win!", "¡Victoria!", "Gagné" + NB + "!", "Gewonnen!", "Hai vinto!", "Você venceu!"),
    "NewMonsterBanner": ("NEW MONSTER!", "¡NUEVO MONSTRUO!", "NOUVEAU MONSTRE" + NB + "!", "NEUES MONSTER!",
                         "NUOVO MOSTRO!", "NOVO MONSTRO!"),
    "Next": ("Next", "Siguiente", "Suivant", "Weiter", "Avanti", "Próxima"),
    # The progress towards the next unlock: a space before % where the language's typography
    # asks for one, a no-break one, so the number and its sign stay together.
    "Percent": ("{percent}%", "{percent}" + NB + "%", "{percent}" + NB + "%", "{percent}" + NB + "%", "{percent}%",
                "{percent}%"),
    "UnlockNext": ("Next: {monster}", "Siguiente: {monster}", "Prochain" + NB + ": {monster}", "Als Nächstes: {monster}",
                   "Prossimo: {monster}", "Próximo: {monster}"),
    "UnlockNextInOne": ("Next: {monster} in {wins} win", "Siguiente: {monster} en {wins} victoria",
                        "Prochain" + NB + ": {monster} dans {wins} victoire", "Noch {wins} Sieg bis {monster}",
                        "Prossimo: {monster} tra {wins} vittoria", "Próximo: {monster} em {wins} vitória"),
    "UnlockNextIn": ("Next: {monster} in {wins} wins", "Siguiente: {monster} en {wins} victorias",
                     "Prochain" + NB + ": {monster} dans {wins} victoires", "Noch {wins} Siege bis {monster}",
                     "Prossimo: {monster} tra {wins} vittorie", "Próximo: {monster} em {wins} vitórias"),
    "UnlockNewMonster": ("New monster: {monster}!", "¡Nuevo monstruo: {monster}!",
                         "Nouveau monstre" + NB + ": {monster}" + NB + "!", "Neues Monster: {monster}!",
                         "Nuovo mostro: {monster}!", "Novo monstro: {monster}!"),
    "UnlockNewForm": ("New form: {monster}!", "¡Nueva forma: {monster}!",
                      "Nouvelle forme" + NB + ": {monster}" + NB + "!", "Neue Form: {monster}!",
                      "Nuova forma: {monster}!", "Nova forma: {monster}!"),
    "UnlockAll": ("Every monster is yours!", "¡Tienes todos los monstruos!", "Tous les monstres sont à toi" + NB + "!",
                  "Alle Monster gehören dir!", "Hai tutti i mostri!", "Todos os monstros são seus!"),
    # Losing screen.
    "TooSlow": ("Too slow!", "¡Muy lento!", "Trop lent" + NB + "!", "Zu langsam!", "Troppo lento!", "Lento demais!"),
    "Retry": ("Retry", "Reintentar", "Réessayer", "Nochmal", "Riprova", "Tentar de novo"),
    "LoseClose": ("So close! {percent} %", "¡Casi! {percent} %", "Presque" + NB + "! {percent}" + NB + "%",
                  "Fast! {percent} %", "Quasi! {percent} %", "Quase! {percent} %"),
    "LoseFar": ("You got {percent} % of the way", "Recorriste el {percent} %",
                "Tu as fait {percent}" + NB + "% du trajet", "Du hast {percent} % geschafft",
                "Hai percorso il {percent} %", "Você fez {percent} % do caminho"),
    "LoseHint": ("{monster} blocks slowed you most:\ntap the {monster} monster there",
                 "Los bloques {monster} te frenaron más:\ntoca ahí el monstruo {monster}",
                 "Les blocs {monster} t'ont le plus ralenti" + NB + ":\nlà, touche le monstre {monster}",
                 "{monster}-Blöcke bremsten dich am meisten:\ntippe dort auf das {monster}-Monster",
                 "I blocchi {monster} ti hanno frenato di più:\nlì tocca il mostro {monster}",
                 "Os blocos {monster} te atrasaram mais:\ntoque ali no monstro {monster}"),
    # The daily race: the title's button and its result band, the card and the share line's words.
    "Daily": ("Daily", "Diario", "Du jour", "Täglich", "Del giorno", "Diário"),
    "Practice": ("Practice", "Práctica", "Essai", "Training", "Prova", "Treino"),
    "Today": ("Today", "Hoy", "Aujourd'hui", "Heute", "Oggi", "Hoje"),
    "ShareTitle": ("Monster Race daily", "Monster Race diario", "Monster Race du jour", "Monster Race täglich",
                   "Monster Race del giorno", "Monster Race diário"),
    "Seconds": ("s", "s", "s", "s", "s", "s"),
    "Of": ("of", "de", "sur", "von", "su", "de"),
    "Share": ("Share", "Compartir", "Partager", "Teilen", "Condividi", "Compartilhar"),
    "Copied": ("Copied!", "¡Copiado!", "Copié" + NB + "!", "Kopiert!", "Copiato!", "Copiado!"),
    "NotCopied": ("Not copied", "No copiado", "Non copié", "Nicht kopiert", "Non copiato", "Não copiado"),
    # A place in a race outside English, which has its own rule in the code: French "1er", "2e".
    "Ordinal": ("{n}th", "{n}.º", "{n}e", "{n}.", "{n}º", "{n}º"),
    "Ordinal1": ("{n}st", "{n}.º", "{n}er", "{n}.", "{n}º", "{n}º"),
    # The ghost of the best run, on the winning screen, and the pause panel's two settings.
    "BestFaster": ("{s} s faster than your best", "{s} s más rápido que tu récord", "{s}" + NB + "s plus vite que ton record",
                   "{s} s schneller als deine Bestzeit", "{s} s più veloce del tuo record",
                   "{s} s mais rápido que seu recorde"),
    "BestSlower": ("{s} s slower than your best", "{s} s más lento que tu récord", "{s}" + NB + "s plus lent que ton record",
                   "{s} s langsamer als deine Bestzeit", "{s} s più lento del tuo record",
                   "{s} s mais lento que seu recorde"),
    "BestSame": ("As fast as your best", "Igual que tu récord", "Aussi vite que ton record", "So schnell wie deine Bestzeit",
                 "Veloce quanto il tuo record", "Tão rápido quanto seu recorde"),
    "GhostOn": ("Ghost on", "Fantasma: sí", "Fantôme" + NB + ": oui", "Geist: an", "Fantasma: sì", "Fantasma: sim"),
    "GhostOff": ("Ghost off", "Fantasma: no", "Fantôme" + NB + ": non", "Geist: aus", "Fantasma: no", "Fantasma: não"),
    # The looks' motion: "effects" where "motion" would not fit the narrow button.
    "MotionOn": ("Motion on", "Efectos: sí", "Effets" + NB + ": oui", "Effekte: an", "Effetti: sì", "Efeitos: sim"),
    "MotionOff": ("Motion off", "Efectos: no", "Effets" + NB + ": non", "Effekte: aus", "Effetti: no", "Efeitos: não"),
}

# The monster types' names as the interface shows them, in the order of content_monsters.TYPES.
MONSTER_NAMES = {
    "Fire": ("Fire", "Fuego", "Feu", "Feuer", "Fuoco", "Fogo"),
    "Earth": ("Earth", "Tierra", "Terre", "Erde", "Terra", "Terra"),
    "Water": ("Water", "Agua", "Eau", "Wasser", "Acqua", "Água"),
    "Ice": ("Ice", "Hielo", "Glace", "Eis", "Ghiaccio", "Gelo"),
    "Poison": ("Poison", "Veneno", "Poison", "Gift", "Veleno", "Veneno"),
    "Void": ("Void", "Vacío", "Néant", "Leere", "Vuoto", "Vazio"),
    "Ghost": ("Ghost", "Fantasma", "Fantôme", "Geist", "Fantasma", "Fantasma"),
    "Flying": ("Flying", "Volador", "Volant", "Flieger", "Volante", "Voador"),
    "Stairs": ("Stairs", "Escalera", "Escalier", "Treppe", "Scala", "Escada"),
    "Spider": ("Spider", "Araña", "Araignée", "Spinne", "Ragno", "Aranha"),
}


def table(code):
    """One language's texts by key; the monster names as Monster.<Type>."""
    i = LANGUAGES.index(code)
    out = {key: row[i] for key, row in TEXTS.items()}
    for t in TYPES:
        out["Monster." + t] = MONSTER_NAMES[t][i]
    return out


def english(key):
    return TEXTS[key][0]


def check_tables():
    rows = list(TEXTS.items()) + [("Monster." + t, MONSTER_NAMES[t]) for t in TYPES]
    if sorted(MONSTER_NAMES) != sorted(TYPES):
        raise SystemExit("content_texts: MONSTER_NAMES must name exactly the monster types")
    for key, row in rows:
        if len(row) != len(LANGUAGES) or any(not isinstance(s, str) or not s for s in row):
            raise SystemExit("content_texts: %s needs one text for each of %s" % (key, ", ".join(LANGUAGES)))
        marks = [sorted(set(re.findall(r"\{([A-Za-z]+)\}", s))) for s in row]
        for code, found in zip(LANGUAGES, marks):
            if found != marks[0]:
                raise SystemExit("content_texts: %s in %s has the placeholders %s, English %s" % (key, code, found, marks[0]))


def write_all(root):
    check_tables()
    folder = os.path.join(root, "texts")
    os.makedirs(folder, exist_ok=True)
    for code in LANGUAGES:
        # The letters as they are (UTF-8), so a translator reads the file as the player does.
        with open(os.path.join(folder, code + ".json"), "w", encoding="utf-8") as out:
            json.dump({"language": code, "texts": table(code)}, out, indent=1, ensure_ascii=False)
            out.write("\n")
