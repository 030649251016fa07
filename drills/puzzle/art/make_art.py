#!/usr/bin/env python3
"""Writes the arithmetic puzzle's own art (art.json): its menu, check, game and end views, the
number tiles, blanks and result boxes, and the end view's four-cell rows. The frame's and the
kit's symbols (background, buttons, clock) are merged in at build time. Run it again after
changing the drawing:

    python3 drills/puzzle/art/make_art.py

The stage is 1024 x 768. Tiles and blanks are 110 x 100, big enough for a finger, and every
tile's home stands more than 60 units from every blank, so a tile at home never reads as placed.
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
SKY = "#8FD3F4"
SKY_EDGE = "#2E86C1"
GREEN = "#7DCE82"
GREEN_EDGE = "#2E8B57"
SLOT = "#3A3F47"
RESULT = "#FFE9B8"
BOARD = "#24563C"
BOARD_FRAME = "#8A5A34"
CHALK = "#FFFFFF"
SOFT_CHALK = "#CFE6D6"

TILE_W, TILE_H = 110, 100


def text(size, color=INK, align="center", width=100, height=44, bold=True, value="", **more):
    return plain_text(size, color, align, width, height, bold, value, **more)


def card(x, y, w, h, fill=CARD):
    return one(shape=[rect(x, y, w, h, radius=18, fill=fill, stroke=(3, CARD_EDGE))])


def number_field(color=INK):
    return {"keys": [key(1, name="txt", x=0, y=22, text=text(44, color, "center", TILE_W, 56))]}


symbols = {
    "puzzleTile": {"labels": {"sky": 1, "green": 2}, "frames": 2, "layers": [
        {"name": "look", "keys": [
            key(1, shape=[rect(0, 0, TILE_W, TILE_H, radius=16, fill=SKY, stroke=(4, SKY_EDGE))]),
            key(2, shape=[rect(0, 0, TILE_W, TILE_H, radius=16, fill=GREEN, stroke=(4, GREEN_EDGE))])]},
        number_field()]},
    "puzzleBlank": {"labels": {"black": 1}, "layers": [
        one(shape=[rect(0, 0, TILE_W, TILE_H, radius=16, fill=SLOT, stroke=(4, "#9AA3AD"))]),
        one(shape=[circle(TILE_W / 2, TILE_H / 2, 8, fill="#6B737C")]),
        number_field(CHALK)]},
    "puzzleResult": {"labels": {"down": 1}, "layers": [
        one(shape=[rect(0, 0, TILE_W + 20, TILE_H, radius=16, fill=RESULT, stroke=(3, "#E0A526"))]),
        {"keys": [key(1, name="txt", x=0, y=22, text=text(44, INK, "center", TILE_W + 20, 56))]}]},
}

# ---- menu ----------------------------------------------------------------------------------
menu = [
    one(x=40, y=14, text=text(32, INK, "center", 944, 44, value="셈 퍼즐")),
    card(40, 86, 944, 150, fill="#EAF2FB"),
    one(name="help_txt", x=60, y=100, text=text(26, INK, "center", 904, 124, bold=False, multiline=True,
                                                wordWrap=True)),
    card(40, 252, 944, 430),
    one(x=60, y=268, text=text(24, SOFT, "left", 400, 36, value="단계를 골라요")),
]
for i in range(6):
    menu.append(one("ButtonStyle_1", name=f"laver{i}", x=70 + (i % 3) * 220, y=320 + (i // 3) * 84))
menu += [
    one(shape=[rect(60, 496, 904, 100, radius=14, fill="#FFF1D6")]),
    one(name="cont_txt", x=70, y=504, text=text(26, INK, "center", 884, 84, multiline=True)),
    one(x=730, y=330, text=text(22, SOFT, "left", 120, 34, value="제한시간")),
    one(name="time0", x=850, y=326, text=text(28, ACCENT, "left", 110, 40, value="5분")),
    one(x=730, y=390, text=text(22, SOFT, "left", 120, 34, value="문제 수")),
    one(name="all0", x=850, y=386, text=text(28, ACCENT, "left", 120, 40, value="10문제")),
    one("ButtonStyle_1", name="next", x=764, y=608),
]
symbols["puzzleMenu"] = {"class": "Menu", "layers": menu}

# ---- check view ----------------------------------------------------------------------------
symbols["puzzleCheck"] = {"class": "MenuCheck", "layers": [
    one(x=40, y=14, text=text(32, INK, "center", 944, 44, value="이렇게 풀어요")),
    card(112, 90, 800, 590),
    one(x=152, y=130, text=text(26, SOFT, "left", 160, 40, value="단계")),
    one("ButtonStyle_1", name="laver0", x=330, y=120),
    one(x=152, y=210, text=text(26, SOFT, "left", 160, 40, value="제한시간")),
    one("ButtonStyle_1", name="time0", x=330, y=200),
    one(x=152, y=290, text=text(26, SOFT, "left", 160, 40, value="문제 수")),
    one("ButtonStyle_1", name="all0", x=330, y=280),
    one(name="help_txt", x=152, y=370, text=text(26, ACCENT, "center", 720, 170, multiline=True, wordWrap=True)),
    one("ButtonStyle_1", name="prev", x=262, y=590),
    one("ButtonStyle_1", name="next", x=562, y=590),
]}

# ---- game view -----------------------------------------------------------------------------
COLS = (470, 660)
ROWS = (150, 330)
game = [
    one(shape=[rect(30, 84, 340, 480, radius=18, fill="#EAF2FB", stroke=(3, CARD_EDGE))]),
    one(x=50, y=96, text=text(22, SOFT, "left", 300, 34, value="숫자를 끌어다 놓아요")),
    card(400, 84, 600, 520),
    one(shape=[circle(470, 40, 26, fill=ACCENT)]),
    one(name="num", x=444, y=20, text=text(30, "#FFFFFF", "center", 52, 40)),
    one(x=504, y=22, text=text(28, INK, "left", 200, 40, value="번 문제")),
]
homes = [(70 + c * 150, 150 + r * 140) for r in range(3) for c in range(2)]
# The font draws "－" as a short thin dash beside its "+": the code shows the bar mN instead, as
# long and as heavy as the "+"'s arm, at the middle of the sign's field fN.
BAR_W, BAR_H = 30, 5.5
SIGN_H = 64


def sign_field(n, x, y, w):
    cx, cy = x + w / 2, y + SIGN_H / 2 + 0.5
    return [one(name=f"f{n}", x=x, y=y, text=text(52, INK, "center", w, SIGN_H)),
            one(name=f"m{n}", visible=False,
                shape=[rect(cx - BAR_W / 2, cy - BAR_H / 2, BAR_W, BAR_H, radius=1, fill=INK)])]


for r, y in enumerate(ROWS):
    for c, x in enumerate(COLS):
        game.append(one("puzzleBlank", name=f"d{r * 2 + c}", x=x, y=y))
    game += sign_field(r, COLS[0] + TILE_W, y + 20, COLS[1] - COLS[0] - TILE_W)
    game.append(one(x=COLS[1] + TILE_W, y=y + 20, text=text(52, INK, "center", 60, 64, value="=")))
    game.append(one("puzzleResult", name=f"D{r}", x=840, y=y))
for c, x in enumerate(COLS):
    game += sign_field(2 + c, x, ROWS[0] + TILE_H + 8, TILE_W)
    game.append(one(x=x, y=ROWS[1] + TILE_H + 4, text=text(52, INK, "center", TILE_W, 64, value="=")))
    game.append(one("puzzleResult", name=f"D{2 + c}", x=x - 10, y=500))
game += [
    # The dial (64 units about its centre, 58 at this scale) between the tiles' panel and the band at 700.
    one("MyTimer", name="sigan", x=100, y=634, scaleX=0.9, scaleY=0.9),
    one("ButtonStyle_1", name="_prev", x=400, y=620),
    one("ButtonStyle_1", name="next", x=800, y=620),
]
# The tiles last, above everything they are dropped on.
for i, (x, y) in enumerate(homes):
    game.append(one("puzzleTile", name=f"p{i}", x=x, y=y))
symbols["puzzleGame"] = {"class": "Game", "layers": game}

# ---- end view ------------------------------------------------------------------------------
# Each value right-aligned in its cell with its comma just after it, as a list is written
# ("17, 207, 3"), and room after the comma; three digits fit a cell.
CELL, COMMA, SEP, GAP = 46, 10, 18, 28


def text_list():
    layers = []
    for k in range(4):
        layers.append(one(name=f"t{k}", x=k * (CELL + SEP), y=0, text=text(22, CHALK, "right", CELL, 36)))
        if k < 3:
            layers.append(one(name=f"f{k}", x=k * (CELL + SEP) + CELL, y=0, text=text(22, CHALK, "left", COMMA, 36,
                                                                                      value=",")))
    return {"class": "TextList", "layers": layers}


symbols["puzzleTextList"] = text_list()
LIST_W = 4 * CELL + 3 * SEP
end = [
    one(name="title", x=40, y=14, text=text(30, INK, "center", 944, 44)),
    one(shape=[rect(24, 86, 660, 600, radius=14, fill=BOARD_FRAME), rect(34, 96, 640, 580, radius=8, fill=BOARD)]),
]
# Three-digit values with room before their commas, the marks still on the board (to x 674).
x_num, x_da = 38, 86
x_txt, x_o = x_da + LIST_W + GAP, x_da + 2 * (LIST_W + GAP)
for label, x, w in (("번호", x_num, 44), ("정답", x_da, LIST_W), ("내 답", x_txt, LIST_W), ("채점", x_o, 50)):
    end.append(one(x=x, y=104, text=text(20, SOFT_CHALK, "center", w, 30, value=label)))
for i in range(10):
    y = 146 + i * 52
    end.append(one(x=x_num, y=y, text=text(22, SOFT_CHALK, "center", 44, 36, bold=False, value=str(i + 1))))
    end.append(one("puzzleTextList", name=f"da{i}", x=x_da, y=y))
    end.append(one("puzzleTextList", name=f"txt{i}", x=x_txt, y=y))
    end.append(one(name=f"o{i}", x=x_o, y=y, text=text(26, CHALK, "center", 50, 36)))
px, pw = 704, 296
for k, (label, name, unit) in enumerate((("걸린 시간", "times", ""), ("맞은 문제", "nums", "개"), ("점수", "fen", "점"))):
    y = 86 + k * 144
    end.append(card(px, y, pw, 132))
    end.append(one(x=px + 20, y=y + 10, text=text(22, SOFT, "left", 200, 32, value=label)))
    end.append(one(name=name, x=px + 16, y=y + 66, text=text(40, ACCENT, "right", 196 if unit else 260, 52)))
    if unit:
        end.append(one(x=px + 220, y=y + 76, text=text(28, INK, "left", 60, 40, value=unit)))
end += [
    one("ButtonStyle_1", name="prev", x=px + 8, y=540, scaleX=1.4),
    one("ButtonStyle_1", name="next", x=px + 8, y=616, scaleX=1.4),
    one(name="sendTxt", x=40, y=712, text=text(24, "#C0392B", "left", 620, 40)),
]
symbols["puzzleEnd"] = {"class": "MenuEnd", "layers": end}

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "art.json"), "w", encoding="utf-8") as out:
    json.dump({"stage": {"width": 1024, "height": 768, "frameRate": 30}, "symbols": symbols}, out,
              ensure_ascii=False, indent=1)
    out.write("\n")
