"""The level of the game scene: the player's racer (stick man, one model per form, emojis,
reactions, smoke and monster effects) and two computer racers (one model per monster type)."""
from content_lib import asset, dictionary, ref, rgba, shade
from content_monsters import COLOR, FORMS, REACTIONS, TYPES
from content_png import PUFF_PICTURE

PUPIL = (0.08, 0.07, 0.10)
HAIR = (0.30, 0.20, 0.12)


def figure_parts(type_name, form):
    """The parts of a monster model: the type's figure (tools/content_meshes.py) in its colour,
    with a face (white eyes, dark pupils); bigger with a crest in its second form, so the forms
    of a type share its look. Each part: name, primitive, mesh asset (or None), colour, position,
    scale; the scene's model and the interface's portrait (content_portraits) are both drawn
    from them."""
    color = COLOR[type_name]
    s = 1.0 + 0.25 * form

    def part(name, mesh, color, position, scale, asset_name=None):
        return {"name": name, "mesh": mesh, "asset": asset_name, "color": color, "position": position,
                "scale": scale}

    # The figure stands on y = -0.5; scaled about the feet, so every form stands on the track.
    parts = [part("Body", "Capsule", color, [0, -0.5 + 0.5 * s, 0], [s, s, s], "Mesh" + type_name)]
    for side, name in ((-1, "Left"), (1, "Right")):
        parts.append(part("Eye" + name, "Box", (1, 1, 1), [side * 0.17 * s, 0.9 * s, 0.45 * s], [0.24 * s, 0.28 * s, 0.15]))
        parts.append(part("Pupil" + name, "Box", PUPIL, [side * 0.15 * s, 0.87 * s, 0.45 * s + 0.07],
                          [0.12 * s, 0.15 * s, 0.04]))
    if form > 0:
        parts.append(part("Crest", "Box", shade(color, 0.6), [0, 1.6 * s, 0], [0.2, 0.5, 0.8 * s]))
    return parts


def _model(f, name, type_name, form, x, active=False):
    """A monster model of the scene: one mesh renderer per part of figure_parts."""
    parts = []
    for p in figure_parts(type_name, form):
        fields = {"mesh": p["mesh"], "color": rgba(p["color"])}
        if p["asset"]:
            fields["sharedMesh"] = asset(p["asset"])
        parts.append(f.obj(p["name"], [f.comp("MeshRenderer", **fields)], position=list(p["position"]),
                           scale=list(p["scale"])))
    return f.obj(name, [f.comp("AnimationController"), f.comp("RunMotion", MonsterType=type_name)], parts,
                 position=[x, 0, 0], active=active)


def _stick_man(f, name, x, color):
    """The neutral racer: a little character with a body, a head with a face (eyes and a mouth
    in front, a tuft of hair), arms and shoes, so it reads as someone from behind and in front."""
    dark = shade(color, 0.55)

    def part(part_name, mesh, colour, position, scale):
        return f.obj(part_name, [f.comp("MeshRenderer", mesh=mesh, color=rgba(colour))], position=position, scale=scale)

    body = [part("Body", "Capsule", color, [0, 0.35, 0], [0.55, 0.5, 0.45]),
            part("Head", "Sphere", color, [0, 1.2, 0], [0.62, 0.6, 0.58]),
            part("Hair", "Sphere", HAIR, [0, 1.45, -0.05], [0.5, 0.22, 0.45]),
            part("Belt", "Cylinder", dark, [0, 0.3, 0], [0.58, 0.06, 0.48])]
    for side, label in ((-1, "Left"), (1, "Right")):
        body += [part("Eye" + label, "Sphere", (1, 1, 1), [side * 0.13, 1.26, 0.26], [0.16, 0.2, 0.1]),
                 part("Pupil" + label, "Sphere", PUPIL, [side * 0.12, 1.25, 0.31], [0.08, 0.1, 0.05]),
                 part("Arm" + label, "Capsule", color, [side * 0.36, 0.45, 0], [0.16, 0.28, 0.16]),
                 part("Shoe" + label, "Box", dark, [side * 0.15, -0.42, 0.05], [0.2, 0.16, 0.34])]
    body.append(part("Mouth", "Box", PUPIL, [0, 1.06, 0.28], [0.16, 0.04, 0.04]))
    return f.obj(name, [f.comp("AnimationController"), f.comp("RunMotion", MonsterType="None", FeetHeight=-0.5)], body,
                 position=[x, 0, 0])


def _effect(f, name, color, rate=20, lifetime=0.8, size=0.4, position=None):
    """A looping effect, on while the racer holds its state (the monster's aura), of soft puffs."""
    return f.obj(name, [f.comp("ParticleEffect", playOnAwake=False, loop=True, emissionRate=rate,
                               startLifetime=lifetime, startSize=size, startColor=rgba(color),
                               texture=PUFF_PICTURE)], position=position)


def _puff(f, name, color, count=4, lifetime=0.6, size=0.35):
    """A one-shot effect: a few soft puffs at once when played, gone within `lifetime`."""
    return f.obj(name, [f.comp("ParticleEffect", playOnAwake=False, loop=False, duration=0.1, emissionRate=0,
                               burstCount=count, maxParticles=count, startLifetime=lifetime, startSize=size,
                               startColor=rgba(color), texture=PUFF_PICTURE)])


def _shadow(f, name):
    """A flat dark disc just above the track under the racer's feet: it keeps the racer on the
    ground in the picture, whatever its form."""
    return f.obj(name, [f.comp("MeshRenderer", mesh="Cylinder", color=rgba((0.08, 0.08, 0.10)))],
                 position=[0, -0.485, 0], scale=[1.2, 0.005, 1.2])


def _racer_body(f, follower):
    # The collider trails the racer by one unit, so a racer waiting at the origin touches no block.
    return [follower, f.comp("Body", isKinematic=True),
            f.comp("BoxCollider", isTrigger=False, center=[0, 0, -1], size=[1, 1, 1])]


# A quarter of a second of running at the same-type speed: a tap that comes this much before the
# next block counts for it.
SPEED_SAME_TYPE = 11
SWITCH_LOOK_AHEAD = 0.25 * SPEED_SAME_TYPE
# The computer racers get better with the level counter: from the uniform draw at level 1 to
# taking the block's own type 84 times in 100 from level 43 on (tools/balance_report.py
# checks the win rates this gives).
ENEMY_SKILL_PER_LEVEL = 0.02
ENEMY_SKILL_MAX = 0.84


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
    puffs = {t: _puff(f, t + "SwitchPuff", tuple(c + (1 - c) * 0.45 for c in COLOR[t]), count=12, lifetime=0.5,
                      size=1.0) for t in TYPES}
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
        m_EmojiOffset=[0, 1.9, 0], m_StickMan=ref(stick), SwitchLookAhead=SWITCH_LOOK_AHEAD)
    children = [stick, _shadow(f, "Shadow")] + [m for t in TYPES for m in forms[t]] + [smoke] + happy + [sad] + list(auras.values()) + \
        list(reactions.values()) + list(puffs.values())
    return f.obj("Player", [behaviour, juice] + _racer_body(f, follower), children, tag="Player"), behaviour


# The ghost of the best run: the racer's figures, see-through.
GHOST_ALPHA = 0.4


def _see_through(o, alpha):
    for c in o["components"]:
        if c["type"] == "MeshRenderer":
            c["fields"]["color"][3] = alpha
    for child in o["children"]:
        _see_through(child, alpha)
    return o


def ghost(f):
    """A copy of every figure of the player's racer, made see-through and kept switched off; the
    ghost racer moves this object along the path and shows the one figure the kept run has.
    Authored, so a race makes no object of its own whether a ghost runs or not."""
    stick = _stick_man(f, "GhostStickMan", 0, (0.95, 0.95, 0.95))
    stick["active"] = False
    forms = {t: [_model(f, "Ghost%sForm%d" % (t, k), t, k, 0) for k in range(FORMS[t])] for t in TYPES}
    children = [_see_through(stick, GHOST_ALPHA)] + [_see_through(m, GHOST_ALPHA) for t in TYPES for m in forms[t]]
    behaviour = f.comp("GhostRacer", m_GhostStickMan=ref(stick),
                       m_GhostForms=dictionary([(t, {"MonsterListForms": [ref(m) for m in forms[t]]}) for t in TYPES]))
    return f.obj("Ghost", [behaviour], children)


def enemy(f, name, path, start_type, x):
    stick = _stick_man(f, name + "StickMan", x, (0.3, 0.3, 0.3))
    models = {t: _model(f, name + t, t, 0, x) for t in TYPES}
    follower = f.comp("PathFollower", pathCreator=ref(path), endOfPathInstruction="Stop", speed=0)
    behaviour = f.comp("EnemyBehavior", m_MonsterType=start_type, m_PathFollower=ref(follower), MatchChance=0,
                       MatchChancePerLevel=ENEMY_SKILL_PER_LEVEL, MatchChanceMax=ENEMY_SKILL_MAX,
                       m_Monsters=dictionary([(t, ref(models[t])) for t in TYPES]), m_StickMan=ref(stick))
    shadow = _shadow(f, name + "Shadow")
    shadow["position"] = [x, -0.485, 0]
    return f.obj(name, [behaviour] + _racer_body(f, follower), [stick, shadow] + list(models.values())), behaviour


def level(f, path):
    """Speeds: matching the block (same type) is clearly fastest, neutral in between; a wrong
    monster costs enough that a racer feels it, not so much that one mistake loses the race."""
    racer, player_behaviour = player(f, path)
    rival_a, a = enemy(f, "RivalLeft", path, "Water", -1.8)
    rival_b, b = enemy(f, "RivalRight", path, "Earth", 1.8)
    lvl = f.comp("Level", Player=ref(player_behaviour), BasicSpeed=7, SpeedSameType=SPEED_SAME_TYPE, SpeedDifferentType=6,
                 Enemies=[ref(a), ref(b)])
    return f.obj("Level", [lvl], [racer, rival_a, rival_b])
