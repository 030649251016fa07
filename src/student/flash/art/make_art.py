#!/usr/bin/env python3
"""Writes the flashed-numbers drill's own art (art.json): its menu, check and game views and
the girl's swaying head. The build merges the practice frame's and the kit's art into it.

    python3 src/student/flash/art/make_art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "calcart"))
from viewart import View, panel, board, rect, write, girl_head, menu_groups, choice_buttons, INK, PAPER, ACCENT  # noqa: E402

symbols = {}
girl_head(symbols)

GROUPS = [  # key, heading, buttons, per row
    ("laver", "자릿수", 13, 7),
    ("type", "종류", 3, 7),
    ("line", "줄 수", 5, 7),
    ("stop_play", "정답 확인", 2, 7),
    ("speed", "보이는 시간", 10, 5),
    ("all", "문제 수", 2, 7),
]

m = View("flashMenu")
m.shape(panel(24, 16, 976, 736))
m.text(None, 24, 26, 976, 52, 38, "플래시 암산", align="center", bold=True, color=ACCENT)
m.symbol(None, "여자아이머리_12", 110, 650, scale=0.9)
y = menu_groups(m, GROUPS, 92)
m.text(None, 650, y - 58, 150, 40, 24, "제한시간", bold=True)
m.text("timeText", 770, y - 66, 120, 52, 34, "2분", bold=True, color="#B4443A")
m.button("next", 776, 664)
symbols["flashMenu"] = m.build()

c = View("flashCheck")
c.shape(panel(24, 16, 976, 736))
c.text(None, 24, 40, 976, 56, 38, "이렇게 공부해요", align="center", bold=True, color=ACCENT)
c.symbol(None, "여자아이머리_12", 900, 80, scale=0.6)
choice_buttons(c, GROUPS, 150, 150)
c.text(None, 270, 480, 200, 44, 28, "제한시간", bold=True)
c.text("timeText", 420, 470, 200, 56, 40, "", bold=True, color="#B4443A")
c.button("prev", 262, 620)
c.button("next", 562, 620)
symbols["flashCheck"] = c.build()

# The game: the first seven parts always show; the rest come and go with the game's state.
g = View("flashGame")
g.shape(panel(24, 16, 976, 736))                                                  # 1
g.text("title", 44, 28, 640, 40, 22, "", bold=True, color=INK)                   # 2
g.text(None, 44, 76, 90, 44, 28, "문제", bold=True)                               # 3
g.text("num", 120, 72, 90, 50, 36, "", bold=True, color="#B4443A")              # 4
g.symbol("sigan", "MyTimer", 730, 110)                                            # 5
g.symbol(None, "여자아이머리_12", 860, 330, scale=1.2)                               # 6
g.shape(board(54, 176, 496, 380))                                                 # 7
g.text("Text", 20, 300, 564, 120, 100, "", color="#FFFFFF", align="right", bold=True)
g.text("wentiText", 54, 500, 496, 44, 26, "숫자를 머릿속으로 더해 보세요", align="center", color="#FFF3B0")
d = View()
d.shape([rect(0, 0, 520, 140, radius=16, fill=PAPER, stroke=(4, ACCENT))])
d.text(None, 20, 12, 480, 40, 26, "답을 쓰고 Enter를 눌러요", align="center", bold=True)
d.input("Text", 40, 58, 440, 70, 52, restrict="0-9", maxChars=11)
symbols["flashAnswer"] = d.build()
g.symbol("daan", "flashAnswer", 42, 596)
g.button("next", 620, 640)
p = View()
p.shape([rect(0, 0, 620, 220, radius=20, fill="#FFFBEA", stroke=(5, "#E0A800"))])
p.text("title", 20, 30, 580, 60, 34, "", align="center", bold=True, color="#B4443A")
p.text(None, 20, 110, 180, 50, 28, "걸린 시간", bold=True)
p.text("Text", 200, 100, 380, 64, 44, "", bold=True, color=ACCENT)
symbols["flashPopup"] = p.build()
# Over the board and clear of the girl beside it (from x 770).
g.symbol("cha", "flashPopup", 140, 270)
symbols["flashGame"] = g.build()

write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "art.json"), symbols)
