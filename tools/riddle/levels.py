"""Riddle's levels, in the order they are played (level N is shown as "N"). Each entry builds the
level's template (the objects, their answer behaviours and the level's script or pad), its
question and tip, the input that solves it and the wrong plays it must not reward.

Positions are world units of the gameplay scene: x from -2.8 to 2.8 is the screen's width, the top
bar and question cover y above 2.7, the bottom buttons y below -4.1.
"""
from art import answer, block, glyph_sprite, group, label, obj, obj_sprite, ref, tap_answer, thing  # noqa: F401
from inputs import Play

LEVELS = []
CURRENT = [0]  # the number of the level being built


def R():
    """The path of the level being built, as scripted taps name its objects ("Level7/")."""
    return "Level%d/" % CURRENT[0]


def level(fn):
    LEVELS.append(fn)
    return fn


def wrong(name, play, expect="wrong", retry=True):
    """A play that must not win: `expect` "wrong" (the wrong verdict shows) or "none" (nothing).
    `retry`: the solution still wins after it (false when the play moved what the solution uses)."""
    w = {"name": name, "events": play.events, "seconds": round(play.t + 0.5, 2), "expect": expect}
    if not retry:
        w["retry"] = False
    return w


def make(question, tip, children, solution, wrongs=(), components=None, random=False, seconds=None, solver=None):
    """`random`: the level places things at random (its solution taps them by name); `solver`: the
    solution depends on the random start and the tests work it out from what the level shows."""
    return {"question": question, "tip": tip, "children": children, "components": components or [],
            "solution": solution, "wrongs": list(wrongs), "random": random, "seconds": seconds, "solver": solver}


START = 0.4  # the first input comes this long after the level has started


# ------------------------------------------------------------------------------------------------
@level
def odd_fruit():
    spots = [(-1.6 + 1.6 * c, 1.6 - 1.6 * r) for r in range(3) for c in range(3)]
    odd = 5
    kids = []
    for i, p in enumerate(spots):
        if i == odd:
            kids.append(thing("Tomato", p, "🍅", 1.2, ans=tap_answer(True)))
        else:
            kids.append(thing("Apple%d" % i, p, "🍎", 1.2, ans=tap_answer(False)))
    return make("找出和别人不一样的那一个", "大家都是苹果，只有一个不是", kids,
                Play(START).tap(spots[odd]),
                [wrong("tap an apple", Play(START).tap(spots[0]))])


@level
def ladybug():
    spots = [(-1.8, 1.3), (0.2, 1.8), (1.8, 0.9), (-1.2, -0.6), (1.0, -1.0), (-0.3, -2.4), (1.9, -2.6)]
    flowers = [thing("Flower%d" % i, p, "🌼" if i % 2 else "🌸", 1.3, order=1, ans=tap_answer(False))
               for i, p in enumerate(spots)]
    bug = thing("Ladybug", spots[0], "🐞", 0.55, order=5, ans=tap_answer(True), hit_size=0.6)
    # The solution taps the ladybug wherever the level put it (by name: the spot is random).
    return make("花丛里藏着一只瓢虫，找到它", "瓢虫很小，每次都停在不同的花上，仔细看看",
                [group("Flowers", flowers), bug], Play(START).ui(R() + "Ladybug"),
                [wrong("tap a flower", Play(START).tap((0.2, -4.0 + 6.0)))],
                components=[{"type": "LevelScript_2", "_listobject": ref("Flowers"), "_objectRight": ref("Ladybug")}], random=True)


@level
def drops():
    spots = [(-1.7, 1.4), (1.6, 1.5), (-1.4, -1.6), (1.5, -1.8)]
    kids = [thing("Drop%d" % i, p, "💧", 1.0, order=2, ans=answer(drag=True, check=True)) for i, p in enumerate(spots)]
    play = Play(START)
    play.drag(spots[1], spots[0], 0.5).drag(spots[3], spots[2], 0.5).drag(spots[2], spots[0], 0.6).wait(0.6)
    play.tap(spots[0], after=0.8)
    return make("把所有水滴合成一颗大水滴，再点它", "把水滴拖到另一颗水滴上，它们就会合在一起",
                [group("Drops", kids)], play,
                [wrong("tap a drop before merging", Play(START).tap(spots[0])),
                 wrong("drop far from the others", Play(START).drag(spots[1], (0.3, 0.0), 0.5), expect="none", retry=False)],
                components=[{"type": "LevelScript_3", "_listobject": ref("Drops")}])


@level
def hidden_key():
    rug = thing("Rug", (0.6, -1.3), "🟫", 2.6, order=5, ans=answer(drag=True))
    key = thing("Key", (0.6, -1.3), "🔑", 0.9, order=2, ans=tap_answer(True))
    lamp = thing("Lamp", (-1.6, 1.2), "🛋️", 1.8, order=1, ans=tap_answer(False))
    plant = thing("Plant", (1.8, 1.4), "🪴", 1.3, order=1, ans=tap_answer(False))
    book = thing("Book", (-1.7, -2.4), "📚", 1.0, order=1, ans=tap_answer(False))
    play = Play(START).drag((0.6, -1.3), (-0.6, 0.9), 0.6).tap((0.6, -1.3))
    return make("妈妈的钥匙不见了，帮她找一找", "地毯下面好像藏着什么，把地毯拖开看看",
                [lamp, plant, book, key, rug], play,
                [wrong("tap the sofa", Play(START).tap((-1.6, 1.2))),
                 wrong("tap the rug", Play(START).tap((0.6, -1.3)), expect="none")])


@level
def square_out():
    sq = block("Square", (0, 0.2), 1.0, 1.0, "#EF476F", order=3, hit=True, ans=answer(drag=True))
    frame = block("Frame", (0, -0.6), 5.2, 6.4, "#FFFFFF00", order=0, outline="#ADB5BD", width=4, radius=30)
    return make("把红色方块移出屏幕", "拖着方块一直往屏幕最下边拉",
                [frame, sq], Play(START).drag((0, 0.2), (0.1, -5.5), 0.8),
                [wrong("drag it to the side", Play(START).drag((0, 0.2), (2.9, 0.2), 0.6), expect="none", retry=False)],
                components=[{"type": "LevelScript_5", "_square": ref("Square")}])


@level
def moon_cloud():
    moon = thing("Moon", (1.0, 0.9), "🌙", 0.9, order=2, ans=tap_answer(True))
    cloud = thing("Cloud", (0.4, 0.5), "☁️", 1.2, order=5, ans=answer(scale=True, min=1.0, max=2.6), scale=[2.6, 2.6, 1],
                  hit_size=1.0)
    stars = [thing("Star%d" % i, p, "⭐", 0.5, order=1, ans=tap_answer(False)) for i, p in
             enumerate([(-2.0, 2.2), (2.1, 1.9), (-1.9, -1.5), (1.8, -2.3)])]
    play = Play(START).pinch((0.4, 0.2), 2.0, 0.6, 0.8).wait(0.3).tap((1.05, 0.95))
    return make("月亮不见了，找到月亮", "用两根手指把云朵捏小（电脑上：按住云朵往下滚动滚轮）",
                stars + [moon, cloud], play,
                [wrong("tap a star", Play(START).tap((-2.0, 2.2))),
                 wrong("tap the cloud", Play(START).tap((1.05, 0.95)), expect="none")])


# ------------------------------------------------------------------------------------------------
# A level's own UI: a canvas above the gameplay panel (below the tip and complete panels).

def pad_canvas(children):
    return {"name": "PadCanvas", "rect": {}, "components": [
        {"type": "Canvas", "sortingOrder": 5},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}], "children": children}


def ui_rect(pos, size, anchor=(0.5, 0)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui_text(name, pos, size, value, font=56, color="#1D3557", bold=True, anchor=(0.5, 0)):
    c = {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": "MiddleCenter", "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return {"name": name, "rect": ui_rect(pos, size, anchor), "components": [c]}


def ui_button(name, pos, size, caption, fill, calls, font=54, color="#FFFFFF", anchor=(0.5, 0)):
    img = {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": list(size), "radius": 36, "fill": fill}}
    kids = []
    if caption is not None:
        kids.append(ui_text("Text", (0, 0), size, caption, font, color, anchor=(0.5, 0.5)))
        kids[-1]["rect"] = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": list(size)}
    return {"name": name, "rect": ui_rect(pos, size, anchor), "components": [
        img, {"type": "Button", "onClick": calls}, {"type": "Animator", "controller": "anim/riddle/Button"}], "children": kids}


def bind(component, method, arg=None):
    c = {"target": ".", "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return [c]


def shape(name, pos, w, h, fill, order=1, kind="rect", outline="#1D3557", width=6, hit=False, ans=None, radius=None):
    return block(name, pos, w, h, fill, order=order, outline=outline, width=width, kind=kind, hit=hit, ans=ans,
                 radius=radius if radius is not None else 24)


# ------------------------------------------------------------------------------------------------
@level
def count_squares():
    s = 1.2
    squares = [shape("Square%d" % i, (p[0], p[1]), s, s, "#FFD166", order=1, width=10)
               for i, p in enumerate([(-0.6, 1.2), (0.6, 1.2), (-0.6, 0.0), (0.6, 0.0)])]
    pad = pad_canvas([
        ui_button("BtnMinus", (-300, 470), (170, 150), "−", "#118AB2", bind("BtnProcess_1", "Btn_NextAndPrev", -1), 90),
        {"name": "Display", "rect": ui_rect((0, 470), (300, 150)), "components": [
            {"type": "Image", "color": "#FFFFFF", "raycastTarget": False,
             "sprite": {"shape": "roundrect", "size": [300, 150], "radius": 30, "fill": "#FFFFFF", "outline": "#1D3557", "outlineWidth": 6}}],
         "children": [ui_text("Num", (0, 0), (300, 150), "0", 96, anchor=(0.5, 0.5))]},
        ui_button("BtnPlus", (300, 470), (170, 150), "+", "#118AB2", bind("BtnProcess_1", "Btn_NextAndPrev", 1), 90),
        ui_button("BtnClear", (-180, 290), (280, 120), "清零", "#ADB5BD", bind("BtnProcess_1", "Btn_Clear")),
        ui_button("BtnOk", (180, 290), (280, 120), "确定", "#06D6A0", bind("BtnProcess_1", "Btn_Ok")),
    ])
    play = Play(START)
    for _ in range(5):
        play.ui(R() + "PadCanvas/BtnPlus", 0.3)
    play.ui(R() + "PadCanvas/BtnOk", 0.3)
    wrong4 = Play(START)
    for _ in range(4):
        wrong4.ui(R() + "PadCanvas/BtnPlus", 0.3)
    wrong4.ui(R() + "PadCanvas/BtnOk", 0.5)
    return make("图中一共有几个正方形？", "小正方形有四个，别忘了它们拼成的大正方形", squares + [pad], play,
                [wrong("four", wrong4, retry=False),
                 wrong("minus at zero stays zero", Play(START).ui(R() + "PadCanvas/BtnMinus", 0.3).ui(R() + "PadCanvas/BtnOk", 0.5))],
                components=[{"type": "BtnProcess_1", "_numAnswer": 5, "_txtShowNum": ref("PadCanvas/Display/Num")}])


@level
def owl_wake():
    ground = shape("Ground", (0, -4.6), 6.4, 1.6, "#52B788", order=6, width=0, radius=0)
    sun = thing("Sun", (1.2, 1.6), "☀️", 1.3, order=2, ans=answer(drag=True), hit="circle")
    owl = obj_sprite("Owl", (-1.3, -1.3), {"sprite": "Images/riddle/owl_sleep"}, order=4, scale=1.1)
    tree = thing("Tree", (-1.3, -2.6), "🌳", 2.8, order=1, hit=None)
    return make("让猫头鹰醒过来", "猫头鹰晚上才醒，把太阳拖到山下面去", [tree, owl, sun, ground],
                Play(START).drag((1.2, 1.6), (1.0, -4.8), 0.8, after=0.6),
                [wrong("sun to the side", Play(START).drag((1.2, 1.6), (-2.0, 1.0), 0.6), expect="none", retry=False),
                 wrong("tap the owl", Play(START).tap((-1.3, -1.3)), expect="none")],
                components=[{"type": "LevelScript_8", "_theSun": ref("Sun"), "_owl": ref("Owl"),
                             "_spriteWake": {"sprite": "Images/riddle/owl_awake"}}])


@level
def rainy_day():
    rain = [thing("Rain%d" % i, p, "💧", 0.45, order=0, hit=None) for i, p in
            enumerate([(-2.2, 2.3), (-0.9, 2.0), (0.5, 2.4), (1.8, 2.1), (-1.6, 1.2), (1.1, 1.3)])]
    cloud = thing("Cloud", (0, 2.2), "🌧️", 1.6, order=1, hit=None)
    kid = thing("Kid", (0, -0.2), "🧒", 1.6, order=1, hit=None)
    opts = [("Umbrella", "☂️", True), ("Glasses", "🕶️", False), ("Ball", "⚽", False), ("IceCream", "🍦", False)]
    xs = [-2.0, -0.65, 0.65, 2.0]
    items = [thing(n, (xs[i], -2.4), ch, 1.0, order=2, ans=tap_answer(ok)) for i, (n, ch, ok) in enumerate(opts)]
    return make("下雨了，小朋友出门要带什么？", "下雨天要用它挡雨", rain + [cloud, kid] + items,
                Play(START).tap((xs[0], -2.4)),
                [wrong("sunglasses", Play(START).tap((xs[1], -2.4))), wrong("ice cream", Play(START).tap((xs[3], -2.4)))])


@level
def small_to_big():
    names = [("Ant", "🐜"), ("Mouse", "🐭"), ("Cat", "🐱"), ("Elephant", "🐘")]
    spots = [(-1.5, 1.2), (1.5, 1.2), (-1.5, -1.4), (1.5, -1.4)]
    animals = [thing(n, spots[i], ch, 1.4, order=2) for i, (n, ch) in enumerate(names)]
    root = R() + "Animals/"
    play = Play(START)
    for n, _ in names:
        play.ui(root + n, 0.35)
    bad = Play(START)
    for n in ("Mouse", "Ant", "Cat", "Elephant"):
        bad.ui(root + n, 0.35)
    return make("按从小到大的顺序，点一点这些动物", "真实的动物里，蚂蚁最小，大象最大", [group("Animals", animals)], play,
                [wrong("mouse before ant", bad)],
                components=[{"type": "CountNumber", "_listAnswer": ref("Animals"), "_isClickInTheOrder": True, "_maxCount": 4,
                             "_arrObjectDone": [ref("Animals/" + n) for n, _ in names]}], random=True)


@level
def hidden_chick():
    xs = [-1.7, 0.0, 1.7]
    hens = [thing("Hen%d" % i, (x, 0.3), "🐔", 1.5, order=3) for i, x in enumerate(xs)]
    chick = thing("Chick", (0, 0.3), "🐤", 0.8, order=4, ans=tap_answer(True))
    grass = shape("Grass", (0, -1.2), 6.4, 1.4, "#95D5B2", order=0, width=0, radius=0)
    play = Play(START)
    for x in xs:
        play.rub((x, 0.3), 0.5, amplitude=0.8, after=0.2)
    play.wait(1.2).ui(R() + "Chick", 0.4)
    return make("小鸡躲起来了，把它找出来", "小鸡藏在一只母鸡身下，快速地搓一搓母鸡", [grass] + hens + [chick], play,
                [wrong("tap the hens", Play(START).tap((xs[0], 0.3)).tap((xs[1], 0.3)).tap((xs[2], 0.3)), expect="none")],
                components=[{"type": "LevelScript_11", "_chickens": [ref("Hen%d" % i) for i in range(3)], "_chick": ref("Chick")}],
                random=True)


@level
def find_cats():
    furniture = [thing("Sofa", (-0.9, -1.6), "🛋️", 2.6, order=1, hit="box"), thing("Plant", (1.9, -1.1), "🪴", 1.6, order=1),
                 thing("Lamp", (-2.1, 0.9), "🪔", 1.0, order=1), thing("Books", (1.2, 1.4), "📚", 1.3, order=1),
                 thing("Clock", (-0.2, 2.1), "🕰️", 1.0, order=1), thing("Rug", (0.5, -3.2), "🟫", 1.4, order=0)]
    cats = [(-1.9, -1.1), (1.6, -0.35), (0.55, 1.75)]

    def cat(i, p):
        mark = obj("Found", position=[0, 0, 0], active=False, components=[
            {"type": "SpriteRenderer", "sortingOrder": 6, "sprite": {"shape": "circle", "size": [80, 80], "fill": "#06D6A000",
                                                                    "outline": "#06D6A0", "outlineWidth": 8}}])
        return thing("Cat%d" % i, p, "🐈", 0.55, order=3, hit_size=0.6, children=[mark])
    slots = [thing("Slot%d" % i, (-0.8 + 0.8 * i, -4.0 + 6.6), "🐈‍⬛", 0.5, order=2, hit=None, color="#FFFFFF55") for i in range(3)]
    kids = furniture + [cat(i, p) for i, p in enumerate(cats)] + slots
    play = Play(START)
    for p in cats:
        play.tap(p, 0.3)
    twice = Play(START).tap(cats[0], 0.3).tap(cats[0], 0.3).tap(cats[1], 0.3)
    return make("屋子里藏着三只小猫，把它们都找出来", "看看沙发边、花盆旁和书架上", kids, play,
                [wrong("one cat twice", twice, expect="none", retry=False),
                 wrong("tap the furniture", Play(START).tap((-0.9, -1.8)).tap((1.2, 1.2)), expect="none")],
                components=[{"type": "FindObjects", "_arrObject": [ref("Cat%d" % i) for i in range(3)],
                             "_arrObjectShowTop": [ref("Slot%d" % i) for i in range(3)]}])


@level
def cake_thief():
    plate = thing("Plate", (0, 1.7), "🍽️", 1.3, order=1, hit=None)
    crumbs = [obj_sprite("Crumb%d" % i, p, {"shape": "circle", "size": [16, 16], "fill": "#D4A373"}, order=1, hit=False)
              for i, p in enumerate([(0.4, 1.2), (0.8, 0.7), (1.2, 0.2), (1.5, -0.3), (1.75, -0.8)])]
    suspects = [("Cat", "🐱", (-1.8, -1.3), False), ("Dog", "🐶", (-0.1, -1.3), False), ("Mouse", "🐭", (1.9, -1.3), True)]
    kids = [plate] + crumbs + [thing(n, p, ch, 1.3, order=2, ans=tap_answer(ok)) for n, ch, p, ok in suspects]
    kids.append(thing("Piece", (2.35, -0.85), "🍰", 0.4, order=3, hit=None))
    return make("盘子里的蛋糕被偷吃了，是谁干的？", "顺着地上的蛋糕渣找一找", kids,
                Play(START).tap((1.9, -1.3)),
                [wrong("the dog", Play(START).tap((-0.1, -1.3))), wrong("the cat", Play(START).tap((-1.8, -1.3)))])


@level
def answer_in_question():
    kids = [thing("Book", (-1.6, 0.6), "📖", 1.3, order=1, ans=tap_answer(False)),
            thing("Computer", (1.5, 0.7), "💻", 1.3, order=1, ans=tap_answer(False)),
            thing("Teacher", (0, -1.6), "🧑‍🏫", 1.6, order=1, ans=tap_answer(False))]
    return make("答案在哪里？", "答案就在题目里，点一点题目", kids,
                Play(START).ui("Canvas/PanelGamePlay/TxtQuestion", 0.3),
                [wrong("the book", Play(START).tap((-1.6, 0.6))), wrong("the teacher", Play(START).tap((0, -1.6)))],
                components=[{"type": "LevelScript_14"}])


@level
def shadow():
    shade = thing("Shadow", (0, 1.0), "🐘", 2.2, order=1, hit=None, color="#000000")
    opts = [("Rhino", "🦏", False), ("Elephant", "🐘", True), ("Pig", "🐖", False)]
    xs = [-1.8, 0.0, 1.8]
    kids = [shade] + [thing(n, (xs[i], -2.0), ch, 1.3, order=2, ans=tap_answer(ok)) for i, (n, ch, ok) in enumerate(opts)]
    return make("这是谁的影子？", "看看长长的鼻子和大耳朵", kids,
                Play(START).tap((0.0, -2.0)),
                [wrong("the rhino", Play(START).tap((-1.8, -2.0))), wrong("the pig", Play(START).tap((1.8, -2.0)))])


@level
def frog_spring():
    water = shape("Water", (-0.4, 0.2), 3.6, 2.2, "#48CAE4", order=0, width=0, kind="ellipse")
    pad = thing("LilyPad", (-0.6, -0.2), "🪷", 0.9, order=1, hit=None)
    spring = obj_sprite("Spring", (1.4, -1.2), {"shape": "roundrect", "size": [110, 50], "radius": 20, "fill": "#EF476F",
                                                "outline": "#1D3557", "outlineWidth": 6}, order=1, hit=False)
    coil = [obj_sprite("Coil%d" % i, (1.4, -1.5 - 0.18 * i), {"shape": "rect", "size": [70, 8], "fill": "#6C757D"}, order=1, hit=False)
            for i in range(3)]
    frog = thing("Frog", (-1.6, -3.0), "🐸", 1.0, order=4, ans=answer(drag=True, save=True))
    return make("帮青蛙跳到荷叶上", "青蛙跳不了那么远，先把它放到弹簧上", [water, pad, spring] + coil + [frog],
                Play(START).drag((-1.6, -3.0), (1.4, -1.1), 0.7, after=2.5),
                [wrong("straight to the pad", Play(START).drag((-1.6, -3.0), (-1.0, 0.2), 0.7))],
                components=[{"type": "LevelScript_16", "_target": ref("Spring"), "_objectRight": ref("Frog"),
                             "answerManagers": ref("Frog")}])


@level
def snowman_nose():
    body = [obj_sprite("Bottom", (0, -1.2), {"shape": "circle", "size": [230, 230], "fill": "#FFFFFF", "outline": "#ADB5BD",
                                             "outlineWidth": 6}, order=1, hit=False),
            obj_sprite("Head", (0, 0.65), {"shape": "circle", "size": [160, 160], "fill": "#FFFFFF", "outline": "#ADB5BD",
                                           "outlineWidth": 6}, order=2, hit=False),
            obj_sprite("EyeL", (-0.3, 0.85), {"shape": "circle", "size": [20, 20], "fill": "#1D3557"}, order=3, hit=False),
            obj_sprite("EyeR", (0.3, 0.85), {"shape": "circle", "size": [20, 20], "fill": "#1D3557"}, order=3, hit=False),
            thing("Hat", (0, 1.55), "🎩", 0.9, order=3, hit=None),
            obj("NoseSpot", position=[0.05, 0.6, 0])]
    carrot = thing("Carrot", (1.9, -3.0), "🥕", 0.8, order=5, ans=answer(drag=True, save=True), rotation=[0, 0, 45])
    stone = thing("Stone", (-1.9, -3.0), "🪨", 0.7, order=5, ans=answer(drag=True, save=True))
    return make("给雪人装上鼻子", "雪人的鼻子是用胡萝卜做的", body + [carrot, stone],
                Play(START).drag((1.9, -3.0), (0.1, 0.6), 0.7, after=1.4),
                [wrong("the stone", Play(START).drag((-1.9, -3.0), (0.05, 0.6), 0.7)),
                 wrong("carrot on the belly", Play(START).drag((1.9, -3.0), (0, -1.2), 0.7))],
                components=[{"type": "LevelScript_17", "_target": ref("NoseSpot"), "_objectRight": ref("Carrot"),
                             "_answerManagers": ref("Carrot")}])


@level
def tictactoe():
    xs, ys = [-1.5, 0.0, 1.5], [1.0, -0.5, -2.0]
    start = [["X", "X", ""], ["X", "X", ""], ["", "", "O"]]
    o_spr, x_spr = glyph_sprite("⭕", 1.1), glyph_sprite("❌", 1.1)
    cells = []
    for r in range(3):
        for c in range(3):
            m = start[r][c]
            sr = {"type": "SpriteRenderer", "sprite": o_spr if m == "O" else x_spr, "sortingOrder": 3}
            if not m:
                sr["enabled"] = False
            cells.append(obj("Cell%d%d" % (r, c), position=[xs[c], ys[r], 0], components=[sr]))
    grid = [shape("GridV%d" % i, (x, -0.5), 0.08, 4.4, "#1D3557", order=1, width=0, radius=0) for i, x in enumerate((-0.75, 0.75))]
    grid += [shape("GridH%d" % i, (0, y), 4.4, 0.08, "#1D3557", order=1, width=0, radius=0) for i, y in enumerate((0.25, -1.25))]
    # The two pairs that two fingers can take at once: the right column's empty cells, the bottom row's.
    pairs = [obj("Pair%d" % i, position=[p[0], p[1], 0]) for i, p in
             enumerate([(xs[2], ys[0]), (xs[2], ys[1]), (xs[0], ys[2]), (xs[1], ys[2])])]
    board = obj("Board", components=[
        {"type": "LineRenderer", "positions": [], "startWidth": 0.16, "endWidth": 0.16, "sortingOrder": 8, "enabled": False},
        {"type": "Tictactoe", "_spO": o_spr, "_spX": x_spr, "_lineRenderer": ref("Board"),
         "GroupSameTimeClick": [ref("Board/Pair%d" % i) for i in range(4)], "Ttt_O": ref("LegendO"), "Ttt_X": ref("LegendX"),
         "_rt_You": ref("PadCanvas/You"), "_rt_Zoe": ref("PadCanvas/Zoe")}], children=cells + pairs)
    legend = [thing("LegendO", (0, 0), "⭕", 0.45, order=3, hit=None), thing("LegendX", (0, 0), "❌", 0.45, order=3, hit=None)]
    names = pad_canvas([ui_text("You", (-300, -480), (200, 70), "你：", 48, anchor=(0.5, 1)),
                        ui_text("Zoe", (150, -480), (200, 70), "电脑：", 48, anchor=(0.5, 1))])
    two = Play(START).two_fingers((xs[2], ys[0]), (xs[2], ys[1]), 0.3, after=0.5)
    return make("井字棋：你执圆圈，赢下电脑", "电脑下得太快了，用两根手指同时下两步（电脑上：按住 Shift 点一格，再点另一格）",
                grid + [board] + legend + [names], two,
                [wrong("one mark at a time", Play(START).tap((xs[2], ys[0]), 0.9)),
                 wrong("two fingers on cells that are not a pair", Play(START).two_fingers((xs[2], ys[0]), (xs[0], ys[2]), 0.3, after=0.9)),
                 wrong("the bottom left corner", Play(START).tap((xs[0], ys[2]), 0.9))])


@level
def race():
    lanes = [1.0, -0.4, -1.8]
    track = [shape("Lane%d" % i, (0, y - 0.35), 6.0, 0.08, "#ADB5BD", order=0, width=0, radius=0) for i, y in enumerate(lanes)]
    finish = shape("Finish", (1.5, -0.4), 0.1, 4.4, "#E63946", order=1, width=0, radius=0)
    flag = thing("Flag", (1.9, 1.8), "🏁", 0.7, order=1, hit=None)
    runners = [thing("Monkey", (-2.2, lanes[0]), "🐒", 0.9, order=3, flip=True, hit=None),
               thing("Pony", (-2.2, lanes[1]), "🐎", 0.9, order=3, flip=True, hit=None),
               thing("Bunny", (-1.0, lanes[2]), "🐇", 0.9, order=3, flip=True, hit=None)]
    btn = pad_canvas([ui_button("RaceButton", (0, 330), (400, 170), None, "#FB8500", bind("LevelScript_19", "ClickButton"))])
    btn["children"][0]["children"] = [ui_text("Text", (0, 0), (400, 170), "开始", 80, "#FFFFFF", anchor=(0.5, 0.5))]
    play = Play(START).ui(R() + "PadCanvas/RaceButton", 0.2)
    for _ in range(14):
        play.ui(R() + "PadCanvas/RaceButton", 0.12)
    play.wait(0.5)
    slow = Play(START).ui(R() + "PadCanvas/RaceButton", 0.2)
    for _ in range(4):
        slow.ui(R() + "PadCanvas/RaceButton", 0.6)
    slow.wait(1.0)
    return make("让小兔子跑第一", "按“开始”后一直快点“跑”；跑不过的话，用手指按住小马和猴子",
                track + [finish, flag] + runners + [btn], play,
                [wrong("too slow", slow)],
                components=[{"type": "LevelScript_19", "_Monkey": ref("Monkey"), "_Pony": ref("Pony"), "_Bunny": ref("Bunny"),
                             "_txtShowButton": ref("PadCanvas/RaceButton/Text")}])


@level
def months():
    cal = thing("Calendar", (0, 0.6), "📅", 2.6, order=1, hit=None)
    labels = ["二月", "闰年二月", "每个月", "没有"]
    spots = [(-230, 560), (230, 560), (-230, 380), (230, 380)]
    buttons = []
    for i, p in enumerate(spots):
        b = ui_button("Choice%d" % i, p, (420, 140), "", "#118AB2", bind("BtnProcess_4", "Btn_Ok", i), 56)
        buttons.append(b)
    pad = pad_canvas(buttons)
    return make("一年里哪个月有 28 天？", "每个月都有第 28 天哦", [cal, pad],
                Play(START).ui(R() + "PadCanvas/Choice2", 0.6),
                [wrong("february", Play(START).ui(R() + "PadCanvas/Choice0", 0.6)),
                 wrong("none", Play(START).ui(R() + "PadCanvas/Choice3", 0.6))],
                components=[{"type": "BtnProcess_4", "_strAnswer": "每个月", "_answer": labels,
                             "_txtShow": [ref("PadCanvas/Choice%d/Text" % i) for i in range(4)]}])


@level
def quit_smoking():
    dad = thing("Dad", (-0.6, -0.2), "👨", 2.2, order=1, ans=tap_answer(False))
    cig = thing("Cigarette", (0.3, -0.75), "🚬", 1.0, order=3, rotation=[0, 0, 10],
                extra=[{"type": "Cigarette", "_spriteRenderer": ref("Cigarette")}])
    smoke = thing("Smoke", (0.95, 0.0), "💨", 0.8, order=2, hit=None, rotation=[0, 0, 80])
    play = Play(START)
    for _ in range(5):
        play.tap((0.4, -0.75), 0.25)
    return make("帮爸爸把烟戒掉", "烟越点越淡，一直点它，直到它消失", [dad, smoke, cig], play,
                [wrong("tap dad", Play(START).tap((-0.6, 0.3))),
                 wrong("four taps are not enough", Play(START).tap((0.4, -0.75), 0.25).tap((0.4, -0.75), 0.25)
                       .tap((0.4, -0.75), 0.25).tap((0.4, -0.75), 0.25), expect="none", retry=False)])


@level
def biggest_number():
    cards = [("N98", "98", False), ("N99", "99", False), ("N100", "100", False), ("Infinity", "∞", True)]
    spots = [(-1.4, 1.0), (1.4, 1.0), (-1.4, -1.6), (1.4, -1.6)]
    kids = []
    for (n, label_text, ok), p in zip(cards, spots):
        kids.append(block(n, p, 2.0, 1.6, "#FFFFFF", order=1, outline="#118AB2", width=8, hit=True, ans=tap_answer(ok),
                          children=[label("Label", (0, 0), label_text, 0.9 if len(label_text) < 3 else 0.75, "#1D3557", order=2)]))
    return make("哪个数最大？", "比一百还大的数，是数不完的那个", kids,
                Play(START).tap(spots[3]),
                [wrong("a hundred", Play(START).tap(spots[2])), wrong("ninety-nine", Play(START).tap(spots[1]))])


@level
def piggy_bank():
    piggy = obj_sprite("Piggy", (0, -0.3), {"sprite": "Images/riddle/piggy"}, order=2, hit=True, hit_size=(2.2, 1.8),
                       ans=tap_answer(True))
    coins = [thing("Coin%d" % i, (x, -3.0), "🪙", 0.7, order=4, ans=answer(drag=True)) for i, x in enumerate((-1.8, 0.0, 1.8))]
    play = Play(START)
    for x in (-1.8, 0.0, 1.8):
        play.drag((x, -3.0), (0.0, 0.72), 0.6, after=0.3)
    play.tap((0, -0.5), 0.5)
    return make("存钱罐装满了，把它打开", "先把三枚硬币都投进罐子顶上的口子里，再点存钱罐", [piggy] + coins, play,
                [wrong("open it empty", Play(START).tap((0, -0.5)), expect="none"),
                 wrong("coin beside the slot", Play(START).drag((-1.8, -3.0), (-2.0, 1.5), 0.6), expect="none", retry=False)],
                components=[{"type": "LevelScript_23", "_piggy": ref("Piggy"), "_spriteRenderer": ref("Piggy"),
                             "_piggyBroken": {"sprite": "Images/riddle/piggy_broken"}}])


@level
def sheep_pen():
    fence = block("Pen", (0, 1.0), 2.8, 2.2, "#FFE8B6", order=0, outline="#8D5524", width=14, radius=10)
    wolf = thing("Wolf", (0.35, 1.0), "🐺", 1.0, order=3, ans=answer(drag=True))
    sheep = thing("Sheep", (-1.5, -2.5), "🐑", 1.0, order=3, ans=answer(drag=True))
    grass = shape("Grass", (0, -3.2), 6.4, 1.8, "#B7E4C7", order=0, width=0, radius=0)
    play = Play(START).drag((0.35, 1.0), (1.9, -2.6), 0.6).drag((-1.5, -2.5), (0.0, 1.0), 0.6, after=1.5)
    return make("把小羊送回羊圈", "羊圈里有狼，小羊不敢进去，先把狼赶走", [grass, fence, wolf, sheep], play,
                [wrong("sheep in with the wolf", Play(START).drag((-1.5, -2.5), (0.0, 1.0), 0.6, after=1.2), expect="none", retry=False)],
                components=[{"type": "LevelScript_24", "_target": ref("Pen"), "_objectRight": ref("Sheep"),
                             "_listAnswer": [ref("Wolf")]}])


@level
def typed_pattern():
    mark = obj_sprite("Mark", (0, -1.2), glyph_sprite("❓", 1.4), order=2, hit=False)
    pad = pad_canvas([
        ui_text("Rule", (0, -760), (900, 380), "1111 = 0\n6666 = 4\n8888 = 8\n1689 = ？", 72, "#1D3557", anchor=(0.5, 1)),
        {"name": "Input", "rect": ui_rect((-120, 420), (460, 150)), "components": [
            {"type": "Image", "color": "#FFFFFF", "sprite": {"shape": "roundrect", "size": [460, 150], "radius": 30, "fill": "#FFFFFF",
                                                             "outline": "#1D3557", "outlineWidth": 6}},
            {"type": "InputField", "textComponent": ref("PadCanvas/Input/Text"), "placeholder": ref("PadCanvas/Input/Hint"),
             "characterLimit": 6}], "children": [
            ui_text("Text", (0, 0), (420, 130), "", 80, anchor=(0.5, 0.5)),
            ui_text("Hint", (0, 0), (420, 130), "点这里输入", 44, "#ADB5BD", bold=False, anchor=(0.5, 0.5))]},
        ui_button("BtnOk", (260, 420), (240, 150), "确定", "#06D6A0", bind("BtnProcess_2", "Btn_Ok"), 60),
    ])
    pad["children"][1]["children"][0]["rect"] = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                 "sizeDelta": [420, 130]}
    pad["children"][1]["children"][1]["rect"] = dict(pad["children"][1]["children"][0]["rect"])
    play = Play(START).ui(R() + "PadCanvas/Input", 0.2).text("4").ui(R() + "PadCanvas/BtnOk", 0.5)
    return make("找规律：问号是几？输入答案", "数一数每个数字里有几个圈：0 里一个，8 里两个",
                [mark, pad], play,
                [wrong("seven", Play(START).ui(R() + "PadCanvas/Input", 0.2).text("7").ui(R() + "PadCanvas/BtnOk", 0.5), retry=False)],
                components=[{"type": "BtnProcess_2", "_strAnswer": "4", "_editText": ref("PadCanvas/Input")},
                            {"type": "LevelScript_25", "_spriteDone": glyph_sprite("💡", 1.6), "_Question": ref("Mark"),
                             "GroupButton": ref(".")}])


@level
def whack_a_mole():
    holes = [(-1.5, -0.4), (1.5, -0.4), (-1.5, -2.6), (1.5, -2.6)]
    hole_objs = [obj_sprite("Hole%d" % i, p, {"shape": "ellipse", "size": [150, 60], "fill": "#5C3D2E"}, order=1, hit=False)
                 for i, p in enumerate(holes)]
    mole = thing("Mole", holes[0], "🐹", 1.0, order=3, ans=answer(drag=True))
    hammer = thing("Hammer", (0, 1.6), "🔨", 1.3, order=2, rotation=[0, 0, -30])
    grass = shape("Field", (0, -1.4), 6.4, 4.6, "#95D5B2", order=0, width=0, radius=0)
    play = Play(START).wait(0.5)
    for h in holes:
        play.drag((h[0], h[1] + 0.75), (0, 1.6), 0.5, after=0.5)
    return make("用锤子打地鼠", "锤子太重拿不动……把地鼠拖到锤子那里去", [grass] + hole_objs + [hammer, mole], play,
                [wrong("tap the hammer", Play(START).tap((0, 1.6)).tap((0, 1.6)), expect="none")],
                components=[{"type": "WhackAMole", "_arrHole": [ref("Hole%d" % i) for i in range(4)], "_mole": ref("Mole"),
                             "_hammer": ref("Hammer")}], random=True)


@level
def feed_pets():
    def bowl(food, n):
        return [thing("Food", (0, -1.05), food, 0.6, order=1, hit=None), label("Count", (0.55, -1.05), n, 0.5, "#E76F51", order=2)]
    # The food sits under each pet and moves with it when the pets change places.
    pets = [thing("Dog", (-1.7, 0.4), "🐶", 1.3, order=2, children=bowl("🦴", "×2")),
            thing("Cat", (0, 0.4), "🐱", 1.3, order=2, children=bowl("🐟", "×1")),
            thing("Rabbit", (1.7, 0.4), "🐰", 1.3, order=2, children=[thing("Food", (0, -1.05), "🥕", 0.6, order=1, hit=None)])]
    food = []
    ok = thing("OkButton", (0, -3.0), "✅", 1.2, order=2)
    root = R() + ""
    play = Play(START).ui(root + "Pets/Dog", 0.3).ui(root + "Pets/Dog", 0.3).ui(root + "Pets/Cat", 0.3).ui(root + "OkButton", 0.6)
    bad = Play(START).ui(root + "Pets/Dog", 0.3).ui(root + "Pets/Cat", 0.3).ui(root + "OkButton", 1.0)
    return make("小狗要吃两根骨头，小猫要吃一条鱼：点它们喂食，喂好了点 ✅", "点两下小狗、一下小猫，再点对勾",
                [group("Pets", pets)] + food + [ok], play,
                [wrong("the dog once", bad)],
                components=[{"type": "CountNumber", "_listAnswer": ref("Pets"), "_isClickInTheOrder": False, "_maxCount": 6,
                             "_arrObjectDone": [ref("Pets/Dog"), ref("Pets/Cat")], "_arrValueObjectDone": [2, 1],
                             "Btn_Ok": ref("OkButton")}], random=True)


QUESTION_PX = (540, 1620)  # where the question text sits on the virtual screen


@level
def butterfly():
    flower = thing("Flower", (0, 0.2), "🌷", 1.6, order=1, hit=None)
    bfly = thing("Butterfly", (0, 1.0), "🦋", 0.9, order=3, ans=answer(check=True))
    drag_q = Play(START)
    qx, qy = QUESTION_PX
    ev = [{"t": round(drag_q.t, 4), "pointer": "down", "x": qx, "y": qy}]
    for i in range(1, 31):
        ev.append({"t": round(drag_q.t + i / 60, 4), "pointer": "move", "x": qx, "y": round(qy - (qy - 820) * i / 30, 1)})
    ev.append({"t": round(drag_q.t + 0.6, 4), "pointer": "up", "x": qx, "y": 820})
    drag_q.add(ev, 0.9).tap((0, 1.0))
    return make("让蝴蝶飞到题目的上面", "蝴蝶不会动，可是题目会：把题目拖到蝴蝶下面，再点蝴蝶", [flower, bfly], drag_q,
                [wrong("tap the butterfly first", Play(START).tap((0, 1.0)))],
                components=[{"type": "LevelScript_28", "_butterfly": ref("Butterfly")}])


@level
def odd_penguin():
    spots = [(-1.7, 1.3), (0, 1.3), (1.7, 1.3), (-1.7, -0.6), (0, -0.6), (1.7, -0.6), (0, -2.5)]
    kids = [thing("Bird", spots[0], "🐦", 1.1, order=2, ans=tap_answer(True))]
    kids += [thing("Penguin%d" % i, p, "🐧", 1.1, order=2, ans=tap_answer(False)) for i, p in enumerate(spots[1:])]
    return make("哪一只不是企鹅？", "点错了它们会换位置，看清楚再点", [group("Birds", kids)],
                Play(START).ui(R() + "Birds/Bird", 0.5),
                [wrong("a penguin", Play(START).ui(R() + "Birds/Penguin2", 0.9))],
                components=[{"type": "RandomAnswers", "_listAnswer": ref("Birds")}], random=True)


@level
def fruit_sums():
    ask = thing("Ask", (0, -0.2), "❓", 1.1, order=2, hit=None)
    shown = label("Answer", (0, -0.2), "16", 1.1, "#06D6A0", order=2)
    shown["active"] = False
    digits = []
    for i, d in enumerate("1234567890"):
        x = -400 + (i % 5) * 200
        y = 520 if i < 5 else 360
        digits.append(ui_button(d, (x, y), (170, 140), d, "#118AB2", bind("BtnProcess_3", "Btn_Number"), 64))
    pad = pad_canvas([
        ui_text("Sums", (0, -500), (1000, 330), "🍎 + 🍎 + 🍎 = 30\n🍎 + 🍌 + 🍌 = 18\n🍌 − 🍇 = 2\n🍇 + 🍎 + 🍌 = ？", 58, anchor=(0.5, 1)),
        {"name": "Display", "rect": ui_rect((-150, 700), (420, 130)), "components": [
            {"type": "Image", "color": "#FFFFFF", "raycastTarget": False,
             "sprite": {"shape": "roundrect", "size": [420, 130], "radius": 30, "fill": "#FFFFFF", "outline": "#1D3557", "outlineWidth": 6}}],
         "children": [ui_text("Num", (0, 0), (420, 130), "0", 84, anchor=(0.5, 0.5))]},
        ui_button("Clear", (180, 700), (170, 130), "C", "#ADB5BD", bind("BtnProcess_3", "Btn_Clear"), 64),
        ui_button("Ok", (370, 700), (190, 130), "确定", "#06D6A0", bind("BtnProcess_3", "Btn_Ok"), 52),
    ] + digits)
    p = R() + "PadCanvas/"
    play = Play(START).ui(p + "1", 0.25).ui(p + "6", 0.25).ui(p + "Ok", 0.6)
    return make("水果代表几？算出问号", "苹果是 10，香蕉是 4，葡萄是 2", [ask, shown, pad], play,
                [wrong("fifteen", Play(START).ui(p + "1", 0.25).ui(p + "5", 0.25).ui(p + "Ok", 0.8))],
                components=[{"type": "BtnProcess_3", "_numAnswer": 16, "_txtShowNum": ref("PadCanvas/Display/Num"),
                             "_question": ref("Ask"), "_answer": ref("Answer")}])


@level
def shake_apples():
    tree = thing("Tree", (0, 0.2), "🌳", 4.2, order=1, hit=None)
    apples = [thing("Apple%d" % i, p, "🍎", 0.6, order=2, hit=None) for i, p in enumerate([(-0.9, 1.0), (0.7, 1.5), (0.3, 0.3)])]
    basket = thing("Basket", (1.6, -2.6), "🧺", 1.2, order=2, hit=None)
    return make("把树上的苹果弄下来", "摇一摇手机（电脑上按 F5）", [tree] + apples + [basket, obj("Shake", components=[{"type": "ShakeControl"}])],
                Play(START).shake(0.4),
                [wrong("shaken upside down", Play(START).orientation("PortraitUpsideDown").shake(0.4), expect="none", retry=False),
                 wrong("tap the apples", Play(START).tap((-0.9, 1.0)).tap((0.7, 1.5)), expect="none")],
                components=[{"type": "LevelScript_31"}])


@level
def wire_ends():
    bulb = thing("Bulb", (0, 1.6), "💡", 1.3, order=2, hit=None)
    wires = [{"name": "WireL", "components": [{"type": "LineRenderer", "positions": [[-0.25, 1.0, 0], [-1.2, 0.0, 0], [-1.2, -1.2, 0]],
                                               "startWidth": 0.1, "endWidth": 0.1, "startColor": "#E63946", "endColor": "#E63946",
                                               "sortingOrder": 1}]},
             {"name": "WireR", "components": [{"type": "LineRenderer", "positions": [[0.25, 1.0, 0], [1.2, 0.0, 0], [1.2, -1.2, 0]],
                                               "startWidth": 0.1, "endWidth": 0.1, "startColor": "#118AB2", "endColor": "#118AB2",
                                               "sortingOrder": 1}]}]
    ends = [thing("EndL", (-1.2, -1.4), "🔌", 0.8, order=3, ans=answer(drag=True, save=True)),
            block("EndR", (1.2, -1.4), 0.5, 0.5, "#FFD166", order=3, hit=True, ans=answer(drag=True, save=True))]
    return make("接通电线，让灯泡亮起来", "电线不够长，用两根手指同时按住两个线头（电脑上：按住 Shift 点一个，再点另一个）",
                wires + [bulb] + ends, Play(START).two_fingers((-1.2, -1.4), (1.2, -1.4), 0.4),
                [wrong("drag one end to the other", Play(START).drag((-1.2, -1.4), (1.2, -1.4), 0.6))],
                components=[{"type": "WireConnection", "_firstWire": ref("EndL"), "_secondWire": ref("EndR")}])


@level
def ice_road():
    sun = thing("Sun", (0.2, 1.7), "☀️", 1.3, order=1, hit=None)
    clouds = [thing("Cloud0", (-0.1, 1.75), "☁️", 1.3, order=3, ans=answer(drag=True)),
              thing("Cloud1", (0.55, 1.6), "☁️", 1.3, order=4, ans=answer(drag=True))]
    road = shape("Road", (0, -1.95), 6.4, 0.9, "#6C757D", order=0, width=0, radius=0)
    ice = thing("Ice", (0.1, -1.55), "🧊", 0.9, order=2, hit=None)
    car = thing("Car", (-2.0, -1.55), "🚗", 0.9, order=3, flip=True)
    flag = thing("Flag", (2.4, -1.1), "🏁", 0.6, order=1, hit=None)
    # The upper cloud first: a press where the two overlap takes the one on top.
    play = Play(START).drag((0.55, 1.6), (2.0, 0.3), 0.6).drag((-0.1, 1.75), (-2.0, 0.4), 0.6).wait(1.6).tap((-2.0, -1.55), 4.8)
    return make("让小汽车开到终点", "冰块挡住了路，把云彩拖开，等太阳把冰晒化了再点小汽车", [sun] + clouds + [road, ice, car, flag], play,
                [wrong("drive onto the ice", Play(START).tap((-2.0, -1.55), 1.8))],
                components=[{"type": "LevelScript_33", "_theSun": ref("Sun"), "_arrCloud": [ref("Cloud0"), ref("Cloud1")],
                             "_ice": ref("Ice"), "_Car": ref("Car")}], seconds=12)


@level
def not_food():
    opts = [("Burger", "🍔", False), ("Pizza", "🍕", False), ("Brick", "🧱", True), ("Donut", "🍩", False)]
    spots = [(-1.4, 1.0), (1.4, 1.0), (-1.4, -1.5), (1.4, -1.5)]
    kids = [thing(n, p, ch, 1.4, order=2, ans=tap_answer(ok)) for (n, ch, ok), p in zip(opts, spots)]
    return make("哪一个不能吃？", "它是用来盖房子的", kids, Play(START).tap(spots[2]),
                [wrong("the donut", Play(START).tap(spots[3]))])


@level
def grow_boat():
    water = shape("Water", (0, -2.2), 6.4, 2.4, "#48CAE4", order=0, width=0, radius=0)
    people = [thing("Kid%d" % i, (x, 1.0), ch, 0.8, order=2, hit=None) for i, (x, ch) in enumerate([(-1.2, "🧒"), (0, "👧"), (1.2, "👦")])]
    # The canoe is long and low: its hit box is as wide as it looks, so two fingers a little off still hold it.
    boat = thing("Boat", (0, -1.3), "🛶", 1.0, order=3, ans=answer(scale=True, max=2.4), hit_size=(1.3, 0.9))
    return make("小船太小了，坐不下三个小朋友", "两根手指张开把船变到最大（电脑上：按住小船往上滚动滚轮）", [water] + people + [boat],
                Play(START).pinch((0, -1.3), 0.5, 3.2, 0.8),
                [wrong("a little bigger", Play(START).pinch((0, -1.3), 0.5, 1.1, 0.5), expect="none")],
                components=[{"type": "LevelScript_35", "_Boat": ref("Boat"), "answerManagers": ref("Boat")}])


@level
def rabbit_bridge():
    ledges = [block("LedgeL", (-1.9, -1.6), 1.8, 1.2, "#A98467", order=1, outline="#6F4518", width=6, radius=10,
                    extra=[{"type": "BoxCollider2D", "size": [1.8, 1.2]}]),
              block("LedgeR", (1.9, -1.6), 1.8, 1.2, "#A98467", order=1, outline="#6F4518", width=6, radius=10,
                    extra=[{"type": "BoxCollider2D", "size": [1.8, 1.2]}])]
    rabbit = obj("Rabbit", position=[-2.0, -0.6, 0], components=[
        {"type": "SpriteRenderer", "sprite": glyph_sprite("🐇", 0.8), "sortingOrder": 4, "flipX": True},
        {"type": "Rigidbody2D", "constraints": "FreezeRotation"},
        {"type": "BoxCollider2D", "size": [0.7, 0.7]},
        {"type": "RabbitGame", "_rabbit": ref("Rabbit"), "_carrot": ref("Carrot"), "_isCanDragQuestion": True,
         "_ObjectColider": ref("Bridge")}])
    bridge = obj("Bridge", position=[0, 6, 0], components=[{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                                           {"type": "BoxCollider2D", "size": [2.6, 0.3]}])
    carrot = thing("Carrot", (2.2, -0.65), "🥕", 0.6, order=3, hit=None)
    arrows = [thing("Btn_Prev", (-2.0, -3.3), "◀️", 1.0, order=2), thing("Btn_Jump", (0, -3.3), "⏫", 1.0, order=2),
              thing("Btn_Next", (2.0, -3.3), "▶️", 1.0, order=2)]
    qx, qy = QUESTION_PX
    play = Play(START)
    to_y = 960 - 1.15 * 192
    ev = [{"t": round(play.t, 4), "pointer": "down", "x": qx, "y": qy}]
    for i in range(1, 31):
        ev.append({"t": round(play.t + i / 60, 4), "pointer": "move", "x": qx, "y": round(qy - (qy - to_y) * i / 30, 1)})
    ev.append({"t": round(play.t + 0.6, 4), "pointer": "up", "x": qx, "y": round(to_y, 1)})
    play.add(ev, 0.9).hold((2.0, -3.3), 4.6, after=0.5)
    return make("帮小兔子拿到胡萝卜", "坑太宽跳不过去：把题目拖到坑上当桥，再按住右箭头走过去",
                ledges + [bridge, carrot, rabbit] + arrows, play,
                [wrong("walk into the gap", Play(START).hold((2.0, -3.3), 2.6, after=0.8)),
                 wrong("jump at the gap", Play(START).hold((0, -3.3), 1.0, after=0.5), expect="none")], seconds=8)


@level
def box_everything():
    box = thing("Box", (0, -2.2), "📦", 1.6, order=1, hit=None)
    items = [thing("Bear", (-1.8, 1.2), "🧸", 0.9, order=3, ans=answer(drag=True)),
             thing("Ball", (0, 1.6), "⚽", 0.9, order=3, ans=answer(drag=True)),
             thing("Kite", (1.8, 1.1), "🪁", 0.9, order=3, ans=answer(drag=True))]
    play = Play(START)
    for p in [(-1.8, 1.2), (0, 1.6), (1.8, 1.1)]:
        play.drag(p, (0, -2.0), 0.5, after=1.1)
    qx, qy = QUESTION_PX
    to_y = 960 - 2.1 * 192
    ev = [{"t": round(play.t, 4), "pointer": "down", "x": qx, "y": qy}]
    for i in range(1, 31):
        ev.append({"t": round(play.t + i / 60, 4), "pointer": "move", "x": qx, "y": round(qy - (qy - to_y) * i / 30, 1)})
    ev.append({"t": round(play.t + 0.6, 4), "pointer": "up", "x": qx, "y": round(to_y, 1)})
    play.add(ev, 1.5)
    only = Play(START)
    for p in [(-1.8, 1.2), (0, 1.6), (1.8, 1.1)]:
        only.drag(p, (0, -2.0), 0.5, after=1.1)
    return make("把所有的东西都装进箱子里", "题目也是一样东西，把题目也拖进箱子", [box, group("Items", items)], play,
                [wrong("only the toys", only, expect="none", retry=False)],
                components=[{"type": "LevelScript_37", "_listAnswer": ref("Items"), "_theBox": ref("Box")}], seconds=8)


@level
def peg_board():
    from peg_solver import solve
    n, sx, sy = 4, -1.0, -2.5
    play = Play(START)
    for (a, b) in solve(n):
        play.drag((sx + a[0], sy + a[1]), (sx + b[0], sy + b[1]), 0.4, after=0.3)
    frame = block("Frame", (0, -1.0), 3.9, 4.9, "#DDB892", order=0, outline="#7F5539", width=10, radius=30)
    board = obj("Board", components=[{"type": "Test", "_objectDone": {"prefab": "Riddle/Peg"}, "_base": {"prefab": "Riddle/PegHole"},
                                      "_maxValue": n, "_startPosX": sx, "_startPosY": sy}])
    stuck = Play(START).drag((sx, sy), (sx + 2, sy), 0.4, after=0.3).drag((sx + 2, sy + 2), (sx + 2, sy), 0.4, after=0.3)
    return make("跳棋：一颗跳过另一颗就能吃掉它，最后只留下一颗", "先把左下角那颗跳到右下角的空位，吃掉中间那颗",
                [frame, board], play,
                [wrong("onto a hole that is not two away", Play(START).drag((sx + 1, sy + 1), (sx + 2, sy), 0.4), expect="none"),
                 wrong("a jump back and forth", stuck, expect="none", retry=False)], seconds=None)


@level
def key_upside_down():
    chest = thing("Chest", (0, -1.0), "🧰", 1.8, order=1, hit=None)
    lock = obj("Lock", position=[0, -0.9, 0])
    key = thing("Key", (1.6, 1.7), "🗝️", 0.8, order=3, ans=answer(drag=True))
    play = Play(START).orientation("PortraitUpsideDown", 0.4).drag((1.6, 1.7), (0.3, -0.8), 0.6, after=2.0)
    return make("打开宝箱", "钥匙掉到“下面”去了，把手机倒过来看看（电脑上按 F2）", [chest, lock, key], play,
                [wrong("drag where the key should be", Play(START).drag((1.6, 1.7), (0.3, -0.8), 0.6, after=1.0), expect="none")],
                components=[{"type": "LevelScript_39", "_key": ref("Key"), "_lock": ref("Lock")}])


def pick_one(question, tip, opts, right, extra=()):
    """Four pictures in a square; one is the answer."""
    spots = [(-1.4, 1.0), (1.4, 1.0), (-1.4, -1.6), (1.4, -1.6)]
    kids = list(extra) + [thing(n, p, ch, 1.4, order=2, ans=tap_answer(n == right)) for (n, ch), p in zip(opts, spots)]
    k = [n for n, _ in opts].index(right)
    other = (k + 1) % 4
    return make(question, tip, kids, Play(START).tap(spots[k]), [wrong("the %s" % opts[other][0].lower(), Play(START).tap(spots[other]))])


@level
def not_fruit():
    return pick_one("哪一个不是水果？", "它是长在地里的蔬菜，小兔子最爱吃",
                    [("Grapes", "🍇"), ("Watermelon", "🍉"), ("Carrot", "🥕"), ("Banana", "🍌")], "Carrot")


@level
def sliding_picture():
    pieces = [{"sprite": "Images/riddle/picture_%d" % i} for i in range(9)]
    board = obj("Board", position=[0, -0.7, 0], components=[
        {"type": "AutoSpriteSlicer", "_arrSprite": pieces, "_maxValue": 3, "_Sprite": {"prefab": "Riddle/Tile"}}])
    frame = block("Frame", (0, -0.7), 4.75, 4.75, "#1D3557", order=0, outline="#1D3557", width=0, radius=20)
    preview = obj_sprite("Preview", (2.05, 2.25), {"sprite": "Images/riddle/picture"}, order=1, scale=0.22)
    return make("把打乱的图片拼回原样", "点挨着空格的那一块，它就会滑过去；右上角是原来的图", [frame, board, preview],
                Play(START), [], random=True, solver="sliding")


@level
def rub_lamp():
    lamp = thing("Lamp", (0, -0.4), "🪔", 2.0, order=2)
    sparkle = thing("Sparkle", (1.3, 0.9), "✨", 0.7, order=1, hit=None)
    return make("神灯里住着精灵，请它出来", "用手指在神灯上来回擦一擦", [lamp, sparkle],
                Play(START).rub((0, -0.4), 0.5, amplitude=0.5, period_frames=8),
                [wrong("just a tap", Play(START).tap((0, -0.4)), expect="none")],
                components=[{"type": "LevelScript_42", "_objectDone": ref("Lamp")}])


@level
def cat_under_box():
    xs = [-1.7, 0.0, 1.7]
    boxes = [thing("Box%d" % i, (x, -0.6), "📦", 1.5, order=4, ans=answer(drag=True)) for i, x in enumerate(xs)]
    cat = thing("Cat", (xs[2], -0.75), "🐱", 0.9, order=2, ans=tap_answer(True))
    tail = thing("Tail", (xs[2] + 0.55, -1.25), "〰️", 0.4, order=5, hit=None)
    return make("小猫躲在哪个箱子里？把它找出来", "有个箱子下面露出了一截尾巴，把箱子拖开", boxes + [cat, tail],
                Play(START).drag((xs[2], -0.6), (1.6, 1.8), 0.6).tap((xs[2], -0.75)),
                [wrong("the first box", Play(START).drag((xs[0], -0.6), (-1.6, 1.8), 0.6), expect="none")])


@level
def curtain_thief():
    window = block("Window", (0.4, 0.6), 2.4, 2.6, "#CDEFFF", order=0, outline="#6F4518", width=12, radius=10)
    thief = thing("Thief", (0.4, 0.4), "🦹", 1.4, order=1, ans=answer(check=True))
    folds = [block("Fold%d" % i, (-0.8 + 0.4 * i, 0), 0.06, 2.5, "#9D0208", order=4, outline=None, width=0, radius=3) for i in range(5)]
    curtain = block("Curtain", (0.4, 0.6), 2.5, 2.7, "#E76F51", order=3, outline="#9D0208", width=6, radius=10, hit=True,
                    ans=answer(drag=True), children=folds)
    bed = thing("Bed", (-1.6, -2.3), "🛏️", 1.5, order=1, ans=tap_answer(False))
    closet = thing("Wardrobe", (1.8, -2.2), "🚪", 1.4, order=1, ans=tap_answer(False))
    return make("家里进了小偷，快把他找出来", "窗帘鼓鼓的，后面好像藏着人，把窗帘拉开", [window, thief, curtain, bed, closet],
                Play(START).drag((0.4, 0.6), (-1.7, 0.6), 0.6).tap((0.4, 0.4)),
                [wrong("under the bed", Play(START).tap((-1.6, -2.3)))],
                components=[{"type": "LevelScript_44", "_objectDone": ref("Thief"), "_objectBlind": ref("Curtain"),
                             "_answerManagers": ref("Thief")}])


@level
def chick_mother():
    chick = thing("Chick", (0, 2.1), "🐤", 0.9, order=2, hit=None)
    return pick_one("小鸡的妈妈是谁？", "妈妈也有尖尖的嘴和红红的鸡冠",
                    [("Duck", "🦆"), ("Penguin", "🐧"), ("Swan", "🦢"), ("Hen", "🐔")], "Hen", extra=[chick])


@level
def fastest():
    return pick_one("谁跑得最快？", "它身上有斑点，是陆地上跑得最快的动物",
                    [("Turtle", "🐢"), ("Leopard", "🐆"), ("Snail", "🐌"), ("Rabbit", "🐇")], "Leopard")


@level
def dog_bone():
    dog = thing("Dog", (-1.8, 1.7), "🐕", 1.3, order=1, hit=None)
    spots = [(-1.3, -0.4), (0.2, -0.1), (1.6, -0.6), (-0.6, -2.0), (1.0, -2.3)]
    leaves = [thing("Leaf%d" % i, p, "🍂", 1.3, order=4, ans=answer(drag=True)) for i, p in enumerate(spots)]
    bone = thing("Bone", (1.0, -2.35), "🦴", 0.7, order=2, ans=tap_answer(True))
    return make("小狗的骨头丢了，帮它找回来", "骨头埋在落叶下面，把叶子一片片拖开", [dog, bone] + leaves,
                Play(START).drag((1.0, -2.3), (2.2, 0.9), 0.5).tap((1.0, -2.35)),
                [wrong("move a leaf with nothing under it", Play(START).drag((-1.3, -0.4), (-2.2, 1.0), 0.5), expect="none")])


@level
def snowman_friend():
    snowman = thing("Snowman", (0, -0.6), "⛄", 1.2, order=4, ans=answer(scale=True, min=1.0, max=2.6), scale=[2.6, 2.6, 1], hit_size=1.0)
    penguin = thing("Penguin", (-0.6, -1.3), "🐧", 0.8, order=2, ans=tap_answer(True))
    flakes = [thing("Flake%d" % i, p, "❄️", 0.5, order=1, hit=None) for i, p in enumerate([(-2.1, 2.2), (1.9, 2.0), (2.2, -2.9)])]
    return make("雪人后面躲着谁？", "把雪人捏小一点（电脑上：按住雪人往下滚动滚轮）", flakes + [penguin, snowman],
                Play(START).pinch((0.2, -0.6), 2.0, 0.6, 0.8).wait(0.3).tap((-0.66, -1.38)),
                [wrong("tap the snowman", Play(START).tap((0, -0.6)), expect="none")])


@level
def one_to_yi():
    one = label("One", (0, 0), "1", 3.0, "#1D3557", order=2)
    return make("把数字“1”变成汉字“一”", "把手机向左横过来看看（电脑上按 F3）", [one],
                Play(START).orientation("LandscapeLeft", 0.5),
                [wrong("upside down", Play(START).orientation("PortraitUpsideDown", 0.5), expect="none")],
                components=[{"type": "LevelScript_49"}])


@level
def move_rock():
    kitten = thing("Kitten", (0.3, -0.4), "🐱", 0.9, order=2, ans=tap_answer(True))
    rock = thing("Rock", (0.3, -0.4), "🪨", 2.2, order=5, extra=[{"type": "LevelScript_79", "_objectDone": ref("Kitten")}])
    arrows = [thing("Btn_Prev", (-1.6, -3.2), "⬅️", 0.9, order=2), thing("Btn_Up", (-0.5, -3.2), "⬆️", 0.9, order=2),
              thing("Btn_Down", (0.6, -3.2), "⬇️", 0.9, order=2), thing("Btn_Next", (1.7, -3.2), "➡️", 0.9, order=2)]
    return make("大石头后面有只小猫在哭，救它出来", "用下面的箭头把石头推开，再点小猫", [kitten, rock] + arrows,
                Play(START).hold((1.7, -3.2), 1.4).tap((0.3, -0.4)),
                [wrong("tap the rock", Play(START).tap((0.3, -0.4)), expect="none")])


@level
def gift_box():
    base = block("BoxBase", (0, -1.2), 2.4, 1.7, "#EF476F", order=4, outline="#9D0208", width=6, radius=14, hit=True)
    ribbon = block("Ribbon", (0, -1.2), 0.35, 1.7, "#FFD166", order=5, outline=None, width=0, radius=4)
    # The bear sits high in the box, hidden by the lid, so that most of it shows once the lid is off.
    toy = thing("Teddy", (0, -0.3), "🧸", 0.9, order=2, ans=tap_answer(True))
    lid = block("Lid", (0, -0.2), 2.7, 0.7, "#EF476F", order=6, outline="#9D0208", width=6, radius=14, hit=True, ans=answer(drag=True),
                children=[thing("Bow", (0, 0.45), "🎀", 0.8, order=7, hit=None)])
    return make("礼物盒里装着什么？把它拿出来", "先把盒盖拖开", [toy, base, ribbon, lid],
                Play(START).drag((0, -0.2), (1.4, 2.0), 0.6).tap((0, -0.1)),
                [wrong("tap the box", Play(START).tap((0, -1.4)), expect="none")])


@level
def clean_window():
    window = block("Window", (0, 0.3), 3.6, 3.4, "#CDEFFF", order=0, outline="#6F4518", width=14, radius=10)
    view = [thing("Sun", (-0.8, 1.1), "🌞", 1.0, order=1, hit=None), thing("Bird", (0.9, 0.0), "🐦", 0.8, order=1, hit=None)]
    mud = obj_sprite("Mud", (0, 0.3), {"shape": "ellipse", "size": [330, 300], "fill": "#7F5539"}, order=3, hit=True, hit_size=(3.2, 3.0))
    return make("窗户上全是泥，看不见外面了", "用手指在泥巴上来回擦，一直擦到干净", [window] + view + [mud],
                Play(START).rub((0, 0.3), 3.4, amplitude=0.6, period_frames=10),
                [wrong("a short rub", Play(START).rub((0, 0.3), 0.8, amplitude=0.6, period_frames=10), expect="none")],
                components=[{"type": "LevelScript_52", "_objectCanCleanUp": ref("Mud")}])


def star_points(r_out, r_in, px):
    import math
    pts = []
    for i in range(10):
        a = math.radians(90 + 36 * i)
        r = r_out if i % 2 == 0 else r_in
        pts.append([round(px / 2 + r * math.cos(a), 1), round(px / 2 + r * math.sin(a), 1)])
    return pts


@level
def tap_stars():
    spr = {"shape": "polygon", "size": [150, 150], "fill": "#FFFFFF", "outline": "#1D3557", "outlineWidth": 5,
           "points": star_points(72, 30, 150)}
    one = obj_sprite("StarOne", (-1.2, 0.3), spr, order=2, hit=True, hit_size=(1.3, 1.3))
    two = obj_sprite("StarTwo", (1.4, 0.3), spr, order=2, hit=True, hit_size=(1.3, 1.3))
    play = Play(START)
    for _ in range(3):
        play.tap((-1.2, 0.3), 0.25)
    for _ in range(3):
        play.tap((1.4, 0.3), 0.25)
    play.wait(1.1)
    for _ in range(2):
        play.tap((1.4, 0.3), 0.25)
    rushed = Play(START)
    for _ in range(3):
        rushed.tap((-1.2, 0.3), 0.25)
    for _ in range(4):
        rushed.tap((1.4, 0.3), 0.2)
    over = Play(START)
    for _ in range(4):
        over.tap((-1.2, 0.3), 0.25)
    return make("先点黄星星 3 下，再点蓝星星 5 下", "蓝星星变黄的时候先别点，等它变回蓝色再点", [one, two], play,
                [wrong("four on the yellow star", over), wrong("no pause while it is yellow", rushed),
                 wrong("blue first", Play(START).tap((1.4, 0.3), 0.3))],
                components=[{"type": "LevelScript_53", "_image_One": ref("StarOne"), "_image_Two": ref("StarTwo"),
                             "_numOne": 3, "_numTwo": 5}], seconds=6)


@level
def make_fire():
    wood = thing("Wood", (0, -1.2), "🪵", 1.6, order=2)
    fire = thing("Fire", (0, -0.2), "🔥", 1.2, order=3, hit_size=1.0)
    cave = thing("Night", (1.8, 2.0), "🌙", 0.8, order=1, hit=None)
    return make("天黑了，没有火柴，怎么生火？", "快速来回搓木头，冒出火苗后点一下火苗", [cave, wood, fire],
                Play(START).rub((0, -1.2), 1.4, amplitude=0.5, period_frames=8).wait(0.3).tap((0, -0.2)),
                [wrong("tap the wood", Play(START).tap((0, -1.2)).tap((0, -0.2)), expect="none")],
                components=[{"type": "LevelScript_54", "_objectCanDrag": ref("Wood"), "_objectDone": ref("Fire")}])


@level
def split_cake():
    kids = [thing("KidL", (-1.8, 1.5), "👧", 1.0, order=1, hit=None), thing("KidR", (1.8, 1.5), "👦", 1.0, order=1, hit=None)]
    cake = thing("Cake", (0, -0.3), "🎂", 1.5, order=2)
    knife = thing("Knife", (0, -2.6), "🔪", 1.0, order=3, active=False, rotation=[0, 0, 45])
    return make("只有一个蛋糕，怎么分给两个小朋友？", "按住蛋糕一秒钟，刀子出来后按住刀子", kids + [cake, knife],
                Play(START).hold((0, -0.3), 1.3).hold((0, -2.6), 2.5),
                [wrong("a short press", Play(START).tap((0, -0.3)).tap((0, -0.3)), expect="none")],
                components=[{"type": "LevelScript_74", "_objectDone": ref("Cake"), "_buttonShow": ref("Knife")}])


@level
def running_light():
    colors = ["#FFD166", "#06D6A0", "#EF476F", "#118AB2", "#8338EC"]
    xs = [-2.0, -1.0, 0.0, 1.0, 2.0]
    bulbs = [obj_sprite("Bulb%d" % i, (x, 0.6), {"shape": "circle", "size": [80, 80], "fill": c, "outline": "#1D3557",
                                                 "outlineWidth": 5}, order=2) for i, (x, c) in enumerate(zip(xs, colors))]
    glow = obj_sprite("Light", (xs[0], 0.6), {"shape": "circle", "size": [120, 120], "fill": "#FFFFFF66", "outline": "#FFFFFF",
                                               "outlineWidth": 10}, order=3)
    button = thing("Switch", (0, -2.2), "🔴", 1.4, order=2)
    play = Play(START).tap((0, -2.2), 0.0)
    play.t += 1.05 - 0.08
    play.tap((0, -2.2), 0.6)
    early = Play(START).tap((0, -2.2), 0.0)
    early.t += 0.5 - 0.08
    early.tap((0, -2.2), 0.5)
    return make("让跑动的灯停在红灯上", "红灯只亮一下下，按一下开始，灯跑到红灯时马上再按一下", bulbs + [glow, button], play,
                [wrong("stop on the green bulb", early, expect="none", retry=False)],
                components=[{"type": "LevelScript_75", "_arrBulb": [ref("Bulb%d" % i) for i in range(5)], "_bulbDone": ref("Light"),
                             "_buttonStart": ref("Switch")}])


@level
def pour_water():
    # Its answer behaviour only remembers where it stands, for the slide back after a spill.
    bottle = thing("Bottle", (1.3, 0.6), "🍶", 1.4, order=3, rotation=[0, 0, 90], ans={"type": "AnswerManagers", "_tempPos": [1.3, 0.6]})
    water = thing("Water", (0.6, 0.6), "💧", 0.6, order=2, hit=None)
    cup = thing("Cup", (-2.0, 0.0), "🥛", 1.2, order=1, hit=None)
    play = Play(START).press((1.3, 0.6)).wait(0.2).orientation("LandscapeLeft", 0.8).release((1.3, 0.6), 0.5)
    return make("把瓶子里的水倒进杯子", "把手机向左横过来（电脑上按 F3），同时按住瓶子别让它滑走", [cup, water, bottle], play,
                [wrong("turned without holding", Play(START).orientation("LandscapeLeft", 1.0), retry=False)],
                components=[{"type": "LevelScript_57", "_objectCanDrag": ref("Bottle"), "_objectDone": ref("Water")}])


@level
def blush():
    face = obj_sprite("Face", (0, 0.0), {"shape": "circle", "size": [260, 260], "fill": "#FFFFFF", "outline": "#1D3557",
                                          "outlineWidth": 6}, order=1, hit=True, hit_size=(2.4, 2.4))
    parts = [obj_sprite("EyeL", (-0.45, 0.3), {"shape": "circle", "size": [28, 28], "fill": "#1D3557"}, order=2),
             obj_sprite("EyeR", (0.45, 0.3), {"shape": "circle", "size": [28, 28], "fill": "#1D3557"}, order=2),
             obj_sprite("Mouth", (0, -0.45), {"shape": "ellipse", "size": [90, 30], "fill": "#E76F51"}, order=2)]
    return make("让他害羞得脸红", "一直按住他的脸不要松手", [face] + parts, Play(START).hold((0, -0.1), 4.9, after=0.5),
                [wrong("a short press", Play(START).hold((0, -0.1), 1.0), expect="none")],
                components=[{"type": "LevelScript_58", "_objectDone": ref("Face"), "_spriteRenderer": ref("Face")}])


@level
def doorbell():
    door = thing("Door", (0, 0.2), "🚪", 3.0, order=1, hit=None)
    bell = thing("Bell", (1.5, 0.3), "🔔", 0.8, order=3)
    sleepy = thing("Zzz", (-1.6, 1.9), "💤", 0.8, order=2, hit=None)
    play = Play(START)
    for _ in range(4):
        play.tap((1.5, 0.3), 0.12)
    slow = Play(START)
    for _ in range(4):
        slow.tap((1.5, 0.3), 0.35)
    return make("里面的人睡着了，按门铃叫醒他", "一秒钟之内连着按四下门铃", [door, bell, sleepy], play,
                [wrong("too slow", slow, expect="none")],
                components=[{"type": "LevelScript_59", "_objectDone": ref("Bell")}])


@level
def shake_stars():
    stars = [thing("Star%d" % i, p, "⭐", 0.5, order=2, hit=None) for i, p in
             enumerate([(-2.0, 2.1), (-0.8, 1.6), (0.6, 2.2), (1.9, 1.5), (-1.5, 0.4), (1.2, 0.6), (0.0, 0.9)])]
    moon = thing("Moon", (1.7, -0.6), "🌙", 1.1, order=1, hit=None)
    hills = shape("Hills", (0, -3.0), 6.4, 2.2, "#2D6A4F", order=1, width=0, kind="ellipse")
    sky = shape("Sky", (0, -0.4), 7.0, 7.6, "#14213D", order=0, width=0, radius=0)
    return make("夜空里的星星都躲起来了，让它们出来", "摇一摇手机（电脑上按 F5）",
                [sky, moon, hills, group("Stars", stars), obj("Shake", components=[{"type": "ShakeControl"}])],
                Play(START).shake(0.4, after=0.8),
                [wrong("tap the sky", Play(START).tap((0, 1.5)), expect="none")],
                components=[{"type": "LevelScript_68", "_listStars": ref("Stars")}])


@level
def aim_cannon():
    cannon = block("Cannon", (1.2, -0.6), 1.6, 0.45, "#495057", order=2, outline="#212529", width=6, radius=14, hit=True,
                   children=[obj_sprite("Wheel", (0, -0.3), {"shape": "circle", "size": [60, 60], "fill": "#8D5524"}, order=3)])
    balloon = thing("Balloon", (-1.9, -0.6), "🎈", 1.0, order=1, hit=None)
    plane = thing("Plane", (0.2, 2.0), "✈️", 0.9, order=1, hit=None)
    return make("让大炮对准气球", "按住大炮，往气球那边拖", [plane, balloon, cannon],
                Play(START).drag((1.2, -0.6), (-1.6, -0.6), 0.6),
                [wrong("aim at the plane", Play(START).drag((1.2, -0.6), (0.2, 2.0), 0.6), expect="none")],
                components=[{"type": "LevelScript_78", "_objectDone": ref("Cannon")}])


def build_all():
    out = []
    for k, fn in enumerate(LEVELS, start=1):
        CURRENT[0] = k
        lv = fn()
        template = {"name": "Level%d" % k, "children": lv["children"]}
        if lv["components"]:
            template["components"] = lv["components"]
        sol = lv["solution"]
        solution = {"level": k, "index": k - 1, "question": lv["question"], "tip": lv["tip"], "win": sol.events,
                    "seconds": lv["seconds"] or round(sol.t + 1.2, 2), "random": lv["random"], "wrongs": lv["wrongs"]}
        if lv["solver"]:
            solution["solver"] = lv["solver"]
        out.append({"template": template, "solution": solution, "question": lv["question"], "tip": lv["tip"]})
    return out
