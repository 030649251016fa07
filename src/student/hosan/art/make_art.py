#!/usr/bin/env python3
"""Writes the dictation-calculation drill's own art (art.json): its menu, check and game views.
The build merges the practice frame's, the kit's and the abacus art into it.

    python3 src/student/hosan/art/make_art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "calcart"))
from viewart import View, panel, board, rect, write, menu_groups, choice_buttons, INK, PAPER, ACCENT  # noqa: E402

symbols = {}

GROUPS = [  # key, heading, buttons, per row
    ("laver", "자릿수", 13, 7),
    ("type", "종류", 3, 7),
    ("line", "줄 수", 5, 7),
    ("speed", "읽는 빠르기", 5, 7),
    ("all", "문제 수", 1, 7),
    ("time", "시간", 1, 7),
]

m = View("hosanMenu")
m.shape(panel(24, 16, 976, 736))
m.text("mentText", 24, 30, 976, 56, 40, "호산 (주판셈)", align="center", bold=True, color=ACCENT)
menu_groups(m, GROUPS, 110, step=56, height=50)
m.button("next", 776, 664)
symbols["hosanMenu"] = m.build()

c = View("hosanCheck")
c.shape(panel(24, 16, 976, 736))
c.text(None, 24, 40, 976, 56, 38, "이렇게 공부해요", align="center", bold=True, color=ACCENT)
choice_buttons(c, GROUPS, 160, 170)
c.button("prev", 262, 620)
c.button("next", 562, 620)
symbols["hosanCheck"] = c.build()

# The place marks under the number: frame k for numbers of 3k - 2 to 3k digits.
z = {"type": "clip", "layers": [{"name": "mark", "keys": [
    {"frame": f, "text": {"text": word, "size": 26, "color": "#FFF3B0", "bold": True, "width": 120, "height": 40,
                          "align": "left", "selectable": False}}
    for f, word in ((1, "일 단위"), (2, "천 단위"), (3, "백만 단위"))]}]}
z["layers"][0]["keys"] = [dict(k, duration=1) for k in z["layers"][0]["keys"]]
symbols["hosanPlaceMark"] = z

# The game: the first seven parts always show; the rest come and go with the game's state.
g = View("hosanGame")
g.shape(panel(24, 16, 976, 736))                                                  # 1
g.text("title", 44, 28, 640, 40, 22, "", bold=True, color=INK)                   # 2
g.text(None, 44, 76, 90, 44, 28, "문제", bold=True)                               # 3
g.text("num", 120, 72, 90, 50, 36, "", bold=True, color="#B4443A")              # 4
g.symbol("sigan", "MyTimer", 730, 90, scaleX=0.9, scaleY=0.9)                  # 5, clear of the board
g.shape(board(60, 170, 900, 150))                                                 # 6
g.text(None, 76, 178, 200, 36, 22, "불러 주는 수", color="#FFF3B0", bold=True)      # 7
g.symbol("zusan", "ZupanRobot", 150, 390, scale=1.3)
g.text("Text", 200, 196, 560, 110, 84, "", color="#FFFFFF", align="right", bold=True)
g.symbol("zem", "hosanPlaceMark", 790, 250)
g.text("wentiText", 60, 690, 900, 40, 24, "잘 듣고 계산해 보세요", align="center", color=INK)
d = View()
d.shape([rect(0, 0, 560, 150, radius=16, fill=PAPER, stroke=(4, ACCENT))])
d.text(None, 20, 12, 520, 40, 26, "답을 쓰고 Enter를 눌러요", align="center", bold=True)
d.input("Text", 40, 62, 480, 72, 52, restrict="0-9", maxChars=11)
symbols["hosanAnswer"] = d.build()
g.symbol("daan", "hosanAnswer", 100, 420)
g.button("next", 720, 460)
symbols["hosanGame"] = g.build()

write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "art.json"), symbols)
