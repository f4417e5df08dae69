#!/usr/bin/env python3
"""Writes the game's default content under content/: the start-up and game scenes, the block,
environment and interface templates, the sprite assets with their symbol pictures, the
grayscale shader asset, the block catalogue (resources/LevelSetter.json), the interface's texts
in six languages (texts/<code>.json) and the synthesised sounds. Run from anywhere: python3 tools/make_content.py. The game reads only
the JSON (and PNG) files this writes; they are committed beside this script."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_blocks import glyph_mesh, ink_for, write_all as write_blocks, write_catalogue  # noqa: E402
from content_lib import BUTTON_FACES, SUN_COLOUR, SUN_INTENSITY, SUN_ROTATION, File, asset, button_face_sprite, dictionary, ref, rgba, write_json, write_scene  # noqa: E402
from content_monsters import COLOR, DEFAULTS, FORMS, SYMBOL, TYPES, UNLOCKS, check_table  # noqa: E402
from content_png import PUFF_PICTURE, button_png, hand_png, puff_png, sound_png, star_png, symbol_png, vibration_png  # noqa: E402
from content_meshes import mesh_assets  # noqa: E402
from content_portraits import SIZE as PORTRAIT_SIZE, portrait_png  # noqa: E402
from content_racers import figure_parts, level  # noqa: E402
from content_racers import ghost as racer_ghost  # noqa: E402
from content_sounds import write_all as write_sounds  # noqa: E402
from content_texts import write_all as write_texts  # noqa: E402
from content_ui import BUTTON, interface, write_templates  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write_sprites():
    pictures = os.path.join(ROOT, "sprites")
    os.makedirs(pictures, exist_ok=True)
    assets = os.path.join(ROOT, "assets")
    for t in TYPES:
        glyph = SYMBOL[t]
        # The letter in the ink the blocks give it, on the type's colour.
        with open(os.path.join(pictures, "symbol_%s.png" % t), "wb") as out:
            out.write(symbol_png(glyph, COLOR[t], ink_for(COLOR[t])))
        write_json(os.path.join(assets, "Element%s.json" % t),
                   {"type": "Sprite", "name": "Element" + t,
                    "fields": {"size": [48, 48], "texture": "sprites/symbol_%s.png" % t}})
        for k in range(FORMS[t]):
            picture = "sprites/portrait_%s_%d.png" % (t, k + 1)
            with open(os.path.join(ROOT, picture), "wb") as out:
                out.write(portrait_png(figure_parts(t, k)))
            write_json(os.path.join(assets, "Form%s%d.json" % (t, k + 1)),
                       {"type": "Sprite", "name": "Form%s%d" % (t, k + 1),
                        "fields": {"size": [PORTRAIT_SIZE, PORTRAIT_SIZE], "texture": picture}})
    # The monster button's backgrounds, which the switch panel swaps: the one button face, tinted.
    face = button_face_sprite((BUTTON, BUTTON))["asset"]
    for name, color in [("ButtonDefault", (0.92, 0.92, 0.92)), ("ButtonClicked", (0.35, 0.85, 0.45)),
                        ("ButtonUnClicked", (0.55, 0.55, 0.58))]:
        write_json(os.path.join(assets, name + ".json"),
                   {"type": "Sprite", "name": name,
                    "fields": {"size": [BUTTON, BUTTON], "texture": face_picture(face), "color": rgba(color)}})
    for name, on, color, face in [("VibrationOn", True, (0.30, 0.80, 0.40), vibration_png),
                                  ("VibrationOff", False, (0.62, 0.62, 0.64), vibration_png),
                                  ("SoundOn", True, (0.30, 0.80, 0.40), sound_png),
                                  ("SoundOff", False, (0.62, 0.62, 0.64), sound_png)]:
        picture = "sprites/%s.png" % name
        with open(os.path.join(ROOT, picture), "wb") as out:
            out.write(face(on))
        write_json(os.path.join(assets, name + ".json"),
                   {"type": "Sprite", "name": name,
                    "fields": {"size": [170, 80], "texture": picture, "color": rgba(color)}})
    with open(os.path.join(ROOT, "sprites", "GuideHand.png"), "wb") as out:
        out.write(hand_png())
    write_json(os.path.join(assets, "GuideHand.json"),
               {"type": "Sprite", "name": "GuideHand", "fields": {"size": [70, 84], "texture": "sprites/GuideHand.png"}})
    # Every puff of the racers' effects.
    with open(os.path.join(ROOT, PUFF_PICTURE), "wb") as out:
        out.write(puff_png())
    # The winning screen's star burst.
    with open(os.path.join(pictures, "star.png"), "wb") as out:
        out.write(star_png())
    write_json(os.path.join(assets, "Star.json"),
               {"type": "Sprite", "name": "Star", "fields": {"size": [64, 64], "texture": "sprites/star.png"}})
    for t, mesh in mesh_assets(TYPES).items():
        write_json(os.path.join(assets, "Mesh%s.json" % t), mesh)
    for t in TYPES:
        write_json(os.path.join(assets, "Symbol%s.json" % t), glyph_mesh(t))
    write_json(os.path.join(assets, "GrayscaleShader.json"),
               {"type": "Shader", "name": "GrayscaleShader", "fields": {"shaderName": "Hidden/Grayscale"}})


def face_picture(face):
    return "sprites/%s.png" % face.lower().replace("button", "button_")


def write_button_faces():
    """One face for every button size the interface asked for (content_lib.BUTTON_FACES)."""
    for width, height in sorted(BUTTON_FACES):
        name = "Button%dx%d" % (width, height)
        with open(os.path.join(ROOT, face_picture(name)), "wb") as out:
            out.write(button_png(width, height))
        write_json(os.path.join(ROOT, "assets", name + ".json"),
                   {"type": "Sprite", "name": name, "fields": {"size": [width, height], "texture": face_picture(name)}})


def unlock_table():
    rows = [{"MonsterType": t, "UnlockLevel": -1, "IsDefault": True, "MonsterProgressSprite": asset("Form%s1" % t)}
            for t in DEFAULTS]
    forms = {t: 1 for t in TYPES}
    for t, unlock, bonus in UNLOCKS:
        forms[t] = forms[t] + 1 if bonus else 1
        rows.append({"MonsterType": t, "UnlockLevel": unlock, "IsBonus": bonus,
                     "MonsterProgressSprite": asset("Form%s%d" % (t, forms[t]))})
    return rows


def camera_rig(f):
    camera = f.obj("GameCamera", [f.comp("Camera", fieldOfView=55, farClipPlane=500,
                                         backgroundColor=rgba((0.55, 0.78, 0.95))),
                                  f.comp("BWEffect", m_Shader=asset("GrayscaleShader"))], tag="MainCamera")
    zoom = f.obj("Zoom", [], [camera])
    hand = f.obj("Hand", [], [zoom])
    rotator = f.obj("Rotator", [], [hand])
    # In the camera's own frame the racer sits at (0, -y, -z) of the hand's position whatever the
    # rotator's pitch, so a small y / z keeps it just below the middle of the picture.
    # Idle looks down the track from behind the three racers, between the caption and Play; in
    # the race the racer stands above the lower quarter, where the monster buttons are.
    poses = [("Idle", [0, 1.7, -9], [12, 0, 0], 0.8), ("Start", [0, 1.4, -11], [20, 0, 0], 0.8),
             ("WinLevel", [0, 3.0, -11], [12, 180, 0], 1.0), ("FailLevel", [0, 3, -13], [35, 0, 0], 1.0)]
    holder = f.obj("CameraHolder", [], [rotator])
    holder["components"].append(f.comp(
        "CameraManager", GameCamera=ref(camera["components"][0]), m_Holder=ref(holder), m_Rotator=ref(rotator),
        m_Hand=ref(hand), m_Zoom=ref(zoom), m_FollowOffset=[0, 0, 0], LevelZoomCoeffiecient=0.5, IsShakeAllowed=True,
        CameraPositions=dictionary([(s, {"Position": p, "Rotation": r, "TweenDuration": d}) for s, p, r, d in poses]),
        ShakeData={"Delay": 0, "PositionMagnitude": 0.15, "RotationMagnitude": 2, "Durration": 0.25,
                   "ShakeRotation": False, "ShakePosition": True, "PositionAxis": [1, 1, 0], "RotationAxis": [1, 1, 1]}))
    return holder


def game_scene(block_templates, vibration):
    f = File()
    path = f.comp("PathCreator")
    path_object = f.obj("Path", [path])
    lvl = level(f, path)
    holder = f.obj("EnvironmentHolder")
    manager = f.obj("GameManager", [f.comp("GameManager", CurrentLevel=ref(lvl["components"][0]),
                                           m_Environments=[asset("EnvMeadow"), asset("EnvDesert"), asset("EnvSnow")],
                                           m_EnvironmentHolder=ref(holder))])
    progress = f.obj("ProgressManager", [f.comp("ProgressManager", LevelsProgress=unlock_table())])
    generator = f.obj("LevelGenerator", [f.comp(
        "LevelGenerator", m_BlockTemplates=block_templates, m_FirstBlock=asset("FirstBlock"),
        m_FinishLine=asset("FinishLine"), m_LevelBlocksStart=10, m_LevelBlocksIncreaseValue=1,
        m_LevelBlocksIncreaseLevel=3, m_LevelBlocksMin=6, m_LevelBlocksMax=40, m_MonstersDefault=DEFAULTS,
        m_MonstersToUnlockOrdered=[t for t, _, bonus in UNLOCKS if not bonus], Path=ref(path))])
    sun = f.obj("Sun", [f.comp("Light", type="Directional", color=rgba(SUN_COLOUR), intensity=SUN_INTENSITY)],
                rotation=list(SUN_ROTATION))
    light = f.obj("LightManager", [f.comp("LightManager", m_Light=ref(sun["components"][0]),
                                          m_NormalLight=rgba(SUN_COLOUR), m_DarkLight=rgba((0.25, 0.25, 0.4)))])
    haptic = f.obj("HapticManager", [f.comp("HapticManager", SlowMoLerpSpeed=10, SlowFactor=0.35)])
    # After the level, so in each physics step it reads the racer's distance once the racer has moved.
    ghost = racer_ghost(f)
    objects = [manager, holder, progress, path_object, generator, lvl, ghost, sun, light, haptic, camera_rig(f)]
    write_scene(os.path.join(ROOT, "scenes", "1_Game.json"), "Game", objects + interface(f, vibration))


def startup_scene():
    f = File()
    analytics = f.obj("Analytics", [f.comp("OrvaneAnalytics", loadScene=True)])
    write_scene(os.path.join(ROOT, "scenes", "0_Startup.json"), "Startup", [analytics])


def main():
    problems = check_table()
    if problems:
        sys.exit("make_content: nothing written; the monster table in tools/content_monsters.py does not "
                 "fit game/core/MonsterTypeList.h or itself:\n  " + "\n  ".join(problems))
    for folder in ("templates", "assets", "sprites", "resources", "sounds", "texts"):
        shutil.rmtree(os.path.join(ROOT, folder), ignore_errors=True)
    templates = os.path.join(ROOT, "templates")
    block_templates = write_blocks(templates)
    write_catalogue(os.path.join(ROOT, "resources"))
    write_templates(templates)
    write_sprites()
    write_sounds(ROOT)
    write_texts(ROOT)
    game_scene(block_templates, vibration=True)
    startup_scene()
    write_button_faces()
    print("content written to", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
