#!/usr/bin/env python3
"""Writes the practice kit's art (kit.json): the button skins with all their looks, the clock
dial, the talking teacher and the balloon. A practice module merges these symbols into its own
art. Run it again after changing the drawing:

    python3 src/student/kit/art/make_art.py

Sizes are for a child's finger on a 1024 x 768 stage: buttons 200 x 64 with a 24-point label,
a clock 120 across with 34-point numbers.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "tools", "art"))
from artshapes import rect, ellipse, circle, path, line, shape, text as field, key, one  # noqa: E402

INK = "#1E2A38"
symbols = {}


def text(size, color=INK, **more):
    return field(size, color, **more)


# ---- buttons -------------------------------------------------------------------------------
# One look per frame, in the order of the look indexes: six idle colours, then the hover and
# press looks of the yellow and green buttons, then those of the blue ones (over2, down2).
BW, BH, BR = 200, 64, 18
LOOKS = [
    ("red", "#F26B5E", "#B9402F"),
    ("yellow", "#FFD95C", "#D3A514"),
    ("green", "#7ED35A", "#45982A"),
    ("blue", "#5AA5F2", "#2866B0"),
    ("black", "#8A9099", "#4F545C"),
    ("sky", "#A8E0FA", "#4CA5D6"),
    ("over", "#FFEFA6", "#E0A800"),
    ("down", "#FFA94D", "#C96A00"),
    ("over2", "#8CC4FA", "#2866B0"),
    ("down2", "#FFC86B", "#2866B0"),
]


def look(fill, edge):
    # A flat face with a darker lip at the bottom, so a button reads as something to press.
    return [rect(0, 0, BW, BH, radius=BR, fill=edge),
            rect(0, 0, BW, BH - 6, radius=BR, fill=fill),
            rect(2, 2, BW - 4, BH - 10, radius=BR - 2, stroke=(2, edge))]


symbols["kitButtonLooks"] = {
    "type": "clip",
    "labels": [{"name": name, "frame": i + 1} for i, (name, _, _) in enumerate(LOOKS)],
    "layers": [{"name": "face", "keys": [key(i + 1, shape=look(fill, edge)) for i, (_, fill, edge) in enumerate(LOOKS)]}],
}
LABEL = text(24, bold=True, align="center", width=BW - 8, height=36)
symbols["ButtonStyle_1"] = {
    "class": "ButtonStyle_1",
    "layers": [{"name": "bg", "keys": [key(1, symbol="kitButtonLooks", name="bg")]},
               {"name": "txt", "keys": [key(1, name="txt", x=4, y=12, text=LABEL)]}],
}
symbols["ButtonStyle_2"] = {
    "class": "ButtonStyle_2",
    "layers": [{"name": "bg", "keys": [key(1, symbol="kitButtonLooks", name="bg", x=-BW / 2, y=-BH / 2)]},
               {"name": "txt", "keys": [key(1, name="txt", x=-70, y=-20, text=dict(LABEL, width=140))]}],
}

# ---- the clock -----------------------------------------------------------------------------
# The dial is centred on the clock's origin; `color` is the disc the wedge mask uncovers as the
# seconds pass. Minutes and seconds stand to the right, each with its unit.
DIAL = 56
symbols["kitClockFace"] = shape(
    [circle(0, 0, DIAL + 6, fill="#FFFFFF", stroke=(4, "#2866B0"))]
    + [line([math.sin(math.radians(a)) * (DIAL + 1), -math.cos(math.radians(a)) * (DIAL + 1),
             math.sin(math.radians(a)) * (DIAL - 7), -math.cos(math.radians(a)) * (DIAL - 7)],
            3, "#2866B0") for a in range(0, 360, 30)])
symbols["kitClockDisc"] = {"type": "clip", "layers": [one(shape=[circle(0, 0, DIAL - 9, fill="#FF8A3D")])]}
symbols["kitClockHub"] = shape([circle(0, 0, 6, fill="#2866B0")])
NUMBER = text(34, bold=True, align="right", width=56, height=46)
UNIT = text(24, bold=True, width=40, height=36)
symbols["MyTimer"] = {
    "class": "MyTimer",
    "layers": [
        {"name": "face", **one("kitClockFace")},
        {"name": "color", **one("kitClockDisc", name="color")},
        {"name": "hub", **one("kitClockHub")},
        {"name": "Text", **one(name="Text", x=72, y=-24, text=dict(NUMBER, text="0"))},
        {"name": "min", **one(name="unitMin", x=130, y=-16, text=dict(UNIT, text="분"))},
        {"name": "Text1", **one(name="Text1", x=162, y=-24, text=dict(NUMBER, text="0"))},
        {"name": "sec", **one(name="unitSec", x=220, y=-16, text=dict(UNIT, text="초"))},
    ],
}

# ---- the teacher ---------------------------------------------------------------------------
# Placed about the centre of her face at (0, 0). Her body's timeline: frame 1 the idle pose,
# then three gestures (2-12 a wave, 13-21 a nod, 22-31 both hands open), which the code stops
# at 1, 12 and 21.
SKIN, SKIN_EDGE = "#F7D2AE", "#B07A52"
HAIR, HAIR_EDGE = "#4A2C1D", "#2E1A10"
SWEATER, SWEATER_EDGE = "#E86A8E", "#B04366"
symbols["kitTeacherBody"] = shape([
    path("M -112 250 Q -110 128 -36 112 L 36 112 Q 110 128 112 250 Z", fill=SWEATER, stroke=(3, SWEATER_EDGE)),
    rect(-18, 70, 36, 48, fill=SKIN, stroke=(2, SKIN_EDGE)),
    path("M -26 112 Q 0 142 26 112 Z", fill="#FFFFFF", stroke=(2, SWEATER_EDGE)),
])
symbols["kitTeacherHead"] = shape([
    ellipse(-100, -110, 200, 150, fill=HAIR, stroke=(3, HAIR_EDGE)),
    ellipse(-84, -22, 24, 38, fill=SKIN, stroke=(2, SKIN_EDGE)),
    ellipse(60, -22, 24, 38, fill=SKIN, stroke=(2, SKIN_EDGE)),
    ellipse(-70, -86, 140, 172, fill=SKIN, stroke=(3, SKIN_EDGE)),
    path("M -72 -30 Q -60 -96 0 -96 Q 60 -96 72 -30 Q 40 -70 -10 -62 Q -50 -58 -72 -30 Z", fill=HAIR,
         stroke=(2, HAIR_EDGE)),
    ellipse(-54, 20, 26, 14, fill="#F4A3A3", alpha=0.7),
    ellipse(28, 20, 26, 14, fill="#F4A3A3", alpha=0.7),
    path("M -4 0 Q -10 13 2 15", stroke=(3, SKIN_EDGE)),
])
symbols["kitTeacherArm"] = shape([
    path("M -17 0 L 17 0 L 14 100 L -14 100 Z", fill=SWEATER, stroke=(3, SWEATER_EDGE)),
    circle(0, 112, 17, fill=SKIN, stroke=(2, SKIN_EDGE)),
])


def eyes(open_amount):
    """Both eyes; 1 open, 0 shut."""
    items = []
    for cx in (-30, 30):
        if open_amount > 0.2:
            h = 30 * open_amount
            items += [ellipse(cx - 13, -h / 2 - 4, 26, h, fill="#FFFFFF", stroke=(2, "#2B2B2B")),
                      circle(cx, -3, min(9, h / 2 - 1), fill="#2B2B2B"),
                      circle(cx + 3, -7, min(3, h / 6), fill="#FFFFFF")]
        else:
            items.append(path(f"M {cx - 13} -6 Q {cx} 2 {cx + 13} -6", stroke=(3, "#2B2B2B")))
        items.append(path(f"M {cx - 15} -28 Q {cx} -37 {cx + 15} -28", stroke=(4, HAIR_EDGE)))
    return items


# yan: open at rest; one blink runs frames 2 to 6 and comes back to 1, where the code stops it.
symbols["kitTeacherEyes"] = {"type": "clip", "layers": [{"keys": [
    key(f + 1, shape=eyes(a)) for f, a in enumerate([1, 0.55, 0.1, 0, 0.35, 0.8])]}]}


def mouth(f):
    """Frame f of 51: 1 closed, 51 wide open."""
    o = (f - 1) / 50
    if o < 0.02:
        return [path("M -16 0 Q 0 10 16 0", stroke=(3, "#9E3B3B"))]
    h = 4 + 26 * o
    return [ellipse(-16 - 4 * o, -h / 3, 32 + 8 * o, h, fill="#9E3B3B", stroke=(2, "#6E2323")),
            ellipse(-8, h * 0.25, 16, h * 0.35, fill="#F28C8C")]


symbols["kitTeacherMouth"] = {"type": "clip", "layers": [{"keys": [key(f, shape=mouth(f)) for f in range(1, 52)]}]}

TEACHER_FRAMES = 31


def arm_angles(f):
    """(left arm, right arm) rotations in degrees for frame f; 0 hangs down."""
    if 2 <= f <= 12:  # a wave with the right hand
        t = (f - 2) / 10
        return 14, -150 + 25 * math.sin(t * 3 * math.pi) if t < 0.9 else -20
    if 22 <= f <= TEACHER_FRAMES:  # both hands open
        t = (f - 22) / (TEACHER_FRAMES - 22)
        a = 70 * math.sin(t * math.pi)
        return 14 + a, -14 - a
    return 14, -14


def head_y(f):
    if 13 <= f <= 21:  # a nod
        return 10 * math.sin((f - 13) / 8 * math.pi)
    return 0


def frames_of(name, symbol, place):
    return {"name": name, "keys": [key(f, symbol=symbol, name=name, **place(f)) for f in range(1, TEACHER_FRAMES + 1)]}


symbols["Pepor"] = {
    "class": "Pepor",
    "frames": TEACHER_FRAMES,
    "layers": [
        frames_of("armL", "kitTeacherArm", lambda f: {"x": -92, "y": 136, "rotation": round(arm_angles(f)[0], 2)}),
        frames_of("armR", "kitTeacherArm", lambda f: {"x": 92, "y": 136, "rotation": round(arm_angles(f)[1], 2)}),
        {"name": "body", **one("kitTeacherBody")},
        frames_of("head", "kitTeacherHead", lambda f: {"y": round(head_y(f), 2)}),
        frames_of("yan", "kitTeacherEyes", lambda f: {"y": round(head_y(f), 2)}),
        frames_of("zui", "kitTeacherMouth", lambda f: {"y": round(head_y(f) + 44, 2)}),
    ],
}

# ---- the balloon ---------------------------------------------------------------------------
symbols["Qiqiu"] = {"class": "Qiqiu", "layers": [one(shape=[
    path("M 0 44 Q 6 70 -4 96 Q -10 112 0 124", stroke=(2, "#8A8A8A")),
    ellipse(-34, -44, 68, 88, fill="#FF7A8A", stroke=(3, "#D94B5E")),
    path("M -6 44 L 6 44 L 0 52 Z", fill="#D94B5E"),
    ellipse(-20, -30, 16, 24, fill="#FFFFFF", alpha=0.55),
])]}

art = {"stage": {"width": 1024, "height": 768, "frameRate": 30}, "symbols": symbols}
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "kit.json"), "w") as out:
    json.dump(art, out, indent=1, ensure_ascii=False)
    out.write("\n")
