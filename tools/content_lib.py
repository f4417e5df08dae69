"""Helpers shared by the content generator: scene-file objects with ids, references, colours and
interface pieces. The monster palette is in content_monsters."""
import json
import os

# The neutral blocks' colour (the first block and the finish line).
NEUTRAL = (0.40, 0.40, 0.42)
# The game scene's sun: its rotation (degrees about x, then y), colour and intensity.
SUN_ROTATION = (50, -30, 0)
SUN_COLOUR = (1, 0.97, 0.9)
SUN_INTENSITY = 1.1


def rgba(rgb, a=1.0):
    return [round(rgb[0], 3), round(rgb[1], 3), round(rgb[2], 3), a]


def shade(rgb, f):
    return tuple(min(1.0, c * f) for c in rgb)


class Ids:
    """Hands out ids unique within one file."""

    def __init__(self):
        self.next = 1

    def take(self):
        self.next += 1
        return self.next - 1


class File:
    def __init__(self):
        self.ids = Ids()

    def obj(self, name, components=(), children=(), position=None, rotation=None, scale=None, tag=None,
            active=True):
        o = {"id": self.ids.take(), "name": name}
        if tag:
            o["tag"] = tag
        if not active:
            o["active"] = False
        if position is not None:
            o["position"] = list(position)
        if rotation is not None:
            o["rotation"] = list(rotation)
        if scale is not None:
            o["scale"] = list(scale)
        o["components"] = list(components)
        o["children"] = list(children)
        return o

    def comp(self, type_name, **fields):
        c = {"id": self.ids.take(), "type": type_name}
        if fields:
            c["fields"] = fields
        return c


def ref(x):
    return {"ref": x["id"]}


def asset(name):
    return {"asset": name}


def dictionary(pairs):
    """A serialised dictionary: parallel key and value lists."""
    return {"keyData": [k for k, _ in pairs], "valueData": [v for _, v in pairs]}


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_scene(path, name, objects):
    write_json(path, {"name": name, "objects": objects})


# ---- interface pieces -------------------------------------------------------------------

def rect(f, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return f.comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                  anchoredPosition=list(pos), sizeDelta=list(size))


def full_rect(f):
    return rect(f, (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def text_obj(f, name, text, size, font_size, pos=(0, 0), anchor=(0.5, 0.5), color=(1, 1, 1), extra=(),
             align="MiddleCenter", key=None):
    """A text label; with `key` (a row of content_texts) it is shown in the player's language."""
    localized = [f.comp("Localized", Key=key)] if key else []
    return f.obj(name, [rect(f, anchor, anchor, (0.5, 0.5), pos, size),
                        f.comp("Text", text=text, fontSize=font_size, alignment=align, color=rgba(color),
                               raycastTarget=False)] + localized + list(extra))


# The sizes of the button faces the interface uses: the generator writes one face (a sprite
# "Button<W>x<H>", content_png.button_face) for each size asked for here, so a button of any
# size made with button_obj, or with button_face_sprite, has the one button style.
BUTTON_FACES = set()


def button_face_sprite(size):
    size = (int(size[0]), int(size[1]))
    BUTTON_FACES.add(size)
    return asset("Button%dx%d" % size)


def button_obj(f, name, label, pos, size, color, action, anchor=(0.5, 0.5), key=None, font_size=34):
    """A button in the game's one style: the button face tinted with `color`, a Button on it,
    its action component and a label (in the player's language when `key` names a text)."""
    image = f.comp("Image", sprite=button_face_sprite(size), color=rgba(color))
    return f.obj(name, [rect(f, anchor, anchor, (0.5, 0.5), pos, size), image,
                        f.comp("Button", targetGraphic=ref(image)), action],
                 [text_obj(f, name + "Label", label, size, font_size, key=key)])
