"""Pivot's figures: small scenes of coloured primitives standing on the ground (y = 0), about 8
units wide and 7 high, facing the camera (-z). Each part is
(name, Chinese name, primitive, position, scale, colour, Euler rotation or None); a part that may
be sent away and back (moving mode) or left out (instobj and findDifference modes) must have no
rotation of its own, since a piece's home pose is the unrotated one."""

C, S, Y, P = "Cube", "Sphere", "Cylinder", "Capsule"
RED, YEL, BLUE, GREEN, BROWN, WHITE, BLACK, GREY = "#E63946", "#FFD166", "#4895EF", "#52B788", "#9C6644", "#F8F9FA", "#2B2D42", "#ADB5BD"
PINK, ORANGE, TEAL, PURPLE, TAN = "#FF8FAB", "#F77F00", "#2A9D8F", "#8338EC", "#E9C46A"


def p(name, cn, prim, pos, scale, col, rot=None):
    if not isinstance(scale, (list, tuple)):
        scale = (scale, scale, scale)
    return (name, cn, prim, tuple(pos), tuple(scale), col, rot)


def house():
    return "小房子", [p("Walls", "墙", C, (0, 2, 0), (5, 4, 3), YEL), p("Roof", "屋顶", C, (0, 4.6, 0), (3.4, 3.4, 2.8), RED, [0, 0, 45]),
                    p("Door", "门", C, (1.2, 1.2, -1.55), (1.2, 2.4, 0.2), BROWN), p("Window", "窗户", C, (-1.2, 2.5, -1.55), (1.3, 1.3, 0.2), BLUE),
                    p("Chimney", "烟囱", C, (-1.5, 6.2, 0), (0.8, 1.8, 0.8), GREY)]


def snowman():
    return "雪人", [p("Base", "身体", S, (0, 1.5, 0), 3, WHITE), p("Middle", "肚子", S, (0, 3.7, 0), 2.2, WHITE),
                  p("Head", "头", S, (0, 5.4, 0), 1.6, WHITE), p("Nose", "鼻子", C, (0, 5.35, -0.9), (0.3, 0.3, 0.6), ORANGE),
                  p("Hat", "帽子", Y, (0, 6.5, 0), (1.2, 0.5, 1.2), BLACK), p("Button", "纽扣", S, (0, 3.8, -1.05), 0.4, RED)]


def tree():
    return "苹果树", [p("Trunk", "树干", Y, (0, 1.3, 0), (0.9, 1.3, 0.9), BROWN), p("Crown", "树冠", S, (0, 4.2, 0), 3.8, GREEN),
                    p("Apple1", "苹果", S, (-1.0, 3.6, -1.6), 0.7, RED), p("Apple2", "苹果", S, (1.0, 4.8, -1.5), 0.7, RED),
                    p("Bird", "小鸟", S, (2.6, 2.2, 0), (0.9, 0.6, 0.6), BLUE)]


def car():
    return "小汽车", [p("Body", "车身", C, (0, 1.4, 0), (5, 1.3, 2.4), RED), p("Cabin", "车顶", C, (-0.3, 2.6, 0), (2.8, 1.2, 2.2), RED),
                    p("WheelL", "车轮", Y, (-1.6, 0.7, -1.2), (1.3, 0.3, 1.3), BLACK, [90, 0, 0]),
                    p("WheelR", "车轮", Y, (1.6, 0.7, -1.2), (1.3, 0.3, 1.3), BLACK, [90, 0, 0]),
                    p("Light", "车灯", C, (2.45, 1.6, -0.8), (0.3, 0.5, 0.6), YEL), p("Glass", "车窗", C, (-0.3, 2.6, -1.15), (2.2, 0.8, 0.1), BLUE)]


def robot():
    return "机器人", [p("LegL", "腿", C, (-0.6, 1, 0), (0.7, 2, 0.7), GREY), p("LegR", "腿", C, (0.6, 1, 0), (0.7, 2, 0.7), GREY),
                    p("Body", "身体", C, (0, 3, 0), (2.4, 2, 1.4), BLUE), p("Head", "头", C, (0, 4.7, 0), (1.6, 1.3, 1.2), GREY),
                    p("EyeL", "眼睛", S, (-0.35, 4.8, -0.62), 0.35, YEL), p("EyeR", "眼睛", S, (0.35, 4.8, -0.62), 0.35, YEL),
                    p("ArmL", "手臂", C, (-1.6, 3.1, 0), (0.55, 1.9, 0.55), GREY), p("ArmR", "手臂", C, (1.6, 3.1, 0), (0.55, 1.9, 0.55), GREY),
                    p("Antenna", "天线", S, (0, 5.7, 0), 0.45, RED)]


def rocket():
    return "火箭", [p("Body", "箭身", Y, (0, 3, 0), (1.7, 2.2, 1.7), WHITE), p("Nose", "箭头", S, (0, 5.3, 0), (1.7, 2, 1.7), RED),
                  p("FinL", "尾翼", C, (-1.2, 1.3, 0), (0.7, 1.5, 0.4), RED), p("FinR", "尾翼", C, (1.2, 1.3, 0), (0.7, 1.5, 0.4), RED),
                  p("Window", "舷窗", S, (0, 3.6, -0.8), 0.8, BLUE), p("Flame", "火焰", S, (0, 0.45, 0), (1, 0.9, 1), ORANGE)]


def table_chair():
    return "桌椅", [p("Top", "桌面", C, (-1, 2.2, 0), (3.4, 0.3, 2), BROWN), p("Leg1", "桌腿", C, (-2.4, 1.05, 0), (0.3, 2.1, 0.3), BROWN),
                  p("Leg2", "桌腿", C, (0.4, 1.05, 0), (0.3, 2.1, 0.3), BROWN), p("Seat", "椅面", C, (2.4, 1.3, 0), (1.4, 0.25, 1.4), ORANGE),
                  p("Back", "椅背", C, (2.4, 2.4, 0.6), (1.4, 2, 0.25), ORANGE), p("Cup", "杯子", Y, (-1.2, 2.75, 0), (0.6, 0.4, 0.6), WHITE)]


def lamp():
    return "台灯", [p("Base", "灯座", Y, (0, 0.25, 0), (2, 0.25, 2), BLACK), p("Pole", "灯杆", Y, (0, 2.3, 0), (0.25, 1.9, 0.25), GREY),
                  p("Shade", "灯罩", Y, (0, 4.6, 0), (2.4, 0.8, 2.4), YEL), p("Bulb", "灯泡", S, (0, 3.6, 0), 0.8, WHITE),
                  p("Book", "书", C, (2.3, 0.3, 0), (1.6, 0.6, 1.2), GREEN)]


def potted_flower():
    return "花盆", [p("Pot", "花盆", Y, (0, 0.9, 0), (2, 0.9, 2), ORANGE), p("Stem", "花茎", Y, (0, 3, 0), (0.25, 1.3, 0.25), GREEN),
                  p("Heart", "花心", S, (0, 4.6, -0.2), 1.0, YEL), p("PetalL", "花瓣", S, (-1, 4.6, 0), 1.1, PINK),
                  p("PetalR", "花瓣", S, (1, 4.6, 0), 1.1, PINK), p("PetalT", "花瓣", S, (0, 5.6, 0), 1.1, PINK),
                  p("Leaf", "叶子", S, (0.8, 2.7, 0), (1.2, 0.4, 0.6), GREEN)]


def train():
    return "小火车", [p("Engine", "车头", C, (-1.6, 1.5, 0), (2.6, 1.6, 2), BLUE), p("Cab", "驾驶室", C, (-2.3, 2.9, 0), (1.2, 1.3, 2), BLUE),
                    p("Chimney", "烟囱", Y, (-0.9, 2.9, 0), (0.55, 0.65, 0.55), BLACK), p("Wagon", "车厢", C, (1.6, 1.4, 0), (2.6, 1.5, 2), GREEN),
                    p("Wheel1", "车轮", Y, (-2.3, 0.5, -1.05), (0.9, 0.2, 0.9), BLACK, [90, 0, 0]),
                    p("Wheel2", "车轮", Y, (-0.9, 0.5, -1.05), (0.9, 0.2, 0.9), BLACK, [90, 0, 0]),
                    p("Wheel3", "车轮", Y, (1.0, 0.5, -1.05), (0.9, 0.2, 0.9), BLACK, [90, 0, 0]),
                    p("Wheel4", "车轮", Y, (2.2, 0.5, -1.05), (0.9, 0.2, 0.9), BLACK, [90, 0, 0]),
                    p("Smoke", "烟", S, (-0.9, 4.1, 0), (1.1, 0.8, 0.8), GREY)]


def boat():
    return "帆船", [p("Hull", "船身", C, (0, 0.9, 0), (5.4, 1.2, 2), BROWN), p("Mast", "桅杆", Y, (0, 3.4, 0), (0.25, 2.2, 0.25), BROWN),
                  p("Sail", "船帆", C, (1.1, 3.6, 0), (1.8, 2.8, 0.15), WHITE), p("Flag", "旗子", C, (0.4, 5.9, 0), (0.8, 0.5, 0.1), RED),
                  p("Porthole", "窗", S, (-1.5, 1.0, -1.0), 0.5, BLUE)]


def castle():
    return "城堡", [p("Tower", "塔身", Y, (0, 2.5, 0), (2.6, 2.5, 2.6), GREY), p("Merlon1", "城垛", C, (-0.9, 5.3, -0.7), 0.7, GREY),
                  p("Merlon2", "城垛", C, (0.9, 5.3, -0.7), 0.7, GREY), p("Gate", "城门", C, (0, 1.0, -1.3), (1, 2, 0.2), BROWN),
                  p("Pole", "旗杆", Y, (0, 6.3, 0), (0.12, 0.9, 0.12), BLACK), p("Flag", "旗子", C, (0.5, 6.9, 0), (0.9, 0.55, 0.1), RED),
                  p("Window", "窗户", C, (0, 3.5, -1.3), (0.6, 0.9, 0.2), YEL)]


def traffic_light():
    return "红绿灯", [p("Pole", "灯杆", Y, (0, 1.8, 0), (0.35, 1.8, 0.35), GREY), p("Box", "灯箱", C, (0, 5, 0), (1.4, 3.4, 1), BLACK),
                    p("Red", "红灯", S, (0, 6.1, -0.55), 0.8, RED), p("Yellow", "黄灯", S, (0, 5, -0.55), 0.8, YEL),
                    p("Green", "绿灯", S, (0, 3.9, -0.55), 0.8, GREEN)]


def mushroom():
    return "蘑菇", [p("Stem", "菌柄", Y, (0, 1.1, 0), (1.1, 1.1, 1.1), "#FFF1D0"), p("Cap", "菌盖", S, (0, 2.6, 0), (3.6, 1.8, 3.6), RED),
                  p("Dot1", "白点", S, (-0.8, 3.0, -1.5), 0.5, WHITE), p("Dot2", "白点", S, (0.7, 3.2, -1.45), 0.55, WHITE),
                  p("Snail", "蜗牛", S, (2.4, 0.5, 0), (1.0, 0.8, 0.7), TAN)]


def cake():
    return "蛋糕", [p("Base", "底层", Y, (0, 0.8, 0), (3.8, 0.8, 3.8), PINK), p("Top", "上层", Y, (0, 2.1, 0), (2.6, 0.5, 2.6), WHITE),
                  p("Candle", "蜡烛", Y, (0, 3.2, 0), (0.25, 0.6, 0.25), BLUE), p("Flame", "火苗", S, (0, 4.0, 0), (0.35, 0.5, 0.35), ORANGE),
                  p("Cherry", "樱桃", S, (0.9, 2.8, -0.7), 0.5, RED)]


def bus():
    return "公交车", [p("Body", "车身", C, (0, 1.9, 0), (6.4, 2.6, 2.4), YEL), p("Win1", "车窗", C, (-2, 2.4, -1.25), (1.1, 0.9, 0.1), BLUE),
                    p("Win2", "车窗", C, (-0.5, 2.4, -1.25), (1.1, 0.9, 0.1), BLUE), p("Door", "车门", C, (1.4, 1.7, -1.25), (0.9, 1.8, 0.1), GREY),
                    p("WheelL", "车轮", Y, (-2, 0.6, -1.2), (1.2, 0.25, 1.2), BLACK, [90, 0, 0]),
                    p("WheelR", "车轮", Y, (2, 0.6, -1.2), (1.2, 0.25, 1.2), BLACK, [90, 0, 0]), p("Sign", "站牌", C, (2.6, 3.6, 0), (1.0, 0.6, 0.2), GREEN)]


def airplane():
    return "飞机", [p("Fuselage", "机身", C, (0, 3, 0), (6, 1.2, 1.2), WHITE), p("Wing", "机翼", C, (0.2, 2.9, -0.9), (1.8, 0.3, 0.6), BLUE),
                  p("Tail", "尾翼", C, (-2.7, 4.1, 0), (0.8, 1.4, 0.25), RED), p("Nose", "机头", S, (3.1, 3, 0), (1.0, 1.2, 1.2), RED),
                  p("Cloud", "白云", S, (-1.6, 5.6, 0), (1.8, 0.9, 0.9), WHITE), p("Window", "舷窗", S, (1.5, 3.2, -0.62), 0.4, BLUE)]


def lighthouse():
    return "灯塔", [p("Rock", "礁石", S, (0, 0.3, 0), (4.4, 1.4, 3), GREY), p("Tower", "塔身", Y, (0, 3.3, 0), (1.8, 2.6, 1.8), WHITE),
                  p("Stripe", "红条", Y, (0, 3.3, 0), (1.9, 0.4, 1.9), RED), p("Lamp", "灯室", C, (0, 6.4, 0), (1.4, 0.9, 1.4), YEL),
                  p("Roof", "塔顶", S, (0, 7.1, 0), (1.8, 0.9, 1.8), RED)]


def umbrella():
    return "雨伞", [p("Canopy", "伞面", S, (0, 4.6, 0), (5, 1.8, 3.6), PURPLE), p("Handle", "伞柄", Y, (0, 2.4, 0), (0.22, 2.1, 0.22), BLACK),
                  p("Hook", "伞钩", C, (0.35, 0.4, 0), (0.7, 0.25, 0.25), BLACK), p("Drop1", "雨滴", S, (-2.4, 6.3, 0), (0.35, 0.5, 0.35), BLUE),
                  p("Drop2", "雨滴", S, (2.2, 6.8, 0), (0.35, 0.5, 0.35), BLUE)]


def bench():
    return "长椅", [p("Seat", "椅面", C, (0, 1.3, 0), (5, 0.3, 1.4), BROWN), p("Back", "靠背", C, (0, 2.4, 0.6), (5, 1.1, 0.2), BROWN),
                  p("LegL", "椅腿", C, (-2, 0.6, 0), (0.3, 1.2, 1.2), BLACK), p("LegR", "椅腿", C, (2, 0.6, 0), (0.3, 1.2, 1.2), BLACK),
                  p("Cat", "小猫", S, (1.2, 1.9, -0.1), (0.9, 0.8, 0.8), ORANGE)]


def television():
    return "电视机", [p("Screen", "屏幕", C, (0, 3.3, 0), (4.6, 3, 0.4), BLACK), p("Picture", "画面", C, (0, 3.3, -0.22), (4, 2.5, 0.05), TEAL),
                    p("Stand", "支架", C, (0, 1.3, 0), (0.4, 0.9, 0.4), GREY), p("Foot", "底座", C, (0, 0.8, 0), (2.2, 0.2, 1.2), GREY),
                    p("Plant", "盆栽", S, (3.3, 1.0, 0), 1.3, GREEN)]


def computer():
    return "电脑", [p("Monitor", "显示器", C, (0, 3.5, 0), (3.8, 2.6, 0.3), GREY), p("Display", "屏幕", C, (0, 3.5, -0.18), (3.3, 2.1, 0.05), BLUE),
                  p("Stand", "支架", C, (0, 1.8, 0), (0.45, 1.0, 0.3), GREY), p("Keyboard", "键盘", C, (-0.3, 0.9, -1.3), (3, 0.25, 1), BLACK),
                  p("Mouse", "鼠标", S, (2.1, 0.95, -1.3), (0.5, 0.3, 0.7), WHITE)]


def icecream():
    return "冰淇淋", [p("Cone", "蛋筒", Y, (0, 1.6, 0), (1.1, 1.6, 1.1), TAN), p("Scoop1", "冰球", S, (0, 3.5, 0), 1.8, PINK),
                    p("Scoop2", "冰球", S, (0, 4.9, 0), 1.5, "#B8F2E6"), p("Cherry", "樱桃", S, (0, 5.9, 0), 0.5, RED)]


def pencil():
    return "铅笔", [p("Body", "笔杆", C, (0, 3, 0), (5, 0.9, 0.9), YEL), p("Tip", "笔尖", S, (2.9, 3, 0), (1.2, 0.8, 0.8), TAN),
                  p("Lead", "笔芯", S, (3.5, 3, 0), 0.35, BLACK), p("Eraser", "橡皮", C, (-2.9, 3, 0), (0.8, 0.9, 0.9), PINK),
                  p("Paper", "纸", C, (0, 1.2, 0), (4, 0.1, 2.4), WHITE)]


def gift():
    return "礼物盒", [p("Box", "盒子", C, (0, 1.6, 0), (3.2, 3.2, 3.2), RED), p("RibbonV", "丝带", C, (0, 1.6, -1.65), (0.6, 3.2, 0.1), YEL),
                    p("RibbonH", "丝带", C, (0, 1.6, -1.7), (3.2, 0.6, 0.1), YEL), p("BowL", "蝴蝶结", S, (-0.55, 3.5, 0), (1, 0.7, 0.7), YEL),
                    p("BowR", "蝴蝶结", S, (0.55, 3.5, 0), (1, 0.7, 0.7), YEL)]


def burger():
    return "汉堡", [p("Bottom", "面包底", Y, (0, 0.6, 0), (3.4, 0.35, 3.4), TAN), p("Patty", "肉饼", Y, (0, 1.2, 0), (3.5, 0.3, 3.5), BROWN),
                  p("Cheese", "芝士", C, (0, 1.6, 0), (3.3, 0.15, 3.3), YEL), p("Lettuce", "生菜", Y, (0, 1.85, 0), (3.6, 0.12, 3.6), GREEN),
                  p("Bun", "面包顶", S, (0, 2.5, 0), (3.4, 1.5, 3.4), TAN)]


def duck():
    return "小鸭子", [p("Pond", "池塘", Y, (0, 0.15, 0), (6, 0.15, 3.4), BLUE), p("Body", "身体", S, (0, 1.5, 0), (3.2, 2, 2), YEL),
                    p("Head", "头", S, (1.3, 3.2, 0), 1.5, YEL), p("Beak", "嘴巴", C, (2.2, 3.1, 0), (0.7, 0.35, 0.5), ORANGE),
                    p("Eye", "眼睛", S, (1.4, 3.4, -0.65), 0.3, BLACK), p("Wing", "翅膀", S, (-0.4, 1.8, -0.8), (1.4, 0.8, 0.5), ORANGE)]


def penguin():
    return "企鹅", [p("Body", "身体", P, (0, 2.2, 0), (2.2, 1.8, 1.6), BLACK), p("Belly", "肚皮", S, (0, 2.1, -0.6), (1.6, 2.6, 0.6), WHITE),
                  p("EyeL", "眼睛", S, (-0.35, 3.5, -0.72), 0.3, WHITE), p("EyeR", "眼睛", S, (0.35, 3.5, -0.72), 0.3, WHITE),
                  p("Beak", "嘴巴", C, (0, 3.1, -0.85), (0.4, 0.3, 0.5), ORANGE), p("FootL", "脚", C, (-0.5, 0.2, -0.3), (0.7, 0.3, 0.9), ORANGE),
                  p("FootR", "脚", C, (0.5, 0.2, -0.3), (0.7, 0.3, 0.9), ORANGE), p("Ice", "冰块", C, (2.5, 0.5, 0), 1.0, "#CDEFFF")]


def fish():
    return "小鱼", [p("Body", "身体", S, (0, 3, 0), (3.6, 2.2, 1.3), ORANGE), p("Tail", "尾巴", C, (-2.2, 3, 0), (1, 1.8, 0.3), ORANGE),
                  p("Fin", "鱼鳍", C, (0, 4.2, 0), (1.1, 0.6, 0.25), RED), p("Eye", "眼睛", S, (1.1, 3.3, -0.6), 0.4, BLACK),
                  p("Bubble1", "泡泡", S, (2.4, 4.4, 0), 0.5, "#CDEFFF"), p("Bubble2", "泡泡", S, (2.9, 5.3, 0), 0.35, "#CDEFFF"),
                  p("Weed", "水草", C, (2.6, 1.0, 0.5), (0.3, 2, 0.3), GREEN)]


def giraffe():
    return "长颈鹿", [p("Body", "身体", C, (-0.4, 3, 0), (3, 1.4, 1.2), YEL), p("Neck", "脖子", C, (0.9, 4.7, 0), (0.6, 2.6, 0.6), YEL),
                    p("Head", "头", C, (1.3, 6.2, 0), (1.3, 0.7, 0.7), YEL), p("Leg1", "腿", C, (-1.6, 1.15, 0), (0.4, 2.3, 0.4), YEL),
                    p("Leg2", "腿", C, (0.8, 1.15, 0), (0.4, 2.3, 0.4), YEL), p("Spot1", "斑点", S, (-1.0, 3.2, -0.6), (0.6, 0.5, 0.1), BROWN),
                    p("Spot2", "斑点", S, (0.2, 2.8, -0.6), (0.5, 0.4, 0.1), BROWN)]


def alarm_clock():
    return "闹钟", [p("Rim", "钟框", Y, (0, 3, 0.1), (3.4, 0.3, 3.4), RED, [90, 0, 0]), p("Face", "表盘", Y, (0, 3, -0.15), (2.9, 0.1, 2.9), WHITE, [90, 0, 0]),
                  p("Hour", "时针", C, (0, 3.4, -0.3), (0.2, 0.9, 0.05), BLACK), p("Minute", "分针", C, (0.45, 3, -0.3), (0.9, 0.16, 0.05), BLACK),
                  p("BellL", "铃铛", S, (-1.2, 4.8, 0), 0.9, YEL), p("BellR", "铃铛", S, (1.2, 4.8, 0), 0.9, YEL),
                  p("FootL", "脚", S, (-1.0, 1.1, 0), 0.5, BLACK), p("FootR", "脚", S, (1.0, 1.1, 0), 0.5, BLACK)]


def bottle_glass():
    return "果汁", [p("Bottle", "瓶子", Y, (-1.2, 2, 0), (1.3, 1.7, 1.3), GREEN), p("Neck", "瓶颈", Y, (-1.2, 4.1, 0), (0.5, 0.5, 0.5), GREEN),
                  p("Cap", "瓶盖", Y, (-1.2, 4.75, 0), (0.6, 0.15, 0.6), RED), p("Glass", "杯子", Y, (1.4, 1.1, 0), (1.2, 1.1, 1.2), "#CDEFFF"),
                  p("Straw", "吸管", C, (1.6, 2.6, 0), (0.15, 1.4, 0.15), PINK), p("Orange", "橙子", S, (2.9, 0.6, 0), 1.1, ORANGE)]


def bed():
    return "小床", [p("Frame", "床架", C, (0, 0.8, 0), (5.4, 0.6, 2.6), BROWN), p("Mattress", "床垫", C, (0, 1.3, 0), (5.2, 0.4, 2.4), WHITE),
                  p("Pillow", "枕头", C, (-1.9, 1.75, 0), (1.3, 0.45, 1.6), "#A2D2FF"), p("Blanket", "被子", C, (0.7, 1.6, 0), (3.6, 0.25, 2.5), RED),
                  p("Head", "床头", C, (-2.8, 2, 0), (0.3, 2.4, 2.6), BROWN), p("Teddy", "小熊", S, (1.6, 2.3, 0), 1.0, TAN)]


def sofa():
    return "沙发", [p("Base", "底座", C, (0, 1, 0), (5.2, 1, 2), TEAL), p("Back", "靠背", C, (0, 2.2, 0.8), (5.2, 1.6, 0.5), TEAL),
                  p("ArmL", "扶手", C, (-2.7, 1.7, 0), (0.6, 1.6, 2), TEAL), p("ArmR", "扶手", C, (2.7, 1.7, 0), (0.6, 1.6, 2), TEAL),
                  p("CushionL", "坐垫", C, (-1.2, 1.7, -0.1), (2.2, 0.35, 1.6), "#83C5BE"), p("CushionR", "坐垫", C, (1.2, 1.7, -0.1), (2.2, 0.35, 1.6), "#83C5BE"),
                  p("Pillow", "抱枕", C, (1.8, 2.4, 0.3), (0.9, 0.9, 0.3), YEL)]


def fountain():
    return "喷泉", [p("Basin", "水池", Y, (0, 0.5, 0), (4.4, 0.5, 4.4), GREY), p("Water", "池水", Y, (0, 1.03, 0), (4, 0.05, 4), BLUE),
                  p("Column", "柱子", Y, (0, 2.2, 0), (0.6, 1.4, 0.6), GREY), p("Bowl", "水盘", Y, (0, 3.6, 0), (2.2, 0.25, 2.2), GREY),
                  p("Spray", "水花", S, (0, 4.6, 0), (0.9, 1.4, 0.9), "#A2D2FF"), p("Coin", "硬币", Y, (1.2, 1.1, -1.2), (0.45, 0.05, 0.45), YEL)]


def tractor():
    return "拖拉机", [p("Body", "车身", C, (0.3, 1.9, 0), (3.2, 1.4, 2), GREEN), p("Cab", "驾驶室", C, (-0.6, 3.4, 0), (1.6, 1.6, 1.8), GREEN),
                    p("BigWheel", "大轮子", Y, (-1, 1.2, -1.1), (2.3, 0.3, 2.3), BLACK, [90, 0, 0]),
                    p("SmallWheel", "小轮子", Y, (1.4, 0.75, -1.1), (1.4, 0.3, 1.4), BLACK, [90, 0, 0]),
                    p("Pipe", "烟囱", Y, (1.2, 3.3, 0), (0.3, 0.8, 0.3), GREY), p("Hay", "干草", C, (3.0, 0.6, 0), (1.2, 1.2, 1.2), TAN)]


def dice():
    return "骰子", [p("DieA", "骰子", C, (-1.4, 1.1, 0), 2.2, WHITE), p("DieB", "骰子", C, (1.5, 1.1, 0), 2.2, RED),
                  p("Pip1", "点", S, (-1.4, 1.1, -1.12), 0.45, BLACK), p("Pip2", "点", S, (1.0, 1.6, -1.12), 0.4, WHITE),
                  p("Pip3", "点", S, (2.0, 0.6, -1.12), 0.4, WHITE), p("Cup", "骰盅", Y, (0, 4.4, 0), (1.8, 0.9, 1.8), BROWN)]


def snail_garden():
    return "蜗牛", [p("Shell", "壳", S, (0, 2.2, 0), (2.6, 2.6, 1.6), PURPLE), p("Body", "身体", C, (0.4, 0.6, 0), (4.2, 0.8, 1.2), TAN),
                  p("Head", "头", S, (2.5, 1.6, 0), 1.1, TAN), p("HornL", "触角", C, (2.3, 2.6, 0), (0.12, 0.9, 0.12), TAN),
                  p("HornR", "触角", C, (2.8, 2.6, 0), (0.12, 0.9, 0.12), TAN), p("Leaf", "叶子", S, (-2.4, 0.3, 0), (1.8, 0.3, 1.2), GREEN)]


FIGURES = [house, snowman, tree, car, robot, rocket, table_chair, lamp, potted_flower, train, boat, castle, traffic_light,
           mushroom, cake, bus, airplane, lighthouse, umbrella, bench, television, computer, icecream, pencil, gift, burger,
           duck, penguin, fish, giraffe, alarm_clock, bottle_glass, bed, sofa, fountain, tractor, dice, snail_garden]


def mailbox():
    return "邮筒", [p("Post", "柱子", C, (0, 1.4, 0), (0.5, 2.8, 0.5), BROWN), p("Box", "邮箱", C, (0, 3.4, 0), (2.6, 1.6, 1.6), BLUE),
                  p("Slot", "投信口", C, (0, 3.7, -0.82), (1.4, 0.2, 0.05), BLACK), p("Flag", "小旗", C, (1.45, 4.0, 0), (0.2, 1.0, 0.2), RED),
                  p("Letter", "信封", C, (-2.2, 0.5, 0), (1.4, 1.0, 0.1), WHITE), p("Grass", "草丛", S, (1.6, 0.3, 0), (1.6, 0.6, 1.0), GREEN)]


FIGURES.append(mailbox)
