"""The game scene's interface: a canvas with one screen per game state, the gallery panel, the
switch panel, and the interface templates (monster button, sliders, gallery rows and tiles)."""
from content_lib import File, asset, button_face_sprite, button_obj, dictionary, full_rect, rect, ref, rgba, text_obj, write_scene
from content_monsters import COLOR, TYPES
from content_texts import english

PANEL = (0.08, 0.10, 0.16)
GREEN = (0.20, 0.70, 0.35)
BLUE = (0.20, 0.45, 0.85)
ORANGE = (0.95, 0.55, 0.15)
PANEL_BUTTON = (0.18, 0.22, 0.32)
LANGUAGE_BUTTON = (0.50, 0.36, 0.78)
# The pause panel's height and the y of its rows' centres, top to bottom: Resume, Restart level,
# the sound and vibration toggles, two settings side by side (x -90 and 90, 170 x 80), one wide
# setting (300 x 90), Gallery, Home.
PAUSE_HEIGHT = 830
PAUSE_ROWS = (292, 190, 88, -14, -116, -218, -320)
# A locked monster's portrait: its shape in near black.
SILHOUETTE = (0.05, 0.05, 0.07)
BUTTON = 108  # a monster button's side
ROW = BUTTON + 8
# The feedback words' colours: light, so the dark ring around them and the word itself stand apart
# from every block colour.
FEEDBACK = {"good": (0.55, 1.0, 0.55), "wrong": (1.0, 0.62, 0.55), "obstacle": (1.0, 0.85, 0.4)}
# The dark ring around words over the track: the word's own background on any block.
WORD_RING = (0.05, 0.05, 0.08)


def screen(f, name, components=(), children=(), tint=None):
    comps = [full_rect(f)]
    if tint:
        comps.append(f.comp("Image", color=rgba(tint, 0.55), raycastTarget=False))
    return f.obj(name, comps + list(components), children, active=False)


def idle_screen(f, gallery_panel, vibration):
    # Title, caption and hint keep to the sky above the far end of the track, where the finish gate stands.
    children = [text_obj(f, "Title", english("Title"), (520, 90), 60, pos=(0, -70), anchor=(0.5, 1), key="Title"),
                text_obj(f, "LevelText", "", (400, 50), 36, pos=(0, -140), anchor=(0.5, 1),
                         extra=[f.comp("LevelCaptionText")]),
                hint(f),
                button_obj(f, "Play", english("Play"), (0, 180), (260, 110), GREEN, f.comp("StartLevelButton"), anchor=(0.5, 0),
                           key="Play"),
                daily_button(f),
                button_obj(f, "Gallery", english("Gallery"), (-180, 60), (170, 80), BLUE,
                           f.comp("SetActiveButton", Target=ref(gallery_panel), Active=True), anchor=(0.5, 0),
                           key="Gallery")]
    if vibration:
        children.append(vibration_toggle(f))
    children.append(sound_toggle(f))
    return screen(f, "IdleScreen", children=children)


def daily_button(f):
    """Above Play: today's daily race; once it is done, today's result on a band above it."""
    band = f.comp("Image", color=rgba(PANEL, 0.6), raycastTarget=False)
    status = f.obj("DailyStatus", [rect(f, (0.5, 0), (0.5, 0), (0.5, 0.5), (0, 366), (420, 40)), band],
                   [text_obj(f, "DailyStatusText", "", (420, 40), 24)], active=False)
    button = button_obj(f, "Daily", english("Daily"), (0, 300), (220, 80), ORANGE,
                        f.comp("DailyButton", DoneWord="Today", SecondsWord="Seconds", OfWord="Of",
                               m_Status=ref(status["children"][0]["components"][1]),
                               m_StatusPanel=ref(status)), anchor=(0.5, 0), key="Daily")
    return f.obj("DailyRace", [full_rect(f)], [button, status])


def daily_card(f):
    """Over the end screens of a daily race: the day (or Practice), the share line, a square
    per block, Share and Home."""
    title = text_obj(f, "DailyTitle", "", (460, 70), 44, pos=(0, 150))
    line = text_obj(f, "DailyLine", "", (460, 90), 26, pos=(0, 60))
    squares = f.obj("DailySquares", [rect(f, pos=(0, -20), size=(460, 24)),
                                     f.comp("HorizontalLayoutGroup", spacing=3, childAlignment="MiddleCenter")])
    share = button_obj(f, "Share", "Share", (-70, -130), (200, 90), GREEN, None)
    home = button_obj(f, "DailyHome", english("Home"), (110, -130), (130, 90), BLUE,
                      f.comp("LoadSceneButton", SceneIndex=1, StartRace=False), key="Home")
    box = f.obj("DailyBox", [rect(f, size=(500, 420)), f.comp("Image", color=rgba(PANEL, 0.96))],
                [title, line, squares, share, home])
    panel = f.obj("DailyCard", [full_rect(f), f.comp("Image", color=rgba((0, 0, 0), 0.45), raycastTarget=True)], [box],
                  active=False)
    # The card's words, one field each (the share line's too): keys of the interface's texts.
    card = f.comp("DailyCard", DailyWord="Daily", PracticeWord="Practice", ShareTitle="ShareTitle",
                  SecondsWord="Seconds", OfWord="Of", ShareWord="Share", CopiedWord="Copied", NotCopiedWord="NotCopied", m_Panel=ref(panel), m_Title=ref(title["components"][1]), m_Line=ref(line["components"][1]),
                  m_ShareLabel=ref(share["children"][0]["components"][1]), m_Squares=ref(squares),
                  m_SquareTemplate=asset("DailySquare"), RightColor=rgba((0.25, 0.75, 0.3)),
                  WrongColor=rgba((0.9, 0.25, 0.2)), NeutralColor=rgba((0.92, 0.92, 0.92)))
    share["components"][3] = f.comp("DailyShareButton", m_Card=ref(card))
    return panel, card


def hint(f):
    """Under the level caption, on the sky: on a dark band so it reads over any background."""
    band = f.comp("Image", color=rgba(PANEL, 0.45), raycastTarget=False)
    return f.obj("Hint", [rect(f, (0.5, 1), (0.5, 1), (0.5, 0.5), (0, -195), (480, 44)), band],
                 [text_obj(f, "HintText", english("Hint"), (480, 44), 22, key="Hint")])


# A picture toggle's word, over the right part of its face (the picture keeps the left part):
# its rect, relative to the toggle's middle, and its size.
TOGGLE_WORD = {"pos": (34, 0), "size": (92, 60), "font": 30, "color": (0.10, 0.10, 0.12)}


def toggle_word(f, name, image, on_sprite):
    """The toggle's state in the player's language ("ON" / "OFF"), following its picture."""
    w = TOGGLE_WORD
    return text_obj(f, name + "Word", english("ToggleOn"), w["size"], w["font"], pos=w["pos"], color=w["color"],
                    extra=[f.comp("ToggleWord", Picture=ref(image), OnSprite=asset(on_sprite), OnText="ToggleOn",
                                  OffText="ToggleOff")])


def vibration_toggle(f):
    """Between Gallery and the sound toggle and as big; its two sprites show a phone, shaking or
    still, and its word says ON or OFF."""
    image = f.comp("Image", sprite=asset("VibrationOn"))
    return f.obj("Vibration", [rect(f, (0.5, 0), (0.5, 0), (0.5, 0.5), (0, 60), (170, 80)), image,
                               f.comp("Button", targetGraphic=ref(image)),
                               f.comp("TogVib", IphoneVib=asset("VibrationOn"), IphoneNotVib=asset("VibrationOff"),
                                      IphoneImg=ref(image))],
                 [toggle_word(f, "Vibration", image, "VibrationOn")])


def sound_toggle(f, name="Sound"):
    """Beside the vibration toggle and like it: a loudspeaker, with or without waves, and its word."""
    image = f.comp("Image", sprite=asset("SoundOn"))
    return f.obj(name, [rect(f, (0.5, 0), (0.5, 0), (0.5, 0.5), (180, 60), (170, 80)), image,
                        f.comp("Button", targetGraphic=ref(image)),
                        f.comp("TogSound", SoundOn=asset("SoundOn"), SoundOff=asset("SoundOff"), SoundImg=ref(image))],
                 [toggle_word(f, name, image, "SoundOn")])


def gallery(f):
    content_rect = rect(f, (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0))
    content = f.obj("GalleryContent", [content_rect,
                                      f.comp("VerticalLayoutGroup", spacing=16, childAlignment="UpperCenter",
                                             padding={"left": 0, "right": 0, "top": 10, "bottom": 10}),
                                      f.comp("ContentSizeFitter", verticalFit="PreferredSize")])
    # Clear of the title above and the Back button below at the reference size.
    viewport = f.obj("GalleryView", [rect(f, (0, 0), (1, 1), (0.5, 0.5), (0, -10), (-40, -280)),
                                     f.comp("Image", color=rgba(PANEL, 0.9), raycastTarget=True)], [content])
    scroll = f.comp("ScrollRect", content=ref(content_rect), horizontal=False, vertical=True)
    viewport["components"].append(scroll)
    content["components"].append(f.comp("MonsterGallery", m_Locked=asset("GalleryTileLocked"),
                                        m_Unlocked=asset("GalleryTileUnlocked"), m_HorizontalLayout=asset("GalleryRow"),
                                        m_Scroll=ref(scroll)))
    panel = f.obj("GalleryPanel", [full_rect(f), f.comp("Image", color=rgba(PANEL, 0.97))],
                  [text_obj(f, "GalleryTitle", english("GalleryTitle"), (400, 80), 48, pos=(0, -70), anchor=(0.5, 1),
                            key="GalleryTitle"), viewport],
                  active=False)
    panel["children"].append(button_obj(f, "CloseGallery", english("Back"), (0, 70), (200, 80), ORANGE,
                                        f.comp("SetActiveButton", Target=ref(panel), Active=False), anchor=(0.5, 0),
                                        key="Back"))
    return panel


def in_game_screen(f):
    level_text = text_obj(f, "InGameLevelText", "", (300, 60), 34, pos=(0, -40), anchor=(0.5, 1))
    holder = f.obj("SliderHolder", [rect(f, (0, 1), (1, 1), (0.5, 1), (0, -100), (-80, 24)),
                                    f.comp("Image", color=rgba((1, 1, 1), 0.35), raycastTarget=False)])
    # The first row sits at the bottom edge and a second row (fourth and fifth monsters) just
    # above it; both stay below the racer, whom the start pose keeps above the lower quarter.
    area_rect = rect(f, (0.5, 0), (0.5, 0), (0.5, 0), (0, 12), (540, 2 * ROW + 4))
    second = f.obj("SecondRow", [rect(f, (0, 1), (1, 1), (0.5, 1), (0, 0), (0, ROW)),
                                 f.comp("HorizontalLayoutGroup", spacing=14, childAlignment="MiddleCenter")])
    switch = f.obj("MonsterSwitch", [rect(f, (0, 0), (1, 0), (0.5, 0), (0, 0), (0, ROW)),
                                     f.comp("HorizontalLayoutGroup", spacing=14, childAlignment="MiddleCenter"),
                                     f.comp("MonsterSwitch", m_ButtonTemplate=asset("MonsterButtonTemplate"),
                                            m_ClickedSprite=asset("ButtonClicked"),
                                            m_UnClickedSprite=asset("ButtonUnClicked"),
                                            m_RecTransform=ref(area_rect), m_AdditionalLayout=ref(second))])
    area = f.obj("SwitchArea", [area_rect], [switch, second])
    # What a tap or a block did, in a word over the racer, and a red flash for an obstacle; both
    # hidden until the racer's events show them.
    word = text_obj(f, "FeedbackWord", "", (460, 64), 44, pos=(0, 0), anchor=(0, 0))
    word["active"] = False
    flash = f.obj("ObstacleFlash", [full_rect(f), f.comp("Image", color=rgba((1, 0.15, 0.1), 0), raycastTarget=False)],
                  active=False)
    # The dark ring keeps each word readable on every block colour.
    word["components"][1]["fields"].update(outlineColor=rgba(WORD_RING), outlineWidth=3)
    feedback = f.comp("FeedbackPopup", m_Word=ref(word["components"][1]), m_Flash=ref(flash["components"][1]),
                      GoodColor=rgba(FEEDBACK["good"]), WrongColor=rgba(FEEDBACK["wrong"]),
                      ObstacleColor=rgba(FEEDBACK["obstacle"]))
    # The first race's guide: a hand over the button to tap and a caption above the panel.
    hand = f.obj("GuideHand", [rect(f, size=(70, 84)), f.comp("Image", sprite=asset("GuideHand"), raycastTarget=False)],
                 active=False)
    caption = text_obj(f, "GuideCaption", "", (500, 56), 34, pos=(0, 2 * ROW + 120), anchor=(0.5, 0))
    caption["components"][1]["fields"].update(outlineColor=rgba(WORD_RING), outlineWidth=3)
    caption["active"] = False
    guide = f.comp("FirstRaceGuide", m_Hand=ref(hand["components"][1]), m_Caption=ref(caption["components"][1]),
                   m_Switch=ref(switch["components"][2]))
    behaviour = f.comp("InGameScreen", DailyWord="Daily", m_SliderTemplate=asset("PlayerSlider"),
                       m_EnemySliderTemplate=asset("EnemySlider"),
                       m_SliderHolder=ref(holder), m_ShowInGame=[], m_LevelText=ref(level_text["components"][1]))
    # Top right, clear of the level caption and the sliders: at least 48 px on a 390 x 844 phone.
    pause = button_obj(f, "Pause", "II", (-50, -46), (76, 76), PANEL_BUTTON, f.comp("PauseButton"), anchor=(1, 1))
    return screen(f, "InGameScreen", [behaviour, feedback, guide],
                  [flash, level_text, holder, area, word, caption, hand, pause])


def win_screen(f):
    fill = f.obj("ProgressFill", [rect(f, (0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)),
                                  f.comp("Image", color=rgba(GREEN), raycastTarget=False)])
    # The bar's value is a percentage.
    slider = f.comp("Slider", interactable=False, fillRect=ref(fill["components"][0]), minValue=0, maxValue=100)
    bar = f.obj("ProgressBar", [rect(f, (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -60), (380, 36)),
                                f.comp("Image", color=rgba((0.2, 0.2, 0.2)), raycastTarget=False), slider], [fill])
    ray = f.obj("RayLight", [rect(f, pos=(0, 140), size=(300, 300)),
                             f.comp("Image", color=rgba((1, 0.95, 0.5), 0.6), raycastTarget=False)])
    frame = f.obj("NextMonsterFrame", [rect(f, pos=(0, 140), size=(200, 200)),
                                       f.comp("Image", sprite=button_face_sprite((200, 200)),
                                              color=rgba((0.86, 0.88, 0.93)), raycastTarget=False)])
    # The next monster's silhouette, behind the part of its portrait that the progress has
    # filled from the bottom.
    bg = f.obj("NextMonsterBG", [rect(f, pos=(0, 140), size=(170, 170)),
                                 f.comp("Image", color=rgba(SILHOUETTE), raycastTarget=False)])
    picture = f.obj("NextMonster", [rect(f, pos=(0, 140), size=(170, 170)),
                                    f.comp("Image", raycastTarget=False, type="Filled", fillMethod="Vertical",
                                           fillOrigin=0)])
    percent = text_obj(f, "ProgressText", "0%", (200, 50), 32, pos=(0, -110))
    caption = text_obj(f, "NextUnlockText", "", (500, 50), 30, pos=(0, -165))
    # The race against the kept best run of the level, under the unlock's words.
    best = text_obj(f, "BestRunText", "", (480, 44), 28, pos=(0, -215))
    best["components"].append(f.comp("BestRunText", FasterText="BestFaster", SlowerText="BestSlower", SameText="BestSame",
                                     m_Text=ref(best["components"][1])))
    banner = f.obj("NewMonsterBanner", [rect(f, pos=(0, 62), size=(360, 56)),
                                        f.comp("Image", color=rgba(ORANGE), raycastTarget=False)],
                   [text_obj(f, "NewMonsterLabel", english("NewMonsterBanner"), (360, 56), 36, key="NewMonsterBanner")], active=False)
    behaviour = f.comp("WinningScreen", m_ProgressSlider=ref(slider), m_MonsterImage=ref(picture["components"][1]),
                       m_MonsterBGImage=ref(bg["components"][1]), m_ProgressText=ref(percent["components"][1]),
                       m_ProgressSpeed=60, Raylight=ref(ray))
    words = f.comp("UnlockCaption", m_WinningScreen=ref(behaviour), m_Text=ref(caption["components"][1]),
                   m_NewMonsterBanner=ref(banner))
    stars, confetti = celebration(f)
    # The panel pops in, stars burst from behind the title and the picture, and confetti rains over it all.
    pop = f.comp("UITween", DoPosition=False, DoScale=True, InitialScale=[0.6, 0.6, 1], TargetScale=[1, 1, 1],
                 Durration=0.35, EaseType="OutBack")
    return screen(f, "WinScreen", [behaviour, words, pop],
                  [stars, text_obj(f, "WinTitle", english("YouWin"), (460, 90), 60, pos=(0, -160), anchor=(0.5, 1),
                            key="YouWin"),
                   ray, confetti, frame, bg, picture, banner, bar, percent, caption, best,
                   button_obj(f, "Next", english("Next"), (0, 160), (240, 110), GREEN,
                              f.comp("LoadSceneButton", SceneIndex=1, StartRace=True), anchor=(0.5, 0), key="Next"),
                   home_button(f, (0, 62))], tint=PANEL)


def celebration(f):
    """A star burst from the next monster's picture and a shower of confetti in the monsters' colours."""
    stars = f.obj("StarBurst", [rect(f, pos=(0, 140), size=(10, 10)),
                                f.comp("Celebration", Style="StarBurst", Pieces=18, PieceSprite=asset("Star"),
                                       PieceSize=[44, 44], Lifetime=1.2, Speed=900, Delay=0.1,
                                       Colors=[rgba((1, 0.85, 0.2)), rgba((1, 1, 0.75)), rgba((1, 0.6, 0.15))])])
    confetti = f.obj("Confetti", [full_rect(f),
                                  f.comp("Celebration", Style="Confetti", Pieces=60, PieceSize=[14, 22], Lifetime=3.2,
                                         Speed=300, Colors=[rgba(COLOR[t]) for t in TYPES])])
    return stars, confetti


def lose_screen(f):
    caption = text_obj(f, "LoseLevelText", "", (400, 60), 36, pos=(0, -250), anchor=(0.5, 1))
    distance = text_obj(f, "LoseDistanceText", "", (480, 70), 40, pos=(0, -340), anchor=(0.5, 1))
    hint = text_obj(f, "LoseHintText", "", (480, 110), 24, pos=(0, -440), anchor=(0.5, 1))
    for t in (distance, hint):
        t["components"][1]["fields"].update(outlineColor=rgba(WORD_RING), outlineWidth=2)
    behaviour = f.comp("LooseScreen", m_LevelText=ref(caption["components"][1]),
                       m_DistanceText=ref(distance["components"][1]), m_HintText=ref(hint["components"][1]))
    return screen(f, "LoseScreen", [behaviour],
                  [text_obj(f, "LoseTitle", english("TooSlow"), (460, 90), 60, pos=(0, -160), anchor=(0.5, 1),
                            key="TooSlow"), caption,
                   distance, hint,
                   button_obj(f, "Retry", english("Retry"), (0, 160), (240, 110), ORANGE,
                              f.comp("LoadSceneButton", SceneIndex=1, StartRace=True), anchor=(0.5, 0), key="Retry"),
                   home_button(f, (0, 62))], tint=PANEL)


def home_button(f, pos):
    """Back to the title screen: the game scene loaded again, without starting its race."""
    return button_obj(f, "Home", english("Home"), pos, (200, 76), BLUE, f.comp("LoadSceneButton", SceneIndex=1, StartRace=False),
                      anchor=(0.5, 0), key="Home")


def pause_panel(f, gallery_panel, vibration):
    """Over the race while it is paused; the gallery opened from it is drawn over it. Rows from
    the top: Resume, Restart level, the sound and vibration toggles, a row of two settings, a
    wide setting, Gallery and Home."""
    rows = [button_obj(f, "Resume", english("Resume"), (0, PAUSE_ROWS[0]), (300, 90), GREEN, f.comp("ResumeButton"),
                       key="Resume"),
            button_obj(f, "Restart", english("RestartLevel"), (0, PAUSE_ROWS[1]), (300, 90), ORANGE,
                       f.comp("LoadSceneButton", SceneIndex=1, StartRace=True), key="RestartLevel"),
            # Cycles the interface's languages; each label names its language in that language.
            button_obj(f, "Language", english("Language"), (0, PAUSE_ROWS[4]), (300, 90), LANGUAGE_BUTTON,
                       f.comp("LanguageButton"), key="Language", font_size=30),
            button_obj(f, "PauseGallery", english("Gallery"), (0, PAUSE_ROWS[5]), (300, 90), BLUE,
                       f.comp("SetActiveButton", Target=ref(gallery_panel), Active=True), key="Gallery"),
            button_obj(f, "PauseHome", english("Home"), (0, PAUSE_ROWS[6]), (300, 90), BLUE,
                       f.comp("LoadSceneButton", SceneIndex=1, StartRace=False), key="Home")]
    toggles = [sound_toggle(f, "PauseSound")]
    toggles[0]["components"][0] = rect(f, pos=(90 if vibration else 0, PAUSE_ROWS[2]), size=(170, 80))
    if vibration:
        vib = vibration_toggle(f)
        vib["name"] = "PauseVibration"
        vib["children"][0]["name"] = "PauseVibrationWord"
        vib["components"][0] = rect(f, pos=(-90, PAUSE_ROWS[2]), size=(170, 80))
        toggles.insert(0, vib)
    # The row of two settings: the ghost of the best run and the looks' motion.
    toggles += [button_obj(f, "PauseGhost", "Ghost on", (-90, PAUSE_ROWS[3]), (170, 80), PANEL_BUTTON,
                           f.comp("TogGhost", OnText="GhostOn", OffText="GhostOff")),
                button_obj(f, "PauseMotion", "Motion on", (90, PAUSE_ROWS[3]), (170, 80), PANEL_BUTTON,
                           f.comp("TogMotion", OnText="MotionOn", OffText="MotionOff"))]
    for setting in toggles[-2:]:  # every language's label fits the narrow button at this size
        setting["children"][0]["components"][1]["fields"]["fontSize"] = 24
    box = f.obj("PauseBox", [rect(f, size=(420, PAUSE_HEIGHT)), f.comp("Image", color=rgba(PANEL, 0.96))],
                [text_obj(f, "PauseTitle", english("Paused"), (400, 70), 48, pos=(0, PAUSE_HEIGHT / 2 - 42), key="Paused")] + rows + toggles)
    return f.obj("PausePanel", [full_rect(f), f.comp("Image", color=rgba((0, 0, 0), 0.5), raycastTarget=True)], [box],
                 active=False)


def interface(f, vibration):
    """The canvas, the event system and the screen manager."""
    panel = gallery(f)
    idle, playing, won, lost = idle_screen(f, panel, vibration), in_game_screen(f), win_screen(f), lose_screen(f)
    paused = pause_panel(f, panel, vibration)
    card_panel, card = daily_card(f)
    canvas = f.obj("Canvas", [f.comp("RectTransform"),
                              f.comp("Canvas", uiScaleMode="ScaleWithScreenSize", referenceResolution=[540, 960],
                                     matchWidthOrHeight=0.5, keepToSafeArea=True),
                              f.comp("PauseMenu", m_Panel=ref(paused))],
                   [idle, playing, won, lost, card_panel, paused, panel])
    manager = f.obj("ScreenManager", [f.comp("ScreenManager", m_Screens=dictionary(
        [("Idle", ref(idle)), ("Playing", ref(playing)), ("GameComplete", ref(won)), ("GameOver", ref(lost))])),
                                      # Next and Retry go straight on to the race; a fresh start shows the title.
                                      f.comp("StartRaceOnLoad"), card])
    return [canvas, f.obj("EventSystem", [f.comp("EventSystem")]), manager]


# ---- templates -------------------------------------------------------------------------

def write_templates(folder):
    f = File()
    monster, element = f.comp("Image", raycastTarget=False), f.comp("Image", raycastTarget=False)
    background = f.comp("Image", sprite=asset("ButtonDefault"))
    button = f.comp("Button", targetGraphic=ref(background))
    root = f.obj("MonsterButton", [rect(f, size=(BUTTON, BUTTON)), background, button,
                                   f.comp("MonsterButton", Button=ref(button), m_MonsterImage=ref(monster),
                                          m_ElementImage=ref(element),
                                          m_MonsterElement=dictionary([(t, asset("Element" + t)) for t in TYPES])),
                                   # A switch answers at the touch: a tap held a moment is not a late switch.
                                   f.comp("PressToClick")],
                 [f.obj("Monster", [rect(f, size=(BUTTON - 22, BUTTON - 22)), monster]),
                  f.obj("Element", [rect(f, (1, 1), (1, 1), (0.5, 0.5), (-8, -8), (32, 32)), element])])
    write_scene(folder + "/MonsterButtonTemplate.json", "MonsterButtonTemplate", [root])

    for name, color, size in [("PlayerSlider", (1, 1, 1), 30), ("EnemySlider", (0.9, 0.25, 0.25), 22)]:
        f = File()
        handle = f.obj("Handle", [rect(f, (0, 0), (0, 1), (0.5, 0.5), (0, 0), (size, 0)),
                                  f.comp("Image", color=rgba(color), raycastTarget=False)])
        area = f.obj("HandleArea", [full_rect(f)], [handle])
        root = f.obj(name, [full_rect(f), f.comp("Slider", interactable=False, handleRect=ref(handle["components"][0]))],
                     [area])
        write_scene(folder + "/" + name + ".json", name, [root])

    f = File()
    square = f.obj("DailySquare", [rect(f, size=(20, 20)), f.comp("Image", raycastTarget=False)])
    write_scene(folder + "/DailySquare.json", "DailySquare", [square])

    f = File()
    row = f.obj("GalleryRow", [rect(f, (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (440, 200)),
                               f.comp("HorizontalLayoutGroup", spacing=24, childAlignment="MiddleCenter")])
    write_scene(folder + "/GalleryRow.json", "GalleryRow", [row])
    # A tile is a card with the form's portrait; a locked one shows the portrait as a dark
    # silhouette and names the level whose win unlocks it.
    for name, bg, tint, lock in [("GalleryTileUnlocked", (0.95, 0.95, 0.95), (1, 1, 1), False),
                                 ("GalleryTileLocked", (0.40, 0.42, 0.48), SILHOUETTE, True)]:
        f = File()
        picture = f.comp("Image", color=rgba(tint), raycastTarget=False)
        children = [f.obj("Picture", [rect(f, pos=(0, 10) if lock else (0, 0), size=(150, 150) if lock else (170, 170)),
                                      picture])]
        fields = {"MonsterSprite": ref(picture)}
        if lock:
            unlock = text_obj(f, "UnlockLevel", "", (180, 36), 20, pos=(0, -74))
            children.append(unlock)
            fields["UnlockText"] = ref(unlock["components"][1])
        root = f.obj(name, [rect(f, size=(190, 190)),
                            f.comp("Image", sprite=button_face_sprite((190, 190)), color=rgba(bg), raycastTarget=False),
                            f.comp("MonsterGalleryItem", **fields)], children)
        write_scene(folder + "/" + name + ".json", name, [root])
