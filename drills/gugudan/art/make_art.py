#!/usr/bin/env python3
"""Writes the times-table drill's own art (art.json): the menu, check and game views, the five
course views, the digit glyphs and the big animated line. The frame's and the kit's symbols
(background, loading clip, end view, buttons, clock) are merged in at build time. Run it again
after changing the drawing:

    python3 drills/gugudan/art/make_art.py

The stage is 1024 x 768, with the frame's bands above y 70 and below y 700. Entry boxes are at
least 100 units wide and 90 high, so a finger finds them.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "art"))
from artshapes import rect, circle, key, one, text as plain_text  # noqa: E402

INK = "#2B2B2B"
SOFT = "#7A6A55"
CARD = "#FFFFFF"
CARD_EDGE = "#E2CBA0"
ACCENT = "#2866B0"
PLATE = "#2F6FB5"
HIGHLIGHT = "#FFE07A"
ENTRY = "#FFFDF6"
FOCUS = "#F39C12"
DOT = "#E8743B"


def text(size, color=INK, align="center", width=100, height=44, bold=True, value="", **more):
    return plain_text(size, color, align, width, height, bold, value, **more)


def entry(size, width, height, chars):
    return text(size, INK, "center", width, height, input=True, restrict="0-9", maxChars=chars, selectable=True)


def card(x, y, w, h, fill=CARD):
    return one(shape=[rect(x, y, w, h, radius=18, fill=fill, stroke=(3, CARD_EDGE))])


def box(x, y, w, h, fill=ENTRY, edge=ACCENT):
    return one(shape=[rect(x, y, w, h, radius=12, fill=fill, stroke=(4, edge))])


symbols = {}

# ---- glyphs: frames 1 to 10 the digits 0 to 9, frame 20 "×", frame 21 "=" -----------------------
def glyph(size, color):
    keys = [key(d + 1, text=text(size, color, "center", size * 0.8, size * 1.3, value=str(d))) for d in range(10)]
    keys.append(key(11))
    keys.append(key(20, text=text(size, color, "center", size * 0.8, size * 1.3, value="×")))
    keys.append(key(21, text=text(size, color, "center", size * 0.8, size * 1.3, value="=")))
    return {"frames": 21, "layers": [{"name": "glyph", "keys": keys}]}


symbols["gugudanGlyph"] = glyph(40, INK)
symbols["gugudanBigGlyph"] = glyph(110, ACCENT)

# ---- menu --------------------------------------------------------------------------------------
menu = [
    one(x=40, y=14, text=text(32, INK, "center", 944, 44, value="구구단 학습")),
    card(24, 80, 976, 170),
    one(x=44, y=88, text=text(22, SOFT, "left", 400, 32, value="몇 단을 공부할까요?")),
    card(24, 262, 976, 120),
    one(x=44, y=270, text=text(22, SOFT, "left", 400, 32, value="과정을 골라요")),
]
for i in range(9):
    menu.append(one("ButtonStyle_1", name=f"laver{i}", x=44 + i * 106, y=140, scaleX=0.5, scaleY=1.2))
for i in range(5):
    menu.append(one("ButtonStyle_1", name=f"type{i}", x=44 + i * 190, y=304, scaleX=0.9))
for r in range(3):
    y = 400 + r * 94
    menu.append(one(name=f"v{r}", shape=[rect(24, y, 560, 82, radius=14, fill="#FFF1D6", stroke=(2, CARD_EDGE))]))
    menu.append(one(name=f"t{r}", x=34, y=y + 22, text=text(24, INK, "center", 150, 40)))
    for k in range(3 if r < 2 else 1):
        menu.append(one("ButtonStyle_1", name=f"b{r}{k}", x=190 + k * 128, y=y + 9, scaleX=0.6))
menu += [
    card(604, 400, 396, 270, fill="#EAF2FB"),
    one(name="title", x=624, y=420, text=text(40, ACCENT, "center", 356, 56, value="1과정")),
    one(name="help", x=624, y=490, text=text(30, INK, "center", 356, 120, value="곱셈 등식", multiline=True)),
    one("ButtonStyle_1", name="next", x=700, y=610),
]
symbols["gugudanMenu"] = {"class": "Menu", "layers": menu}

# ---- check view --------------------------------------------------------------------------------
check = [
    one(x=40, y=14, text=text(32, INK, "center", 944, 44, value="이렇게 공부해요")),
    card(112, 90, 800, 590),
    one(x=152, y=124, text=text(26, SOFT, "left", 200, 40, value="단")),
    one("ButtonStyle_1", name="laver0", x=372, y=114),
    one(x=152, y=204, text=text(26, SOFT, "left", 200, 40, value="과정")),
    one("ButtonStyle_1", name="type0", x=372, y=194),
]
for r in range(3):
    y = 274 + r * 80
    check.append(one(name=f"t{r}", x=152, y=y + 10, text=text(26, SOFT, "left", 200, 40)))
    check.append(one("ButtonStyle_1", name=f"b{r}0", x=372, y=y))
check += [
    one(name="help", x=152, y=520, text=text(30, ACCENT, "center", 720, 44)),
    one("ButtonStyle_1", name="prev", x=262, y=590),
    one("ButtonStyle_1", name="next", x=562, y=590),
]
symbols["gugudanCheck"] = {"class": "MenuCheck", "layers": check}


# ---- course views ------------------------------------------------------------------------------
# The course's instruction, between the problem number and the clock dial (its face from x 637).
ASK_X, ASK_W = 250, 370


def ask_text(value):
    return text(26, SOFT, "center", ASK_W, 40, value=value)


def ask(value):
    return one(x=ASK_X, y=150, text=ask_text(value))


# Course 5's instruction: frame 1 the quotient alone, frame 2 with the remainder.
symbols["gugudanDivAsk"] = {"frames": 2, "layers": [{"name": "ask", "keys": [
    key(1, text=ask_text("나누어 몫을 써요")),
    key(2, text=ask_text("나누어 몫과 나머지를 써요"))]}]}

def heading():
    """The settings line and the problem number, shared by the course views."""
    return [
        one(name="title", x=44, y=92, text=text(24, SOFT, "left", 640, 36)),
        one(shape=[circle(90, 170, 44, fill=ACCENT)]),
        one(name="num", x=50, y=146, text=text(40, "#FFFFFF", "center", 80, 50)),
        one(x=142, y=150, text=text(28, INK, "left", 100, 40, value="번")),
    ]


def sign(x, y, value, size=64):
    return one(x=x, y=y, text=text(size, INK, "center", 70, 90, value=value))


# Course 1: frame b lays out b icons; icon frame a shows a dots.
def icon():
    keys = []
    for a in range(1, 10):
        dots = []
        for d in range(a):
            cx = 22 + (d % 3) * 26
            cy = 30 + (d // 3) * 30
            dots.append(circle(cx, cy, 10, fill=DOT))
        keys.append(key(a, shape=[rect(0, 0, 96, 110, radius=12, fill="#FFF4E0", stroke=(2, CARD_EDGE))] + dots))
    return {"frames": 9, "layers": [{"name": "dots", "keys": keys}]}


symbols["gugudanIcon"] = icon()
type1 = heading() + [
    one(name="Text1", x=160, y=250, text=text(64, INK, "center", 110, 90)),
    sign(280, 250, "×"),
    box(360, 246, 120, 98),
    sign(490, 250, "="),
    box(570, 246, 170, 98),
    one(name="bg", shape=[rect(0, 352, 120, 10, radius=5, fill=FOCUS)]),
    one(name="Text2", x=364, y=252, text=entry(64, 112, 88, 1)),
    one(name="Text3", x=574, y=252, text=entry(64, 162, 88, 2)),
    one(name="da", x=40, y=380, text=text(32, ACCENT, "center", 700, 48)),
]
for k in range(1, 10):
    type1.append({"keys": [key(k, symbol="gugudanIcon", name=f"ico{k}", x=40 + (k - 1) * 106, y=450)]})
symbols["gugudanType1"] = {"class": "GameType1", "frames": 9, "layers": type1}

type3 = heading() + [
    ask("잘 듣고 답을 써요"),
    one(name="Text1", x=120, y=270, text=text(80, INK, "center", 120, 110)),
    sign(250, 280, "×", 72),
    one(name="Text2", x=330, y=270, text=text(80, INK, "center", 120, 110)),
    sign(460, 280, "=", 72),
    box(550, 264, 190, 116),
    one(name="bg", shape=[rect(560, 390, 170, 10, radius=5, fill=FOCUS)]),
    one(name="Text3", x=555, y=272, text=entry(80, 180, 104, 2)),
]
symbols["gugudanType3"] = {"class": "GameType3", "layers": type3}

type4 = heading() + [
    ask("빈칸에 알맞은 수를 써요"),
    one(shape=[rect(100, 260, 150, 120, radius=14, fill=PLATE)]),
    sign(260, 280, "×", 72),
    one(shape=[rect(340, 260, 150, 120, radius=14, fill=PLATE)]),
    sign(500, 280, "=", 72),
    one(shape=[rect(580, 260, 170, 120, radius=14, fill=PLATE)]),
    one(name="bg", shape=[rect(0, 264, 100, 112, radius=10, fill=ENTRY, stroke=(4, FOCUS))]),
    one(name="Text1", x=100, y=270, text=entry(80, 150, 104, 2)),
    one(name="Text2", x=340, y=270, text=entry(80, 150, 104, 2)),
    one(name="Text3", x=580, y=270, text=entry(80, 170, 104, 2)),
]
symbols["gugudanType4"] = {"class": "GameType4", "layers": type4}

symbols["gugudanDivLayout"] = {"frames": 2, "layers": [
    {"name": "quotient", "keys": [key(1, shape=[rect(0, 0, 120, 104, radius=12, fill=ENTRY, stroke=(4, ACCENT))])]},
    {"name": "remainder", "keys": [key(1), key(2, shape=[rect(150, 0, 100, 104, radius=12, fill="#FFF1D6"),
                                                    rect(270, 0, 120, 104, radius=12, fill=ENTRY, stroke=(4, ACCENT))])]},
    # "…" between the quotient and the remainder, only where there is a remainder to write.
    {"name": "dots", "keys": [key(1), key(2, x=150, y=27, text=text(36, SOFT, "center", 100, 50, value="…"))]},
    {"name": "word", "keys": [key(1, y=-40, text=text(26, SOFT, "center", 120, 36, value="몫")),
                              key(2, y=-40, text=text(26, SOFT, "center", 120, 36, value="몫"))]},
    {"name": "word2", "keys": [key(1), key(2, x=270, y=-40, text=text(26, SOFT, "center", 120, 36, value="나머지"))]},
]}
type5 = heading() + [
    one("gugudanDivAsk", name="ask", x=ASK_X, y=150),
    one(name="Text1", x=40, y=270, text=text(72, INK, "center", 140, 100)),
    sign(180, 276, "÷", 64),
    one(name="Text2", x=250, y=270, text=text(72, INK, "center", 100, 100)),
    sign(350, 276, "=", 64),
    one("gugudanDivLayout", name="bg", x=430, y=266),
    one(name="bg2", shape=[rect(0, 386, 110, 10, radius=5, fill=FOCUS)]),
    one(name="Text3", x=435, y=272, text=entry(72, 110, 94, 1)),
    one(name="Text4", x=705, y=272, text=entry(72, 110, 94, 1)),
]
symbols["gugudanType5"] = {"class": "GameType5", "layers": type5}

# Course 2: nine lines (frame 1 plain, frame 2 highlighted) and the big animated line.
def line_clip():
    def digits():
        out = []
        for name, x in (("n0", 70), ("f0", 110), ("n1", 150), ("f1", 190), ("n2", 236), ("n3", 268)):
            out.append(one("gugudanGlyph", name=name, x=x, y=0))
        return out
    return {"frames": 2, "layers": [
        {"name": "plate", "keys": [key(1, shape=[rect(0, 2, 330, 54, radius=10, fill=CARD, stroke=(2, CARD_EDGE))]),
                                   key(2, shape=[rect(0, 2, 330, 54, radius=10, fill=HIGHLIGHT, stroke=(3, FOCUS))])]},
    ] + digits()}


symbols["gugudanLine"] = line_clip()

# "end" at frame 1; each line label a short grow of the line, then a hold (code stops it there).
ANI_LABELS = ["a10", "a11", "a20", "a21", "a30", "a31"]
SPAN = 8
ani_labels = {"end": 1}
layers = {n: [] for n in ("n0", "f0", "n1", "f1", "n2", "n3")}
for i, label in enumerate(ANI_LABELS):
    start = 2 + i * SPAN
    ani_labels[label] = start
    two = label.endswith("1")
    for step, scale in enumerate((0.6, 0.8, 1.0)):
        f = start + step
        s = scale
        xs = {"n0": 0, "f0": 90, "n1": 170, "f1": 260, "n2": 340, "n3": 420}
        for n in layers:
            if n == "n3" and not two:
                layers[n].append(key(f))
                continue
            where = dict(x=xs[n] * s + (1 - s) * 250, y=(1 - s) * 80, scale=s)
            if n in ("f0", "f1"):
                # The signs stand still: plain text, not glyph clips.
                sign_text = text(110, ACCENT, "center", 88, 143, value="×" if n == "f0" else "=")
                layers[n].append(key(f, text=sign_text, **where))
            else:
                layers[n].append(key(f, symbol="gugudanBigGlyph", name=n, **where))
for n in layers:
    layers[n].append(key(2 + len(ANI_LABELS) * SPAN))
symbols["gugudanAni"] = {"frames": 2 + len(ANI_LABELS) * SPAN, "labels": ani_labels,
                         "layers": [{"name": n, "keys": ks} for n, ks in layers.items()]}

type2 = [
    one(x=44, y=88, text=text(24, SOFT, "left", 400, 34, value="잘 듣고 따라 외워요")),
]
for k in range(1, 10):
    type2.append(one("gugudanLine", name=f"l{k}", x=40, y=124 + (k - 1) * 62))
type2 += [
    card(400, 124, 580, 300, fill="#EAF2FB"),
    one("gugudanAni", name="ani", x=430, y=200),
    one(name="title", x=420, y=440, text=text(64, ACCENT, "right", 130, 80)),
    one(x=556, y=458, text=text(40, INK, "left", 80, 56, value="단")),
    one(x=660, y=458, text=text(28, SOFT, "left", 120, 56, value="속도")),
    one(name="num", x=740, y=446, text=text(56, ACCENT, "center", 70, 70)),
    one(x=810, y=458, text=text(28, SOFT, "left", 100, 56, value="단계")),
    one("ButtonStyle_1", name="prev", x=420, y=600),
    one("ButtonStyle_1", name="next", x=700, y=600),
]
symbols["gugudanType2"] = {"class": "GameType2", "layers": type2}

# ---- game view ---------------------------------------------------------------------------------
symbols["gugudanGame"] = {"class": "Game", "layers": [
    one(name="title", x=40, y=14, text=text(32, INK, "center", 944, 44)),
    card(24, 80, 976, 610),
    one("gugudanType1", name="type1"),
    one("gugudanType2", name="type2"),
    one("gugudanType3", name="type3"),
    one("gugudanType4", name="type4"),
    one("gugudanType5", name="type5"),
    one("MyTimer", name="sigan", x=700, y=170),
    one("ButtonStyle_1", name="next", x=780, y=610),
]}

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "art.json"), "w", encoding="utf-8") as out:
    json.dump({"stage": {"width": 1024, "height": 768, "frameRate": 30}, "symbols": symbols}, out,
              ensure_ascii=False, indent=1)
    out.write("\n")
