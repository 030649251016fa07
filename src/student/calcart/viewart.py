"""What the calculation drills' art scripts share: a view is a clip whose children stand in
layout order (the order some games rely on when they hide "every part from the eighth on"),
each one keyframe at frame 1. Stage 1024 x 768, NanumGothic, flat colours."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "art"))
from artshapes import rect, circle, ellipse, path, line, shape  # noqa: E402,F401

INK = "#1E2A38"
PAPER = "#FFFFFF"
BOARD = "#3F8F74"
BOARD_EDGE = "#8B5A2B"
SOFT = "#FFF6DC"
ACCENT = "#2866B0"
STAGE = {"width": 1024, "height": 768, "frameRate": 30}


class View:
    """A clip symbol built part by part, back to front."""

    def __init__(self, cls=None):
        self.layers = []
        self.cls = cls

    def add(self, name=None, **placement):
        key = {"frame": 1}
        if name:
            key["name"] = name
        key.update(placement)
        self.layers.append({"name": name or "deco%d" % len(self.layers), "keys": [key]})
        return self

    def shape(self, items, name=None, **at):
        return self.add(name, shape=items, **at)

    def text(self, name, x, y, w, h, size, value="", color=INK, align="left", bold=False, multiline=False,
             **extra):
        t = {"text": value, "size": size, "color": color, "align": align, "width": w, "height": h,
             "selectable": False}
        if bold:
            t["bold"] = True
        if multiline:
            t["multiline"] = True
            t["wordWrap"] = True
        t.update(extra)
        return self.add(name, text=t, x=x, y=y)

    def input(self, name, x, y, w, h, size, restrict="0-9", maxChars=2, align="center"):
        t = {"text": "", "size": size, "color": INK, "align": align, "width": w, "height": h, "input": True,
             "restrict": restrict, "maxChars": maxChars, "bold": True}
        return self.add(name, text=t, x=x, y=y)

    def button(self, name, x, y, width=200, height=64, symbol="ButtonStyle_1"):
        at = {"symbol": symbol, "x": x, "y": y}
        if width != 200:
            at["scaleX"] = round(width / 200, 4)
        if height != 64:
            at["scaleY"] = round(height / 64, 4)
        return self.add(name, **at)

    def symbol(self, name, symbol, x, y, **extra):
        return self.add(name, symbol=symbol, x=x, y=y, **extra)

    def build(self):
        s = {"type": "clip", "layers": self.layers}
        if self.cls:
            s["class"] = self.cls
        return s


def panel(x, y, w, h, fill=SOFT, edge="#E0C88A", radius=18):
    return [rect(x, y, w, h, radius=radius, fill=fill, stroke=(3, edge))]


def board(x, y, w, h):
    return [rect(x - 10, y - 10, w + 20, h + 20, radius=14, fill=BOARD_EDGE),
            rect(x, y, w, h, radius=8, fill=BOARD)]


def girl_head(symbols):
    """The girl's swaying head (여자아이머리_12): a round face with bangs and two bunches."""
    symbols["여자아이머리_12"] = {
        "type": "clip", "class": "GirlHead",
        "layers": [{"name": "face", "keys": [{"frame": 1, "shape": [
            circle(-52, -18, 24, fill="#4A2C1A"), circle(52, -18, 24, fill="#4A2C1A"),
            circle(0, 0, 56, fill="#FFE0C2", stroke=(3, "#C98F62")),
            path("M -56 -6 Q -52 -62 0 -60 Q 52 -62 56 -6 Q 30 -34 0 -30 Q -30 -34 -56 -6 Z", fill="#4A2C1A"),
            circle(-20, 6, 6, fill=INK), circle(20, 6, 6, fill=INK),
            circle(-32, 22, 8, fill="#FFB3B3"), circle(32, 22, 8, fill="#FFB3B3"),
            path("M -14 28 Q 0 40 14 28", stroke=(3, "#B4443A")),
        ]}]}],
    }


def write(path_, symbols, root=None):
    data = {"stage": STAGE, "symbols": symbols}
    if root:
        data["root"] = root
    with open(path_, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", path_)


def menu_groups(view, groups, y, step=54, height=48):
    """A menu's radio groups, one heading and its rows of buttons key0, key1 ... per group;
    groups are (key, heading, buttons, per row). Gives the y below the last group."""
    for key, heading, count, per_row in groups:
        view.text(None, 44, y + 8, 150, 40, 24, heading, bold=True)
        for i in range(count):
            row, col = divmod(i, per_row)
            view.button("%s%d" % (key, i), 196 + col * 112, y + row * step, width=106, height=height)
        y += step * ((count + per_row - 1) // per_row) + 12
    return y


def choice_buttons(view, groups, top, row_step):
    """A check view's display buttons key + "0", three to a row under their headings."""
    for i, (key, heading, _, _) in enumerate(groups):
        row, col = divmod(i, 3)
        x, y = 70 + col * 300, top + row * row_step
        view.text(None, x, y, 240, 40, 26, heading, bold=True)
        view.button(key + "0", x, y + 46, width=240)
