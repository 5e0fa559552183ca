"""Volley's level table: every level of every mode as a layout of elements, in the order the
player meets them. Each family is a kind of shot puzzle; levels of a family vary its geometry.

Elements (world metres; the arena's inner box is x -4.5..4.5, floor top y -5.5, ceiling y 5.8):
  ("wall", x, y, w, h[, rot])     solid, bullets ricochet off it
  ("pad", x, y, w)                a platform whose top is at y
  ("enemy", x, y) / ("hostage", x, y)   a figure standing with its feet at (x, y)
  ("crate", x, y, size)           a loose heavy box resting at y
  ("barrel", x, y)                explodes when hit hard, killing figures near it
  ("glass", x, y, w, h)           breaks when hit hard
  ("switch", x, y, rot, [names])  a button: its first hit removes the named objects
  ("rope", x, top, length, size)  a crate hanging on a chain of links that a bullet breaks
  ("block", x, y, w, h)           a body the finger drags out of the way
"""

FLOOR = -5.5
PLAYER_LEFT = (-3.6, FLOOR)


def L(mode, level, elements, task, dificulty=1, player=PLAYER_LEFT, stage=1, drags=None):
    d = {"mode": mode, "level": level, "stage": stage, "elements": elements, "task": task, "dificulty": dificulty, "player": list(player)}
    if drags:
        d["drags"] = drags
    return d


def normal_levels():
    out = []
    n = lambda els, task, **kw: out.append(L("Normal", len(out) + 1, els, task, **kw))
    # 1-3: straight shots.
    n([("enemy", 3.0, FLOOR)], "瞄准敌人，松手开枪")
    n([("pad", 2.8, -2.0, 2.0), ("enemy", 2.8, -2.0)], "敌人站在高台上")
    n([("pad", 3.0, 1.5, 2.4), ("enemy", 3.3, 1.5), ("wall", 0.5, -4.2, 0.4, 2.6)], "越过矮墙击中敌人")
    # 4-6: one ricochet off the ceiling or a side wall.
    n([("wall", 0.0, -2.2, 0.4, 6.6), ("enemy", 3.0, FLOOR)], "高墙挡住了去路，试试天花板反弹")
    n([("wall", 1.2, -0.5, 6.6, 0.4), ("enemy", 3.2, 3.0), ("pad", 3.2, 3.0, 2.0)], "利用右墙反弹，打到上层的敌人")
    n([("wall", -1.0, 1.0, 0.4, 9.6), ("enemy", 1.5, FLOOR), ("enemy", 3.5, FLOOR)], "两个敌人，一颗子弹也够", dificulty=2)
    # 7: a barrel clears a nest.
    n([("wall", 0.6, -3.2, 0.4, 5.0), ("barrel", 2.6, FLOOR), ("enemy", 1.6, FLOOR), ("enemy", 3.7, FLOOR)], "打爆油桶，一网打尽")
    # 8: a crate on a rope above the enemy.
    n([("wall", 0.8, -3.0, 0.4, 5.4), ("rope", 3.0, 5.8, 2.4, 1.0), ("enemy", 3.0, FLOOR)], "射断绳子，让箱子砸下去")
    # 9: a switch removes the floor under the enemy.
    n([("pad", 2.6, 0.5, 2.2), ("enemy", 2.6, 0.5), ("wall", 0.2, -1.0, 0.4, 5.0), ("switch", -2.0, 5.6, 180, ["Pad1"])],
      "打中开关，让敌人摔下去")
    # 10: glass shields the enemy: break it, then shoot.
    n([("glass", 1.5, -3.8, 0.3, 3.6), ("wall", 1.5, -1.0, 0.3, 2.0), ("enemy", 3.2, FLOOR)], "先打碎玻璃，再消灭敌人", dificulty=2)
    # 11: two ricochets to a sheltered enemy.
    n([("wall", 1.0, 2.0, 7.0, 0.4), ("wall", -0.5, -2.8, 0.4, 5.4), ("enemy", 3.4, -1.0), ("pad", 3.4, -1.0, 1.6)],
      "敌人躲在角落，多弹几次")
    # 12: three enemies at three heights.
    n([("pad", 3.4, -2.5, 1.6), ("enemy", 3.4, -2.5), ("pad", 3.4, 1.0, 1.6), ("enemy", 3.4, 1.0), ("enemy", 2.0, FLOOR)],
      "三个敌人，看准了再打", dificulty=2)
    return out


def mode_levels():
    out = []

    def m(mode, els, task, **kw):
        level = sum(1 for lv in out if lv["mode"] == mode) + 1
        out.append(L(mode, level, els, task, **kw))
    # GoodPeople: the hostage must live; the win comes two seconds after the last enemy falls.
    m("GoodPeople", [("hostage", 0.3, FLOOR), ("enemy", 3.2, FLOOR)], "别打到人质！绕过他击中敌人")
    m("GoodPeople", [("pad", 3.0, 0.0, 2.2), ("hostage", 3.5, 0.0), ("enemy", 2.5, 0.0), ("wall", 0.8, -3.5, 0.4, 4.0)],
      "人质和敌人站在一起，小心瞄准")
    m("GoodPeople", [("hostage", 3.6, FLOOR), ("pad", 3.0, 2.5, 2.4), ("enemy", 3.0, 2.5), ("wall", 0.0, 0.0, 0.4, 4.0)],
      "敌人在人质头顶上")
    # Grenade: the throw's strength is how far the finger is from the arm.
    m("Grenade", [("wall", 0.6, -4.4, 0.4, 2.2), ("enemy", 2.6, FLOOR)], "手指离得越远，扔得越远")
    m("Grenade", [("pad", 2.8, -2.5, 2.6), ("enemy", 2.3, -2.5), ("enemy", 3.4, -2.5)], "一颗手雷炸飞两个敌人")
    m("Grenade", [("wall", 1.0, -2.5, 0.4, 6.0), ("enemy", 3.0, FLOOR)], "把手雷扔过高墙")
    # AvoidPlayer: a ricochet that comes back must not hit the player within two seconds.
    m("AvoidPlayer", [("enemy", 3.2, FLOOR), ("wall", -1.0, -1.5, 7.0, 0.4)], "小心反弹回来的子弹！")
    m("AvoidPlayer", [("pad", 3.0, 1.0, 2.2), ("enemy", 3.0, 1.0), ("wall", -2.5, -2.0, 3.6, 0.4)], "击中敌人，然后躲开子弹")
    m("AvoidPlayer", [("wall", 0.5, -2.6, 0.4, 5.8), ("enemy", 3.0, FLOOR)], "借天花板反弹，别伤到自己")
    return out


def all_levels():
    return normal_levels() + mode_levels()


def shipped_counts():
    c = {"Normal": 0, "GoodPeople": 0, "Grenade": 0, "AvoidPlayer": 0, "Task": 0}
    for lv in all_levels():
        if lv["stage"] == 1:
            c[lv["mode"]] += 1
    return c


def level_counts():
    """The LevelLoader settings: the shipped count of each mode (the last level's next does nothing)."""
    c = shipped_counts()
    return {"normalLevelNum": c["Normal"], "goodPeopleLevelNum": c["GoodPeople"], "grenadeLevelNum": c["Grenade"],
            "avoidPlayerLevelNum": c["AvoidPlayer"], "taskLevelNum": c["Task"]}
