"""The level of the game scene: the player's racer (stick man, one model per form, emojis,
reactions, smoke and monster effects) and two computer racers (one model per monster type)."""
from content_lib import asset, dictionary, ref, rgba, shade
from content_monsters import COLOR, FORMS, REACTIONS, TYPES


def _model(f, name, type_name, form, x, active=False):
    """A monster model: the type's figure (tools/content_meshes.py) in its colour, with eyes;
    bigger with a crest in its second form, so the forms of a type share its look."""
    color = COLOR[type_name]
    s = 1.0 + 0.25 * form
    # The figure stands on y = -0.5; scaled about the feet, so every form stands on the track.
    parts = [f.obj("Body", [f.comp("MeshRenderer", mesh="Capsule", color=rgba(color),
                                   sharedMesh=asset("Mesh" + type_name))],
                   position=[0, -0.5 + 0.5 * s, 0], scale=[s, s, s]),
             f.obj("Eyes", [f.comp("MeshRenderer", mesh="Box", color=rgba((1, 1, 1)))], position=[0, 0.9 * s, 0.45 * s],
                   scale=[0.6 * s, 0.15, 0.15])]
    if form > 0:
        parts.append(f.obj("Crest", [f.comp("MeshRenderer", mesh="Box", color=rgba(shade(color, 0.6)))],
                           position=[0, 1.6 * s, 0], scale=[0.2, 0.5, 0.8 * s]))
    return f.obj(name, [f.comp("AnimationController"), f.comp("RunMotion", MonsterType=type_name)], parts,
                 position=[x, 0, 0], active=active)


def _stick_man(f, name, x, color):
    return f.obj(name, [f.comp("AnimationController"), f.comp("RunMotion", MonsterType="None", FeetHeight=-0.4)],
                 [f.obj("Body", [f.comp("MeshRenderer", mesh="Capsule", color=rgba(color))], position=[0, 0.4, 0],
                        scale=[0.35, 0.8, 0.35]),
                  f.obj("Head", [f.comp("MeshRenderer", mesh="Sphere", color=rgba(color))], position=[0, 1.35, 0],
                        scale=[0.5, 0.5, 0.5])],
                 position=[x, 0, 0])


def _effect(f, name, color, rate=20, lifetime=0.8, size=0.4, position=None):
    """A looping effect, on while the racer holds its state (the monster's aura)."""
    return f.obj(name, [f.comp("ParticleEffect", playOnAwake=False, loop=True, emissionRate=rate,
                               startLifetime=lifetime, startSize=size, startColor=rgba(color))], position=position)


def _puff(f, name, color, count=4, lifetime=0.6, size=0.35):
    """A one-shot effect: a few particles at once when played, gone within `lifetime`."""
    return f.obj(name, [f.comp("ParticleEffect", playOnAwake=False, loop=False, duration=0.1, emissionRate=0,
                               burstCount=count, maxParticles=count, startLifetime=lifetime, startSize=size,
                               startColor=rgba(color))])


def _shadow(f, name):
    """A flat dark disc just above the track under the racer's feet: it keeps the racer on the
    ground in the picture, whatever its form."""
    return f.obj(name, [f.comp("MeshRenderer", mesh="Cylinder", color=rgba((0.08, 0.08, 0.10)))],
                 position=[0, -0.485, 0], scale=[1.2, 0.005, 1.2])


def _racer_body(f, follower):
    # The collider trails the racer by one unit, so a racer waiting at the origin touches no block.
    return [follower, f.comp("Body", isKinematic=True),
            f.comp("BoxCollider", isTrigger=False, center=[0, 0, -1], size=[1, 1, 1])]


def player(f, path):
    stick = _stick_man(f, "StickMan", 0, (0.95, 0.95, 0.95))
    forms = {t: [_model(f, "%sForm%d" % (t, k), t, k, 0) for k in range(FORMS[t])] for t in TYPES}
    # Emojis, reactions and the switch's smoke are short puffs at the racer; the aura is a thin
    # stream around the body for as long as the monster matches its block.
    smoke = _puff(f, "Smoke", (0.85, 0.85, 0.85), count=6, lifetime=0.45, size=0.5)
    happy = [_puff(f, "Happy%d" % i, (1.0, 0.9, 0.2), count=3) for i in range(2)]
    sad = _puff(f, "Sad", (0.3, 0.5, 1.0), count=3)
    auras = {t: _effect(f, t + "Aura", COLOR[t], rate=6, lifetime=0.5, size=0.3, position=[0, 0.6, 0]) for t in TYPES}
    reactions = {t: _puff(f, t + "Reaction", shade(COLOR[t], 0.6), count=4) for t in REACTIONS}
    # A switch bursts a puff in the new monster's colour, lightened so it shows on the monster's own blocks.
    puffs = {t: _puff(f, t + "SwitchPuff", tuple(c + (1 - c) * 0.45 for c in COLOR[t]), count=10, lifetime=0.5,
                      size=0.6) for t in TYPES}
    juice = f.comp("RacerJuice", m_SwitchPuffs=dictionary([(t, ref(puffs[t]["components"][0])) for t in TYPES]),
                   m_PuffOffset=[0, 0.6, 0])
    follower = f.comp("PathFollower", pathCreator=ref(path), endOfPathInstruction="Stop", speed=0)
    behaviour = f.comp(
        "PlayerBehavior", MonsterType="Fire", m_PathFollower=ref(follower),
        m_MonstersObjects=dictionary([(t, {"MonsterListForms": [ref(m) for m in forms[t]]}) for t in TYPES]),
        m_SmokeVFX=ref(smoke["components"][0]),
        m_ParticleVFX=dictionary([(t, ref(auras[t]["components"][0])) for t in TYPES]),
        m_BlockParticleVFX=dictionary([(t, ref(reactions[t]["components"][0])) for t in REACTIONS]),
        m_HappyEmoji=[ref(h["components"][0]) for h in happy], m_SadEmoji=ref(sad["components"][0]),
        m_EmojiOffset=[0, 1.9, 0], m_StickMan=ref(stick))
    children = [stick, _shadow(f, "Shadow")] + [m for t in TYPES for m in forms[t]] + [smoke] + happy + [sad] + list(auras.values()) + \
        list(reactions.values()) + list(puffs.values())
    return f.obj("Player", [behaviour, juice] + _racer_body(f, follower), children, tag="Player"), behaviour


def enemy(f, name, path, start_type, x):
    stick = _stick_man(f, name + "StickMan", x, (0.3, 0.3, 0.3))
    models = {t: _model(f, name + t, t, 0, x) for t in TYPES}
    follower = f.comp("PathFollower", pathCreator=ref(path), endOfPathInstruction="Stop", speed=0)
    behaviour = f.comp("EnemyBehavior", m_MonsterType=start_type, m_PathFollower=ref(follower),
                       m_Monsters=dictionary([(t, ref(models[t])) for t in TYPES]), m_StickMan=ref(stick))
    shadow = _shadow(f, name + "Shadow")
    shadow["position"] = [x, -0.485, 0]
    return f.obj(name, [behaviour] + _racer_body(f, follower), [stick, shadow] + list(models.values())), behaviour


def level(f, path):
    """Speeds: matching the block (same type) is clearly fastest, neutral in between."""
    racer, player_behaviour = player(f, path)
    rival_a, a = enemy(f, "RivalLeft", path, "Water", -1.8)
    rival_b, b = enemy(f, "RivalRight", path, "Earth", 1.8)
    lvl = f.comp("Level", Player=ref(player_behaviour), BasicSpeed=7, SpeedSameType=11, SpeedDifferentType=3.5,
                 Enemies=[ref(a), ref(b)])
    return f.obj("Level", [lvl], [racer, rival_a, rival_b])
