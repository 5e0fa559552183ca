"""More of Sketch's levels (see gen_sketch.py for what a level holds). Each is a different picture
with its own missing part; where the picture alone does not say where the part goes, the objects
it joins or a mark on the picture do."""
import math

from common import INK, arc, glyph, lerp_path, line, polygon, shape


def wave(p0, p1, amp, waves, n=40):
    """A wavy line from p0 to p1 swinging `amp` to each side, `waves` times."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    d = math.hypot(dx, dy)
    nx, ny = -dy / d, dx / d
    out = []
    for i in range(n + 1):
        t = i / n
        s = amp * math.sin(t * waves * 2 * math.pi)
        out.append((p0[0] + dx * t + nx * s, p0[1] + dy * t + ny * s))
    return out


def cherries():
    pic = [shape("CherryL", "circle", (-1.3, -1.4), 1.7, 1.7, "#D62828"),
           shape("CherryR", "circle", (1.3, -1.4), 1.7, 1.7, "#D62828"),
           shape("ShineL", "circle", (-1.6, -1.0), 0.35, 0.35, "#FFFFFF", width=0, order=1),
           shape("ShineR", "circle", (1.0, -1.0), 0.35, 0.35, "#FFFFFF", width=0, order=1),
           glyph("Leaf", (0.9, 2.5), "🍃", 1.2)]
    part = [(-1.3, -0.55), (0, 2.1), (1.3, -0.55)]
    return dict(task="给樱桃画上果柄", hint="从一颗樱桃画到叶子下面，再画到另一颗", picture=pic, part=part, count=5,
                alts=[[(-1.3, -0.55), (0, 1.8), (1.3, -0.55)]])


def snowman():
    pic = [shape("Bottom", "circle", (0, -2.2), 3.2, 3.2, "#FFFFFF"),
           shape("Top", "circle", (0, 0.4), 2.2, 2.2, "#FFFFFF", order=1),
           shape("EyeL", "circle", (-0.35, 0.7), 0.2, 0.2, INK, width=0, order=2),
           shape("EyeR", "circle", (0.35, 0.7), 0.2, 0.2, INK, width=0, order=2),
           polygon("Nose", [(0, 0.45), (0.8, 0.3), (0, 0.2)], "#F77F00", order=2),
           line("ArmL", [(-1.4, -1.4), (-3.0, -0.2), (-3.4, 0.3)], 0.14, "#6F4518"),
           glyph("Hat", (0, 1.9), "🎩", 1.3, order=3)]
    part = [(1.4, -1.4), (3.0, -0.2)]
    return dict(task="给雪人画上右手", hint="从雪人身体右边斜着往上画一根树枝", picture=pic, part=part, count=3,
                alts=[[(1.4, -1.4), (3.0, -0.2), (3.4, 0.3)]], open_ends=("end",))


def spider():
    pic = [shape("Ceiling", "rect", (0, 4.6), 9.6, 0.5, "#6C757D", width=0),
           glyph("Spider", (0.5, -1.9), "🕷️", 1.5, order=2),
           glyph("Web", (-3.2, 3.4), "🕸️", 1.6)]
    part = [(0.5, 4.3), (0.5, -1.2)]
    return dict(task="给蜘蛛画上丝", hint="从天花板一直往下画到蜘蛛", picture=pic, part=part, count=5)


def fish():
    pic = [shape("Body", "ellipse", (-0.8, 0.2), 4.2, 2.6, "#4CC9F0"),
           shape("Eye", "circle", (-2.0, 0.5), 0.4, 0.4, INK, width=0, order=1),
           polygon("Fin", [(-0.8, 1.4), (0.2, 2.1), (0.3, 1.2)], "#4895EF"),
           glyph("Bubble", (-3.4, 2.0), "🫧", 0.8)]
    part = [(1.3, 0.2), (2.9, 1.5), (2.9, -1.1), (1.3, 0.2)]
    return dict(task="给小鱼画上尾巴", hint="在鱼身右边画一个三角形的尾巴", picture=pic, part=part, count=6,
                alts=[[(1.3, 0.2), (2.9, -1.1), (2.9, 1.5), (1.3, 0.2)]])


def tree():
    pic = [shape("Crown", "circle", (0, 1.9), 4.2, 3.8, "#52B788"),
           glyph("Apple1", (-0.9, 2.3), "🍎", 0.7, order=1), glyph("Apple2", (0.8, 1.4), "🍎", 0.7, order=1),
           shape("Grass", "rect", (0, -3.6), 9.0, 0.6, "#80B918", width=0)]
    part = [(0, 0.0), (0, -3.3)]
    return dict(task="给大树画上树干", hint="从树冠下面笔直地画到草地", picture=pic, part=part, count=4)


def clock():
    ticks = [shape("Tick%d" % i, "circle", (2.1 * math.cos(math.radians(90 - 30 * i)), 0.5 + 2.1 * math.sin(math.radians(90 - 30 * i))),
                   0.3 if i % 3 == 0 else 0.16, 0.3 if i % 3 == 0 else 0.16, INK, width=0, order=1) for i in range(12)]
    pic = [shape("Face", "circle", (0, 0.5), 5.0, 5.0, "#FFFFFF", width=14)] + ticks + [
        shape("Pin", "circle", (0, 0.5), 0.3, 0.3, "#E63946", width=0, order=3), glyph("Alarm", (3.4, 3.8), "⏰", 1.0)]
    part = [(0, 2.2), (0, 0.5), (1.7, 0.5)]
    return dict(task="给时钟画上指针，指向三点", hint="从 12 画到中心，再画向 3", picture=pic, part=part, count=5,
                alts=[[(1.7, 0.5), (0, 0.5), (0, 2.2)]])


def mushroom():
    cap = [(-2.4, 0.8)] + arc(0, 0.8, 2.4, 180, 0, 24, ry=2.0) + [(2.4, 0.8)]
    pic = [polygon("Cap", cap, "#E63946"),
           shape("Dot1", "circle", (-1.1, 1.7), 0.6, 0.6, "#FFFFFF", width=0, order=1),
           shape("Dot2", "circle", (0.6, 2.3), 0.7, 0.7, "#FFFFFF", width=0, order=1),
           shape("Dot3", "circle", (1.5, 1.3), 0.45, 0.45, "#FFFFFF", width=0, order=1),
           shape("Grass", "rect", (0, -3.2), 9.0, 0.5, "#80B918", width=0)]
    part = [(-0.8, 0.7), (-0.9, -2.9), (0.9, -2.9), (0.8, 0.7)]
    return dict(task="给蘑菇画上菌柄", hint="在伞盖下面画一个长长的 U", picture=pic, part=part, count=6)


def pig():
    pic = [shape("Body", "ellipse", (-0.8, -0.6), 4.0, 2.8, "#FFB5C2"),
           shape("Head", "circle", (-2.6, 0.4), 1.8, 1.8, "#FFB5C2", order=1),
           shape("Snout", "ellipse", (-3.2, 0.2), 0.7, 0.5, "#FF8FA3", order=2),
           shape("Eye", "circle", (-2.5, 0.8), 0.18, 0.18, INK, width=0, order=2),
           line("Legs", [(-2.0, -1.9), (-2.0, -2.6)], 0.2, INK), line("Legs2", [(0.4, -1.9), (0.4, -2.6)], 0.2, INK)]
    part = [(1.2, -0.4), (1.9, -0.1)] + arc(2.5, 0.2, 0.6, 200, 560, 30)
    return dict(task="给小猪画上卷尾巴", hint="从小猪屁股往右画一个圈圈", picture=pic, part=part, count=5,
                cp_part=[(1.2, -0.4), (1.9, -0.1)] + arc(2.5, 0.2, 0.6, 200, 480, 24), open_ends=("end",),
                alts=[[(1.2, -0.4), (1.9, -0.1)] + arc(2.5, 0.2, 0.6, 200, -160, 30)])


def cactus():
    pic = [shape("Column", "roundrect", (0, -0.8), 1.5, 5.4, "#2D6A4F", radius=60),
           line("ArmL", [(-0.75, -0.6), (-1.8, -0.6), (-1.8, 1.0)], 0.5, "#2D6A4F"),
           glyph("Flower", (0, 2.1), "🌸", 0.8, order=2),
           shape("Pot", "rect", (0, -3.9), 2.4, 1.2, "#BC6C25", order=1), glyph("Sun", (3.0, 4.0), "☀️", 1.2)]
    part = [(0.75, -1.0), (1.9, -1.0), (1.9, 1.0)]
    return dict(task="给仙人掌画上右边的手臂", hint="学左边的手臂，往右画再往上画", picture=pic, part=part, count=4,
                alts=[[(0.75, -1.0), (1.4, -1.0)] + arc(1.4, -0.5, 0.5, -90, 0, 8) + [(1.9, 1.0)]])


def shark():
    pic = [shape("Sea", "rect", (0, -2.6), 9.6, 3.4, "#48CAE4", width=0),
           shape("Body", "ellipse", (0, -0.4), 5.4, 1.9, "#8D99AE", order=1),
           shape("Eye", "circle", (-1.8, -0.2), 0.25, 0.25, INK, width=0, order=2),
           polygon("Tail", [(2.6, -0.4), (3.6, 0.6), (3.4, -1.4)], "#8D99AE", order=1),
           glyph("Fish", (-3.2, -2.8), "🐟", 0.9, order=2)]
    part = [(-0.9, 0.5), (0.1, 2.6), (1.0, 0.5)]
    return dict(task="给鲨鱼画上背鳍", hint="在鲨鱼背上画一个尖尖的三角", picture=pic, part=part, count=5,
                alts=[[(-0.9, 0.5), (0.3, 2.4), (1.0, 0.5)]])


def note():
    pic = [shape("Head", "ellipse", (-0.5, -2.0), 1.7, 1.2, INK, width=0, rotation=[0, 0, 20]),
           line("Staff1", [(-4.2, -2.6), (4.2, -2.6)], 0.05, "#ADB5BD", order=-1),
           line("Staff2", [(-4.2, -1.6), (4.2, -1.6)], 0.05, "#ADB5BD", order=-1),
           line("Staff3", [(-4.2, -0.6), (4.2, -0.6)], 0.05, "#ADB5BD", order=-1),
           glyph("Notes", (2.8, 3.2), "🎵", 1.2)]
    part = [(0.3, -1.8), (0.3, 2.2), (1.6, 1.0)]
    return dict(task="给音符画上符杆和符尾", hint="从音符右边往上画，再斜着往右下画", picture=pic, part=part, count=5,
                cp_part=[(0.3, -1.8), (0.3, 2.2), (1.4, 1.2)])


def hotair():
    pic = [shape("Envelope", "ellipse", (0, 2.4), 3.6, 4.0, "#F77F00"),
           shape("Stripe", "ellipse", (0, 2.4), 1.4, 4.0, "#FCBF49", order=1),
           shape("Basket", "rect", (0, -2.6), 1.8, 1.3, "#9C6644"),
           glyph("Cloud", (-3.0, -0.6), "☁️", 1.3)]
    part = [(-1.3, 0.9), (-0.9, -1.95), (0.9, -1.95), (1.3, 0.9)]
    return dict(task="给热气球画上吊绳", hint="从气球左下连到篮子，再连到气球右下", picture=pic, part=part, count=6,
                alts=[[(1.3, 0.9), (0.9, -1.95), (-0.9, -1.95), (-1.3, 0.9)]])


def magnifier():
    pic = [shape("Lens", "circle", (-1.0, 1.4), 3.2, 3.2, "#CDEFFF", width=16),
           glyph("Bug", (-1.0, 1.4), "🐞", 1.2, order=1), glyph("Leaf", (2.6, 3.6), "🌿", 1.2)]
    part = [(0.15, 0.25), (2.4, -2.2)]
    return dict(task="给放大镜画上手柄", hint="从镜片右下方斜着往下画", picture=pic, part=part, count=3, open_ends=("end",))


def pan():
    pic = [shape("Pan", "circle", (-1.4, 0.2), 3.8, 3.8, "#495057", width=10),
           glyph("Egg", (-1.4, 0.2), "🍳", 2.2, order=1), glyph("Fire", (-1.4, -2.5), "🔥", 1.1)]
    part = [(0.5, 0.2), (3.9, 0.2)]
    return dict(task="给平底锅画上把手", hint="从锅的右边笔直地往右画", picture=pic, part=part, count=4, open_ends=("end",))


def headphones():
    pic = [glyph("Face", (0, 0.0), "😊", 3.2),
           shape("CupL", "roundrect", (-1.9, -0.1), 0.8, 1.4, "#EF476F", radius=30, order=1),
           shape("CupR", "roundrect", (1.9, -0.1), 0.8, 1.4, "#EF476F", radius=30, order=1),
           glyph("Music", (3.4, 3.2), "🎶", 1.0)]
    part = [(-1.9, 0.6)] + arc(0, 0.6, 1.9, 180, 0, 24, ry=2.2) + [(1.9, 0.6)]
    return dict(task="给耳机画上头梁", hint="从左耳罩越过头顶画到右耳罩", picture=pic, part=part, count=6,
                alts=[arc(0, 0.6, 1.9, 180, 0, 24, ry=1.9), arc(0, 0.6, 1.9, 0, 180, 24, ry=2.2)])


def bow():
    body = arc(1.4, 0.4, 3.2, 130, 230, 20)
    pic = [line("Bow", body, 0.24, "#9C6644"), glyph("Target", (-3.0, 3.6), "🎯", 1.4),
           line("Arrow", [(-2.0, 0.4), (0.2, 0.4)], 0.1, INK), polygon("Head", [(-2.3, 0.4), (-1.9, 0.65), (-1.9, 0.15)], INK)]
    top, bottom = body[0], body[-1]
    part = [top, (0.2, 0.4), bottom]
    return dict(task="给弓画上弦", hint="从弓的上端画到箭尾，再画到弓的下端", picture=pic, part=part, count=5)


def clothesline():
    pic = [line("PoleL", [(-3.6, -3.6), (-3.6, 2.6)], 0.22, "#6F4518"), line("PoleR", [(3.6, -3.6), (3.6, 2.6)], 0.22, "#6F4518"),
           glyph("Shirt", (-1.3, 1.1), "👕", 1.4), glyph("Sock", (1.4, 1.2), "🧦", 1.1),
           shape("Grass", "rect", (0, -3.8), 9.6, 0.5, "#80B918", width=0)]
    part = [(-3.6, 2.5), (0, 2.0), (3.6, 2.5)]
    return dict(task="给衣服画上晾衣绳", hint="从左边的杆子顶端画到右边的杆子", picture=pic, part=part, count=6,
                alts=[[(-3.6, 2.5), (3.6, 2.5)]])


def wateringcan():
    pic = [shape("Can", "roundrect", (-1.4, -1.0), 2.8, 2.4, "#2A9D8F", radius=30),
           line("Handle", arc(-1.4, 0.2, 1.0, 180, 0, 14), 0.2, "#264653"),
           glyph("Flower", (3.2, -2.6), "🌷", 1.4), glyph("Drops", (3.0, -0.6), "💧", 0.6)]
    part = [(0.0, -1.5), (2.3, 0.9)]
    return dict(task="给水壶画上壶嘴", hint="从壶身右边斜着往右上画", picture=pic, part=part, count=3, open_ends=("end",))


def snake():
    pic = [shape("Head", "ellipse", (-3.0, 2.3), 1.4, 1.1, "#70E000"),
           shape("Eye", "circle", (-3.2, 2.5), 0.2, 0.2, INK, width=0, order=1),
           line("Tongue", [(-3.7, 2.2), (-4.2, 2.1)], 0.06, "#E63946"),
           polygon("Tail", [(2.6, -2.6), (3.6, -3.0), (2.7, -3.2)], "#70E000"),
           glyph("Apple", (2.4, 2.6), "🍎", 1.0)]
    part = wave((-2.4, 1.9), (2.6, -2.8), 0.35, 1.5)
    return dict(task="把蛇的身体连起来", hint="从蛇头弯弯曲曲地画到蛇尾", picture=pic, part=part, count=6)


def mouse():
    pic = [shape("Body", "ellipse", (-0.9, -0.6), 3.4, 2.2, "#ADB5BD"),
           shape("Ear", "circle", (-2.0, 0.6), 1.0, 1.0, "#FFC8DD", order=1),
           shape("Eye", "circle", (-2.3, -0.2), 0.2, 0.2, INK, width=0, order=1),
           glyph("Cheese", (-3.4, -2.6), "🧀", 1.1)]
    part = [(0.8, -0.9)] + arc(1.9, -0.9, 1.1, 180, 360, 12)[1:] + [(3.3, 0.4)]
    return dict(task="给老鼠画上尾巴", hint="从老鼠身体右边画一条弯弯的长尾巴", picture=pic, part=part, count=4,
                cp_part=[(0.8, -0.9)] + arc(1.9, -0.9, 1.1, 180, 300, 8)[1:], open_ends=("end",))


LEVELS = [cherries, snowman, spider, fish, tree, clock, mushroom, pig, cactus, shark, note, hotair, magnifier, pan,
          headphones, bow, clothesline, wateringcan, snake, mouse]


def giraffe():
    pic = [shape("Body", "ellipse", (-0.6, -1.6), 3.4, 2.0, "#FFB703"),
           shape("Spot1", "circle", (-1.2, -1.4), 0.5, 0.5, "#9C6644", width=0, order=1),
           shape("Spot2", "circle", (0.0, -1.9), 0.4, 0.4, "#9C6644", width=0, order=1),
           line("LegL", [(-1.6, -2.5), (-1.6, -4.0)], 0.24, "#FFB703"), line("LegR", [(0.4, -2.5), (0.4, -4.0)], 0.24, "#FFB703"),
           shape("Head", "ellipse", (2.4, 3.3), 1.5, 1.0, "#FFB703", order=1),
           shape("Eye", "circle", (2.6, 3.5), 0.18, 0.18, INK, width=0, order=2), glyph("Leaves", (-3.2, 3.6), "🌿", 1.4)]
    part = [(0.8, -1.0), (1.7, 0.9), (2.1, 2.9)]
    return dict(task="给长颈鹿画上长脖子", hint="从身体右上方一直画到头", picture=pic, part=part, count=4,
                alts=[[(0.8, -1.0), (2.1, 2.9)]])


def butterfly():
    pic = [shape("WingTL", "ellipse", (-1.5, 1.2), 2.4, 2.6, "#C77DFF"), shape("WingTR", "ellipse", (1.5, 1.2), 2.4, 2.6, "#C77DFF"),
           shape("WingBL", "ellipse", (-1.2, -1.2), 1.8, 1.8, "#E0AAFF"), shape("WingBR", "ellipse", (1.2, -1.2), 1.8, 1.8, "#E0AAFF"),
           shape("Body", "roundrect", (0, 0.0), 0.5, 3.6, INK, radius=20, width=0, order=1),
           glyph("Flower", (3.2, -3.4), "🌼", 1.2)]
    part = [(-1.2, 3.6), (-0.5, 2.7), (0, 1.8), (0.5, 2.7), (1.2, 3.6)]
    return dict(task="给蝴蝶画上触角", hint="从头顶往左上、右上各画一根，一笔连起来", picture=pic, part=part, count=5,
                alts=[[(-1.1, 3.5), (0, 1.8), (1.1, 3.5)]])


def broom():
    pic = [polygon("Bristles", [(-1.4, -2.2), (1.4, -2.2), (2.0, -4.2), (-2.0, -4.2)], "#FFB703"),
           shape("Band", "rect", (0, -2.1), 2.9, 0.3, "#9C6644", order=1), glyph("Dust", (3.2, -3.6), "💨", 1.0)]
    part = [(0, -1.95), (0, 3.6)]
    return dict(task="给扫把画上长柄", hint="从扫把头中间笔直地往上画", picture=pic, part=part, count=5, open_ends=("end",))


def flag():
    pic = [polygon("Cloth", [(-1.2, 3.6), (2.4, 2.9), (-1.2, 2.0)], "#E63946"),
           shape("Ball", "circle", (-1.2, 3.9), 0.4, 0.4, "#FFD166", order=1),
           shape("Hill", "ellipse", (0, -4.2), 7.0, 1.6, "#80B918", width=0)]
    part = [(-1.2, 3.6), (-1.2, -3.5)]
    return dict(task="给旗子画上旗杆", hint="从旗子左边一直往下画到山坡", picture=pic, part=part, count=5)


def lamp():
    pic = [polygon("Shade", [(-0.9, 3.0), (0.9, 3.0), (1.6, 1.6), (-1.6, 1.6)], "#FFD166"),
           shape("Glow", "circle", (0, 1.3), 0.6, 0.6, "#FFF3B0", width=0, order=-1),
           shape("Base", "ellipse", (0, -3.2), 2.6, 0.7, "#6C757D"), glyph("Book", (2.8, -2.9), "📖", 1.2)]
    part = [(0, 1.55), (0, -2.9)]
    return dict(task="给台灯画上灯杆", hint="从灯罩下面笔直地画到底座", picture=pic, part=part, count=4)


def wineglass():
    pic = [polygon("Bowl", [(-1.3, 2.8)] + arc(0, 2.8, 1.3, 180, 360, 16) + [(1.3, 2.8)], "#CDEFFF"),
           shape("Juice", "ellipse", (0, 2.0), 1.6, 0.5, "#E63946", width=0, order=1),
           shape("Foot", "ellipse", (0, -2.7), 2.6, 0.6, "#CDEFFF"), glyph("Grapes", (2.8, 3.2), "🍇", 1.2)]
    part = [(0, 1.45), (0, -2.45)]
    return dict(task="给高脚杯画上杯脚", hint="从杯子底部往下画到底座", picture=pic, part=part, count=4)


def key():
    pic = [shape("Bow", "circle", (-2.4, 0.5), 2.2, 2.2, "#FFD166", width=12),
           shape("Hole", "circle", (-2.4, 0.5), 0.8, 0.8, "#FFFFFF", order=1), glyph("Lock", (2.8, 3.4), "🔒", 1.3)]
    part = [(-1.3, 0.5), (2.4, 0.5), (2.4, -0.5), (1.7, -0.5), (1.7, 0.5)]
    return dict(task="给钥匙画上钥匙杆和齿", hint="从圆环往右画一根杆，在末端往下画一个齿", picture=pic, part=part, count=5,
                cp_part=[(-1.3, 0.5), (2.4, 0.5), (2.4, -0.5)], open_ends=("end",))


def dogleash():
    pic = [glyph("Dog", (2.4, -2.6), "🐕", 2.0), glyph("Girl", (-2.6, -1.6), "👧", 2.6),
           shape("Collar", "circle", (1.7, -2.1), 0.3, 0.3, "#E63946", width=0, order=2)]
    part = [(-2.0, -1.2), (0, -1.3), (1.6, -2.0)]
    return dict(task="给小狗系上狗绳", hint="从小女孩的手画到小狗的项圈", picture=pic, part=part, count=4,
                alts=[[(-2.0, -1.2), (1.6, -2.0)], [(-2.0, -1.2), (0, -1.9), (1.6, -2.0)]])


def yoyo():
    pic = [glyph("Hand", (0.3, 4.0), "✋", 1.6, rotation=[0, 0, 180]),
           shape("Yoyo", "circle", (0, -2.4), 1.9, 1.9, "#06D6A0"), shape("Axle", "circle", (0, -2.4), 0.4, 0.4, "#FFFFFF", order=1)]
    part = [(0.1, 3.2), (0.0, -1.5)]
    return dict(task="给溜溜球画上线", hint="从手一直往下画到溜溜球", picture=pic, part=part, count=5)


def basket():
    pic = [polygon("Basket", [(-2.4, -0.4), (2.4, -0.4), (1.8, -3.2), (-1.8, -3.2)], "#BC6C25"),
           line("Weave1", [(-2.2, -1.3), (2.2, -1.3)], 0.08, "#9C6644"), line("Weave2", [(-2.0, -2.3), (2.0, -2.3)], 0.08, "#9C6644"),
           glyph("Apple1", (-0.9, -0.2), "🍎", 1.0, order=1), glyph("Apple2", (0.6, -0.2), "🍊", 1.0, order=1)]
    part = [(-2.3, -0.4)] + arc(0, -0.4, 2.3, 180, 0, 24, ry=3.2)[1:-1] + [(2.3, -0.4)]
    return dict(task="给篮子画上提手", hint="从篮子左边画一个高高的拱到右边", picture=pic, part=part, count=6,
                alts=[arc(0, -0.4, 2.3, 180, 0, 24, ry=2.9), arc(0, -0.4, 2.3, 0, 180, 24, ry=3.2)])


def lion():
    pic = [shape("Face", "circle", (0, 0.6), 2.6, 2.6, "#FFD166", order=1),
           shape("EyeL", "circle", (-0.5, 0.9), 0.25, 0.25, INK, width=0, order=2),
           shape("EyeR", "circle", (0.5, 0.9), 0.25, 0.25, INK, width=0, order=2),
           polygon("Nose", [(-0.25, 0.4), (0.25, 0.4), (0, 0.1)], "#9C6644", order=2), glyph("Bone", (3.2, -3.2), "🍖", 1.2)]
    part = arc(0, 0.6, 2.1, 90, 450, 48)
    return dict(task="给狮子画上鬃毛", hint="绕着狮子的脸画一个大圆圈", picture=pic, part=part, count=8)


def planet():
    pic = [shape("Planet", "circle", (0, 0.6), 3.2, 3.2, "#F4A261", order=1),
           shape("Band", "ellipse", (0, 1.0), 3.0, 0.5, "#E76F51", width=0, order=2),
           glyph("Star1", (-3.4, 3.8), "✨", 0.8), glyph("Star2", (3.2, -3.0), "⭐", 0.8)]
    part = arc(0, 0.6, 3.2, 0, 360, 48, ry=0.9)
    return dict(task="给星球画上光环", hint="绕着星球画一个扁扁的椭圆", picture=pic, part=part, count=8,
                alts=[arc(0, 0.6, 3.2, 180, 540, 48, ry=0.9)])


def donut():
    pic = [shape("Dough", "circle", (0, 0.6), 4.4, 4.4, "#E9C46A"),
           shape("Icing", "circle", (0, 0.6), 4.0, 4.0, "#FF70A6", width=0, order=1),
           shape("Sprinkle1", "rect", (-1.2, 1.6), 0.4, 0.1, "#FFFFFF", width=0, order=2),
           shape("Sprinkle2", "rect", (1.3, 1.2), 0.4, 0.1, "#06D6A0", width=0, order=2),
           shape("Sprinkle3", "rect", (0.3, -0.9), 0.4, 0.1, "#FFD166", width=0, order=2), glyph("Cup", (3.4, -3.4), "☕", 1.0)]
    part = arc(0, 0.6, 1.0, 90, 450, 30)
    return dict(task="给甜甜圈画上中间的洞", hint="在甜甜圈正中间画一个圆", picture=pic, part=part, count=3)


def necklace():
    pic = [glyph("Gem", (0, -2.0), "💎", 1.0, order=2), shape("Neck", "roundrect", (0, 2.6), 1.8, 2.6, "#FFD6A5", radius=40),
           polygon("Shoulders", [(-3.6, 1.4), (3.6, 1.4), (3.8, -4.2), (-3.8, -4.2)], "#A0C4FF")]
    part = arc(0, 1.5, 1.6, 180, 360, 24, ry=3.1)
    return dict(task="给宝石画上项链", hint="从左肩画一个大大的 U 连过宝石到右肩", picture=pic, part=part, count=6,
                alts=[arc(0, 1.5, 1.6, 0, -180, 24, ry=3.1)])


def ladder():
    pic = [line("RailL", [(-1.0, -3.6), (-1.0, 3.4)], 0.2, "#9C6644"),
           line("Rung1", [(-1.0, -2.4), (1.0, -2.4)], 0.16, "#9C6644"), line("Rung2", [(-1.0, -0.8), (1.0, -0.8)], 0.16, "#9C6644"),
           line("Rung3", [(-1.0, 0.8), (1.0, 0.8)], 0.16, "#9C6644"), line("Rung4", [(-1.0, 2.4), (1.0, 2.4)], 0.16, "#9C6644"),
           glyph("Cat", (2.8, 3.6), "🐈", 1.4)]
    part = [(1.0, 3.4), (1.0, -3.6)]
    return dict(task="给梯子画上右边的扶手", hint="沿着横档的右端从上画到下", picture=pic, part=part, count=5)


def sword():
    pic = [shape("Guard", "roundrect", (0, -1.6), 2.6, 0.4, "#FFD166", radius=10),
           shape("Grip", "rect", (0, -2.7), 0.4, 1.8, "#6F4518"), shape("Pommel", "circle", (0, -3.7), 0.6, 0.6, "#FFD166"),
           glyph("Shield", (3.0, 3.2), "🛡️", 1.4)]
    part = [(-0.3, -1.4), (-0.3, 2.6), (0, 3.4), (0.3, 2.6), (0.3, -1.4)]
    return dict(task="给宝剑画上剑身", hint="从护手往上画，尖尖的剑头再画回来", picture=pic, part=part, count=6,
                alts=[[(0, -1.4), (0, 3.4)]], cp_part=[(0, -1.4), (0, 3.4)])


def candle():
    pic = [shape("Wax", "rect", (0, -1.8), 1.6, 3.6, "#FFFFFF", width=10),
           line("Wick", [(0, 0.0), (0, 0.5)], 0.08, INK), shape("Plate", "ellipse", (0, -3.7), 3.4, 0.7, "#FFD166"),
           glyph("Cake", (-3.0, -3.2), "🎂", 1.2)]
    part = [(0, 0.55), (-0.6, 1.4), (0, 2.8), (0.6, 1.4), (0, 0.55)]
    return dict(task="给蜡烛画上火苗", hint="在烛芯上画一个水滴形的火苗", picture=pic, part=part, count=5,
                alts=[[(0, 0.55), (0.6, 1.4), (0, 2.8), (-0.6, 1.4), (0, 0.55)]])


def envelope():
    pic = [shape("Paper", "rect", (0, -0.4), 6.0, 3.8, "#FFFFFF", width=10), glyph("Heart", (0, -1.2), "💌", 1.2, order=1),
           glyph("Stamp", (2.4, 0.9), "📮", 0.8, order=1)]
    part = [(-3.0, 1.5), (0, -0.6), (3.0, 1.5)]
    return dict(task="给信封画上封口", hint="从左上角画到中间，再画到右上角", picture=pic, part=part, count=5,
                alts=[[(-3.0, 1.5), (0, -0.3), (3.0, 1.5)]])


def crown():
    pic = [shape("Band", "rect", (0, -1.4), 4.6, 1.4, "#FFD166"),
           glyph("Gem1", (-1.2, -1.4), "🔴", 0.5, order=1), glyph("Gem2", (1.2, -1.4), "🔵", 0.5, order=1),
           glyph("King", (0, -3.6), "🤴", 1.4)]
    part = [(-2.3, -0.7), (-1.7, 1.6), (-0.8, 0.2), (0, 2.0), (0.8, 0.2), (1.7, 1.6), (2.3, -0.7)]
    return dict(task="给王冠画上尖角", hint="在王冠上画三个尖尖的山峰", picture=pic, part=part, count=7)


def umbrella_rain():
    pic = [glyph("Girl", (0.4, -2.8), "🧍", 2.6), line("Shaft", [(0.6, -1.4), (0.6, 1.2)], 0.1, INK),
           glyph("Rain1", (-3.2, 3.6), "💧", 0.6), glyph("Rain2", (3.2, 2.6), "💧", 0.6), glyph("Cloud", (-1.2, 4.6), "🌧️", 1.4)]
    part = [(-1.8, 1.2)] + arc(0.6, 1.2, 2.4, 180, 0, 24, ry=1.8)[1:-1] + [(3.0, 1.2), (-1.8, 1.2)]
    return dict(task="给伞柄画上伞面", hint="在伞柄上面画一个半圆，再用直线封口", picture=pic, part=part, count=7)


LEVELS2 = [giraffe, butterfly, broom, flag, lamp, wineglass, key, dogleash, yoyo, basket, lion, planet, donut, necklace,
           ladder, sword, candle, envelope, crown, umbrella_rain]


def elephant():
    pic = [shape("Body", "ellipse", (0.8, -1.0), 4.2, 3.0, "#ADB5BD"),
           shape("Head", "circle", (-1.4, 0.6), 2.4, 2.4, "#ADB5BD", order=1),
           shape("Ear", "ellipse", (-0.6, 0.7), 1.4, 1.9, "#CED4DA", order=2),
           shape("Eye", "circle", (-1.9, 1.0), 0.22, 0.22, INK, width=0, order=3),
           glyph("Peanut", (-3.6, -3.6), "🥜", 1.0)]
    part = [(-2.4, 0.1), (-2.9, -1.2), (-3.0, -2.2), (-3.6, -2.6)]
    return dict(task="给大象画上长鼻子", hint="从大象脸下面往下画，卷向花生", picture=pic, part=part, count=4,
                alts=[[(-2.4, 0.1), (-3.0, -1.3), (-3.4, -2.5)]])


def rabbit():
    pic = [shape("Head", "circle", (0, -0.6), 3.0, 3.0, "#FFFFFF"),
           shape("EarL", "ellipse", (-0.7, 2.0), 0.9, 2.6, "#FFFFFF", order=-1),
           shape("InnerL", "ellipse", (-0.7, 2.0), 0.4, 1.8, "#FFC8DD", width=0, order=0),
           shape("EyeL", "circle", (-0.5, -0.3), 0.25, 0.25, INK, width=0, order=1),
           shape("EyeR", "circle", (0.5, -0.3), 0.25, 0.25, INK, width=0, order=1),
           shape("Nose", "circle", (0, -0.9), 0.25, 0.2, "#FF8FA3", width=0, order=1), glyph("Carrot", (3.0, -3.2), "🥕", 1.2)]
    part = [(0.35, 0.85), (0.35, 2.6)] + arc(0.75, 2.6, 0.4, 180, 0, 10)[1:] + [(1.15, 0.85)]
    return dict(task="给小兔子画上右耳朵", hint="学左边的耳朵，画一个长长的倒 U", picture=pic, part=part, count=5)


def bell():
    body = [(-1.8, -1.6), (-1.4, 0.4)] + arc(0, 0.4, 1.4, 180, 0, 16)[1:-1] + [(1.4, 0.4), (1.8, -1.6)]
    pic = [polygon("Bell", body, "#FFD166"), shape("Lip", "rect", (0, -1.6), 3.8, 0.3, "#F4A261"),
           shape("Clapper", "circle", (0, -2.1), 0.6, 0.6, "#9C6644"), glyph("Ring", (3.0, 0.6), "🎶", 1.0)]
    part = [(0, 1.85), (0, 4.2)]
    return dict(task="给铃铛画上挂绳", hint="从铃铛顶上笔直地往上画", picture=pic, part=part, count=3, open_ends=("end",))


def anchor_chain():
    pic = [glyph("Anchor", (0.8, -2.8), "⚓", 2.0), polygon("Boat", [(-3.4, 3.0), (0.4, 3.0), (-0.2, 2.2), (-2.8, 2.2)], "#9C6644"),
           shape("Water", "rect", (0, 0.6), 9.6, 5.2, "#CAF0F8", width=0, order=-2), glyph("Fish", (-2.6, -1.0), "🐠", 0.9)]
    part = [(-0.4, 2.2), (0.2, 0.2), (0.8, -1.8)]
    return dict(task="把船和锚连起来", hint="从船底画一根链子连到锚", picture=pic, part=part, count=4,
                alts=[[(-0.4, 2.2), (0.8, -1.8)]])


def toothbrush():
    pic = [shape("Head", "roundrect", (-2.4, 0.6), 1.8, 0.6, "#4CC9F0", radius=20),
           shape("Bristles", "rect", (-2.4, 1.1), 1.6, 0.5, "#FFFFFF", order=1), glyph("Tooth", (2.8, 3.0), "🦷", 1.2)]
    part = [(-1.5, 0.6), (3.4, 0.6)]
    return dict(task="给牙刷画上刷柄", hint="从刷头右边笔直地往右画", picture=pic, part=part, count=5, open_ends=("end",))


def guitar_neck():
    pic = [shape("Body", "ellipse", (0, -2.2), 3.6, 3.2, "#BC6C25"), shape("Hole", "circle", (0, -2.0), 1.0, 1.0, "#3D405B", order=1),
           shape("Headstock", "roundrect", (0, 3.6), 1.0, 1.2, "#6F4518", radius=20), glyph("Notes", (3.0, 3.2), "🎸", 1.2)]
    part = [(-0.35, -0.6), (-0.35, 3.0), (0.35, 3.0), (0.35, -0.6)]
    return dict(task="给吉他画上琴颈", hint="在琴身和琴头之间画一个长长的方框", picture=pic, part=part, count=6,
                alts=[[(0, -0.6), (0, 3.0)]], cp_part=[(0, -0.6), (0, 3.0)])


def ship_mast():
    pic = [polygon("Hull", [(-3.2, -1.6), (3.2, -1.6), (2.4, -3.0), (-2.4, -3.0)], "#9C6644"),
           shape("Sea", "rect", (0, -3.6), 9.6, 1.4, "#48CAE4", width=0, order=1),
           polygon("Sail", [(0.2, 3.4), (2.6, -0.9), (0.2, -0.9)], "#FFFFFF"), glyph("Flag", (0.6, 4.1), "🏴‍☠️", 0.8)]
    part = [(0, -1.6), (0, 3.8)]
    return dict(task="给帆船画上桅杆", hint="从船身中间笔直地往上画", picture=pic, part=part, count=5)


def turtle():
    pic = [shape("Shell", "ellipse", (0.4, -0.6), 4.0, 2.6, "#2D6A4F"),
           shape("Pattern", "circle", (0.4, -0.6), 1.4, 1.0, "#52B788", width=0, order=1),
           line("LegF", [(-0.8, -1.8), (-1.0, -2.6)], 0.4, "#95D5B2"), line("LegB", [(1.6, -1.8), (1.8, -2.6)], 0.4, "#95D5B2"),
           shape("Head", "circle", (-3.9, 3.6), 1.3, 1.3, "#95D5B2"), shape("Eye", "circle", (-4.1, 3.8), 0.2, 0.2, INK, width=0, order=1)]
    part = [(-3.6, 3.0), (-2.7, 1.2), (-1.6, -0.1)]
    return dict(task="把乌龟的头和身体连起来", hint="从头下面画一段脖子连到龟壳", picture=pic, part=part, count=2)


def hanger():
    pic = [line("Bar", [(-3.2, -0.6), (3.2, -0.6)], 0.14, "#6C757D"),
           line("Left", [(-3.2, -0.6), (0, 1.4)], 0.14, "#6C757D"), line("Right", [(3.2, -0.6), (0, 1.4)], 0.14, "#6C757D"),
           shape("Rail", "rect", (0, 4.1), 9.0, 0.3, "#9C6644"), glyph("Shirt", (0, -2.2), "👔", 2.2)]
    part = [(0, 1.4), (0, 2.6)] + arc(0.5, 2.6, 0.5, 180, 0, 12)[1:] + [(1.0, 2.3)]
    return dict(task="给衣架画上挂钩", hint="从衣架顶上往上画，再弯一个钩挂在杆上", picture=pic, part=part, count=3,
                cp_part=[(0, 1.4), (0, 3.0)], open_ends=("end",),
                alts=[[(0, 1.4), (0, 2.6)] + arc(-0.5, 2.6, 0.5, 0, 180, 12)[1:] + [(-1.0, 2.3)]])


def tie():
    pic = [polygon("CollarL", [(-1.6, 3.6), (0, 2.6), (-0.6, 1.8)], "#FFFFFF"),
           polygon("CollarR", [(1.6, 3.6), (0, 2.6), (0.6, 1.8)], "#FFFFFF"),
           polygon("Shirt", [(-3.4, 3.6), (3.4, 3.6), (3.4, -4.0), (-3.4, -4.0)], "#A0C4FF", width=0), glyph("Smile", (3.6, -3.6), "😎", 0.9)]
    part = [(0, 2.4), (-0.7, -1.8), (0, -2.8), (0.7, -1.8), (0, 2.4)]
    return dict(task="给衬衫画上领带", hint="从领口往下画一个长长的菱形", picture=pic, part=part, count=6,
                alts=[[(0, 2.4), (0.7, -1.8), (0, -2.8), (-0.7, -1.8), (0, 2.4)]])


def rocket_fins():
    pic = [shape("Body", "roundrect", (0, 0.4), 1.8, 4.6, "#E5E5E5", radius=60), shape("Window", "circle", (0, 1.4), 0.8, 0.8, "#48CAE4", order=1),
           polygon("FinL", [(-0.9, -1.2), (-2.0, -2.4), (-0.9, -0.2)], "#EF476F"), glyph("Moon", (3.0, 4.0), "🌙", 1.2)]
    part = [(0.9, -0.2), (2.0, -2.4), (0.9, -1.2)]
    return dict(task="给火箭画上右边的尾翼", hint="学左边的尾翼，在右下方画一个三角", picture=pic, part=part, count=2)


def spoon():
    pic = [shape("Bowl", "ellipse", (-2.0, 1.4), 2.0, 2.6, "#ADB5BD"), glyph("Soup", (2.6, -3.0), "🍲", 1.6)]
    part = [(-1.3, 0.3), (2.2, -1.6)]
    return dict(task="给勺子画上勺柄", hint="从勺子下面斜着往右下画", picture=pic, part=part, count=4, open_ends=("end",))


def carrot():
    pic = [polygon("Root", [(-1.0, 1.0), (1.0, 1.0), (0, -3.6)], "#F77F00"),
           line("Line1", [(-0.6, 0.0), (-0.1, 0.0)], 0.06, "#9C6644"), line("Line2", [(0.1, -1.2), (0.5, -1.2)], 0.06, "#9C6644"),
           glyph("Bunny", (3.0, -3.2), "🐇", 1.4)]
    part = [(-0.6, 1.0), (-1.0, 3.0), (0, 1.4), (0.3, 3.4), (0.6, 1.0)]
    return dict(task="给胡萝卜画上叶子", hint="在胡萝卜顶上画几个尖尖的叶子", picture=pic, part=part, count=5)


def pendulum():
    pic = [shape("Case", "roundrect", (0, 0.2), 3.2, 8.6, "#9C6644", radius=30, order=-1),
           shape("Face", "circle", (0, 2.9), 2.2, 2.2, "#FFFFFF", order=1), shape("Window", "rect", (0, -1.6), 2.2, 4.4, "#FFF1D6", order=0),
           shape("Bob", "circle", (0.5, -2.9), 0.8, 0.8, "#FFD166", order=2), shape("Pivot", "circle", (0, 0.5), 0.2, 0.2, INK, width=0, order=2)]
    part = [(0, 0.5), (0.45, -2.5)]
    return dict(task="给钟摆画上摆杆", hint="从小黑点画到金色的摆锤", picture=pic, part=part, count=3)


def trafficlight():
    pic = [shape("Box", "roundrect", (0, 2.2), 1.6, 3.8, "#343A40", radius=30),
           shape("Red", "circle", (0, 3.4), 0.9, 0.9, "#E63946", order=1), shape("Yellow", "circle", (0, 2.2), 0.9, 0.9, "#FFD166", order=1),
           shape("Green", "circle", (0, 1.0), 0.9, 0.9, "#06D6A0", order=1), shape("Road", "rect", (0, -3.9), 9.6, 0.6, "#6C757D", width=0),
           glyph("Car", (2.8, -3.0), "🚕", 1.2)]
    part = [(0, 0.3), (0, -3.6)]
    return dict(task="给红绿灯画上灯杆", hint="从灯箱下面笔直地画到路面", picture=pic, part=part, count=4)


def sheep():
    pic = [shape("Wool", "circle", (0.4, 0.2), 3.6, 2.8, "#FFFFFF"), shape("Head", "ellipse", (-1.8, 0.8), 1.2, 1.5, "#495057", order=1),
           shape("Eye", "circle", (-2.0, 1.0), 0.2, 0.2, "#FFFFFF", width=0, order=2),
           line("Leg1", [(-0.6, -1.1), (-0.6, -2.6)], 0.22, INK), line("Leg2", [(0.0, -1.2), (0.0, -2.6)], 0.22, INK),
           line("Leg3", [(0.8, -1.2), (0.8, -2.6)], 0.22, INK), shape("Grass", "rect", (0, -2.9), 9.0, 0.5, "#80B918", width=0)]
    part = [(1.5, -1.0), (1.5, -2.6)]
    part = [(1.5, -0.9), (1.5, -2.7), (1.9, -2.7)]
    return dict(task="给小羊画上第四条腿", hint="在小羊身体右下方往下画一条腿", picture=pic, part=part, count=3, open_ends=("end",))


def seesaw():
    pic = [polygon("Pivot", [(-0.6, -2.6), (0.6, -2.6), (0, -1.4)], "#E63946"), glyph("KidL", (-3.0, -0.8), "🧒", 1.2),
           glyph("KidR", (3.0, -1.8), "👧", 1.2), shape("Ground", "rect", (0, -2.9), 9.0, 0.5, "#80B918", width=0)]
    part = [(-3.4, -1.2), (0, -1.45), (3.4, -2.0)]
    part = [(-3.4, -0.9), (3.4, -2.1)]
    return dict(task="给跷跷板画上木板", hint="从左边的小朋友画到右边的小朋友", picture=pic, part=part, count=5)


def pear():
    pic = [shape("Bottom", "circle", (0, -1.4), 3.0, 3.0, "#B5E48C"), shape("Top", "circle", (0, 0.6), 1.8, 1.8, "#B5E48C"),
           glyph("Leaf", (1.3, 2.8), "🍃", 1.0)]
    part = [(0, 1.45), (0.3, 2.4), (0.9, 3.0)]
    part = [(0, 1.5), (0.1, 3.2)]
    return dict(task="给梨画上果柄", hint="从梨的顶上往上画一根柄", picture=pic, part=part, count=2, open_ends=("end",))


def ladle_jug():
    pic = [polygon("Jug", [(-1.6, 2.0), (1.4, 2.0), (1.8, -2.6), (-1.8, -2.6)], "#CDEFFF"),
           shape("Milk", "rect", (0, -1.0), 3.3, 2.6, "#FFFFFF", width=0, order=1), glyph("Cow", (-3.6, 3.6), "🐄", 1.2)]
    part = [(1.5, 1.4)] + arc(2.0, -0.2, 1.5, 75, -75, 16) + [(1.7, -1.6)]
    part = arc(1.7, -0.1, 1.3, 90, -90, 16)
    return dict(task="给牛奶壶画上把手", hint="在壶的右边画一个大大的半圆", picture=pic, part=part, count=4,
                alts=[arc(1.7, -0.1, 1.3, -90, 90, 16)])


def bird_beak():
    pic = [shape("Body", "circle", (0.6, 0.0), 3.4, 3.4, "#FFD60A"), shape("Eye", "circle", (-0.3, 0.6), 0.35, 0.35, INK, width=0, order=1),
           shape("Wing", "ellipse", (1.2, -0.3), 1.6, 1.0, "#F4A261", order=1), glyph("Worm", (-3.6, -2.0), "🪱", 1.0)]
    part = [(-1.0, 0.6), (-2.6, 0.0), (-1.0, -0.6)]
    return dict(task="给小鸟画上尖嘴巴", hint="在小鸟左边画一个尖尖的 <", picture=pic, part=part, count=3)


LEVELS3 = [elephant, rabbit, bell, anchor_chain, toothbrush, guitar_neck, ship_mast, turtle, tie, spoon,
           carrot, pendulum, trafficlight, sheep, seesaw, pear, ladle_jug, bird_beak]


def duck():
    pic = [shape("Body", "ellipse", (0.6, -1.2), 4.0, 2.4, "#FFD60A"), shape("Head", "circle", (-1.4, 0.8), 1.9, 1.9, "#FFD60A", order=1),
           shape("Eye", "circle", (-1.5, 1.1), 0.25, 0.25, INK, width=0, order=2), shape("Pond", "ellipse", (0, -2.6), 9.0, 1.4, "#48CAE4", width=0, order=-1)]
    part = [(-2.3, 1.0), (-3.8, 0.5), (-2.3, 0.2)]
    return dict(task="给小鸭子画上扁嘴巴", hint="在小鸭子脸的左边画一个扁扁的嘴", picture=pic, part=part, count=2)


def bag():
    pic = [shape("Bag", "roundrect", (0, -1.4), 4.4, 3.6, "#E76F51", radius=40), shape("Pocket", "rect", (0, -1.8), 2.2, 1.2, "#F4A261", order=1),
           glyph("Book", (3.2, 3.2), "📚", 1.2)]
    part = [(-1.4, 0.4)] + arc(0, 0.4, 1.4, 180, 0, 20, ry=1.8)[1:-1] + [(1.4, 0.4)]
    return dict(task="给书包画上提手", hint="从书包顶上画一个拱形提手", picture=pic, part=part, count=5,
                alts=[arc(0, 0.4, 1.4, 180, 0, 20, ry=1.5), arc(0, 0.4, 1.4, 0, 180, 20, ry=1.8)])


def chair():
    pic = [shape("Seat", "rect", (0, -0.8), 3.0, 0.4, "#9C6644"), line("Leg1", [(-1.3, -1.0), (-1.3, -3.4)], 0.22, "#6F4518"),
           line("Leg2", [(1.3, -1.0), (1.3, -3.4)], 0.22, "#6F4518"), glyph("Cat", (3.0, -2.8), "🐈", 1.2)]
    part = [(-1.3, -0.6), (-1.3, 2.4), (1.3, 2.4), (1.3, -0.6)]
    return dict(task="给椅子画上靠背", hint="从椅面左边往上画，横过去，再画回椅面右边", picture=pic, part=part, count=6)


def table():
    pic = [shape("Top", "rect", (0, 0.4), 6.0, 0.5, "#BC6C25"), line("LegL", [(-2.6, 0.2), (-2.6, -3.2)], 0.26, "#6F4518"),
           glyph("Cake", (0.8, 1.3), "🎂", 1.4), shape("Floor", "rect", (0, -3.5), 9.6, 0.4, "#DDA15E", width=0)]
    part = [(2.6, 0.15), (2.6, -3.3)]
    return dict(task="给桌子画上右边的桌腿", hint="在桌面右边笔直地往下画", picture=pic, part=part, count=4)


def cup_saucer_steam():
    pic = [shape("Mug", "roundrect", (0, -1.8), 2.6, 2.6, "#FFFFFF", radius=30), line("Handle", arc(1.3, -1.8, 0.7, 90, -90, 12), 0.2, INK),
           shape("Coffee", "ellipse", (0, -0.6), 2.4, 0.4, "#6F4518", width=0, order=1)]
    part = [(-0.2, -0.2)] + [(-0.2 + 0.45 * math.sin(i * math.pi / 4), -0.2 + 0.45 * i) for i in range(1, 9)]
    return dict(task="给热咖啡画上热气", hint="从杯口往上画一条弯弯的烟", picture=pic, part=part, count=3)


def trophy():
    cup = [(-1.6, 2.6)] + arc(0, 2.6, 1.6, 180, 360, 16) + [(1.6, 2.6)]
    pic = [polygon("Cup", cup, "#FFD166"), shape("Stem", "rect", (0, 0.4), 0.4, 1.2, "#FFD166"),
           shape("Base", "rect", (0, -0.4), 2.2, 0.5, "#9C6644"),
           line("HandleL", arc(-1.55, 2.0, 1.0, 90, 270, 16, ry=0.6) + [(-1.1, 1.4)], 0.2, "#F4A261")]
    # A handle hangs from just under the rim and meets the bowl again halfway down, as a cup's ear does.
    part = arc(1.55, 2.0, 1.0, 90, -90, 16, ry=0.6) + [(1.1, 1.4)]
    return dict(task="给奖杯画上右边的把手", hint="学左边，在右边画一个半圆", picture=pic, part=part, count=4)


def dumbbell():
    pic = [shape("WeightL", "roundrect", (-2.8, 0.4), 1.2, 2.8, "#343A40", radius=20),
           shape("WeightR", "roundrect", (2.8, 0.4), 1.2, 2.8, "#343A40", radius=20), glyph("Muscle", (0, 3.4), "💪", 1.4)]
    part = [(-2.2, 0.4), (2.2, 0.4)]
    return dict(task="把哑铃连起来", hint="在两个铁块中间画一根横杆", picture=pic, part=part, count=4)


def ring():
    pic = [glyph("Gem", (0, 2.2), "💎", 1.4, order=2), glyph("Box", (3.0, -3.2), "🎁", 1.2)]
    part = [(-0.4, 1.7)] + arc(0, 0.0, 1.7, 105, 435, 40)[1:-1] + [(0.4, 1.7)]
    return dict(task="给钻石画上戒指圈", hint="从钻石下面画一个大圆圈", picture=pic, part=part, count=7)


def cheese_mouse_hole():
    pic = [shape("Wall", "rect", (0, 0.6), 9.6, 10.6, "#E9D8A6", width=0, order=-2), shape("Floor", "rect", (0, -3.4), 9.6, 1.0, "#9C6644", width=0),
           glyph("Mouse", (-3.0, -2.5), "🐭", 1.0), glyph("Cheese", (3.2, -2.5), "🧀", 1.0)]
    part = [(-1.2, -2.9), (-1.2, -1.4)] + arc(0, -1.4, 1.2, 180, 0, 16)[1:-1] + [(1.2, -1.4), (1.2, -2.9)]
    return dict(task="给墙画上老鼠洞", hint="在墙脚中间画一个拱门", picture=pic, part=part, count=5)


def worm_apple():
    pic = [shape("Apple", "circle", (0, 0.0), 4.4, 4.2, "#E63946"), glyph("Leaf", (0.6, 2.4), "🍃", 0.9),
           glyph("Worm", (2.4, -1.0), "🐛", 1.2, order=2)]
    part = [(1.6, -0.8), (0.4, -0.3), (-0.4, -0.4), (-1.4, 0.2)]
    return dict(task="画出虫子在苹果里的路", hint="从虫子开始画一条路到苹果左边", picture=pic, part=part, count=4,
                alts=[[(1.6, -0.8), (-1.4, 0.2)]])


def star_wand():
    pic = [glyph("Star", (-1.8, 2.4), "⭐", 1.8), glyph("Fairy", (2.6, -2.6), "🧚", 1.8)]
    part = [(-1.4, 1.6), (1.6, -1.8)]
    return dict(task="给魔法棒画上棒子", hint="从星星画到小仙女的手", picture=pic, part=part, count=4)


def ufo_beam():
    pic = [shape("Saucer", "ellipse", (0, 2.6), 4.6, 1.2, "#ADB5BD"), shape("Dome", "circle", (0, 3.2), 1.6, 1.4, "#CDEFFF", order=-1),
           glyph("Cow", (0, -2.8), "🐄", 1.8)]
    part = [(-0.8, 2.0), (-2.0, -2.0), (2.0, -2.0), (0.8, 2.0)]
    return dict(task="给飞碟画上光束", hint="从飞碟底下画一个梯形罩住奶牛", picture=pic, part=part, count=6,
                alts=[[(0.8, 2.0), (2.0, -2.0), (-2.0, -2.0), (-0.8, 2.0)]])


def windmill():
    pic = [polygon("Tower", [(-0.8, -3.6), (0.8, -3.6), (0.4, 1.2), (-0.4, 1.2)], "#E9C46A"),
           line("Blade1", [(0, 1.4), (-2.2, 3.4)], 0.3, "#FFFFFF"), line("Blade2", [(0, 1.4), (2.2, 3.4)], 0.3, "#FFFFFF"),
           line("Blade3", [(0, 1.4), (-2.2, -0.6)], 0.3, "#FFFFFF"), shape("Hub", "circle", (0, 1.4), 0.4, 0.4, INK, width=0, order=2)]
    part = [(0, 1.4), (2.3, -0.7)]
    return dict(task="给风车画上第四片叶子", hint="从中心往右下画一片叶子", picture=pic, part=part, count=3, open_ends=("end",))


def chick_egg():
    pic = [glyph("Chick", (0, 1.4), "🐥", 2.0), polygon("Shell", [(-1.6, -0.2), (1.6, -0.2), (1.2, -2.4), (-1.2, -2.4)], "#FFFFFF")]
    part = [(-1.6, -0.2), (-1.0, 0.6), (-0.5, -0.2), (0, 0.6), (0.5, -0.2), (1.0, 0.6), (1.6, -0.2)]
    return dict(task="给蛋壳画上裂口", hint="沿着蛋壳口画一排锯齿", picture=pic, part=part, count=6)


def scarf():
    pic = [shape("Head", "circle", (0, 1.6), 2.4, 2.4, "#FFFFFF"), shape("Body", "circle", (0, -1.8), 3.6, 3.6, "#FFFFFF"),
           glyph("Hat", (0, 3.0), "🎩", 1.0), glyph("Snow", (3.2, 3.4), "❄️", 0.9)]
    part = [(-1.2, 0.2), (1.2, 0.2), (1.4, -1.6)]
    return dict(task="给雪人围上围巾", hint="在脖子上横着画一道，再往下画出围巾尾巴", picture=pic, part=part, count=4)


def sled_rope():
    pic = [glyph("Dog", (2.6, -1.6), "🐕", 1.6), shape("Sled", "roundrect", (-2.2, -2.4), 2.4, 0.5, "#E63946", radius=20),
           glyph("Kid", (-2.3, -1.4), "🧒", 1.2), shape("Snow", "rect", (0, -3.3), 9.6, 1.2, "#FFFFFF", width=0)]
    part = [(-1.0, -2.3), (0.6, -1.8), (2.0, -1.8)]
    return dict(task="把雪橇和小狗连起来", hint="从雪橇画一根绳子到小狗", picture=pic, part=part, count=4,
                alts=[[(-1.0, -2.3), (2.0, -1.8)]])


def fishing_rod():
    pic = [glyph("Bear", (-3.0, -1.4), "🐻", 1.8), shape("Lake", "rect", (1.6, -3.0), 6.4, 2.2, "#48CAE4", width=0),
           glyph("Fish", (2.4, -3.0), "🐟", 1.0, order=1)]
    part = [(-2.4, -1.6), (2.4, 2.4)]
    return dict(task="给小熊画上鱼竿", hint="从小熊手里斜着往右上画一根长竿", picture=pic, part=part, count=5, open_ends=("end",))


def zipper():
    pic = [polygon("Jacket", [(-3.0, 3.4), (3.0, 3.4), (3.2, -3.6), (-3.2, -3.6)], "#06D6A0"),
           polygon("Collar", [(-1.0, 3.4), (0, 2.6), (1.0, 3.4)], "#FFFFFF", order=1), glyph("Pull", (0, -3.3), "🔘", 0.5, order=2)]
    part = [(0, 2.6), (0, -3.0)]
    return dict(task="给外套画上拉链", hint="从领口中间笔直地画到下摆", picture=pic, part=part, count=5)


def volcano():
    pic = [polygon("Mountain", [(-4.0, -3.6), (-1.0, 1.4), (1.0, 1.4), (4.0, -3.6)], "#9C6644"),
           polygon("Crater", [(-1.0, 1.4), (1.0, 1.4), (0.6, 1.0), (-0.6, 1.0)], "#E63946", order=1)]
    part = [(-0.6, 1.6), (-1.6, 3.4), (-0.4, 2.8), (0, 4.2), (0.4, 2.8), (1.6, 3.4), (0.6, 1.6)]
    return dict(task="让火山喷发", hint="在火山口上画出尖尖的火焰", picture=pic, part=part, count=6)


def hourglass():
    pic = [shape("Top", "rect", (0, 3.2), 3.4, 0.4, "#9C6644"), shape("Bottom", "rect", (0, -2.6), 3.4, 0.4, "#9C6644"),
           polygon("Sand", [(-0.9, -2.4), (0.9, -2.4), (0, -1.2)], "#FFD166")]
    part = [(-1.4, 3.0), (1.4, 3.0), (-1.4, -2.4), (1.4, -2.4), (-1.4, 3.0)]
    return dict(task="给沙漏画上玻璃", hint="在上下两块木板之间画一个 X 形的沙漏", picture=pic, part=part, count=8,
                alts=[[(-1.4, 3.0), (1.4, -2.4), (-1.4, -2.4), (1.4, 3.0), (-1.4, 3.0)]])


def ice_lolly():
    pic = [shape("Ice", "roundrect", (0, 1.4), 2.4, 4.2, "#CAFFBF", radius=80), shape("Stripe", "rect", (0, 0.8), 2.4, 0.5, "#FFADAD", order=1),
           glyph("Sun", (3.0, 4.0), "☀️", 1.2)]
    part = [(0, -0.7), (0, -3.4)]
    return dict(task="给冰棍画上木棒", hint="从冰棍下面往下画一根棒", picture=pic, part=part, count=3, open_ends=("end",))


def hat_brim():
    pic = [shape("Crown", "roundrect", (0, 1.6), 2.8, 2.4, "#343A40", radius=20), shape("Ribbon", "rect", (0, 0.7), 2.8, 0.4, "#E63946", order=1),
           glyph("Rabbit", (2.8, -2.8), "🐰", 1.2)]
    part = [(-2.8, 0.4), (2.8, 0.4)]
    return dict(task="给帽子画上帽檐", hint="在帽子底下横着画一条长长的帽檐", picture=pic, part=part, count=5)


def sunflower():
    petals = [shape("Petal%d" % i, "ellipse", (1.4 * math.cos(i * math.pi / 4), 2.2 + 1.4 * math.sin(i * math.pi / 4)), 1.0, 1.0, "#FFD60A")
              for i in range(8)]
    pic = petals + [shape("Seed", "circle", (0, 2.2), 1.8, 1.8, "#6F4518", order=1), shape("Grass", "rect", (0, -3.6), 9.0, 0.6, "#80B918", width=0),
                    glyph("Leaf", (0.8, -1.6), "🍃", 0.8)]
    part = [(0, 0.6), (0.3, -1.2), (0, -3.3)]
    return dict(task="给向日葵画上茎", hint="从花盘下面画一根长茎到草地", picture=pic, part=part, count=4, alts=[[(0, 0.6), (0, -3.3)]])


def sword_fish():
    pic = [shape("Body", "ellipse", (0.6, 0.0), 4.4, 2.0, "#4895EF"), shape("Eye", "circle", (-0.8, 0.3), 0.3, 0.3, INK, width=0, order=1),
           polygon("Tail", [(2.8, 0.0), (3.8, 1.0), (3.8, -1.0)], "#4895EF")]
    part = [(-1.6, 0.1), (-4.2, 0.3)]
    return dict(task="给剑鱼画上长长的尖嘴", hint="从鱼头往左笔直地画", picture=pic, part=part, count=4, open_ends=("end",))


def squirrel_tail():
    pic = [shape("Body", "ellipse", (-1.0, -1.4), 2.2, 2.8, "#BC6C25"), shape("Head", "circle", (-1.4, 0.6), 1.6, 1.6, "#BC6C25", order=1),
           shape("Eye", "circle", (-1.7, 0.8), 0.2, 0.2, INK, width=0, order=2), glyph("Nut", (-2.6, -1.2), "🌰", 0.8, order=2)]
    part = [(0.1, -2.4), (1.6, -1.8), (2.2, 0.0), (1.6, 1.8), (0.6, 2.6)]
    return dict(task="给小松鼠画上大尾巴", hint="从屁股往右上画一个大大的弧", picture=pic, part=part, count=5,
                cp_part=[(0.1, -2.4), (1.6, -1.8), (2.2, 0.0), (1.8, 1.4)], open_ends=("end",))


def bee_path():
    pic = [glyph("Bee", (-3.2, -2.8), "🐝", 1.2), glyph("Flower1", (-1.0, 0.6), "🌸", 1.0), glyph("Flower2", (1.4, -1.0), "🌼", 1.0),
           glyph("Hive", (3.0, 3.4), "🍯", 1.4)]
    part = [(-2.8, -2.4), (-1.0, 0.6), (1.4, -1.0), (2.8, 2.8)]
    return dict(task="帮小蜜蜂飞回家", hint="经过两朵花，把蜜蜂连到蜂蜜罐", picture=pic, part=part,
                cps=[(-1.9, -0.9), (-1.0, 0.6), (0.2, -0.2), (1.4, -1.0), (2.1, 0.9), (2.8, 2.8)])


LEVELS4 = [bag, chair, table, cup_saucer_steam, trophy, dumbbell, ring, cheese_mouse_hole, worm_apple, star_wand, ufo_beam,
           windmill, chick_egg, scarf, sled_rope, fishing_rod, zipper, volcano, hourglass, ice_lolly, hat_brim, sunflower, sword_fish,
           squirrel_tail, bee_path]


def well():
    pic = [line("PostL", [(-2.0, -1.6), (-2.0, 3.2)], 0.26, "#6F4518"), line("PostR", [(2.0, -1.6), (2.0, 3.2)], 0.26, "#6F4518"),
           line("Beam", [(-2.2, 3.2), (2.2, 3.2)], 0.26, "#6F4518"), shape("Wall", "rect", (0, -2.6), 4.8, 2.0, "#ADB5BD"),
           glyph("Bucket", (0, -0.8), "🪣", 1.2, order=2)]
    part = [(0, 3.1), (0, -0.3)]
    return dict(task="给水桶系上井绳", hint="从横梁中间往下画到水桶", picture=pic, part=part, count=4)


def plank_bridge():
    pic = [polygon("BankL", [(-4.8, -0.6), (-1.8, -0.6), (-2.2, -4.0), (-4.8, -4.0)], "#80B918"),
           polygon("BankR", [(1.8, -0.6), (4.8, -0.6), (4.8, -4.0), (2.2, -4.0)], "#80B918"),
           shape("River", "rect", (0, -3.0), 4.2, 2.0, "#48CAE4", width=0, order=-1), glyph("Fox", (-3.4, 0.4), "🦊", 1.4),
           glyph("Grapes", (3.4, 0.2), "🍇", 1.0)]
    part = [(-1.9, -0.5), (1.9, -0.5)]
    return dict(task="帮小狐狸过河", hint="从左岸到右岸画一块木板", picture=pic, part=part, count=4)


def kite_string():
    pic = [polygon("Kite", [(2.0, 4.4), (3.2, 3.2), (2.0, 1.6), (0.8, 3.2)], "#FFB703"), glyph("Kid", (-2.6, -3.2), "🧒", 1.8),
           glyph("Cloud", (-2.6, 3.4), "☁️", 1.4)]
    part = [(2.0, 1.6), (0.0, -0.6), (-2.0, -2.6)]
    return dict(task="给风筝画上风筝线", hint="从风筝下角画到小朋友的手", picture=pic, part=part, count=5, alts=[[(2.0, 1.6), (-0.2, -0.3), (-2.0, -2.6)]])


LEVELS5 = [well, plank_bridge, kite_string]
