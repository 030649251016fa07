#!/usr/bin/env python3
"""Writes the practice frame's art (practice.json): the background every practice module shows
below its views, the loading clip, and the end view in its 10-row and 20-row copies. A practice
module's build merges it into the module's own art. Run it again after changing the drawing:

    python3 src/student/art/make_art.py

The stage is 1024 x 768. The end view keeps the marks on a dark board, so that the white of a
right answer and the red-orange of a wrong one both read well; the totals stand at the right.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "art"))
from artshapes import rect, path, line, shape, text as field, key, one  # noqa: E402

W, H = 1024, 768
PAPER = "#FFF8EA"
BAND = "#F3E3C3"
INK = "#2B2B2B"
BOARD = "#24563C"
BOARD_FRAME = "#8A5A34"
CHALK = "#FFFFFF"
SOFT_CHALK = "#CFE6D6"
CARD = "#FFFFFF"
CARD_EDGE = "#E2CBA0"
ACCENT = "#2866B0"
WARN = "#C0392B"




def text(size, color=INK, align="left", width=100, height=40, bold=False, value="", multiline=False):
    more = {"multiline": True, "wordWrap": True} if multiline else {}
    return field(size, color, align, width, height, bold, value, **more)


symbols = {}

# ---- background ------------------------------------------------------------------------------
symbols["practiceBackground"] = shape([
    rect(0, 0, W, H, fill=PAPER),
    rect(0, 0, W, 70, fill=BAND),
    line([0, 70, W, 70], 3, CARD_EDGE),
    rect(0, 700, W, 68, fill=BAND),
    line([0, 700, W, 700], 3, CARD_EDGE),
])

# ---- loading clip ----------------------------------------------------------------------------
# Centred on its origin. Its parts in the order the clip relies on: after the last failure it
# keeps only the first (the card) and the last two (the speaker and the error text).
BAR_W, BAR_H = 80, 28          # scale 5 when the load is complete: 400 wide
symbols["practiceLoadBar"] = {
    "labels": {"grey": 1, "green": 2},
    "layers": [{"name": "bar", "keys": [
        key(1, shape=[rect(0, 0, BAR_W, BAR_H, fill="#B8BEC6")]),
        key(2, shape=[rect(0, 0, BAR_W, BAR_H, fill="#5BBF3A")]),
    ]}],
}
symbols["practiceSpeaker"] = shape([
    path("M -22 -10 L -10 -10 L 6 -24 L 6 24 L -10 10 L -22 10 Z", fill=ACCENT),
    path("M 14 -12 Q 24 0 14 12", stroke=(4, ACCENT)),
    path("M 20 -20 Q 36 0 20 20", stroke=(4, ACCENT)),
])
symbols["Loading"] = {
    "class": "Loading",
    "layers": [
        one(shape=[rect(-330, -150, 660, 300, radius=24, fill=CARD, stroke=(3, CARD_EDGE))]),
        one(name="caption", x=-300, y=-120, text=text(28, INK, "center", 600, 44, bold=True,
                                                         value="목소리를 준비하고 있어요.")),
        one(shape=[rect(-204, -34, 408, 36, radius=8, fill="#EEF1F4")]),
        one("practiceLoadBar", name="loadbar", x=-200, y=-30),
        one(name="txt", x=-200, y=8, text=text(24, INK, "center", BAR_W, 36, bold=True)),
        one("practiceSpeaker", x=-262, y=-100),
        one(name="txt2", x=-300, y=-50, text=text(22, WARN, "center", 600, 190, multiline=True)),
    ],
}

# ---- end views -------------------------------------------------------------------------------
def card(x, y, w, h):
    return one(shape=[rect(x, y, w, h, radius=16, fill=CARD, stroke=(3, CARD_EDGE))])


def end_view(rows):
    layers = [one(name="title", x=40, y=14, text=text(30, INK, "center", W - 80, 44, bold=True))]
    tables = 1 if rows <= 10 else 2
    board_w = 600 if tables == 1 else 640
    layers.append(one(shape=[rect(30, 86, board_w, 594, radius=14, fill=BOARD_FRAME),
                             rect(40, 96, board_w - 20, 574, radius=8, fill=BOARD)]))
    size = 28 if tables == 1 else 24
    row_h = 50 if tables == 1 else 50
    # Columns of one table: number, expected, entered, mark.
    cols = [("번호", 46), ("정답", 190), ("내 답", 190), ("채점", 80)] if tables == 1 else \
           [("번호", 36), ("정답", 96), ("내 답", 96), ("채점", 44)]
    for t in range(tables):
        x0 = (52 if tables == 1 else 48) + t * 305
        x = x0
        for label, w in cols:
            layers.append(one(x=x, y=104, text=text(20, SOFT_CHALK, "center", w, 30, bold=True, value=label)))
            x += w + 6
        layers.append(one(shape=[line([x0, 140, x - 6, 140], 2, SOFT_CHALK)]))
        for r in range(10):
            i = t * 10 + r
            y = 150 + r * row_h
            x = x0
            parts = [(None, cols[0][1], str(i + 1)), ("l", cols[1][1], ""), ("m", cols[2][1], ""), ("o", cols[3][1], "")]
            for prefix, w, value in parts:
                if prefix is None:
                    layers.append(one(x=x, y=y, text=text(size - 6, SOFT_CHALK, "center", w, 40, value=value)))
                else:
                    layers.append(one(name=f"{prefix}{i}", x=x, y=y,
                                      text=text(size, CHALK, "center", w, 40, bold=True)))
                x += w + 6
    # The totals at the right.
    px, pw = 680, 304
    totals = [("걸린 시간", "times", ""), ("맞은 문제", "nums", "개"), ("점수", "fen", "점")]
    if tables == 2:
        totals.insert(0, ("문제 수", "alls", "개"))
    ch = 104 if tables == 2 else 132
    for k, (label, name, unit) in enumerate(totals):
        y = 86 + k * (ch + 12)
        layers.append(card(px, y, pw, ch))
        layers.append(one(x=px + 20, y=y + 10, text=text(22, "#7A6A55", "left", 200, 32, bold=True, value=label)))
        value_w = 200 if unit else 264
        layers.append(one(name=name, x=px + 20, y=y + ch - 62, text=text(40, ACCENT, "right", value_w, 52, bold=True)))
        if unit:
            layers.append(one(x=px + 228, y=y + ch - 52, text=text(28, INK, "left", 60, 40, bold=True, value=unit)))
    layers.append(one("ButtonStyle_1", name="prev", x=px + 10, y=560, scaleX=1.42))
    layers.append(one("ButtonStyle_1", name="next", x=px + 10, y=634, scaleX=1.42))
    layers.append(one(name="sendTxt", x=40, y=712, text=text(24, WARN, "left", 620, 40, bold=True)))
    return {"class": "MenuEnd", "layers": layers}


symbols["MenuEnd10"] = end_view(10)
symbols["MenuEnd20"] = end_view(20)

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "practice.json"), "w", encoding="utf-8") as out:
    json.dump({"stage": {"width": W, "height": H, "frameRate": 30}, "symbols": symbols}, out,
              ensure_ascii=False, indent=1)
    out.write("\n")
