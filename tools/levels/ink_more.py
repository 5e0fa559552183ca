"""More of Ink's levels (see gen_ink.py for what a level holds). Each traces its own shape; where the
faulty drawing alone does not say where the shape goes or how big it is, the level shows a faint
dotted outline of it (`guide`)."""
import math

from common import INK, arc, glyph, line, polygon, shape


def both(items):
    return [dict(o) for o in items]


def sun():
    rays = [line("Ray%d" % i, [(1.45 * math.cos(math.radians(i * 45)), 0.4 + 1.45 * math.sin(math.radians(i * 45))),
                               (2.1 * math.cos(math.radians(i * 45)), 0.4 + 2.1 * math.sin(math.radians(i * 45)))], 0.12, "#F77F00", order=1)
            for i in range(8)]
    return dict(task="画出太阳", hint="在光芒中间画一个圆", shape=arc(0, 0.4, 1.1, 90, 450, 40), count=6,
                faulty=both(rays), real=both(rays) + [glyph("Sun", (0, 0.4), "🌞", 2.6)])


def apple():
    top = [glyph("Leaf", (0.45, 2.25), "🍃", 0.8), line("Stem", [(0, 1.3), (0.1, 2.1)], 0.1, "#6F4518")]
    return dict(task="画一个苹果", hint="从果柄下面画一个大大的圆", shape=arc(0, 0.2, 1.2, 90, 450, 40), count=6, guide=True,
                faulty=both(top), real=both(top) + [glyph("Apple", (0, 0.2), "🍎", 3.0)])


def cone():
    scoops = [shape("Scoop", "circle", (0, 1.4), 2.0, 2.0, "#FFADAD", order=2), glyph("Cherry", (0.1, 2.5), "🍒", 0.7, order=3)]
    shp = [(-0.95, 0.9), (0, -2.4), (0.95, 0.9)]
    return dict(task="给冰淇淋画上蛋筒", hint="在冰淇淋下面画一个尖尖的 V", shape=shp, count=5,
                faulty=both(scoops), real=both(scoops) + [polygon("Cone", shp, "#E9C46A", order=1)])


def warning():
    mark = [shape("Bar", "roundrect", (0, 0.1), 0.3, 1.2, INK, radius=10, width=0, order=2),
            shape("Dot", "circle", (0, -0.85), 0.3, 0.3, INK, width=0, order=2)]
    tri = [(0, 2.1), (1.9, -1.5), (-1.9, -1.5), (0, 2.1)]
    return dict(task="给警示牌画上三角形", hint="围着感叹号画一个大三角形", shape=tri, count=6, guide=True,
                faulty=both(mark), real=both(mark) + [polygon("Sign", tri[:3], "#FFD60A", order=1)])


def wave():
    boat = glyph("Boat", (0, 0.6), "⛵", 1.4, order=2)
    shp = [(-2.6 + 5.2 * i / 40, -0.2 + 0.35 * math.sin(i / 40 * 3 * math.pi)) for i in range(41)]
    return dict(task="给小船画出海浪", hint="在小船下面从左到右画起伏的波浪", shape=shp, count=6, guide=True,
                faulty=[dict(boat)], real=[dict(boat), polygon("Sea", shp + [(2.6, -3.6), (-2.6, -3.6)], "#48CAE4", order=1)])


def tree():
    trunk = shape("Trunk", "rect", (0, -2.6), 0.6, 1.2, "#9C6644", order=1)
    shp = [(-1.8, -1.9), (-0.6, -0.3), (-1.3, -0.3), (0, 2.2), (1.3, -0.3), (0.6, -0.3), (1.8, -1.9)]
    return dict(task="画出圣诞树", hint="在树干上画出尖尖的松树", shape=shp, count=7, guide=True,
                faulty=[dict(trunk), glyph("Gift", (1.8, -2.7), "🎁", 0.8)],
                real=[dict(trunk), glyph("Gift", (1.8, -2.7), "🎁", 0.8), polygon("Tree", shp, "#2D6A4F", order=2),
                      glyph("Star", (0, 2.3), "⭐", 0.8, order=3)])


def kite():
    extra = [glyph("Kid", (-1.9, -2.8), "🧒", 1.2), line("String", [(-1.7, -2.3), (0.4, -0.4)], 0.04, INK)]
    shp = [(0.4, -0.4), (1.6, 1.3), (0.4, 3.0), (-0.8, 1.3), (0.4, -0.4)]
    return dict(task="给风筝线画上风筝", hint="在线的末端画一个菱形", shape=shp, count=6, guide=True,
                faulty=both(extra), real=both(extra) + [polygon("Kite", shp[:4], "#EF476F", order=1)])


def leaf():
    stem = line("Stem", [(-1.6, -2.4), (-0.8, -1.4)], 0.12, "#6F4518")
    shp = [(-0.8, -1.4)] + arc(0.5, -0.1, 1.8, 225, 45, 16)[1:-1] + [(1.8, 1.2)] + arc(0.5, -0.1, 1.8, 45, -135, 16)[1:-1] + [(-0.8, -1.4)]
    return dict(task="画一片树叶", hint="从叶柄画出尖尖的叶子，再画回来", shape=shp, count=6, guide=True,
                faulty=[dict(stem)], real=[dict(stem), glyph("Leaf", (0.4, -0.05), "🍃", 3.2, order=1)])


def cup():
    body = [shape("Cup", "roundrect", (-0.5, -0.3), 2.2, 2.4, "#FFFFFF", radius=30, order=1),
            glyph("Tea", (-0.5, 1.6), "♨️", 0.9)]
    shp = arc(0.6, -0.2, 0.8, 100, -100, 20)
    return dict(task="给杯子画上把手", hint="在杯子右边画一个半圆", shape=shp, count=4,
                alts=[arc(0.6, -0.2, 0.8, -100, 100, 20)],
                faulty=both(body), real=both(body) + [line("Handle", shp, 0.2, INK, order=0)])


def tent():
    ground = shape("Ground", "rect", (0, -2.6), 6.0, 1.2, "#95D5B2", width=0)
    shp = [(-2.0, -2.0), (0, 1.6), (2.0, -2.0)]
    return dict(task="给营地搭起帐篷", hint="在草地上画一个高高的人字", shape=shp, count=5, guide=True,
                faulty=[dict(ground), glyph("Fire", (2.2, -1.7), "🔥", 0.7), glyph("Moon", (-1.9, 2.8), "🌙", 0.9)],
                real=[dict(ground), glyph("Fire", (2.2, -1.7), "🔥", 0.7), glyph("Moon", (-1.9, 2.8), "🌙", 0.9),
                      polygon("Tent", shp, "#F77F00", order=1), polygon("Door", [(-0.5, -2.0), (0, -0.6), (0.5, -2.0)], "#9C6644", order=2)],
                background="#2B2D42")


def bicycle():
    frame = [line("Frame", [(-1.5, -1.0), (-0.3, 0.6), (0.9, -0.9), (-0.4, -0.9), (-1.5, -1.0)], 0.09, "#E63946", order=2),
             line("Fork", [(1.0, 0.7), (1.4, -1.0)], 0.09, "#E63946", order=2),
             shape("WheelL", "circle", (-1.5, -1.0), 1.5, 1.5, "#FFFFFF", width=8, order=1)]
    shp = arc(1.4, -1.0, 0.75, 90, 450, 36)
    return dict(task="给自行车画上前轮", hint="在车把下面画一个和后轮一样大的圆", shape=shp, count=6,
                faulty=both(frame), real=both(frame) + [shape("WheelR", "circle", (1.4, -1.0), 1.5, 1.5, "#FFFFFF", width=8, order=1)])


def fence():
    posts = [shape("Post%d" % i, "roundrect", (-2.2 + 1.1 * i, -1.4), 0.4, 2.2, "#E9C46A", radius=10, order=1) for i in range(5)]
    shp = [(-2.5, -0.8), (2.5, -0.8)]
    return dict(task="把篱笆连起来", hint="横着画一条线穿过所有木桩", shape=shp, count=5, guide=True,
                faulty=both(posts) + [glyph("Chick", (1.6, 1.0), "🐥", 0.9)],
                real=both(posts) + [glyph("Chick", (1.6, 1.0), "🐥", 0.9), line("Rail", shp, 0.16, "#BC6C25", order=2)])


LEVELS = [sun, apple, cone, warning, wave, tree, kite, leaf, cup, tent, bicycle, fence]


# ------------------------------------------------------------------------------------------------
# Story levels. What moves starts far enough back and goes slowly enough (one unit a second, after
# a second's wait where it has `delay`) that it is still in the frame when the complete panel shows.

def mover(name, pos, char, size, direction, delay=True, flip=False, order=5):
    spr = {"type": "SpriteRenderer", "sortingOrder": order, "sprite": {"glyph": char, "font": "emoji", "size": round(size * 100)}}
    if flip:
        spr["flipX"] = True
    from common import obj
    return obj(name, position=[pos[0], pos[1], 0], components=[spr, {"type": "GameInk.MoveObject", "moveDirection": list(direction),
                                                                     "speed": 1, "delay": delay}])


def train():
    shp = [(-2.7, -1.0), (2.7, -1.0)]
    return dict(task="给小火车铺上铁轨", hint="在火车下面从左到右画一条直线", shape=shp, count=5, guide=True,
                faulty=[glyph("Hill", (1.6, 1.6), "⛰️", 1.6)],
                real=[glyph("Hill", (1.6, 1.6), "⛰️", 1.6), line("Rail", shp, 0.12, "#6C757D", order=2),
                      *[shape("Tie%d" % i, "rect", (-2.4 + 0.6 * i, -1.1), 0.12, 0.35, "#9C6644", width=0, order=1) for i in range(9)]],
                extra=[mover("Train", (-1.9, -0.45), "🚂", 1.1, (1, 0, 0), flip=True)],
                story=dict(kind="move", animation=True, delay=False))


def slide():
    ladder = [line("Ladder", [(-1.9, -2.6), (-1.9, 1.6)], 0.1, "#9C6644"), line("Ladder2", [(-1.4, -2.6), (-1.4, 1.6)], 0.1, "#9C6644"),
              *[line("Rung%d" % i, [(-1.9, -2.1 + 0.9 * i), (-1.4, -2.1 + 0.9 * i)], 0.07, "#9C6644") for i in range(5)],
              shape("Ground", "rect", (0, -3.1), 6.0, 1.0, "#95D5B2", width=0)]
    shp = [(-1.4, 1.5), (-0.2, 0.2), (1.2, -1.8), (2.3, -2.5)]
    return dict(task="给滑梯画上滑道", hint="从梯子顶端斜着画到地面", shape=shp, count=5, guide=True,
                faulty=both(ladder), real=both(ladder) + [line("Chute", shp, 0.2, "#EF476F", order=2)],
                extra=[mover("Kid", (-1.3, 2.0), "🧒", 0.9, (0.62, -0.78, 0))],
                story=dict(kind="move", animation=True, delay=False))


def nose_rocket():
    body = [shape("Body", "rect", (0, -1.6), 1.0, 2.4, "#E5E5E5", order=2),
            shape("Window", "circle", (0, -1.1), 0.5, 0.5, "#48CAE4", order=3),
            polygon("FinL", [(-0.5, -2.8), (-1.0, -3.2), (-0.5, -1.8)], "#EF476F", order=2),
            polygon("FinR", [(0.5, -2.8), (1.0, -3.2), (0.5, -1.8)], "#EF476F", order=2)]
    shp = [(-0.5, -0.4), (0, 0.9), (0.5, -0.4)]
    return dict(task="给火箭画上尖尖的头", hint="在火箭顶上画一个尖尖的人字", shape=shp, count=4,
                faulty=both(body), real=both(body) + [polygon("Nose", shp, "#EF476F", order=2), glyph("Fire", (0, -3.4), "🔥", 0.8, order=1)],
                move=dict(moveDirection=[0, 0.6, 0], speed=1, delay=True),
                extra=[glyph("Moon", (1.8, 3.0), "🌕", 1.0), glyph("StarA", (-2.0, 1.6), "✨", 0.5)],
                story=dict(kind="rocket", animation=True, delay=True), background="#14213D")


def bowling():
    pins = obj_zombie("Ghost", (1.2, -1.0), "👻")
    lane = shape("Lane", "rect", (0, -1.9), 6.5, 0.4, "#E9C46A", width=0, order=1)
    shp = arc(-1.5, -0.9, 0.6, 90, 450, 30)
    return dict(task="画一个保龄球，撞倒幽灵", hint="在球道左边画一个圆球", shape=shp, count=3, guide=True,
                faulty=[], real=[shape("Ball", "circle", (-1.5, -0.9), 1.2, 1.2, "#3A0CA3", order=4),
                                 shape("Hole", "circle", (-1.6, -0.6), 0.15, 0.15, "#FFFFFF", width=0, order=5)],
                real_components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                 {"type": "BoxCollider", "center": [-1.5, -0.9, 0], "size": [1.2, 1.2, 1]}], real_tag="Car",
                move=dict(moveDirection=[0.8, 0, 0], speed=1),
                extra=[dict(lane), pins, obj_kid((-1.8, 2.0), "🤩"), focus((1.9, -0.4, -6.5))],
                story=dict(kind="hit", animation=True, delay=False, objectHide=True, character="Kid", characterAnimationNumber=2,
                           characterRotationValue=0, focus="CamFocus"))


def truck():
    body = [shape("Cargo", "rect", (-0.9, -0.2), 1.6, 1.2, "#F77F00", order=2),
            shape("Cab", "rect", (0.3, -0.4), 0.8, 0.8, "#E63946", order=2),
            shape("WheelL", "circle", (-1.2, -1.0), 0.9, 0.9, "#343A40", order=3)]
    shp = arc(0.35, -1.0, 0.45, 90, 450, 30)
    return dict(task="修好卡车，撞飞怪兽", hint="在车头下面画一个轮子", shape=shp, count=3, guide=True,
                faulty=both(body), real=both(body) + [shape("WheelR", "circle", (0.35, -1.0), 0.9, 0.9, "#343A40", order=3)],
                real_components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                 {"type": "BoxCollider", "center": [-0.45, -0.3, 0], "size": [2.4, 1.6, 1]}], real_tag="Car",
                move=dict(moveDirection=[0.6, 0, 0], speed=1),
                extra=[shape("Road", "rect", (0, -1.6), 6.5, 0.4, "#6C757D", width=0, order=1), obj_zombie("Monster", (1.8, -0.6), "👹"),
                       obj_kid((-1.9, 2.0), "😆"), focus((2.5, -0.1, -6.5))],
                story=dict(kind="hit", animation=True, delay=False, objectHide=True, character="Kid", characterAnimationNumber=2,
                           characterRotationValue=180, focus="CamFocus"))


def guitar():
    body = [shape("Body", "ellipse", (0, -1.5), 2.2, 2.4, "#BC6C25", order=1),
            shape("Hole", "circle", (0, -1.3), 0.6, 0.6, "#3D405B", order=2),
            shape("Neck", "rect", (0, 0.9), 0.4, 2.6, "#6F4518", order=1)]
    shp = [(0, 2.3), (0, -2.4)]
    return dict(task="给吉他装上琴弦，开派对", hint="从琴头笔直地往下画到琴身底部", shape=shp, count=5,
                faulty=both(body), real=both(body) + [line("String", shp, 0.05, "#FFFFFF", order=3), glyph("Notes", (1.3, 1.2), "🎶", 0.9, order=5)],
                extra=[dancer("Dancer1", (-1.8, -2.6), "💃"), dancer("Dancer2", (1.8, -2.6), "🕺"),
                       dancer("Dancer3", (1.8, 2.4), "🐧")],
                story=dict(kind="dancers", animation=True, delay=True), background="#3D405B")


def speaker():
    box = [shape("Box", "roundrect", (0, -0.2), 2.4, 3.4, "#212529", radius=20, order=1),
           shape("Tweeter", "circle", (0, 0.8), 0.6, 0.6, "#6C757D", order=2)]
    shp = arc(0, -0.7, 0.75, 90, 450, 36)
    return dict(task="给音箱画上喇叭，跳起来", hint="在音箱下半部分画一个大圆", shape=shp, count=6,
                faulty=both(box), real=both(box) + [shape("Woofer", "circle", (0, -0.7), 1.5, 1.5, "#ADB5BD", order=2),
                                                    glyph("Notes", (1.5, 1.8), "🎵", 0.8, order=5)],
                extra=[dancer("Dancer1", (-2.0, -2.7), "🕺"), dancer("Dancer2", (2.0, -2.7), "💃"), dancer("Dancer3", (-2.0, 2.4), "🐸")],
                story=dict(kind="dancers", animation=True, delay=True), background="#5A189A")


def ball_kick():
    """The goal is missing: once it stands, the player kicks the ball into it. The ball is a 3D body
    on the pitch's 3D collider and is stopped by the net's; it sweeps its path (continuous
    collision), so a hard kick cannot carry it through either in one step."""
    from common import obj
    # The goal stands right of the middle, far enough in that the ball resting against its net is
    # still whole in the swung camera's view on the narrowest phones.
    x0, x1 = 0.3, 1.9
    posts = [(x0, -1.2), (x0, 0.8), (x1, 0.8), (x1, -1.2)]
    net = [line("NetV%d" % i, [(x0 + 0.2 + 0.35 * i, 0.75), (x0 + 0.2 + 0.35 * i, -1.15)], 0.03, "#FFFFFF99", order=1) for i in range(4)]
    net += [line("NetH%d" % i, [(x0 + 0.05, 0.45 - 0.4 * i), (x1 - 0.05, 0.45 - 0.4 * i)], 0.03, "#FFFFFF99", order=1) for i in range(4)]
    # The pitch reaches past the screen's edges on every shape, down to the bottom.
    pitch = shape("Pitch", "rect", (0, -3.3), 12.0, 4.2, "#52B788", width=0, order=0)
    pitch["components"].append({"type": "BoxCollider", "size": [12.0, 4.2, 2.0]})
    back = obj("NetBack", position=[x1 + 0.12, -0.2, 0], components=[{"type": "BoxCollider", "size": [0.2, 2.0, 2.0]}])
    bar = obj("Crossbar", position=[(x0 + x1) / 2, 0.85, 0], components=[{"type": "BoxCollider", "size": [x1 - x0 + 0.2, 0.1, 2.0]}])
    ball = obj("Ball", position=[0.8, -0.43, 0], components=[
        {"type": "SpriteRenderer", "sortingOrder": 6, "sprite": {"glyph": "⚽", "font": "emoji", "size": 46}},
        {"type": "Rigidbody", "useGravity": False, "mass": 1.0, "angularDrag": 0.5, "constraints": "FreezePositionZ",
         "collisionDetectionMode": "Continuous"},
        {"type": "SphereCollider", "radius": 0.22}])
    kicker = obj("Kicker", position=[-1.9, -0.55, 0], children=[glyph("Body", (0, 0), "🏃", 1.3, order=5), ball], components=[
        {"type": "Animator", "controller": "anim/ink/Kicker"},
        {"type": "GameInk.BallKick", "ball": {"ref": "Kicker/Ball"}, "rb": {"ref": "Kicker/Ball"}, "ballDirection": [200, 150, 0]}])
    kicker["children"][0]["components"][0]["flipX"] = True
    return dict(task="画出球门，射门！", hint="在右边从地上画起，画一个门字形的球门", shape=posts, count=6, guide=True,
                faulty=both(net), real=both(net) + [line("Frame", posts, 0.12, "#FFFFFF", order=3), back, bar],
                extra=[pitch, kicker, glyph("Sun", (-1.9, 2.9), "☀️", 1.0)],
                story=dict(kind="kick", animation=True, delay=True, playFirstAnim=True, character="Kicker"))


def obj_zombie(name, pos, char):
    from common import obj
    return obj(name, position=[pos[0], pos[1], 0], children=[glyph("Body", (0, 0), char, 1.1, order=6)], components=[
        {"type": "Animator", "controller": "anim/ink/Zombie"},
        {"type": "Rigidbody", "useGravity": False, "drag": 3.0},
        {"type": "BoxCollider", "isTrigger": True, "size": [0.7, 1.2, 1]},
        {"type": "GameInk.Zombie", "characterPosition": [0.6, 0.5, 0], "animator": {"ref": name}, "rb": {"ref": name}}])


def obj_kid(pos, char):
    from common import obj
    return obj("Kid", position=[pos[0], pos[1], 0], children=[glyph("Body", (0, 0), char, 1.0, order=6)],
               components=[{"type": "Animator", "controller": "anim/ink/Kid"}])


def focus(p):
    from common import obj
    return obj("CamFocus", position=list(p))


def dancer(name, pos, char):
    from common import obj
    return obj(name, position=[pos[0], pos[1], 0], children=[glyph("Body", (0, 0), char, 1.1, order=6)], components=[
        {"type": "Animator", "controller": "anim/ink/Dancer"},
        {"type": "GameInk.DJCharacters", "animator": {"ref": name}}])


STORIES = [train, slide, nose_rocket, bowling, truck, guitar, speaker]


def cloud():
    drops = [glyph("Drop%d" % i, (-1.2 + 1.2 * i, -1.6), "💧", 0.6) for i in range(3)]
    shp = arc(-1.0, 0.6, 0.8, 200, 90, 12) + arc(0.2, 1.1, 1.0, 160, 20, 14)[1:] + arc(1.3, 0.5, 0.8, 90, -60, 12)[1:] + [(-1.6, 0.0)]
    return dict(task="给雨滴画上乌云", hint="在雨滴上面画一朵胖胖的云", shape=shp, count=8, guide=True,
                faulty=both(drops), real=both(drops) + [glyph("Cloud", (0.1, 0.7), "🌧️", 3.2)], background="#CED4DA")


def zigzag_saw():
    handle = [shape("Handle", "roundrect", (-2.2, 0.3), 1.0, 1.6, "#E63946", radius=30),
              shape("Blade", "rect", (0.4, 0.7), 4.2, 0.8, "#ADB5BD", order=1)]
    shp = [(-1.6, 0.3)] + [(-1.6 + 0.5 * (i + 1), 0.3 - 0.45 * ((i + 1) % 2)) for i in range(8)]
    return dict(task="给锯子画上锯齿", hint="沿着锯片下边画一排尖尖的锯齿", shape=shp, count=6,
                faulty=both(handle), real=both(handle) + [polygon("Teeth", shp + [(2.4, 0.3)], "#ADB5BD", order=1)])


def spiral_candy():
    stick = line("Stick", [(0, -0.6), (0, -3.2)], 0.14, "#FFFFFF")
    pts = [((1.5 * i / 40) * math.cos(i * 0.42), 0.9 + (1.5 * i / 40) * math.sin(i * 0.42)) for i in range(41)]
    return dict(task="画出棒棒糖的螺旋", hint="从中心一圈圈向外画", shape=pts, count=6, guide=True,
                faulty=[dict(stick), shape("Candy", "circle", (0, 0.9), 3.2, 3.2, "#FF70A6", order=0)],
                real=[dict(stick), shape("Candy", "circle", (0, 0.9), 3.2, 3.2, "#FF70A6", order=0), line("Swirl", pts, 0.12, "#FFFFFF", order=2)],
                background="#FFF0F3")


def ghost():
    eyes = [shape("EyeL", "ellipse", (-0.45, 0.7), 0.35, 0.5, INK, width=0, order=2),
            shape("EyeR", "ellipse", (0.45, 0.7), 0.35, 0.5, INK, width=0, order=2)]
    shp = [(-1.2, -1.6), (-1.2, 0.6)] + arc(0, 0.6, 1.2, 180, 0, 16)[1:-1] + [(1.2, 0.6), (1.2, -1.6), (0.6, -1.1), (0, -1.6), (-0.6, -1.1), (-1.2, -1.6)]
    return dict(task="给眼睛画出小幽灵", hint="围着眼睛画一个圆头、波浪底的幽灵", shape=shp, count=8, guide=True,
                faulty=both(eyes), real=both(eyes) + [polygon("Ghost", shp, "#FFFFFF", order=1)], background="#3C096C")


def house():
    body = [shape("Walls", "rect", (0, -1.4), 3.0, 2.4, "#FFD166", order=1), shape("Door", "rect", (0.5, -2.0), 0.7, 1.2, "#9C6644", order=2)]
    shp = [(-1.8, -0.2), (0, 1.8), (1.8, -0.2)]
    return dict(task="给小房子盖上屋顶", hint="在墙上画一个大大的人字", shape=shp, count=5,
                faulty=both(body), real=both(body) + [polygon("Roof", shp, "#E63946", order=2), glyph("Smoke", (1.2, 2.0), "💨", 0.7)])


def glasses():
    face = [glyph("Face", (0, -0.2), "😐", 4.0)]
    shp = arc(-0.85, 0.3, 0.6, 0, 360, 24) + arc(0.85, 0.3, 0.6, 180, 540, 24)
    return dict(task="给他戴上眼镜", hint="在两只眼睛上各画一个圈，一笔连起来", shape=shp, count=8,
                faulty=both(face), real=[glyph("Face", (0, -0.2), "🤓", 4.0)])


def hill_road():
    car = glyph("Car", (-2.0, -0.4), "🚙", 1.0, order=3)
    shp = [(-2.7, -1.0), (-1.2, -1.0), (0, 0.4), (1.2, -1.0), (2.7, -1.0)]
    return dict(task="给小车画出山路", hint="从左到右画一座小山坡", shape=shp, count=6, guide=True,
                faulty=[dict(car)], real=[dict(car), polygon("Hill", shp + [(2.7, -3.6), (-2.7, -3.6)], "#95D5B2", order=1)])


def ladder():
    rails = [line("RailL", [(-0.7, -2.8), (-0.7, 2.2)], 0.12, "#9C6644"), line("RailR", [(0.7, -2.8), (0.7, 2.2)], 0.12, "#9C6644"),
             glyph("Cat", (0, 2.9), "🐱", 1.0)]
    shp = []
    for i in range(5):
        y = -2.2 + 1.1 * i
        shp += [(-0.7, y), (0.7, y)] if i % 2 == 0 else [(0.7, y), (-0.7, y)]
    return dict(task="给梯子画上横档", hint="在两根长杆之间一笔画出横档", shape=shp, count=8,
                faulty=both(rails), real=both(rails) + [line("Rungs", shp, 0.1, "#9C6644", order=1)])


def letter_m():
    sign = shape("Board", "roundrect", (0, 0.3), 4.6, 3.6, "#FFFFFF", radius=30, order=0)
    shp = [(-1.4, -1.0), (-1.4, 1.6), (0, 0.0), (1.4, 1.6), (1.4, -1.0)]
    return dict(task="在牌子上写出字母 M", hint="往上、往下、往上、再往下", shape=shp, count=6, guide=True,
                faulty=[dict(sign)], real=[dict(sign), line("M", shp, 0.25, "#E63946", order=1)])


def fishbowl():
    fishes = [glyph("Fish", (-0.3, -0.3), "🐠", 1.0, order=2), glyph("Weed", (0.7, -1.3), "🌿", 0.8, order=2)]
    shp = [(-0.9, 1.4)] + arc(0, -0.2, 1.85, 120, 420, 40)[1:-1] + [(0.9, 1.4)]
    return dict(task="给小鱼画上鱼缸", hint="围着小鱼画一个大圆，顶上留个口", shape=shp, count=8, guide=True,
                faulty=both(fishes), real=both(fishes) + [shape("Bowl", "circle", (0, -0.2), 3.7, 3.7, "#CAF0F8", width=8, order=1)])


def diamond():
    sparkle = [glyph("Sparkle", (1.6, 2.0), "✨", 0.8)]
    shp = [(-1.6, 0.8), (-0.8, 1.8), (0.8, 1.8), (1.6, 0.8), (0, -1.8), (-1.6, 0.8)]
    return dict(task="画一颗钻石", hint="上面是平的，下面是尖的", shape=shp, count=7, guide=True,
                faulty=both(sparkle), real=both(sparkle) + [glyph("Gem", (0, 0.3), "💎", 3.4)])


def balloon_string():
    shp = [(0, 0.0), (0.15, -0.9), (0.0, -1.7), (0.2, -2.6)]
    return dict(task="给气球画上线", hint="从气球下面画到小手", shape=shp, count=4, alts=[[(0, 0.0), (0.2, -2.6)]],
                faulty=[glyph("Balloon", (0, 1.3), "🎈", 2.4), glyph("Hand", (0.3, -3.1), "✊", 0.9)],
                real=[glyph("Balloon", (0, 1.3), "🎈", 2.4), glyph("Hand", (0.3, -3.1), "😊", 0.9), line("String", shp, 0.04, INK)])


def crescent_smile():
    face = [shape("Pumpkin", "circle", (0, 0.0), 4.0, 3.6, "#F77F00"),
            polygon("EyeL", [(-1.0, 0.9), (-0.4, 0.9), (-0.7, 0.3)], INK, order=1),
            polygon("EyeR", [(0.4, 0.9), (1.0, 0.9), (0.7, 0.3)], INK, order=1)]
    shp = arc(0, 0.1, 1.3, 200, 340, 20)
    return dict(task="给南瓜画上笑脸", hint="在眼睛下面画一个向上弯的大嘴巴", shape=shp, count=5,
                faulty=both(face), real=both(face) + [line("Mouth", shp, 0.18, INK, order=2)], background="#3C096C")


def arrow():
    target = [glyph("Target", (1.6, 1.8), "🎯", 1.6)]
    shp = [(-2.0, -2.0), (1.2, 1.4)]
    return dict(task="把箭射向靶心", hint="从左下角笔直地画到靶心", shape=shp, count=5,
                faulty=both(target) + [glyph("Bow", (-2.2, -2.3), "🏹", 1.0)],
                real=both(target) + [glyph("Bow", (-2.2, -2.3), "🏹", 1.0), line("Arrow", shp, 0.08, INK, order=2)])


def umbrella():
    handle = [line("Shaft", [(0, 0.6), (0, -1.8)] + arc(-0.35, -1.8, 0.35, 0, -180, 8), 0.1, INK), glyph("Rain", (-1.8, 2.8), "🌧️", 1.2)]
    shp = [(-1.8, 0.6)] + arc(0, 0.6, 1.8, 180, 0, 24)[1:-1] + [(1.8, 0.6), (-1.8, 0.6)]
    return dict(task="给伞柄画上伞面", hint="在伞柄顶上画一个大半圆", shape=shp, count=7, guide=True,
                faulty=both(handle), real=both(handle) + [polygon("Canopy", shp, "#8338EC", order=1)])


def zigzag_bolt():
    shp = [(-1.0, 2.2), (0.6, 0.6), (-0.4, 0.4), (1.0, -1.8)]
    return dict(task="给电池画出电", hint="从电池画一道闪电到灯泡", shape=shp, count=5, guide=True,
                faulty=[glyph("Battery", (-1.4, 2.7), "🔋", 1.0), glyph("Bulb", (1.4, -2.4), "💡", 1.2)],
                real=[glyph("Battery", (-1.4, 2.7), "🔋", 1.0), glyph("Bulb", (1.4, -2.4), "💡", 1.2),
                      polygon("Bolt", shp + [(1.1, -1.8), (-0.2, 0.3), (0.8, 0.6), (-0.8, 2.2)], "#FFD60A", order=1)], background="#343A40")


LEVELS2 = [ball_kick, cloud, zigzag_saw, spiral_candy, ghost, house, glasses, hill_road, ladder, letter_m, fishbowl, diamond, balloon_string,
           crescent_smile, arrow, umbrella, zigzag_bolt]
