"""Riddle's levels, in the order they are played (level N is shown as "N"). Each entry builds the
level's template (the objects, their answer behaviours and the level's script or pad), its
question and tip, the input that solves it and the wrong plays it must not reward.

Positions are world units of the gameplay scene: x from -2.8 to 2.8 is the screen's width, the top
bar and question cover y above 2.7, the bottom buttons y below -4.1.
"""
from art import answer, block, glyph_sprite, group, label, ref, tap_answer, thing  # noqa: F401
from inputs import Play

LEVELS = []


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


def make(question, tip, children, solution, wrongs=(), components=None, random=False, seconds=None):
    return {"question": question, "tip": tip, "children": children, "components": components or [],
            "solution": solution, "wrongs": list(wrongs), "random": random, "seconds": seconds}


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
                [group("Flowers", flowers), bug], Play(START).ui("Level2/Ladybug"),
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
    moon = thing("Moon", (1.25, 1.15), "🌙", 0.9, order=2, ans=tap_answer(True))
    cloud = thing("Cloud", (0.4, 0.5), "☁️", 1.2, order=5, ans=answer(scale=True, min=1.0, max=2.6), scale=[2.6, 2.6, 1],
                  hit_size=1.0)
    stars = [thing("Star%d" % i, p, "⭐", 0.5, order=1, ans=tap_answer(False)) for i, p in
             enumerate([(-2.0, 2.2), (2.1, 1.9), (-1.9, -1.5), (1.8, -2.3)])]
    play = Play(START).pinch((0.4, 0.2), 2.0, 0.6, 0.8).wait(0.3).tap((1.25, 1.15))
    return make("月亮不见了，找到月亮", "用两根手指把云朵捏小（电脑上：按住云朵往下滚动滚轮）",
                stars + [moon, cloud], play,
                [wrong("tap a star", Play(START).tap((-2.0, 2.2))),
                 wrong("tap the cloud", Play(START).tap((1.25, 1.15)), expect="none")])


def build_all():
    out = []
    for k, fn in enumerate(LEVELS, start=1):
        lv = fn()
        template = {"name": "Level%d" % k, "children": lv["children"]}
        if lv["components"]:
            template["components"] = lv["components"]
        sol = lv["solution"]
        solution = {"level": k, "index": k - 1, "question": lv["question"], "tip": lv["tip"], "win": sol.events,
                    "seconds": lv["seconds"] or round(sol.t + 1.2, 2), "random": lv["random"], "wrongs": lv["wrongs"]}
        out.append({"template": template, "solution": solution, "question": lv["question"], "tip": lv["tip"]})
    return out
