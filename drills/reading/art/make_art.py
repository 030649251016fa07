#!/usr/bin/env python3
"""Writes the abacus-reading drill's own art (art.json): its menu, check and game views, the
character ren and the debug box. The abacus symbols are merged in at build time with the
frame's and the kit's. Run it again after changing the drawing:

    python3 drills/reading/art/make_art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levelmenu", "art"))
from levelart import (ACCENT, CHALK, INK, PAPER, SOFT_INK, check_view, game_frame, heading, indicators, menu_view, one,
                      rect, ren, text, write)

TITLE = "주판 보고 읽기"
COUNT = "10문제"
# The game places the abacus, the input and the next button on the panel (x 70 or 120); the
# panel is shown 1.5 times larger so the beads and digits read large.
PANEL_SCALE = 1.5
ABACUS_H = 200


def panel():
    return {"layers": [
        one("ZupanRobot", name="zusan", x=120, y=0),
        one(name="bg", x=120, y=ABACUS_H + 14,
            shape=[rect(0, 0, 206, 48, PAPER, 10, {"width": 2, "color": ACCENT})]),
        one(name="Text", x=120, y=ABACUS_H + 16, text=text(32, INK, width=206, height=44, input=True,
                                                           restrict="0-9,", maxChars=6, selectable=True)),
        one("ButtonStyle_1", name="next", x=332, y=ABACUS_H + 14, scale=0.75),
    ]}


def game():
    layers = game_frame(5, "numb")
    layers += [
        one(x=262, y=110, text=text(26, SOFT_INK, width=380, height=40, value="주판의 수를 읽어 보세요")),
        one(name="panel", symbol="readingPanel", x=60, y=220, scale=PANEL_SCALE),
        # The face at its largest (62 x 1.12 x 0.75 about its centre) above the card's bottom edge at
        # 690, its word below the entry box, which ends at 613.
        one(name="ren", symbol="readingRen", x=110, y=632, scale=0.75),
    ]
    return {"class": "Game", "layers": layers}


def debug_box():
    return {"layers": [
        one(shape=[rect(0, 0, 400, 300, "#FFFFFF", 0, {"width": 1, "color": INK})]),
        one(name="logTxt", x=4, y=4, text=text(12, INK, "left", 392, 292, bold=False, multiline=True)),
    ]}


symbols = {
    "readingTou": heading(TITLE),
    "readingMenu": menu_view("reading", 5, COUNT),
    "readingCheck": check_view("reading", COUNT),
    "readingPanel": panel(),
    "readingRen": ren(),
    "readingGame": game(),
    "debugBoxMc": debug_box(),
}

write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "art.json"), symbols)
