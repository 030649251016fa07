#!/usr/bin/env python3
"""Writes player.json, the lesson player's art: the seek bar "Player" and its scene cell "Hit".
Run it again after changing the drawing:

    python3 src/com/art/make_art.py

The bar is 910 x 80 units with its top left at (0, 0); the player scales it to 600 wide. Parts
share the bar's middle line, y 40. The code draws black 7-unit lines into the three bar layers;
their placements' tint gives each its colour. The seek zone lies above the bars so that it takes
the pointer; its cells are translucent, so the bars show through.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "art"))
from artshapes import styled, rect, circle, path, shape  # noqa: E402

BAR = "#2F3640"
TRACK = "#55606E"
WHITE = "#FFFFFF"
ORANGE = "#FF8A1F"
GREEN = "#3CC46B"
LOADING = "#C9CED6"
MIDDLE = 40
SEEK_X, SEEK_W = 160, 460
VOLUME_X, VOLUME_W = 785, 100


def layer(layer_name, **placement):
    key = {"frame": 1}
    key.update(placement)
    return {"name": layer_name, "keys": [key]}


def button(face, glyph):
    """A round 50-unit button; lighter under the pointer, pressed a shade darker."""
    def state(fill):
        return shape([circle(25, 25, 24, fill=fill)] + glyph)
    return {"type": "button", "up": state(face[0]), "over": state(face[1]), "down": state(face[2]),
            "hit": shape([circle(25, 25, 25, fill="#000000")])}


PLAY_FACE = ("#3CC46B", "#55D680", "#2EA457")
STOP_FACE = ("#FF8A1F", "#FFA04A", "#E0740F")
SOUND_FACE = ("#4F8FD9", "#6AA4E6", "#3A75BD")
play_glyph = [path("M 19 13 L 37 25 L 19 37 Z", fill=WHITE)]
stop_glyph = [rect(16, 14, 7, 22, radius=2, fill=WHITE), rect(27, 14, 7, 22, radius=2, fill=WHITE)]
speaker = [path("M 12 20 L 19 20 L 27 13 L 27 37 L 19 30 L 12 30 Z", fill=WHITE)]
sound_on_glyph = speaker + [path("M 31 19 Q 36 25 31 31", stroke=(3, WHITE)),
                            path("M 34 15 Q 42 25 34 35", stroke=(3, WHITE))]
sound_off_glyph = speaker + [path("M 31 19 L 41 31", stroke=(3, WHITE)), path("M 41 19 L 31 31", stroke=(3, WHITE))]


def time_field(x):
    return {"text": {"text": "00:00", "size": 22, "bold": True, "color": WHITE, "align": "center",
                     "width": 74, "height": 30, "selectable": False}, "x": x, "y": MIDDLE - 15}


symbols = {
    "playerBack": shape([
        rect(0, 0, 910, 80, radius=24, fill=BAR, alpha=0.92),
        rect(SEEK_X, MIDDLE - 3.5, SEEK_W, 7, radius=3.5, fill=TRACK),
        rect(VOLUME_X, MIDDLE - 3.5, VOLUME_W, 7, radius=3.5, fill=TRACK),
    ]),
    "playerPlay": button(PLAY_FACE, play_glyph),
    "playerStop": button(STOP_FACE, stop_glyph),
    "playerSoundOn": button(SOUND_FACE, sound_on_glyph),
    "playerSoundOff": button(("#8C96A3", "#A3ACB8", "#77818E"), sound_off_glyph),
    "playerLayer": {"type": "clip"},
    "playerKnob": {"type": "clip", "layers": [{"keys": [{"frame": 1, "shape": [
        circle(0, 0, 11, fill=WHITE, stroke=(3, "#1F252C"))]}]}]},
    # The tooltip stands centred on its origin: the code widens `bg` and `txt` to the title and
    # sets their x to minus half their width, so both are drawn from their left edge.
    "playerPop": {"type": "clip", "layers": [
        {"keys": [{"frame": 1, "name": "bg", "x": -60, "shape": [
            rect(0, -24, 120, 42, radius=12, fill="#FFFDF2", stroke=(2, "#F0B440")),
            path("M 52 18 L 68 18 L 60 28 Z", fill="#F0B440")]}]},
        {"keys": [{"frame": 1, "name": "txt", "x": -56, "y": -19, "text": {
            "text": "", "size": 22, "bold": True, "color": "#333333", "align": "center",
            "width": 112, "height": 32, "selectable": False}}]},
    ]},
    # A scene's cell: 100 units wide, a light translucent segment with a separator at its right end.
    "Hit": {"type": "clip", "layers": [{"keys": [{"frame": 1, "shape": [
        rect(0, -9, 100, 18, fill=WHITE, alpha=0.18),
        rect(99, -11, 1, 22, fill=WHITE, alpha=0.9)]}]}]},
}

symbols["Player"] = {"type": "clip", "class": "Player", "layers": [
    layer("back", symbol="playerBack"),
    # The times lie under the seek zone, whose margins reach over their inner ends.
    layer("isTime", name="isTime", **time_field(76)),
    layer("toTime", name="toTime", **time_field(628)),
    layer("lo_bg", symbol="playerLayer", name="lo_bg", x=SEEK_X, y=MIDDLE, tint=LOADING, tintAmount=1),
    layer("m_bg", symbol="playerLayer", name="m_bg", x=SEEK_X, y=MIDDLE, tint=ORANGE, tintAmount=1),
    layer("m_ico", symbol="playerKnob", name="m_ico", x=SEEK_X, y=MIDDLE),
    layer("m_hit", symbol="playerLayer", name="m_hit", x=SEEK_X, y=MIDDLE),
    layer("s_bg", symbol="playerLayer", name="s_bg", x=VOLUME_X, y=MIDDLE, tint=GREEN, tintAmount=1),
    layer("s_ico", symbol="playerKnob", name="s_ico", x=VOLUME_X, y=MIDDLE),
    layer("s_hit", symbol="playerLayer", name="s_hit", x=VOLUME_X, y=MIDDLE),
    layer("btnPlay", symbol="playerPlay", name="btnPlay", x=15, y=15),
    layer("btnStop", symbol="playerStop", name="btnStop", x=15, y=15),
    layer("btnSvon", symbol="playerSoundOn", name="btnSvon", x=712, y=15),
    layer("btnSvof", symbol="playerSoundOff", name="btnSvof", x=712, y=15),
    layer("pop", symbol="playerPop", name="pop", x=390, y=-30),
]}

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "player.json"), "w", encoding="utf-8") as out:
    json.dump({"stage": {"width": 1024, "height": 768, "frameRate": 30}, "symbols": symbols}, out,
              ensure_ascii=False, indent=1)
    out.write("\n")
