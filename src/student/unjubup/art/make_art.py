#!/usr/bin/env python3
"""Writes the bead-moving demonstration's own art (art.json): its one view, Game7. The build
merges the kit's and the abacus art into it.

    python3 src/student/unjubup/art/make_art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "calcart"))
from viewart import View, panel, board, rect, write, PAPER, ACCENT  # noqa: E402

symbols = {}
g = View("Game7")
g.shape(panel(24, 16, 976, 736))
g.text(None, 44, 34, 400, 50, 34, "기초 운주운지법", bold=True, color=ACCENT)
g.text("title", 700, 30, 280, 56, 40, "", bold=True, align="right", color="#B4443A")
for k in range(7):
    g.button("laver%d" % k, 44 + k * 134, 100, width=126)
g.shape(panel(44, 190, 500, 390, fill="#FDF9EE", edge="#E0C88A", radius=14), name="figureBox")
g.symbol("zusan", "ZupanRobot", 76, 262, scale=1.55)
g.shape(board(590, 200, 370, 370))
for k in range(4):
    g.text("T%d" % k, 610, 214 + k * 66, 320, 60, 48, "", color="#FFFF00", align="right", bold=True)
g.shape([rect(620, 484, 320, 5, fill="#FFF3B0")])
g.text("T4", 610, 496, 320, 60, 48, "", color="#FFFF00", align="right", bold=True)
g.shape(panel(44, 600, 700, 136, fill=PAPER, edge="#C9B27A", radius=12))
g.text("cont_txt", 60, 610, 670, 120, 22, "", multiline=True)
g.button("next", 776, 640)
symbols["Game7"] = g.build()

write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "art.json"), symbols)
