#!/usr/bin/env python3
"""Writes the pairs-and-complements drill's own art (art.json): its menu, check and game views,
the board heiban with one look per level, and the character ren. Run it again after changing
the drawing:

    python3 drills/pairs/art/make_art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levelmenu", "art"))
from levelart import (ACCENT, BOARD, BOARD_FRAME, CHALK, INK, PAPER, SOFT_INK, check_view, game_frame, heading,
                      indicators, menu_view, one, rect, ren, text, write)

TITLE = "짝과 보수 익히기"
COUNT = "10문제"
# The board's own look per level: the chip in its corner names what the level practises.
LOOKS = [("짝과 보수", "#F2B705"), ("5주 덧셈", "#E8743B"), ("5주 뺄셈", "#3FA7D6"),
         ("10주 덧셈", "#D1495B"), ("10주 뺄셈", "#8E6CCB"), ("5주와 10주", "#2E9E6A")]

# The board is drawn at 500 x 250 and shown 1.4 times larger, so the rule texts' 22-point
# letters read large on screen.
BW, BH = 500, 250


def board():
    frames = []
    for i, (chip, color) in enumerate(LOOKS):
        f = i + 1
        if f == 1:
            field = text(35, CHALK, "center", BW - 40, 60, bold=True)
            fy = 95
        else:
            field = text(22, CHALK, "left", BW - 60, BH - 44, bold=True, multiline=True, leading=4)
            fy = 34
        frames.append((f, chip, color, field, fy))
    return {"labels": {"f%d" % f: f for f, *_ in frames}, "frames": 6, "layers": [
        {"keys": [{"frame": 1, "shape": [rect(-10, -10, BW + 20, BH + 20, BOARD_FRAME, 14),
                                          rect(0, 0, BW, BH, BOARD, 8),
                                          rect(BW - 120, BH - 14, 70, 6, "#F4F1E8", 3)]}]},
        {"keys": [{"frame": f, "duration": 1, "shape": [rect(BW - 128, 8, 120, 26, color, 13)]}
                  for f, chip, color, *_ in frames]},
        {"keys": [{"frame": f, "duration": 1, "x": BW - 128, "y": 11, "text": text(15, INK, width=120, height=22, value=chip)}
                  for f, chip, *_ in frames]},
        {"keys": [{"frame": f, "duration": 1, "name": "help", "x": 20 if f == 1 else 30, "y": fy, "text": field}
                  for f, chip, color, field, fy in frames]},
    ]}


def game():
    layers = game_frame(6, "num")
    layers += [
        one(name="heiban", symbol="pairsBoard", x=162, y=222, scale=1.4),
        one(x=250, y=625, text=text(30, SOFT_INK, "right", 110, 44, value="답")),
        one(shape=[rect(370, 610, 110, 72, PAPER, 14, {"width": 3, "color": ACCENT})]),
        one(name="Text", x=375, y=614, text=text(48, INK, width=100, height=64, input=True,
                                                  restrict="0-9", maxChars=1, selectable=True)),
        one("ButtonStyle_1", name="next", x=500, y=614),
        # The face at its largest (62 x 1.12 x 0.7 about its centre) between the board, down to
        # 586, and the card's bottom edge at 690.
        one(name="ren", symbol="pairsRen", x=760, y=638, scale=0.7),
    ]
    return {"class": "Game", "layers": layers}


symbols = {
    "pairsTou": heading(TITLE),
    "pairsMenu": menu_view("pairs", 6, COUNT),
    "pairsCheck": check_view("pairs", COUNT),
    "pairsBoard": board(),
    "pairsRen": ren(),
    "pairsGame": game(),
}

write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "art.json"), symbols)
