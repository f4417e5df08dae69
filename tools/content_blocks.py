"""Block templates of the track: two or more per monster type (listed in content_monsters), among
the shapes Normal, the curves, Hill and UpAndDown; a fire gate (an obstacle only fire passes) on
one fire block, terrain creatures on some blocks, pop-in decorations, the neutral first block and
the finish line."""
import math

from content_lib import NEUTRAL, File, asset, dictionary, ref, rgba, shade, write_json, write_scene
from content_monsters import BLOCKS, COLOR, SYMBOL
from colour_vision import lab
from content_meshes import Mesh
from content_png import STROKE_WIDTH, STROKES

LENGTH = 20.0
WIDTH = 6.0
CURVE_WIDTH = 8.0

# The gate's posts and flames, and the environments' ground (grass, sand, snow): what a block
# must stand apart from (tools/test_palette.py).
GATE_POSTS = (0.10, 0.07, 0.06)
GATE_FLAMES = (0.85, 0.50, 0.40)
ENVIRONMENTS = [("EnvMeadow", (0.35, 0.62, 0.30), (0.20, 0.45, 0.20), "Sphere"),
                ("EnvDesert", (0.62, 0.46, 0.28), (0.45, 0.60, 0.30), "Cylinder"),
                ("EnvSnow", (0.92, 0.94, 0.97), (0.55, 0.58, 0.62), "Box")]
# The symbol's cell on the top face, and where along the block it sits (ahead of the racer
# who has just come onto the block, so it reads before the block runs out).
# The UpAndDown bump, a shade darker than its block.
BUMP_SHADE = 0.95
GLYPH_CELL = (0.55, 0.9)  # across and along the track: seen at a low angle, it reads square
GLYPH_Z = -6.3  # clear of the UpAndDown bump, which starts at -3

# Path anchors in block space, travel order (the block's centre is its origin).
SIDE = {"SmallLeft": -1.2, "SmallRight": 1.2, "BigLeft": -2.4, "BigRight": 2.4}


def anchors(shape):
    if shape in SIDE:
        return [[0, 0, -6], [SIDE[shape], 0, 0], [0, 0, 6]]
    if shape == "ZCurve":
        return [[0, 0, -7], [-1.5, 0, -2.5], [1.5, 0, 2.5], [0, 0, 7]]
    if shape == "Hill":
        return [[0, 0, -7], [0, 1, 0], [0, 2, 7]]
    if shape == "UpAndDown":
        return [[0, 0, -7], [0, 1.2, 0], [0, 0, 7]]
    return [[0, 0, 0]]


def collider(shape, width):
    """Centre and size of the block's trigger: it holds every point of the racers' path."""
    if shape == "Hill":  # the next block is laid on top of it: 2 units higher
        return [0, 1, 0], [width, 2, LENGTH]
    if shape == "UpAndDown":
        return [0, 0.5, 0], [width, 3, LENGTH]
    return [0, 0, 0], [width, 2, LENGTH]


def mesh(f, name, prim, color, position, scale, rotation=None):
    return f.obj(name, [f.comp("MeshRenderer", mesh=prim, color=rgba(color))], position=position, scale=scale,
                 rotation=rotation)


def surface(f, shape, color, width):
    if shape == "Hill":
        slope = math.degrees(math.atan2(2.0, LENGTH))
        return [mesh(f, "Ramp", "Box", color, [0, 0.25, 0], [width, 0.5, math.hypot(LENGTH, 2.0)], [-slope, 0, 0])]
    parts = [mesh(f, "Surface", "Box", color, [0, -0.75, 0], [width, 0.5, LENGTH])]
    if shape == "UpAndDown":
        parts.append(mesh(f, "Bump", "Box", shade(color, BUMP_SHADE), [0, 0.1, 0], [width, 1.2, 6]))
    return parts


def ink_for(color):
    """Black ink on a light block, white on a dark one (CIELAB lightness below 50)."""
    return (0.03, 0.03, 0.03) if lab(color)[0] >= 50 else (0.97, 0.97, 0.97)


def glyph_mesh(type_name):
    """The type's letter as one mesh in the symbol's own space, its top pointing along the
    track: a thin closed box along each of the letter's strokes (content_png.STROKES), standing
    on the face and reaching half the pen's width past both ends so the strokes join, so the
    renderer culls its hidden faces."""
    cell, half = GLYPH_CELL, STROKE_WIDTH / 2
    out = Mesh()

    def placed(x, y):  # glyph units (x right, y down from the top) to the symbol's space
        return (x - 2) * cell[0], GLYPH_Z + (3 - y) * cell[1]

    def inside(p):  # within the letter's 5 x 7 cells
        return -0.5 - 1e-9 <= p[0] <= 4.5 + 1e-9 and -0.5 - 1e-9 <= p[1] <= 6.5 + 1e-9

    for line in STROKES[SYMBOL[type_name]]:
        for a, b in zip(line, line[1:]):
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            d = ((b[0] - a[0]) / length, (b[1] - a[1]) / length)
            n = (-d[1], d[0])
            ends = []
            for e, sign in ((a, -1), (b, 1)):
                # Past a joint by half the pen, so the strokes meet; at a stroke's end as far as
                # the letter's cells allow.
                for reach in (half, 0.0):
                    tip = (e[0] + sign * d[0] * reach, e[1] + sign * d[1] * reach)
                    sides = [(tip[0] + s * n[0] * half, tip[1] + s * n[1] * half) for s in (-1, 1)]
                    if all(inside(p) for p in sides):
                        break
                ends += sides
            flat = [placed(*p) for p in ends]
            corners = [[x, y, z] for y in (0.25, 0.27) for x, z in (flat[0], flat[1], flat[3], flat[2])]
            # Corners: 0-3 the bottom, round the box, 4-7 the top.
            out.part(corners, [[0, 1, 2, 3], [4, 5, 6, 7], [0, 1, 5, 4], [1, 2, 6, 5], [2, 3, 7, 6], [3, 0, 4, 7]])
    return out.asset("Symbol" + type_name)


def glyph(f, type_name, color, shape):
    """The type's symbol laid flat on the top face in ink; on a hill it follows the ramp."""
    renderer = f.comp("MeshRenderer", mesh="Box", sharedMesh=asset("Symbol" + type_name), color=rgba(ink_for(color)))
    if shape == "Hill":
        slope = math.degrees(math.atan2(2.0, LENGTH))
        return f.obj("Symbol", [renderer], position=[0, 0.25, 0], rotation=[-slope, 0, 0])
    return f.obj("Symbol", [renderer], position=[0, -0.75, 0])


def gate(f):
    """A fire gate across the track: it holds every monster but fire."""
    return f.obj("FireGate", [f.comp("BoxCollider", isTrigger=True, size=[WIDTH, 2, 1])],
                 [mesh(f, "PostLeft", "Box", GATE_POSTS, [-WIDTH / 2, 0.5, 0], [0.4, 3, 0.4]),
                  mesh(f, "PostRight", "Box", GATE_POSTS, [WIDTH / 2, 0.5, 0], [0.4, 3, 0.4]),
                  mesh(f, "Flames", "Box", GATE_FLAMES, [0, 0.6, 0], [WIDTH, 1.4, 0.2])],
                 position=[0, 0, 3], tag="Obstacle")


def trees(f, width, color):
    out = []
    for i, (x, z) in enumerate([(-1, -5), (1, 4), (-1, 7)]):
        out.append(f.obj("Tree%d" % i, [f.comp("ScaleOnEnable", m_MaxScale=[1, 1, 1], m_ScaleDuration=0.5)],
                         [mesh(f, "Trunk", "Cylinder", (0.4, 0.26, 0.13), [0, 0.3, 0], [0.35, 1.2, 0.35]),
                          mesh(f, "Crown", "Sphere", shade(color, 0.7), [0, 1.6, 0], [1.4, 1.4, 1.4])],
                         position=[x * (width / 2 + 1.2), -0.5, z]))
    return out


def sparkle(f, type_name):
    return f.obj("TerrainSparkle", [f.comp("ParticleEffect", playOnAwake=True, loop=True, emissionRate=6,
                                           startLifetime=1.5, startSize=0.3, startColor=rgba(COLOR[type_name])),
                                    f.comp("MonsterSpecificTerrainVFX")], position=[0, 0.5, 0])


def creature(f, type_name):
    """block -> holder -> creature: it chases a player whose monster differs from its own."""
    model = f.obj(type_name + "Creature", [f.comp("MeshRenderer", mesh="Sphere", color=rgba(shade(COLOR[type_name], 0.7))),
                                           f.comp("AnimationController"), f.comp("MonsterModelObject", MonsterType=type_name)],
                  [mesh(f, "EyeLeft", "Sphere", (1, 1, 1), [-0.25, 0.2, 0.45], [0.2, 0.2, 0.2]),
                   mesh(f, "EyeRight", "Sphere", (1, 1, 1), [0.25, 0.2, 0.45], [0.2, 0.2, 0.2])],
                  position=[0, 0.3, 0], scale=[1.3, 1.3, 1.3])
    slower = f.comp("MonsterSlower", m_MonsterType=type_name, m_Speed=2.5, Monsters=dictionary([(type_name, ref(model))]))
    body = f.obj("Creature", [f.comp("SphereCollider", isTrigger=True, radius=5), slower], [model],
                 rotation=[0, 180, 0])
    return f.obj("CreatureHolder", [], [body], position=[WIDTH / 2 - 0.8, 0, 2])


def block(name, type_name, shape, extras, folder):
    f = File()
    width = CURVE_WIDTH if shape in SIDE or shape == "ZCurve" else WIDTH
    color = COLOR[type_name]
    center, size = collider(shape, width)
    box = f.comp("BoxCollider", isTrigger=True, center=center, size=size)
    ground = f.comp("Ground", BlockType=shape, BlockMonsterType=type_name, Collider=ref(box),
                    Size=[width, size[1], LENGTH], AnchorOffset=anchors(shape))
    children = surface(f, shape, color, width) + [glyph(f, type_name, color, shape)]
    for extra in extras:
        if extra == "gate":
            children.append(gate(f))
        elif extra == "trees":
            children += trees(f, width, color)
        elif extra == "sparkle":
            children.append(sparkle(f, type_name))
        elif extra == "creature":
            children.append(creature(f, type_name))
    root = f.obj(name, [box, ground, f.comp("Block")], children, tag="Block")
    write_scene(folder + "/" + name + ".json", name, [root])


def first_block(folder):
    f = File()
    box = f.comp("BoxCollider", isTrigger=True, center=[0, 0, 0], size=[WIDTH, 2, 10])
    # Its first anchor is the near edge, so the path starts where the racers wait (the origin).
    ground = f.comp("Ground", BlockType="Normal", BlockMonsterType="None", Collider=ref(box), Size=[WIDTH, 2, 10],
                    AnchorOffset=[[0, 0, -5], [0, 0, 0]])
    start = [mesh(f, "Surface", "Box", NEUTRAL, [0, -0.75, 0], [WIDTH, 0.5, 10]),
             mesh(f, "StartStripe", "Box", (1, 1, 1), [0, -0.49, -4.5], [WIDTH, 0.02, 0.4])]
    root = f.obj("FirstBlock", [box, ground, f.comp("Block")], start, tag="Block")
    write_scene(folder + "/FirstBlock.json", "FirstBlock", [root])


def finish_line(folder):
    f = File()
    box = f.comp("BoxCollider", isTrigger=True, center=[0, 0, 0], size=[WIDTH, 2, 4])
    ground = f.comp("Ground", BlockType="End", BlockMonsterType="None", Collider=ref(box), Size=[WIDTH, 2, 4])
    parts = [mesh(f, "Surface", "Box", NEUTRAL, [0, -0.75, 0], [WIDTH, 0.5, 4])]
    for i in range(6):  # a chequered band
        parts.append(mesh(f, "Check%d" % i, "Box", (0.05, 0.05, 0.05) if i % 2 else (1, 1, 1),
                          [-WIDTH / 2 + 0.5 + i, -0.49, 0], [1, 0.02, 1]))
    parts += [mesh(f, "PoleLeft", "Cylinder", (1, 1, 1), [-WIDTH / 2, 1.5, 0], [0.3, 4, 0.3]),
              mesh(f, "PoleRight", "Cylinder", (1, 1, 1), [WIDTH / 2, 1.5, 0], [0.3, 4, 0.3]),
              mesh(f, "Banner", "Box", (0.1, 0.1, 0.1), [0, 3.2, 0], [WIDTH, 0.8, 0.1])]
    root = f.obj("FinishLine", [box, ground, f.comp("Block")], parts, tag="FinishLine")
    write_scene(folder + "/FinishLine.json", "FinishLine", [root])


def environment(folder, name, ground_color, prop_color, prop_mesh):
    f = File()
    props = []
    for i in range(12):
        side = -1 if i % 2 else 1
        props.append(f.obj("Prop%d" % i, [f.comp("MeshRenderer", mesh=prop_mesh, color=rgba(prop_color))],
                           position=[side * (9 + (i * 7) % 6), 0, -10 + i * 22], scale=[2, 3 + i % 3, 2]))
    ground = f.obj("Ground", [f.comp("MeshRenderer", mesh="Plane", color=rgba(ground_color))],
                   position=[0, -1.5, 180], scale=[80, 1, 420])
    write_scene(folder + "/" + name + ".json", name, [f.obj(name, [], [ground] + props)])


# The block shapes in the order of the eBlocks enumeration (game/core/eBlocks.h).
SHAPES = ["Normal", "SmallLeft", "SmallRight", "BigLeft", "BigRight", "Hill", "ZCurve", "UpAndDown", "Separator", "End"]


def write_catalogue(folder):
    """The LevelSetter asset singleton: one block template per shape, the first of that shape in
    the block table, and the finish line for End; a shape without a template is left out."""
    first = {}
    for name, _, shape, _ in BLOCKS:
        first.setdefault(shape, name)
    first["End"] = "FinishLine"
    pairs = [(shape, asset(first[shape])) for shape in SHAPES if shape in first]
    write_json(folder + "/LevelSetter.json",
               {"type": "LevelSetter", "name": "LevelSetter", "fields": {"BlockReferences": dictionary(pairs)}})


def write_all(folder):
    for name, type_name, shape, extras in BLOCKS:
        block(name, type_name, shape, extras, folder)
    first_block(folder)
    finish_line(folder)
    for name, ground, prop, prop_mesh in ENVIRONMENTS:
        environment(folder, name, ground, prop, prop_mesh)
    return [asset(name) for name, _, _, _ in BLOCKS]
