"""Drawing helpers and the menu and check views shared by the level drills' art scripts
(drills/pairs/art/make_art.py, drills/reading/art/make_art.py). The frame's and the kit's
symbols (background, end view, buttons, clock) are merged in at build time."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "art"))
from artshapes import text as field  # noqa: E402

PAPER = "#FFF8EA"
INK = "#2B2B2B"
SOFT_INK = "#6B5A45"
CARD_EDGE = "#E2CBA0"
ACCENT = "#2866B0"
BOARD = "#24563C"
BOARD_FRAME = "#8A5A34"
CHALK = "#FFFFFF"


def text(size, color=INK, align="center", width=600, height=44, bold=True, value="", **more):
    return field(size, color, align, width, height, bold, value, **more)


def one(symbol=None, **placement):
    k = {"frame": 1}
    if symbol:
        k["symbol"] = symbol
    k.update(placement)
    return {"keys": [k]}


def rect(x, y, w, h, fill, radius=0, stroke=None):
    r = {"rect": [x, y, w, h], "fill": fill}
    if radius:
        r["radius"] = radius
    if stroke:
        r["stroke"] = stroke
    return r


def card(x=112, y=90, w=800, h=590):
    return one(shape=[rect(x, y, w, h, "#FFFFFF", 24, {"width": 3, "color": CARD_EDGE})])


def heading(title):
    """The decoration tou: the drill's name on a ribbon at the top of the card."""
    return {"layers": [
        {"keys": [{"frame": 1, "shape": [rect(-260, 0, 520, 64, ACCENT, 32),
                                          {"circle": [-220, 32, 12], "fill": "#FFD34D"},
                                          {"circle": [220, 32, 12], "fill": "#FFD34D"}]}]},
        {"keys": [{"frame": 1, "x": -230, "y": 10, "text": text(32, CHALK, width=460, value=title)}]},
    ]}


def settings_line(y, count_label):
    """The time label time0 and the count label all0 with their captions."""
    return [
        one(x=232, y=y, text=text(26, SOFT_INK, "right", 160, 40, value="제한시간")),
        one(name="time0", x=402, y=y, text=text(26, ACCENT, "left", 120, 40, value="2분")),
        one(x=522, y=y, text=text(26, SOFT_INK, "right", 120, 40, value="문제 수")),
        one(name="all0", x=652, y=y, text=text(26, ACCENT, "left", 160, 40, value=count_label)),
    ]


def menu_view(cls, levels, count_label):
    """laver0 .. laver(levels-1) in rows of three, the help text, the settings and the start."""
    layers = [card(), one(name="tou", symbol=cls + "Tou", x=512, y=110)]
    per_row = 3
    for i in range(levels):
        row, col = divmod(i, per_row)
        in_row = min(per_row, levels - row * per_row)
        x0 = 512 - (in_row * 200 + (in_row - 1) * 24) / 2
        layers.append(one("ButtonStyle_1", name="laver%d" % i, x=x0 + col * 224, y=210 + row * 84))
    layers += [
        one(shape=[rect(172, 390, 680, 120, PAPER, 16, {"width": 2, "color": CARD_EDGE})]),
        one(name="cont_txt", x=182, y=402, text=text(28, INK, width=660, height=100, multiline=True,
                                                      value="")),
    ] + settings_line(530, count_label) + [one("ButtonStyle_1", name="next", x=412, y=600)]
    return {"class": "Menu", "layers": layers}


def check_view(cls, count_label):
    return {"class": "MenuCheck", "layers": [
        card(), one(name="tou", symbol=cls + "Tou", x=512, y=110),
        one("ButtonStyle_1", name="laver0", x=412, y=220),
        one(shape=[rect(172, 320, 680, 150, PAPER, 16, {"width": 2, "color": CARD_EDGE})]),
        one(name="cont_txt", x=182, y=336, text=text(28, INK, width=660, height=130, multiline=True)),
    ] + settings_line(500, count_label) + [
        one("ButtonStyle_1", name="prev", x=282, y=590),
        one("ButtonStyle_1", name="next", x=542, y=590),
    ]}


def ren():
    """The character: a round face with its word to the right, 'ok' a smile with a star, 'no' a puzzled look; each
    animation grows and settles over a few frames and rests on its last."""
    def face(mouth, cheeks, scale, word, color):
        shapes = [{"circle": [0, 0, 62], "fill": "#FFE0B8", "stroke": {"width": 3, "color": "#C98B52"}},
                  {"circle": [-22, -14, 7], "fill": INK}, {"circle": [22, -14, 7], "fill": INK}]
        shapes += mouth
        if cheeks:
            shapes += [{"circle": [-38, 12, 9], "fill": "#FFB0A0"}, {"circle": [38, 12, 9], "fill": "#FFB0A0"}]
        layers = [{"keys": [{"frame": 1, "scale": scale, "shape": shapes}]}]
        if word:
            # The word a little below the eyes, so it clears an entry box that ends just above the face.
            layers.append({"keys": [{"frame": 1, "x": 72, "y": -14, "text": text(28, color, "left", 240, 44, value=word)}]})
        return {"layers": layers}

    smile = [{"path": "M -26 18 Q 0 44 26 18", "stroke": {"width": 5, "color": "#8A3B22"}}]
    flat = [{"path": "M -20 28 Q 0 18 20 28", "stroke": {"width": 5, "color": "#8A3B22"}}]
    rest = [{"line": [-18, 24, 18, 24], "stroke": {"width": 5, "color": "#8A3B22"}}]
    # Each look holds about a second, then the face is at rest again (the game goes back to
    # frame 1 at the labels okEnd and noEnd).
    sym = {"labels": {"idle": 1, "ok": 2, "okEnd": 29, "no": 30, "noEnd": 57}, "frames": 57, "layers": [{"keys": [
        {"frame": 1, "clip": face(rest, False, 1, "", INK)},
        {"frame": 2, "duration": 2, "clip": face(smile, True, 0.85, "잘했어요!", "#D9480F")},
        {"frame": 4, "duration": 2, "clip": face(smile, True, 1.12, "잘했어요!", "#D9480F")},
        {"frame": 6, "duration": 24, "clip": face(smile, True, 1, "잘했어요!", "#D9480F")},
        {"frame": 30, "duration": 2, "clip": face(flat, False, 0.9, "다시 해 봐요", ACCENT)},
        {"frame": 32, "duration": 2, "clip": face(flat, False, 1.06, "다시 해 봐요", ACCENT)},
        {"frame": 34, "duration": 24, "clip": face(flat, False, 1, "다시 해 봐요", ACCENT)},
    ]}]}
    return sym


def indicators(levels, y=16):
    """The game's level marks laver0 .., small and in one row."""
    scale = 0.62
    w = 200 * scale
    gap = 10
    x0 = 512 - (levels * w + (levels - 1) * gap) / 2
    return [one("ButtonStyle_1", name="laver%d" % i, x=round(x0 + i * (w + gap)), y=y, scale=scale)
            for i in range(levels)]


def game_frame(levels, number_name):
    """The game view's card, its level marks, the problem number in its circle and the clock."""
    return [one(shape=[rect(40, 80, 944, 610, "#FFFFFF", 24, {"width": 3, "color": CARD_EDGE})])] + indicators(levels) + [
        one(x=70, y=100, text=text(24, SOFT_INK, "left", 120, 36, value="문제")),
        one(shape=[{"circle": [115, 170, 38], "fill": ACCENT}]),
        one(name=number_name, x=75, y=146, text=text(36, CHALK, width=80, height=48)),
        # The dial (64 about its centre, 58 at this scale) between the card's top edge at 80 and
        # the pairs drill's board at 208.
        one("MyTimer", name="sigan", x=700, y=146, scale=0.9),
    ]


def write(path, symbols):
    with open(path, "w", encoding="utf-8") as out:
        json.dump({"stage": {"width": 1024, "height": 768, "frameRate": 30}, "symbols": symbols}, out,
                  ensure_ascii=False, indent=1)
        out.write("\n")
