"""Colour-vision checks of the palette: the three dichromacies simulated with the matrices of
Machado, Oliveira and Fernandes (2009, severity 1.0) on linear RGB, compared in CIELAB (D65,
CIE 1976 distance). Colours are the content tables' values in [0, 1]; the renderer writes them
(times the light) to the screen unconverted, so they are taken as the screen's sRGB values and
made linear before the simulation."""
import itertools
import math

MACHADO = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
# Linear sRGB to XYZ (D65) and the D65 white.
_XYZ = ((0.4124564, 0.3575761, 0.1804375), (0.2126729, 0.7151522, 0.0721750), (0.0193339, 0.1191920, 0.9503041))
_WHITE = (0.95047, 1.0, 1.08883)
MIN_DELTA_E = 15.0


def _mul(m, v):
    return tuple(sum(m[r][c] * v[c] for c in range(3)) for r in range(3))


def to_linear(v):
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def to_screen(v):
    return v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055


def simulate(rgb, kind):
    """The screen colour a viewer with the given dichromacy sees, clipped to [0, 1]."""
    linear = _mul(MACHADO[kind], tuple(to_linear(c) for c in rgb))
    return tuple(to_screen(min(1.0, max(0.0, x))) for x in linear)


def lab(rgb):
    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29
    x, y, z = (v / w for v, w in zip(_mul(_XYZ, tuple(to_linear(c) for c in rgb)), _WHITE))
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def delta_e(a, b):
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def worst(a, b, kinds=tuple(MACHADO)):
    """The smallest distance between two colours over normal vision and the simulations."""
    return min([delta_e(a, b)] + [delta_e(simulate(a, k), simulate(b, k)) for k in kinds])


# The renderer's light (platform/render/GlRenderer.cpp): this ambient share plus the directional
# light's colour times its intensity times the cosine between the face and the light.
AMBIENT = 0.35
UP = (0, 1, 0)
FACING_RACER = (0, 0, -1)  # the near face of something standing across the track


def lit(rgb, normal, sun_rotation, sun_colour, sun_intensity):
    """The colour a face with the given outward normal is drawn in, clipped to [0, 1]: the
    screen shows a material colour times the light, so a face turned to the sun is brighter
    than its colour and one turned away darker."""
    pitch, yaw = math.radians(sun_rotation[0]), math.radians(sun_rotation[1])
    towards_sun = (-math.sin(yaw) * math.cos(pitch), math.sin(pitch), -math.cos(yaw) * math.cos(pitch))
    cosine = max(0.0, sum(n * t for n, t in zip(normal, towards_sun)))
    return tuple(min(1.0, c * (AMBIENT + s * sun_intensity * cosine)) for c, s in zip(rgb, sun_colour))


def palette_problems(blocks, surroundings, symbols, limit=MIN_DELTA_E):
    """Why a palette fails: `blocks` maps a block type to its colour, `surroundings` a name
    (ground, grass, the fire gate) to a colour, `symbols` a block type to its symbol. Every
    block must stand `limit` apart from every surrounding under every simulation; two block
    types must stand apart by colour or carry different symbols."""
    problems = []
    for (name, colour), (other, around) in itertools.product(sorted(blocks.items()), sorted(surroundings.items())):
        for kind in ("normal",) + tuple(MACHADO):
            a, b = (colour, around) if kind == "normal" else (simulate(colour, kind), simulate(around, kind))
            d = delta_e(a, b)
            if d < limit:
                problems.append("%s and %s are %.1f apart under %s" % (name, other, d, kind))
    for a, b in itertools.combinations(sorted(blocks), 2):
        if symbols[a] == symbols[b] and worst(blocks[a], blocks[b]) < limit:
            problems.append("%s and %s share the symbol %s and are %.1f apart" % (a, b, symbols[a], worst(blocks[a], blocks[b])))
    return problems


# Two monster types must be told apart by colour alone: this far for normal vision, and this
# far under each simulated dichromacy (whose colours lie on a plane, so less can be asked).
MIN_TYPE_DELTA_E = 20.0
MIN_TYPE_DELTA_E_DICHROMAT = 10.0


def type_pair_problems(colours, normal=MIN_TYPE_DELTA_E, dichromat=MIN_TYPE_DELTA_E_DICHROMAT):
    """Why two of `colours` (a type name to its colour) could be taken for each other: every
    pair must stand `normal` apart for normal vision and `dichromat` apart under each simulation."""
    problems = []
    for a, b in itertools.combinations(sorted(colours), 2):
        for kind in ("normal",) + tuple(MACHADO):
            if kind == "normal":
                d, limit = delta_e(colours[a], colours[b]), normal
            else:
                d, limit = delta_e(simulate(colours[a], kind), simulate(colours[b], kind)), dichromat
            if d < limit:
                problems.append("%s and %s are %.1f apart under %s (at least %g)" % (a, b, d, kind, limit))
    return problems


MIN_TEXT_CONTRAST = 4.5  # WCAG's ratio for normal-size text
MIN_SHAPE_CONTRAST = 3.0  # WCAG's ratio for a shape that must be made out


def luminance(rgb):
    """Relative luminance of a screen colour, as WCAG defines it."""
    r, g, b = (to_linear(min(1.0, max(0.0, c))) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """WCAG's contrast ratio of two screen colours, from 1 (the same) to 21 (black on white)."""
    hi, lo = sorted((luminance(a), luminance(b)), reverse=True)
    return (hi + 0.05) / (lo + 0.05)


def word_contrast_problems(words, ring, ring_width, surfaces, min_ring_width=3):
    """What keeps a word in a dark ring from reading over the track. The ring, wide enough, is
    the word's background, so each word must reach text contrast against it; the word in its
    ring must then stand out as a shape from every surface it can float over, by the word's own
    colour where the surface is dark and by the ring where it is light."""
    if ring_width < min_ring_width or ring[3] < 1:
        return ["the ring is %g px wide at alpha %g (at least %g px, opaque)" % (ring_width, ring[3], min_ring_width)]
    problems = []
    for word, colour in words.items():
        c = contrast(colour, ring[:3])
        if c < MIN_TEXT_CONTRAST:
            problems.append("%s is %.2f:1 against its ring (at least %g)" % (word, c, MIN_TEXT_CONTRAST))
        for surface, rgb in surfaces.items():
            c = max(contrast(colour, rgb), contrast(ring[:3], rgb))
            if c < MIN_SHAPE_CONTRAST:
                problems.append("%s in its ring is %.2f:1 on %s (at least %g)" % (word, c, surface, MIN_SHAPE_CONTRAST))
    return problems


def as_linear_light(rgb):
    """The colour the screen shows when `rgb` is read as linear light (sRGB-encoded for the
    screen): how a tool that takes the content's numbers as linear sees the palette."""
    return tuple(to_screen(min(1.0, max(0.0, c))) for c in rgb)
