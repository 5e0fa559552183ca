#!/usr/bin/env python3
"""Writes Riddle's content from the level table in tools/riddle/levels.py: the home scene with its
level list and settings panel, the gameplay scene with its three panels, one level template per
level (content/prefabs/Riddle/LevelN.json), the question file with every question and tip, the
effect, button and sound templates, and beside each level its solution (runner input that wins)
and the wrong plays that the replay tests check. Run from anywhere: python3 tools/levels/gen_riddle.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "riddle"))

from common import ROOT, back_key, banner_strip, breathing, call, home_picture, obj, patch_slot, rect, shape_sprite, text, ui, write_json  # noqa: E402
import levels as level_table  # noqa: E402

CAM_SIZE = 5.0
BG = "#FFF4DC"
NAVY = "#1D3557"
COUNT_LABELS = 6


def image(fill, radius=36, raycast=True, outline=None, width=0, size=(200, 200), color="#FFFFFF"):
    spr = {"shape": "roundrect" if radius else "rect", "size": list(size), "fill": fill}
    if radius:
        spr["radius"] = radius
    if outline:
        spr["outline"] = outline
        spr["outlineWidth"] = width
    c = {"type": "Image", "color": color, "sprite": spr}
    if not raycast:
        c["raycastTarget"] = False
    return c


def label(name, r, value, size=48, color="#FFFFFF", bold=False, align="MiddleCenter", raycast=False, extra=None):
    t = text(name, r, value, size, color, bold, align)
    if not raycast:
        t["components"][0]["raycastTarget"] = False
    t["components"] += extra or []
    return t


def button(name, r, caption, fill, calls, size=44, color="#FFFFFF", extra=None, active=None, children=None, anim=True):
    comps = [image(fill, 40), {"type": "Button", "onClick": calls}]
    if anim:
        comps.append({"type": "Animator", "controller": "anim/riddle/Button"})
    comps += extra or []
    kids = [label("Text", rect(size=r["sizeDelta"]), caption, size, color, bold=True)] if caption else []
    return ui(name, r, comps, kids + (children or []), active=active)


def dim(name, children, active=False):
    """A full-screen shade that catches the pointer, with a card of children."""
    return ui(name, rect(stretch=True), [{"type": "Image", "color": "#00000099",
                                          "sprite": {"shape": "rect", "size": [100, 100], "fill": "#FFFFFF"}}], children, active=active)


def card(name, pos, size, children, fill="#FFFFFF"):
    return ui(name, rect((0.5, 0.5), pos, size), [image(fill, 48, size=size)], children)


# ------------------------------------------------------------------------------------------------
# Templates.

def button_controller():
    """The "Scale" state the buttons play when pressed: a quick squeeze."""
    return {"parameters": [], "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": {"length": 0.1, "loop": False, "curves": []}},
        {"name": "Scale", "clip": {"length": 0.2, "loop": False, "curves": [
            {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.08, [0.88, 0.88, 1]], [0.2, [1, 1, 1]]]}]}}],
        "transitions": [{"from": "Scale", "to": "Idle", "hasExitTime": True, "exitTime": 1}]}]}


def effect_templates():
    right = ui("RightEffect", rect(size=(420, 420)), [{"type": "AutoDestroy", "time": 1.2}], [
        ui("Ring", rect(size=(400, 400)), [{"type": "Image", "raycastTarget": False,
            "sprite": {"shape": "circle", "size": [400, 400], "fill": "#06D6A033", "outline": "#06D6A0", "outlineWidth": 26}}]),
        label("Mark", rect(size=(400, 400)), "✔", 230, "#06D6A0", bold=True)])
    wrong = ui("WrongEffect", rect(size=(400, 400)), [{"type": "AutoDestroy", "time": 0.7}], [
        label("Mark", rect(size=(400, 400)), "✘", 300, "#EF476F", bold=True)])
    touch = obj("TouchEffect", components=[
        {"type": "SpriteRenderer", "sortingOrder": 50, "color": "#FFFFFFAA",
         "sprite": {"shape": "circle", "size": [40, 40], "fill": "#FFFFFF00", "outline": "#FFFFFF", "outlineWidth": 5}},
        {"type": "AutoDestroy", "time": 0.25}])
    write_json("content/prefabs/Riddle/RightEffect.json", right)
    write_json("content/prefabs/Riddle/WrongEffect.json", wrong)
    write_json("content/prefabs/Riddle/TouchEffect.json", touch)


def board_templates():
    """The pieces the boards build at run time: a peg and its hole, and a sliding tile."""
    peg = obj("Peg", components=[
        {"type": "SpriteRenderer", "sortingOrder": 3,
         "sprite": {"shape": "circle", "size": [70, 70], "fill": "#E63946", "outline": "#1D3557", "outlineWidth": 5}},
        {"type": "CircleCollider2D", "radius": 0.36}, {"type": "AnswerManagers", "_canDrag": True}])
    hole = obj("PegHole", components=[
        {"type": "SpriteRenderer", "sortingOrder": 1, "sprite": {"shape": "circle", "size": [80, 80], "fill": "#7F5539"}}])
    tile = obj("Tile", components=[{"type": "SpriteRenderer", "sortingOrder": 2}, {"type": "BoxCollider2D"}])
    write_json("content/prefabs/Riddle/Peg.json", peg)
    write_json("content/prefabs/Riddle/PegHole.json", hole)
    write_json("content/prefabs/Riddle/Tile.json", tile)


def sound_manager():
    return obj("SoundManager", components=[
        {"type": "Riddle.SoundManager", "audSM": {"ref": "Music"}, "audSS": {"ref": "Effects"},
         "audClick": {"clip": "sounds/riddle/click"}, "audWin": {"clip": "sounds/riddle/right"},
         "audWrong": {"clip": "sounds/riddle/wrong"}}], children=[
        obj("Music", components=[{"type": "AudioSource", "clip": {"clip": "sounds/riddle/music"}, "loop": True, "playOnAwake": False,
                                  "volume": 0.35}]),
        obj("Effects", components=[{"type": "AudioSource", "playOnAwake": False, "volume": 0.8}])])


def level_button():
    """One button of the home screen's list: bright when open, grey with a lock when not."""
    return ui("LevelButton", rect(size=(160, 160)), [
        image("#FFFFFF00", 40, size=(170, 170)), {"type": "Button"},
        {"type": "Animator", "controller": "anim/riddle/Button"},
        {"type": "btLevel", "btChoiceLevel": {"ref": "."}, "txtnumLevel": {"ref": "Num"},
         "imLock": {"ref": "Lock"}, "imUnlock": {"ref": "Unlock"}}], [
        ui("Unlock", rect(size=(170, 170)), [image("#FFB703", 40, raycast=False, outline="#FB8500", width=8, size=(170, 170))]),
        ui("Lock", rect(size=(170, 170)), [image("#CED4DA", 40, raycast=False, outline="#ADB5BD", width=8, size=(170, 170))], [
            label("Icon", rect((0.5, 0.5), (42, -42), (70, 70)), "🔒", 44)]),
        label("Num", rect(size=(170, 170)), "1", 72, NAVY, bold=True)])


# ------------------------------------------------------------------------------------------------
# The gameplay scene.

def gameplay_scene(n_levels):
    play = "Canvas/PanelGamePlay"
    gc = "GameControllers"
    uic = "UiControllers"
    count_labels = [label("Count%d" % (i + 1), rect(size=(120, 120)), str(i + 1), 84, "#FB5607", bold=True,
                          extra=[]) for i in range(COUNT_LABELS)]
    for c in count_labels:
        c["active"] = False
        c["components"][0]["outlineColor"] = "#FFFFFF"
        c["components"][0]["outlineWidth"] = 6
    top = ui("TopBar", rect((0.5, 1), (0, -95), (1080, 190)), [image("#1D3557", 0, raycast=False, size=(1080, 190))], [
        button("BtnHome", rect((0, 0.5), (100, 0), (150, 120)), "🏠", "#EF476F", [call(gc, "GameControllers", "Btn_BackHome")], 60),
        label("LevelCaption", rect((0.5, 0.5), (-70, 0), (200, 100)), "关卡", 50, "#FFD166", bold=True),
        label("TxtLevel", rect((0.5, 0.5), (70, 0), (140, 120)), "1", 76, "#FFFFFF", bold=True),
        button("BtnTips", rect((1, 0.5), (-130, 0), (220, 120)), "", "#FFB703", [call(gc, "GameControllers", "Btn_Tips")], children=[
            label("Icon", rect((0.5, 0.5), (-45, 0), (90, 90)), "💡", 56),
            label("TxtKey", rect((0.5, 0.5), (45, 0), (90, 100)), "3", 60, NAVY, bold=True)]),
        button("BtnTipsVideo", rect((1, 0.5), (-130, 0), (220, 120)), "📺 +3", "#8338EC", [call(gc, "GameControllers", "Btn_Tips")], 46,
               active=False),
    ])
    question = ui("TxtQuestion", rect((0.5, 1), (0, -300), (1000, 190)), [
        {"type": "Text", "text": "", "fontSize": 54, "color": NAVY, "alignment": "MiddleCenter", "raycastTarget": False,
         "fontStyle": "Bold", "outlineColor": "#FFFFFF", "outlineWidth": 3},
        {"type": "QuestionManagers"}])
    qname = label("TxtQusName", rect((0, 1), (110, -222), (200, 60)), "题目1:", 40, "#E76F51", bold=True)
    # Just above the banner's strip, and low enough to leave the puzzles' lowest pieces (down to
    # about 300 pixels above the bottom edge) to the finger.
    bottom = ui("BottomBar", rect((0.5, 0), (0, 242), (1080, 100)), [], [
        button("BtnReload", rect((0, 0.5), (150, 0), (240, 96)), "🔄 重来", "#118AB2", [call(gc, "GameControllers", "Btn_Reload1")], 42),
        button("BtnSkip", rect((1, 0.5), (-150, 0), (240, 96)), "🎬 跳过", "#8338EC", [call(uic, "UiControllers", "Skipbtn")], 42),
    ])
    panel_play = ui("PanelGamePlay", rect(stretch=True), [banner_strip()], [top, qname, question, bottom] + count_labels)

    tips = dim("PanelTips", [card("Card", (0, 80), (920, 700), [
        label("Title", rect((0.5, 1), (0, -90), (800, 110)), "💡 提示", 70, "#FB8500", bold=True),
        label("TxtTips", rect((0.5, 0.5), (0, 20), (800, 360)), "", 52, NAVY),
        button("BtnOk", rect((0.5, 0), (0, 100), (340, 130)), "知道了", "#06D6A0", [call(uic, "UiControllers", "UI_OnGamePlay")], 54,
               extra=[back_key()])])])
    # The card sits high so the patch ad has its place between the card and the banner.
    complete = dim("PanelCompleteLv", [patch_slot(570, (900, 380)), card("Card", (0, 250), (940, 780), [
        label("Stars", rect((0.5, 1), (0, -120), (800, 180)), "🎉", 130),
        label("Title", rect((0.5, 1), (0, -270), (800, 120)), "回答正确！", 84, "#E63946", bold=True),
        label("Sub", rect((0.5, 1), (0, -370), (800, 80)), "你真是个小天才", 46, NAVY),
        button("BtnNext", rect((0.5, 0), (0, 260), (520, 150)), "下一关 ▶", "#06D6A0", [call(gc, "GameControllers", "Btn_OnPlay")], 60),
        button("BtnReload", rect((0.5, 0), (-140, 100), (240, 110)), "重玩", "#118AB2", [call(gc, "GameControllers", "Btn_Reload")], 44),
        button("BtnHome", rect((0.5, 0), (140, 100), (240, 110)), "首页", "#EF476F", [call(gc, "GameControllers", "Btn_BackHome")], 44,
               extra=[back_key()]),
    ])])

    canvas = ui("Canvas", {}, [{"type": "Canvas", "sortingOrder": 0},
                               {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
                [panel_play])
    canvas_top = ui("CanvasPanels", {}, [{"type": "Canvas", "sortingOrder": 20},
                                         {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
                    [tips, complete])
    objects = [
        obj("Main Camera", position=[0, 0, -10], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": True, "orthographicSize": CAM_SIZE, "backgroundColor": BG},
            {"type": "CameraFit"}]),
        {"prefab": "SDKManager"},
        {"prefab": "Riddle/SoundManager"},
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        obj("FileControl", components=[{"type": "FileControl", "s_File_Info_Object": "riddle/InfoQuestion"}]),
        obj("UiControllers", components=[{
            "type": "UiControllers", "_panelGamePlay": {"ref": play}, "_panelTips": {"ref": "CanvasPanels/PanelTips"},
            "_panelCompleteLv": {"ref": "CanvasPanels/PanelCompleteLv"}, "txt_Level": {"ref": play + "/TopBar/TxtLevel"},
            "txt_QusName": {"ref": play + "/TxtQusName"}, "txt_Question": {"ref": play + "/TxtQuestion"},
            "txt_Tips": {"ref": "CanvasPanels/PanelTips/Card/TxtTips"},
            "_arrTextShowCountNum": [{"ref": play + "/Count%d" % (i + 1)} for i in range(COUNT_LABELS)]}]),
        obj("GameControllers", components=[{
            "type": "GameControllers", "tipButton": {"ref": play + "/TopBar/BtnTips"},
            "tipButtonVideo": {"ref": play + "/TopBar/BtnTipsVideo"}, "txtKey": {"ref": play + "/TopBar/BtnTips/TxtKey"},
            "_ArrLevel": [{"prefab": "Riddle/Level%d" % (k + 1)} for k in range(n_levels)],
            "_effectTouch": {"prefab": "Riddle/TouchEffect"}, "_effectRight": {"prefab": "Riddle/RightEffect"},
            "_effectWrong": {"prefab": "Riddle/WrongEffect"}}]),
        canvas,
        canvas_top,
    ]
    return {"objects": objects}


# ------------------------------------------------------------------------------------------------
# The home scene.

def home_scene(n_levels):
    menu = "Menu"
    mc = "MenuControl"
    cell, gap, cols = 160, 24, 5
    rows = (n_levels + cols - 1) // cols
    content_h = rows * cell + (rows - 1) * gap + 60
    view_h = 1280
    setting_row = lambda y, caption, on_name, off_name, marker: [  # noqa: E731
        label(caption + "Label", rect((0.5, 0.5), (-270, y), (220, 100)), caption, 54, NAVY, bold=True),
        button(on_name, rect((0.5, 0.5), (20, y), (200, 110)), "开", "#06D6A0", [], 52),
        button(off_name, rect((0.5, 0.5), (260, y), (200, 110)), "关", "#ADB5BD", [], 52),
        ui(marker, rect((0.5, 0.5), (20, y), (224, 134)), [image("#FFFFFF00", 48, raycast=False, outline="#FB8500", width=10,
                                                                  size=(224, 134))])]
    settings = dim("PanelSettings", [card("Card", (0, 60), (880, 820), [
        label("Title", rect((0.5, 1), (0, -100), (700, 110)), "⚙ 设置", 72, NAVY, bold=True),
        *setting_row(120, "音乐", "BtnOnMusic", "BtnOffMusic", "ChoiceMusic"),
        *setting_row(-80, "音效", "BtnOnSound", "BtnOffSound", "ChoiceSound"),
        button("BtnClose", rect((0.5, 0), (0, 100), (340, 130)), "关闭", "#EF476F", [], 54, extra=[back_key()])])])
    start = ui("Bg", rect(stretch=True), [{"type": "Image", "color": "#FFFFFF",
                                           "sprite": {"shape": "rect", "size": [100, 100], "fill": "#FFE8B6"}}], [
        home_picture("脑洞谜题", rect((0.5, 0.5), (0, 440), (380, 380))),
        breathing(label("Title", rect((0.5, 0.5), (0, 130), (1000, 180)), "脑洞谜题", 140, "#E76F51", bold=True)),
        label("Sub", rect((0.5, 0.5), (0, 0), (1000, 90)), "%d 道烧脑小谜题，等你来挑战" % n_levels, 50, NAVY),
        button("BtnStart", rect((0.5, 0.5), (0, -300), (560, 180)), "开始游戏", "#06D6A0", [call(menu, mc, "StartGame")], 72),
    ])
    scroll = ui("ScrollView", rect((0.5, 1), (-20, -440 - view_h / 2), (960, view_h)),
                [image("#FFFFFF66", 40, size=(960, view_h)), {"type": "RectMask2D"},
                 {"type": "ScrollRect", "content": {"ref": "Canvas/ScrollView/Content"}, "viewport": {"ref": "Canvas/ScrollView"},
                  "horizontal": False, "movementType": "Clamped", "scrollSensitivity": 60,
                  "verticalScrollbar": {"ref": "Canvas/Scrollbar"}}], [
        ui("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                       "sizeDelta": [0, content_h]},
           [{"type": "GridLayoutGroup", "cellSize": [cell, cell], "spacing": [gap, gap], "constraint": "FixedColumnCount",
             "constraintCount": cols, "childAlignment": "UpperCenter", "padding": {"top": 30}}])])
    bar = ui("Scrollbar", rect((1, 1), (-45, -440 - view_h / 2), (36, view_h)), [
        image("#1D355722", 18, size=(36, view_h)),
        {"type": "Scrollbar", "direction": "BottomToTop", "handleRect": {"ref": "Canvas/Scrollbar/Handle"},
         "size": round(min(1.0, view_h / content_h), 3), "value": 1}], [
        ui("Handle", rect(stretch=True), [image("#FB8500", 18, raycast=False, size=(36, 200))])])
    keys = ui("KeyBar", rect((0.5, 1), (0, -330), (700, 120)), [image("#FFFFFF", 60, raycast=False, size=(700, 120))], [
        label("Icon", rect((0.5, 0.5), (-250, 0), (100, 100)), "💡", 64),
        label("Caption", rect((0.5, 0.5), (-120, 0), (160, 100)), "提示", 50, NAVY, bold=True),
        label("TxtKey", rect((0.5, 0.5), (10, 0), (100, 100)), "3", 64, "#FB8500", bold=True),
        button("BtnGetKey", rect((0.5, 0.5), (210, 0), (240, 96)), "📺 +3", "#8338EC", [call("KeyReward", "GetKeyByVideo", "Click")], 44),
    ])
    canvas = ui("Canvas", {}, [{"type": "Canvas", "sortingOrder": 0},
                               {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}], [
        label("Title", rect((0.5, 1), (0, -150), (700, 160)), "🧩 脑洞谜题", 96, "#E76F51", bold=True),
        button("BtnSetting", rect((0, 1), (110, -100), (150, 120)), "⚙", "#118AB2", [], 64),
        keys, scroll, bar, start, settings])
    path = "Canvas/PanelSettings/Card/"
    menu_obj = obj(menu, components=[{
        "type": "MenuControl", "MaxLevel": n_levels, "levelButton": {"prefab": "Riddle/LevelButton"},
        "parentLevel": {"ref": "Canvas/ScrollView/Content"}, "scrollVertical": {"ref": "Canvas/Scrollbar"},
        "txtKey": {"ref": "Canvas/KeyBar/TxtKey"}, "btShowSetting": {"ref": "Canvas/BtnSetting"},
        "btCloseSetting": {"ref": path + "BtnClose"}, "panelSettings": {"ref": "Canvas/PanelSettings"},
        "btOnMusic": {"ref": path + "BtnOnMusic"}, "btOffMusic": {"ref": path + "BtnOffMusic"}, "imChoiceMusic": {"ref": path + "ChoiceMusic"},
        "btOnSound": {"ref": path + "BtnOnSound"}, "btOffSound": {"ref": path + "BtnOffSound"}, "imChoiceSound": {"ref": path + "ChoiceSound"},
        "Bg": {"ref": "Canvas/Bg"}}])
    return {"objects": [
        obj("Main Camera", position=[0, 0, -10], tag="MainCamera", components=[
            {"type": "Camera", "orthographic": True, "orthographicSize": CAM_SIZE, "backgroundColor": "#FFE8B6"}]),
        {"prefab": "SDKManager"},
        {"prefab": "Riddle/SoundManager"},
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        obj("KeyReward", components=[{"type": "GetKeyByVideo"}]),
        canvas,
        # After the canvas, so that the list's scroll view is listening to its bar when the menu
        # sets the bar's value.
        menu_obj]}


# ------------------------------------------------------------------------------------------------

def main():
    built = level_table.build_all()
    n = len(built)
    write_json("content/anim/riddle/Button.json", button_controller())
    effect_templates()
    board_templates()
    write_json("content/prefabs/Riddle/SoundManager.json", sound_manager())
    write_json("content/prefabs/Riddle/LevelButton.json", level_button())
    write_json("content/scenes/RiddleGamePlay.json", gameplay_scene(n))
    write_json("content/scenes/RiddleMainMenu.json", home_scene(n))
    questions = []
    for k, lv in enumerate(built, start=1):
        write_json("content/prefabs/Riddle/Level%d.json" % k, lv["template"])
        write_json("content/data/riddle/Level%d.solution.json" % k, lv["solution"])
        questions.append({"_id": k, "_strQuestion": lv["question"], "_strTips": lv["tip"]})
    write_json("content/data/riddle/InfoQuestion.json", {"InfoQuestions": questions})
    with open(os.path.join(ROOT, "games/riddle/RiddleLevelCount.h"), "w") as f:
        f.write("#pragma once\n// Written by tools/levels/gen_riddle.py with the level templates; do not edit by hand.\n"
                "namespace Riddle {\nconstexpr int kShippedLevels = %d;\n}  // namespace Riddle\n" % n)
    print("Riddle: %d levels" % n)


if __name__ == "__main__":
    main()
