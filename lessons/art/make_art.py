#!/usr/bin/env python3
"""Writes the art every lesson segment shares (segment.json) and where its groups stand on the
stage (groups.json). Run it again after changing the drawing:

    python3 lessons/art/make_art.py

The stage is 1024 x 768. The teacher stands top left, the problem board at the right, the abacus
in the middle and the subtitle band at the bottom, above where the seek bar shows.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from artshapes import styled, rect, ellipse, circle, path, line, shape, text, key, one  # noqa: E402

W, H = 1024, 768
SKIN = "#F7D2AE"
SKIN_EDGE = "#B07A52"
HAIR = "#4A2C1D"
HAIR_LIGHT = "#6B4330"
SWEATER = "#4F8FD9"
SWEATER_EDGE = "#2F5E9E"
INK = "#2B2B2B"
CHEEK = "#F4A3A3"
BOARD = "#24563C"
BOARD_FRAME = "#8A5A34"
CHALK = "#FFFFFF"


symbols = {}

# ---- backdrop -----------------------------------------------------------------------------
symbols["lessonBackdrop"] = shape([
    rect(0, 0, W, H, fill="#FFF8EA"),
    rect(0, 560, W, 208, fill="#F3E3C3"),
    line([0, 560, W, 560], 3, "#E2CBA0"),
])

# ---- the teacher ----------------------------------------------------------------------------
# Placed about the centre of the face at (0, 0); the face is 150 wide.
symbols["teacherBody"] = shape([
    path("M -100 250 Q -98 152 -40 135 L 40 135 Q 98 152 100 250 Z", fill=SWEATER, stroke=(3, SWEATER_EDGE)),
    rect(-22, 70, 44, 72, fill=SKIN, stroke=(2, SKIN_EDGE)),
    path("M -30 135 Q 0 170 30 135 Z", fill="#FFFFFF", stroke=(2, SWEATER_EDGE)),
    ellipse(-88, -22, 26, 40, fill=SKIN, stroke=(2, SKIN_EDGE)),
    ellipse(62, -22, 26, 40, fill=SKIN, stroke=(2, SKIN_EDGE)),
    ellipse(-75, -90, 150, 180, fill=SKIN, stroke=(3, SKIN_EDGE)),
    ellipse(-58, 22, 28, 16, fill=CHEEK, alpha=0.7),
    ellipse(30, 22, 28, 16, fill=CHEEK, alpha=0.7),
    path("M -4 0 Q -10 14 2 16", stroke=(3, SKIN_EDGE)),
])

# The hair: a cap over the head; `a` is the pony tail, drawn along +x from its root so that the
# sway's 82.5 degrees let it hang down; `b` is the fringe curl on the forehead.
symbols["hairTail"] = shape([
    path("M 0 -13 Q 60 -24 104 -4 Q 118 4 104 12 Q 60 24 0 13 Z", fill=HAIR, stroke=(2, "#2E1A10")),
    path("M 10 -2 Q 60 -8 96 3", stroke=(3, HAIR_LIGHT)),
])
symbols["hairCurl"] = shape([
    path("M -40 0 Q -20 -28 10 -18 Q 40 -10 46 12 Q 20 -2 -6 4 Q -26 10 -40 0 Z", fill=HAIR, stroke=(2, "#2E1A10")),
])
symbols["hairTailClip"] = {"type": "clip", "layers": [one("hairTail")]}
symbols["hairCurlClip"] = {"type": "clip", "layers": [one("hairCurl")]}
symbols["teacherHair"] = {
    "type": "clip", "class": "Toufa",
    "layers": [
        one("hairTailClip", name="a", x=84, y=-58, rotation=82.5),
        one(shape=[path("M -80 -20 Q -84 -106 0 -106 Q 84 -106 80 -20 Q 72 -74 0 -76 Q -72 -74 -80 -20 Z",
                        fill=HAIR, stroke=(2, "#2E1A10"))]),
        one("hairCurlClip", name="b", x=-10, y=-64),
    ],
}

# Eyes, 34 x 40 about (0, 0). Frames 1-89 open; 90-99 a blink that shuts at 94 and is open again
# at 99; frame 100 the smiling eyes the eye hold shows.
def eye_open():
    return [ellipse(-17, -20, 34, 40, fill="#FFFFFF", stroke=(2, INK)),
            circle(2, 2, 11, fill="#3B2A20"),
            circle(2, 2, 5, fill="#000000"),
            circle(6, -3, 3.5, fill="#FFFFFF")]


def eye_lid(closed):
    """The lid down to `closed` (0 open .. 1 shut)."""
    if closed >= 1:
        return [path("M -17 2 Q 0 14 17 2", stroke=(4, INK))]
    top = -20 + 40 * closed
    return eye_open() + [
        path(f"M -18 -22 L 18 -22 L 18 {top:g} Q 0 {top + 6:g} -18 {top:g} Z", fill=SKIN),
        path(f"M -17 {top:g} Q 0 {top + 6:g} 17 {top:g}", stroke=(3, INK)),
    ]


blink = [0.35, 0.7, 0.9, 1, 1, 0.9, 0.6, 0.3, 0.1]   # frames 90-98; 99 is open again
eye_keys = [key(1, duration=89, shape=eye_open())]
for i, closed in enumerate(blink):
    eye_keys.append(key(90 + i, duration=1, shape=eye_lid(closed)))
eye_keys.append(key(99, duration=1, shape=eye_open()))
eye_keys.append(key(100, duration=1, shape=[path("M -17 6 Q 0 -16 17 6", stroke=(5, INK))]))
symbols["teacherEye"] = {"type": "clip", "class": "Eye", "frames": 100, "layers": [{"keys": eye_keys}]}

# The mouth: frame 1 a closed smile, frame 1 + n open by level n (1-25).
mouth_keys = [key(1, duration=1, shape=[path("M -24 0 Q 0 18 24 0", stroke=(4, "#A0413A"))])]
for n in range(1, 26):
    h = 6 + n * 1.4
    w = 34 + n * 0.6
    mouth_keys.append(key(1 + n, duration=1, shape=[
        ellipse(-w / 2, -h / 3, w, h, fill="#8E2F2A", stroke=(3, "#6A1F1B")),
        ellipse(-w / 4, h / 3, w / 2, h / 3, fill="#E27A7A"),
    ]))
symbols["teacherMouth"] = {"type": "clip", "frames": 26, "layers": [{"keys": mouth_keys}]}

# The balloon bobs by itself (Qiqiu).
symbols["balloon"] = {
    "type": "clip", "class": "Qiqiu",
    "layers": [one(shape=[
        path("M 0 40 Q -6 80 4 120", stroke=(2, "#888888")),
        ellipse(-32, -40, 64, 80, fill="#FF7F6E", stroke=(3, "#D4523F")),
        path("M -6 40 L 6 40 L 0 48 Z", fill="#D4523F"),
        ellipse(-18, -28, 14, 22, fill="#FFFFFF", alpha=0.6),
    ])],
}

# ---- subtitles ------------------------------------------------------------------------------
symbols["subtitleBand"] = shape([rect(0, 0, 960, 64, radius=18, fill="#FFFFFF", alpha=0.92),
                                 rect(0, 0, 960, 64, radius=18, stroke=(2, "#E0C99A"))])

# ---- the problem board ----------------------------------------------------------------------
symbols["problemBoard"] = shape([
    rect(0, 0, 330, 420, radius=16, fill=BOARD_FRAME),
    rect(12, 12, 306, 396, radius=10, fill=BOARD),
    line([40, 336, 290, 336], 3, CHALK),
])

# ---- the abacus placeholder and the hand's target --------------------------------------------
symbols["abacusPlace"] = {
    "type": "clip", "class": "ZusanHolder",
    "layers": [one(shape=[rect(0, 0, 300, 220, radius=8, stroke=(3, "#9E9E9E")),
                          line([0, 0, 300, 220], 1, "#C8C8C8"), line([300, 0, 0, 220], 1, "#C8C8C8")])],
}
symbols["handTarget"] = {
    "type": "clip", "class": "Marker",
    "layers": [one(shape=[circle(0, 0, 14, stroke=(3, "#E0562F")), line([-20, 0, 20, 0], 2, "#E0562F"),
                          line([0, -20, 0, 20], 2, "#E0562F")])],
}

# ---- a still picture of an abacus at rest: seven rods, each bead away from the beam, and the
# unit dots on every third rod -----------------------------------------------------------------
PIC_RODS, PIC_GAP = 7, 80                   # rods and their spacing
PIC_TOP, PIC_BEAM, PIC_BOTTOM = 0, 78, 300  # the frame's top, the beam's top, the frame's bottom


def rod_x(r):
    return 20 + PIC_GAP // 2 + r * PIC_GAP


def rod_beads(x, d):
    """The beads of the rod at x showing the digit d: the five-bead, then the ones-beads from the
    beam down."""
    upper = PIC_BEAM - 30 if d >= 5 else PIC_TOP + 22
    beads = [ellipse(x - 32, upper, 64, 30, fill="#B5562E", stroke=(2, "#7A3316"))]
    for b in range(4):
        # the d % 5 lowest-numbered beads stand against the beam, the others at the bottom
        if b < d % 5:
            y = PIC_BEAM + 14 + 30 * b
        else:
            y = PIC_BOTTOM - 22 - 30 * (4 - b)
        beads.append(ellipse(x - 32, y, 64, 30, fill="#D9823F", stroke=(2, "#9A5424")))
    return beads


def abacus_picture():
    width = PIC_RODS * PIC_GAP + 40
    items = [rect(0, PIC_TOP, width, PIC_BOTTOM, radius=10, fill="#6B3E1F"),
             rect(14, PIC_TOP + 14, width - 28, PIC_BOTTOM - 28, radius=4, fill="#F6E7C8")]
    for r in range(PIC_RODS):
        x = rod_x(r)
        items.append(line([x, PIC_TOP + 14, x, PIC_BOTTOM - 14], 4, "#8C6A45"))
        five, *ones = rod_beads(x, 0)
        items += [five] + ones[::-1]  # the ones-beads from the bottom up
    items.append(rect(14, PIC_BEAM, width - 28, 14, fill="#4A2A14"))
    for r in range(1, PIC_RODS, 3):
        items.append(circle(rod_x(r), PIC_BEAM + 7, 4, fill="#FFFFFF"))
    return shape(items)


symbols["abacusPicture"] = abacus_picture()


# One rod of the picture showing a digit, drawn over the picture from its own origin: pictureRodRDigitD
# for the rods 0 to 6 from the left (the units on rod 4, under a dot) and the digits 1 to 9; a lesson
# places them on its timeline where its lines name a number.
def picture_rod(r, d):
    x = rod_x(r)
    items = [rect(x - PIC_GAP // 2, PIC_TOP + 14, PIC_GAP, PIC_BEAM - PIC_TOP - 14, fill="#F6E7C8"),
             rect(x - PIC_GAP // 2, PIC_BEAM + 14, PIC_GAP, PIC_BOTTOM - 28 - PIC_BEAM, fill="#F6E7C8"),
             line([x, PIC_TOP + 14, x, PIC_BEAM], 4, "#8C6A45"),
             line([x, PIC_BEAM + 14, x, PIC_BOTTOM - 14], 4, "#8C6A45")]
    return shape(items + rod_beads(x, d))


for r in range(PIC_RODS):
    for d in range(1, 10):
        symbols[f"pictureRod{r}Digit{d}"] = picture_rod(r, d)

# ---- aa_4: an authoring mark (class Marker, hidden on its first frame) holding the fingertip
# mark kou ------------------------------------------------------------------------------------
symbols["markKou"] = {"type": "clip", "layers": [one(shape=[circle(0, 0, 9, fill="#E0562F", alpha=0.7)])]}
symbols["aa_4"] = {"type": "clip", "class": "Marker",
                   "layers": [one(shape=[rect(-30, -30, 60, 60, radius=6, stroke=(2, "#E0562F"))]),
                              one("markKou", name="kou")]}

# ---- the eleven clips z0 to z10: stars that twinkle by themselves, each a few frames after the
# one before, so a wave runs along the row ------------------------------------------------------
STAR = "M 0 -22 L 6 -7 L 22 -7 L 9 3 L 14 19 L 0 9 L -14 19 L -9 3 L -22 -7 L -6 -7 Z"
STAR_COLOURS = ["#FFC83D", "#FF8A5B", "#7BC96F", "#5BB4F0", "#C08BE8"]
for i in range(11):
    keys = []
    for f, scale in enumerate([1, 1.15, 1.3, 1.15, 1, 0.85, 0.7, 0.85]):
        keys.append(key(1 + f * 4, duration=4, symbol="twinkleStar" + str(i % len(STAR_COLOURS)),
                        scaleX=scale, scaleY=scale))
    rotate = i * 3 % 8  # each clip starts its twinkle elsewhere
    for k in keys:
        k["frame"] = (k["frame"] - 1 + rotate * 4) % 32 + 1
    keys.sort(key=lambda k: k["frame"])
    symbols["twinkle" + str(i)] = {"type": "clip", "frames": 32, "layers": [{"keys": keys}]}
for c, colour in enumerate(STAR_COLOURS):
    symbols["twinkleStar" + str(c)] = shape([path(STAR, fill=colour, stroke=(2, "#FFFFFF"))])

# ---- groups: the instances each part of a segment puts on its stage, in layer order ----------
TEACHER_X, TEACHER_Y = 170, 190
# The abacus stands clear of the teacher's shoulder (right of x 270), and high enough that the
# hand pushing its lowest bead stays above the subtitle band.
ABACUS_X, ABACUS_Y, ABACUS_SCALE = 280, 258, 1.35
BOARD_X, BOARD_Y = 672, 40
row_w = 250
groups = {
    "backdrop": [{"symbol": "lessonBackdrop"}],
    "teacher": [
        {"symbol": "teacherBody", "x": TEACHER_X, "y": TEACHER_Y},
        {"symbol": "teacherHair", "name": "toufa", "x": TEACHER_X, "y": TEACHER_Y},
        {"symbol": "teacherEye", "name": "ll", "x": TEACHER_X - 32, "y": TEACHER_Y - 22},
        {"symbol": "teacherEye", "name": "rr", "x": TEACHER_X + 32, "y": TEACHER_Y - 22},
        {"symbol": "teacherMouth", "name": "zui", "x": TEACHER_X, "y": TEACHER_Y + 45},
    ],
    "balloon": [{"symbol": "balloon", "name": "qi", "x": 340, "y": 110}],
    "board": [{"symbol": "problemBoard", "x": BOARD_X, "y": BOARD_Y}]
    + [{"name": "TIMU0", "x": BOARD_X + 30, "y": BOARD_Y + 24,
        "text": text(30, "#FFE27A", "left", 160, 44, bold=True)},
       {"name": "TIMU", "x": BOARD_X + 190, "y": BOARD_Y + 24,
        "text": text(30, "#FFE27A", "right", 110, 44, bold=True)}]
    + [{"name": f"T{i}", "x": BOARD_X + 40, "y": BOARD_Y + 78 + i * 52,
        "text": text(44, "#FFFF00", "right", row_w, 52, bold=True)} for i in range(5)]
    + [{"name": "T5", "x": BOARD_X + 40, "y": BOARD_Y + 344,
        "text": text(48, CHALK, "right", row_w, 58, bold=True)}],
    "abacus": [{"symbol": "abacusPlace", "name": "zusan", "x": ABACUS_X, "y": ABACUS_Y, "scale": ABACUS_SCALE}],
    "target": [{"symbol": "handTarget", "name": "mc", "x": ABACUS_X + 220, "y": ABACUS_Y - 68}],
    # The other hand, a left one (the abacus hand mirrored) in its rest pose, steadying the
    # abacus: its fingertip on the frame's left end. Moved by the abacus's own dx, dy.
    "steadyHand": [{"symbol": "Hand", "name": "hands", "x": ABACUS_X + 3, "y": ABACUS_Y + 150,
                    "scaleX": -1.2, "scaleY": 1.2}],
    # Text fields every lesson controller declares and no step writes; they stay empty.
    "captions": [
        {"name": "title_txt", "x": 40, "y": 8, "text": text(24, INK, "left", 400, 34)},
        {"name": "cont_txt", "x": 40, "y": 44, "text": text(20, INK, "left", 400, 30)},
        {"name": "btn_txt", "x": 860, "y": 8, "text": text(20, INK, "right", 140, 30)},
    ],
    "picture": [{"symbol": "abacusPicture", "x": 212, "y": 120}],
    "stars": [{"symbol": f"twinkle{i}", "name": f"z{i}", "x": 420 + 52 * i, "y": 120 + (20 if i % 2 else 0)}
              for i in range(11)],
    "subtitles": [
        {"name": "Text", "x": 40, "y": 0, "visible": False, "text": text(20, INK, "left", 400, 30)},
        {"symbol": "subtitleBand", "x": 32, "y": 628},
        {"name": "txt", "x": 32, "y": 636, "text": text(34, "#222222", "center", 960, 50, bold=True)},
    ],
}

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "segment.json"), "w", encoding="utf-8") as out:
    json.dump({"stage": {"width": W, "height": H, "frameRate": 30}, "symbols": symbols}, out,
              ensure_ascii=False, indent=1)
    out.write("\n")
with open(os.path.join(here, "groups.json"), "w", encoding="utf-8") as out:
    json.dump(groups, out, ensure_ascii=False, indent=1)
    out.write("\n")
