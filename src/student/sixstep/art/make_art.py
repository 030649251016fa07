#!/usr/bin/env python3
"""Writes the six-step dictation's own art (art.json): its menu, check and game views. The
build merges the practice frame's, the kit's and the abacus art into it.

    python3 src/student/sixstep/art/make_art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "calcart"))
from viewart import (View, panel, board, rect, write, INK, PAPER, ACCENT)  # noqa: E402

symbols = {}

# ---- menu ----------------------------------------------------------------------------------
m = View("sixstepMenu")
m.shape(panel(40, 24, 944, 720))
m.text("mentText", 40, 44, 944, 56, 40, "기초6단계 호산 (주판셈)", align="center", bold=True, color=ACCENT)
m.text(None, 70, 122, 400, 40, 26, "단계를 골라요", bold=True)
for i in range(6):
    m.button("laver%d" % i, 62 + i * 152, 166, width=140)
m.shape(panel(62, 250, 900, 196, fill=PAPER, edge="#C9B27A", radius=12))
m.text("cont_txt", 80, 262, 864, 176, 23, "", multiline=True)
m.text(None, 70, 470, 400, 40, 26, "과정을 골라요", bold=True)
for i in range(3):
    m.button("type%d" % i, 62 + i * 214, 514)
m.text(None, 720, 470, 120, 40, 24, "제한시간", bold=True)
m.text("time0", 720, 516, 120, 56, 36, "7분", bold=True, color="#B4443A")
m.text(None, 850, 470, 120, 40, 24, "문제 수", bold=True)
m.text("all0", 850, 516, 130, 56, 36, "10문제", bold=True, color="#B4443A")
m.button("next", 762, 640)
symbols["sixstepMenu"] = m.build()

# ---- check ---------------------------------------------------------------------------------
c = View("sixstepCheck")
c.shape(panel(40, 24, 944, 720))
c.text(None, 40, 44, 944, 56, 38, "이렇게 공부해요", align="center", bold=True, color=ACCENT)
c.button("laver0", 262, 140)
c.button("type0", 562, 140)
c.shape(panel(62, 236, 900, 210, fill=PAPER, edge="#C9B27A", radius=12))
c.text("cont_txt", 80, 248, 864, 190, 23, "", multiline=True)
c.text(None, 262, 480, 140, 40, 26, "제한시간", bold=True)
c.text("time0", 410, 470, 140, 56, 38, "", bold=True, color="#B4443A")
c.text(None, 562, 480, 140, 40, 26, "문제 수", bold=True)
c.text("all0", 690, 470, 160, 56, 38, "", bold=True, color="#B4443A")
c.button("prev", 262, 620)
c.button("next", 562, 620)
symbols["sixstepCheck"] = c.build()

# ---- game ----------------------------------------------------------------------------------
g = View("sixstepGame")
g.shape(panel(24, 16, 976, 736))
for i in range(6):
    g.button("laver%d" % i, 44 + i * 106, 34, width=98, height=52)
# The clock and its minutes and seconds inside the panel, clear of the level buttons.
g.symbol("sigan", "MyTimer", 735, 96, scaleX=0.85, scaleY=0.85)
# The abacus, or in course 3 the teacher, on the left; the problem board on the right.
g.shape(panel(44, 176, 440, 400, fill="#FDF9EE", edge="#E0C88A", radius=14), name="figureBox")
g.symbol("zusan", "ZupanRobot", 70, 250, scale=1.4)
g.symbol("Teacher", "Pepor", 264, 390, scale=0.95)
g.shape(board(540, 186, 420, 380))
g.text(None, 560, 196, 120, 40, 26, "문제", color="#FFF3B0", bold=True)
g.text("num", 650, 192, 80, 44, 32, "", color="#FFF3B0", bold=True)
for k in range(4):
    g.text("T%d" % k, 600, 248 + k * 62, 320, 58, 46, "", color="#FFFF00", align="right", bold=True)
g.shape([rect(600, 500, 330, 4, fill="#FFF3B0")])
g.shape([rect(730, 512, 200, 50, radius=8, fill=PAPER, stroke=(3, ACCENT))], name="TextBg")
g.input("Text", 730, 508, 200, 56, 40)
g.shape(panel(44, 600, 916, 136, fill=PAPER, edge="#C9B27A", radius=12))
g.text("cont_txt", 60, 608, 884, 124, 21, "", multiline=True)
symbols["sixstepGame"] = g.build()

write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "art.json"), symbols)
