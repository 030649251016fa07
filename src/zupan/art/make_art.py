#!/usr/bin/env python3
"""Writes zupan.json, the abacus art: the frame, the rod with its 21 pictures, the place marks,
and the hand with every pose. Run it again after changing the drawing:

    python3 src/zupan/art/make_art.py

Coordinates of a rod: x 0 is the rod, y 0 the top edge of the frame's opening. The hand's poses
are drawn around the pose point P at (0, 0), the point the controller sends the pose to; each
pose's fingertip `kou` is where the finger meets the bead from P.

A module that carries the abacus gets these symbols merged into its own art.json at build time
(zupan_module_art in src/zupan/CMakeLists.txt).
"""
import json
import math
import os

WOOD = "#9A5B2E"
WOOD_EDGE = "#5E3418"
COUNTED = "#E0562F"       # the colour form: beads that count
COUNTED_EDGE = "#8F2A12"
FRAME = "#2F1B10"
FRAME_LIGHT = "#5B3A26"
BEAM_DOT = "#F5E6C8"
ROD = "#3A2A20"
SKIN = "#F7CFA6"
SKIN_EDGE = "#9C6540"
SLEEVE = "#3D6FD1"
SLEEVE_EDGE = "#21468F"

BEAD_W = 52
BEAD_H = 26
PITCH = 27
FIVE_UP, FIVE_DOWN = 15, 30          # five-bead centre: away from / on the beam
ONES_UP, ONES_DOWN = 68, 83          # first ones-bead centre: on the beam / away from it
BEAM_TOP, BEAM_BOTTOM = 44, 54
OPENING_BOTTOM = 178

# ---- drawing -----------------------------------------------------------------------------
# A shape is a list of items, each one figure with its own fill and outline.

def styled(item, fill=None, stroke=None, alpha=1.0):
    if fill is not None:
        item["fill"] = {"color": fill, "alpha": alpha} if alpha != 1.0 else fill
    if stroke is not None:
        item["stroke"] = {"width": stroke[0], "color": stroke[1]} if len(stroke) == 2 else \
            {"width": stroke[0], "color": stroke[1], "alpha": stroke[2]}
    return item

def rect(x, y, w, h, **style):
    return styled({"rect": [x, y, w, h]}, **style)

def round_rect(x, y, w, h, e, **style):
    return styled({"roundRect": [x, y, w, h, e, e]}, **style)

def ellipse(x, y, w, h, **style):
    return styled({"ellipse": [x, y, w, h]}, **style)

def circle(x, y, r, **style):
    return styled({"circle": [x, y, r]}, **style)

def num(v):
    return f"{v:g}"

def poly(points, **style):
    d = "M " + " L ".join(f"{num(x)} {num(y)}" for x, y in points) + " Z"
    return styled({"path": d}, **style)

def path(d, **style):
    return styled({"path": d}, **style)

# ---- symbols -----------------------------------------------------------------------------

symbols = {}

def shape(name, items):
    symbols[name] = {"type": "shape", "shapes": items}

def clip(name, layers, labels=(), cls=None):
    sym = {"type": "clip", "layers": layers}
    if labels:
        sym["labels"] = [{"name": n, "frame": f} for n, f in labels]
    if cls:
        sym["class"] = cls
    symbols[name] = sym

def place(symbol, name=None, **transform):
    p = {"symbol": symbol}
    if name:
        p["name"] = name
    for k, v in transform.items():
        p[k] = round(v, 3) if isinstance(v, float) else v
    return p

def key(frame, placement, duration=1):
    k = {"frame": frame, "duration": duration}
    if placement is not None:
        k.update(placement)
    return k

def layer(name, keyframes):
    return {"name": name, "keys": keyframes}

# ---- the frame ---------------------------------------------------------------------------
# Three shapes, each 100 wide, stretched sideways only to the width of the rods.

shape("zupanFrameOuter", [
    rect(0, -14, 100, 14, fill=FRAME), rect(0, OPENING_BOTTOM, 100, 14, fill=FRAME),
    rect(0, 0, 3, OPENING_BOTTOM, fill=FRAME), rect(97, 0, 3, OPENING_BOTTOM, fill=FRAME),
    rect(0, -14, 100, 3, fill=FRAME_LIGHT),
])
shape("zupanFrameBeam", [
    rect(0, BEAM_TOP, 100, BEAM_BOTTOM - BEAM_TOP, fill=FRAME),
    rect(0, BEAM_TOP, 100, 2, fill=FRAME_LIGHT),
])
shape("zupanFrameShine", [rect(0, OPENING_BOTTOM + 3, 100, 2, fill="#FFFFFF", alpha=0.15)])
clip("Zupan", [
    layer("outer", [key(1, place("zupanFrameOuter", "outer"))]),
    layer("beam", [key(1, place("zupanFrameBeam", "beam"))]),
    layer("shine", [key(1, place("zupanFrameShine", "shine"))]),
], cls="Zupan")

# Place marks on the beam: every third rod, and the unit rod's own.
BEAM_MID = (BEAM_TOP + BEAM_BOTTOM) / 2
shape("point", [circle(0, BEAM_MID, 3, fill=BEAM_DOT)])
shape("point2", [circle(0, BEAM_MID, 4.5, fill="#F2B53A", stroke=(1, BEAM_DOT))])

# ---- the rod -----------------------------------------------------------------------------

def bead_shape(name, body, edge):
    w, h = BEAD_W / 2, BEAD_H / 2
    shape(name, [
        poly([(-w, 0), (-w + 17, -h), (w - 17, -h), (w, 0), (w - 17, h), (-w + 17, h)], fill=body, stroke=(1.5, edge)),
        poly([(-w + 8, -3), (-w + 19, -h + 3), (w - 19, -h + 3), (w - 8, -3)], fill="#FFFFFF", alpha=0.25),
    ])

bead_shape("zupanBead", WOOD, WOOD_EDGE)
bead_shape("zupanBeadColor", COUNTED, COUNTED_EDGE)
shape("zupanRodStick", [rect(-2, 0, 4, OPENING_BOTTOM, fill=ROD)])

def rod_pictures():
    """For each of the 21 frames: (y, symbol, rotation, x) of the five-bead and the four ones-beads."""
    frames = []
    for num in range(21):
        if num == 20:  # tilted: the ones-beads fell to the bottom, the five-bead onto the beam,
            # all of them askew so the rod reads as loose, not as a five
            five = (FIVE_DOWN - 2, "zupanBead", -9.0, 3)
            ones = [(ONES_DOWN + PITCH * i, "zupanBead", (7.0, -5.0, 6.0, -8.0)[i], (-3, 2, -2, 3)[i]) for i in range(4)]
        else:
            digit, coloured = num % 10, num >= 10
            body = "zupanBeadColor" if coloured else "zupanBead"
            five = (FIVE_DOWN, body, 0.0, 0) if digit >= 5 else (FIVE_UP, "zupanBead", 0.0, 0)
            ones = []
            for i in range(4):
                counted = i < digit % 5
                ones.append((ONES_UP + PITCH * i, body, 0.0, 0) if counted else (ONES_DOWN + PITCH * i, "zupanBead", 0.0, 0))
        frames.append([five] + ones)
    return frames

pictures = rod_pictures()
bead_layers = []
for b, lname in enumerate(["five", "one1", "one2", "one3", "one4"]):
    keys = []
    for f, beads in enumerate(pictures):
        y, sym, rot, x = beads[b]
        p = place(sym, lname, x=x, y=y)
        if rot:
            p["rotation"] = rot
        keys.append(key(f + 1, p))
    bead_layers.append(layer(lname, keys))
clip("ZuSanR", [layer("rod", [key(1, place("zupanRodStick"), 21)])] + bead_layers, cls="ZuSanR")

# ---- the hand ----------------------------------------------------------------------------
# A cartoon right hand from the lower right: sleeve, palm with the last three fingers curled,
# the index finger and the thumb. The course's fingering decides which reaches out: the thumb
# moves the ones-beads, the index finger the five-bead, both together in the combined motions;
# a finger that does not push lies curled on the palm.

shape("zupanHandSleeve", [round_rect(-18, -8, 40, 42, 14, fill=SLEEVE, stroke=(2, SLEEVE_EDGE)),
                     rect(-18, -8, 40, 6, fill="#FFFFFF", alpha=0.35)])
shape("zupanHandPalm", [ellipse(-24, -21, 48, 42, fill=SKIN, stroke=(2, SKIN_EDGE)),
                   path("M -6 -8 Q 4 -12 14 -6", stroke=(1.5, SKIN_EDGE, 0.6)),
                   path("M -8 2 Q 4 -2 16 4", stroke=(1.5, SKIN_EDGE, 0.6))])
# The middle, ring and little fingers curled along the palm's top edge, about the palm's centre;
# a curled index finger is one more knuckle left of them, about its own centre.
shape("zupanHandCurled", [round_rect(-4 + 10 * i, -24 + 3 * i, 12, 14, 10, fill=SKIN, stroke=(1.5, SKIN_EDGE))
                          for i in range(3)])
shape("zupanHandKnuckle", [round_rect(-6.5, -7, 13, 15, 10, fill=SKIN, stroke=(1.5, SKIN_EDGE))])
# Fingers are drawn with the tip at the origin and the finger running down +y, then rotated.
shape("zupanHandFinger", [round_rect(-6.5, -2, 13, 40, 13, fill=SKIN, stroke=(2, SKIN_EDGE)),
                     round_rect(-3.5, 0, 7, 6, 6, fill="#FFFFFF", alpha=0.6)])
# The thumb is shorter and stouter, with its nail.
shape("zupanHandThumb", [round_rect(-8.5, -2, 17, 30, 16, fill=SKIN, stroke=(2, SKIN_EDGE)),
                    round_rect(-5, 0, 10, 7, 7, fill="#FFFFFF", alpha=0.6)])
shape("zupanHandPress", [path("M -14 -6 Q -17 0 -14 6", stroke=(2, "#FFFFFF", 0.9)),
                    path("M 14 -6 Q 17 0 14 6", stroke=(2, "#FFFFFF", 0.9)),
                    path("M -9 -13 Q 0 -17 9 -13", stroke=(2, "#FFFFFF", 0.9))])
shape("zupanKou", [])  # the fingertip: a point, nothing drawn

def finger_towards(tip, base):
    """Rotation that turns a finger pointing up (tip at origin, body down +y) from base to tip."""
    vx, vy = base[0] - tip[0], base[1] - tip[1]
    return math.degrees(math.atan2(-vx, vy)), math.hypot(vx, vy)

def pose_parts(index_tip, thumb_tip, pushing=False):
    """Placements of one pose. A tip of None curls that finger onto the palm, which sits below
    right of the reaching tips; the thumb grows from the palm's lower left, the index finger
    from its top. The fingertip `kou` is the index finger's tip, or the thumb's when the index
    finger curls."""
    tips = [t for t in (index_tip, thumb_tip) if t is not None]
    if thumb_tip is None:
        palm = (index_tip[0] + 28, index_tip[1] + 60)
    elif index_tip is None:
        palm = (thumb_tip[0] + 40, thumb_tip[1] + 14)
    else:
        palm = (max(t[0] for t in tips) + 32, sum(t[1] for t in tips) / 2 + 28)
    knuckle = (palm[0] - 12, palm[1] - 20)
    thumb_base = (palm[0] - 18, palm[1] + 12)
    squeeze = 0.92 if pushing else 1.0
    parts = {}
    parts["sleeve"] = place("zupanHandSleeve", x=palm[0] + 18, y=palm[1] + 26, rotation=-28.0, scale=1.25)
    parts["palm"] = place("zupanHandPalm", "palm", x=palm[0], y=palm[1], scale=1.25)
    parts["curled"] = place("zupanHandCurled", x=palm[0], y=palm[1])
    if index_tip is None:
        parts["index"] = place("zupanHandKnuckle", "index", x=palm[0] - 14, y=palm[1] - 24)
    else:
        rot, length = finger_towards(index_tip, knuckle)
        parts["index"] = place("zupanHandFinger", "index", x=index_tip[0], y=index_tip[1], rotation=rot,
                               scaleX=1.15, scaleY=max(0.6, length / 36) * squeeze)
    if thumb_tip is None:  # folded across the palm
        thumb_tip = (palm[0] - 12, palm[1] + 2)
    rot, length = finger_towards(thumb_tip, thumb_base)
    parts["thumb"] = place("zupanHandThumb", "thumb", x=thumb_tip[0], y=thumb_tip[1], rotation=rot,
                           scaleY=max(0.5, length / 26) * squeeze)
    parts["press"] = place("zupanHandPress", x=tips[0][0], y=tips[0][1]) if pushing else None
    parts["press2"] = place("zupanHandPress", x=tips[1][0], y=tips[1][1]) if pushing and len(tips) > 1 else None
    parts["kou"] = place("zupanKou", "kou", x=tips[0][0], y=tips[0][1])
    return parts

GELI = 56  # the combined "d" motion reaches the neighbouring rod

def pose_tips(label):
    """Index fingertip and thumb tip of a pose from its pose point (None: that finger curls).
    The tips stand where the controller's pose point for that move puts the edge of the bead
    being pushed."""
    if label == "init":
        return (0, 0), None
    kind, k = label[0], int(label[1:])
    if kind == "a":
        if k < 5:
            return None, (20, 55)                         # the edge of the ones-beads it moves
        if k == 5:
            return (5, -7), None                          # the five-bead
        return (5, -10), (20, 81 + PITCH * (k - 6))       # five-bead, ones-beads below
    if kind == "d":
        return (5 + GELI, -2), (5, 51 + PITCH * (k - 1))  # five-bead here, a ones-bead on the left
    if kind == "f":
        return (5, -7), (20, 45 + PITCH * k)              # five-bead one way, ones-beads the other
    return (16, 33), (24, 45 + PITCH * k)                 # "x": five-bead up, ones-beads down

labels = ["init"] + [f"a{k}" for k in range(1, 10)] + [f"d{k}" for k in range(1, 5)] + \
         [f"f{k}" for k in range(-1, 5)] + [f"x{k}" for k in range(0, 5)]
labels = labels + ["e" + l for l in labels[1:]]

pose_layers = {n: [] for n in ["sleeve", "palm", "thumb", "curled", "index", "press", "press2", "kou"]}
for f, label in enumerate(labels):
    pushing = label.startswith("e")
    index_tip, thumb_tip = pose_tips(label[1:] if pushing else label)
    parts = pose_parts(index_tip, thumb_tip, pushing)
    for n in pose_layers:
        pose_layers[n].append(key(f + 1, parts[n]))
clip("zupanHandPoses", [layer(n, keys) for n, keys in pose_layers.items()],
     labels=[(l, f + 1) for f, l in enumerate(labels)])
clip("Hand", [layer("hand", [key(1, place("zupanHandPoses", "hand"))])], cls="Hand")

# ---- the abacus --------------------------------------------------------------------------
# The frame, then an empty layer, then the hand: the hand is the third display child, the one
# a drill hides when it only shows the abacus.

shape("zupanNoHit", [])  # nothing drawn, so nothing to hit
clip("ZupanRobot", [
    layer("zusan", [key(1, place("Zupan", "zusan"))]),
    layer("hit", [key(1, place("zupanNoHit", "hit"))]),
    layer("hands", [key(1, place("Hand", "hands"))]),
], cls="ZupanRobot")

art = {"stage": {"width": 300, "height": 220, "frameRate": 30}, "symbols": symbols}
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "zupan.json"), "w") as out:
    json.dump(art, out, indent=1, ensure_ascii=False)
    out.write("\n")
