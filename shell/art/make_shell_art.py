#!/usr/bin/env python3
"""Writes shell.json, the shell's art: the root clip with its four screens, the content frame,
the content box and the transcript. Run it after changing the layout here."""
import json
import os

W, H = 1280, 800
INK = "#263238"
SOFT = "#5F6B73"
BLUE, GREEN, ORANGE, GREY, RED, TEAL, PURPLE = "#2F6FD0", "#2E9E5B", "#F08A24", "#8A8F98", "#D9534F", "#1F9AA8", "#7E57C2"
PAPER = "#FFF8E7"

symbols = {}


def shape(shapes):
    return {"shape": shapes}


def rect(x, y, w, h, fill, radius=0, stroke=None, alpha=None):
    s = {"rect": [x, y, w, h], "fill": fill if alpha is None else {"color": fill, "alpha": alpha}}
    if radius:
        s["radius"] = radius
    if stroke:
        s["stroke"] = stroke
    return s


def text(name, x, y, w, h, value="", size=28, color=INK, align="left", bold=False, **more):
    t = {"text": value, "size": size, "color": color, "align": align, "width": w, "height": h}
    if bold:
        t["bold"] = True
    t.update(more)
    key = {"text": t, "x": x, "y": y}
    if name:
        key["name"] = name
    return key


def layer(name, *keys):
    return {"name": name, "keys": [dict(frame=1, **k) for k in keys]}


def face(w, h, fill, caption, size):
    return {"layers": [
        layer("face", shape([rect(0, 0, w, h, fill, radius=14)])),
        layer("caption", text(None, 0, (h - size * 1.45) / 2, w, size * 1.6, caption, size, "#FFFFFF", "center", True)),
    ]}


def darker(hexcolor, k=0.82):
    r, g, b = (int(hexcolor[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def button(name, x, y, w, h, caption, fill=BLUE, size=30):
    sym = "Btn_%d_%d_%s_%s" % (w, h, fill[1:], caption.replace(" ", "_").replace("\n", "_"))
    if sym not in symbols:
        symbols[sym] = {"type": "button",
                        "up": {"type": "clip", **face(w, h, fill, caption, size)},
                        "over": {"type": "clip", **face(w, h, darker(fill, 0.9), caption, size)},
                        "down": {"type": "clip", **face(w, h, darker(fill, 0.75), caption, size)},
                        "hit": {"type": "shape", "shapes": [rect(0, 0, w, h, "#000000")]}}
    return {"symbol": sym, "name": name, "x": x, "y": y}


def clip(sym, layers, cls=None):
    symbols[sym] = {"type": "clip", "layers": layers}
    if cls:
        symbols[sym]["class"] = cls
    return sym


def field_box(x, y, w, h):
    return rect(x - 8, y - 6, w + 16, h + 12, "#FFFFFF", radius=10, stroke={"width": 2, "color": "#B0BEC5"})


# Login screen.
clip("AlertClip", [
    layer("cover", shape([rect(0, 0, W, H, "#000000", alpha=0.45)])),
    layer("panel", shape([rect(320, 240, 640, 320, "#FFFFFF", radius=24, stroke={"width": 3, "color": ORANGE})])),
    layer("text", text("dscrptTxt", 360, 280, 560, 160, "", 30, INK, "center", multiline=True, wordWrap=True)),
    layer("ok", button("ok_btn", 540, 464, 200, 70, "확인", ORANGE)),
])
clip("LoginFrame", [
    layer("back", shape([rect(0, 0, W, H, PAPER)])),
    layer("title", text(None, 0, 90, W, 80, "주산 · 암산 학습", 60, BLUE, "center", True),
          ),
    layer("subtitle", text(None, 0, 180, W, 44, "아이디와 비밀번호를 입력하고 로그인하세요.", 28, SOFT, "center")),
    layer("panel", shape([rect(380, 250, 520, 390, "#FFFFFF", radius=28, stroke={"width": 2, "color": "#E0D6BF"}),
                          field_box(430, 336, 420, 50), field_box(430, 456, 420, 50)])),
    layer("labels", text(None, 430, 286, 300, 40, "아이디", 28, INK, bold=True)),
    layer("labels2", text(None, 430, 406, 300, 40, "비밀번호", 28, INK, bold=True)),
    layer("id", text("id_txt", 430, 336, 420, 50, "", 32, INK, input=True, maxChars=40)),
    layer("pw", text("pw_txt", 430, 456, 420, 50, "", 32, INK, input=True, password=True, maxChars=40)),
    layer("login", button("login_btn", 430, 546, 420, 72, "로그인", BLUE, 34)),
    layer("alert", {"symbol": "AlertClip", "name": "alert_mc", "x": 0, "y": 0}),
])

# Welcome screen.
clip("WelcomeFrame", [
    layer("back", shape([rect(0, 0, W, H, PAPER), rect(240, 110, 800, 580, "#FFFFFF", radius=36,
                                                         stroke={"width": 2, "color": "#E0D6BF"})])),
    layer("hello", text(None, 240, 160, 800, 70, "환영합니다!", 54, GREEN, "center", True)),
    layer("name", text("name_txt", 240, 260, 800, 80, "", 50, BLUE, "center", True)),
    layer("line", text(None, 240, 350, 800, 44, "오늘도 즐겁게 공부해요.", 30, SOFT, "center")),
    layer("study", button("study_btn", 440, 430, 400, 96, "공부하러 가기", GREEN, 38)),
    layer("score", button("score_btn", 440, 560, 192, 72, "성적 보기", ORANGE, 30)),
    layer("logout", button("logout_btn", 648, 560, 192, 72, "로그아웃", GREY, 30)),
])

# Book list.
tile_captions = {"unju": ["주판셈의\n기본원리"] + ["%d단계" % i for i in range(1, 7)]}
tile_captions["sunju"] = tile_captions["unju"]


def tile(sym, w, h, fill, caption, size):
    return clip(sym, [
        layer("face", shape([rect(0, 0, w, h, fill, radius=20)])),
        layer("caption", text(None, 0, (h - size * 1.35 * (caption.count("\n") + 1)) / 2, w,
                              size * 1.5 * (caption.count("\n") + 1), caption, size, "#FFFFFF", "center", True,
                              multiline=True)),
    ])


book_keys = []
for series, label, y, fill in (("unju", "기본 운주법", 120, BLUE), ("sunju", "선주법", 345, TEAL)):
    book_keys.append(text(None, 60, y, 600, 44, label, 32, INK, bold=True))
    for i, caption in enumerate(tile_captions[series]):
        sym = tile("Tile_%s_%d" % (series, i), 150, 150, fill, caption, 30 if i else 24)
        book_keys.append({"symbol": sym, "name": "%s_%d" % (series, i), "x": 60 + i * 165, "y": y + 50})
book_keys.append(text(None, 60, 570, 400, 44, "구구단", 32, INK, bold=True))
book_keys.append({"symbol": tile("Tile_gugu_0", 315, 140, ORANGE, "구구단\n셈퍼즐", 30), "name": "gugu_0", "x": 60, "y": 620})
book_keys.append(text(None, 390, 570, 400, 44, "호산", 32, INK, bold=True))
book_keys.append({"symbol": tile("Tile_hosan_0", 315, 140, PURPLE, "호산\n플래쉬 암산", 30), "name": "hosan_0", "x": 390, "y": 620})
clip("BookList", [layer("item%d" % i, k) for i, k in enumerate(book_keys)])
clip("IntroFrame", [
    layer("back", shape([rect(0, 0, W, H, PAPER)])),
    layer("title", text(None, 60, 36, 800, 60, "공부할 책을 고르세요", 44, INK, bold=True)),
    layer("books", {"symbol": "BookList", "name": "bookLst_mc", "x": 0, "y": 0}),
    layer("score", button("score_btn", 900, 32, 180, 64, "성적 보기", ORANGE, 28)),
    layer("close", button("close_btn", 1100, 32, 140, 64, "닫기", RED, 28)),
])

# Book page: one sub-frame per page layout.
LECTURE = "동영상강의"


def sub_frame(sym, lessons, with_title=True, heading=None, described=False):
    keys = []
    if with_title:
        keys.append(text("titleTxt", 60, 32, 1000, 60, "", 40, INK, bold=True))
        keys.append(text("dscrptTxt", 60, 96, 1000, 40, "", 26, SOFT))
    if heading:
        keys.append(text(None, 60, 32, 1000, 60, heading, 40, INK, bold=True))
    top, step = (190, 150) if not described else (190, 270)
    for m, captions in enumerate(lessons):
        y = top + m * step
        keys.append({"shape": [rect(40, y - 20, 1200, step - 16, "#FFFFFF", radius=18,
                                    stroke={"width": 2, "color": "#E0D6BF"})]})
        keys.append(text("lssnTxt_%d" % m, 64, y, 400, 50, "", 30, INK, bold=True))
        if described:
            keys.append(text("lssnDscrptTxt_%d" % m, 64, y + 56, 400, 170, "", 22, SOFT, multiline=True, wordWrap=True))
        for n, caption in enumerate(captions):
            x = 480 + n * 185
            fill = RED if caption == LECTURE else GREEN
            keys.append(button("linkBtn_%d_%d" % (m, n), x, y, 170, 64, caption, fill, 24 if len(caption) < 6 else 21))
            if caption == LECTURE:
                keys.append(text("playtimeTxt_%d_%d" % (m, n), x, y + 70, 320, 32, "", 20, SOFT))
    clip(sym, [layer("item%d" % i, k) for i, k in enumerate(keys)])
    return sym


def numbered(word, count):
    return ["%s %d" % (word, i) for i in range(1, count + 1)]


sub_frames = [
    ("subBasic_frm", sub_frame("SubBasic", [[LECTURE], ["연습하기"], [LECTURE, "연습하기"]])),
    ("subLesson_t1_frm", sub_frame("SubLesson1", [[LECTURE], numbered("학습방법보기", 4),
                                                  numbered("연습하기", 3), numbered("연습하기", 3)])),
    ("subLesson_t2_frm", sub_frame("SubLesson2", [[LECTURE], ["내용익히기"], numbered("연습하기", 3),
                                                  numbered("연습하기", 3)])),
    ("subHosan_frm", sub_frame("SubHosan", [["주산 1", "암산 1", "주산 2", "암산 2"], ["연습하기"]],
                               with_title=False, heading="호산 · 플래쉬 암산", described=True)),
    ("subGugudan_frm", sub_frame("SubGugudan", [["학습하기"], ["학습하기"]],
                                 with_title=False, heading="구구단 · 셈퍼즐", described=True)),
]
clip("SubPageFrame", [layer("back", shape([rect(0, 0, W, H, PAPER)]))] +
     [layer(name, {"symbol": sym, "name": name, "x": 0, "y": 0}) for name, sym in sub_frames] +
     [layer("close", button("close_btn", 1100, 32, 140, 64, "닫기", RED, 28))])

# Content frame: the module holder under its close button, on a desk in the book pages' colours.
# The fit scales a module of the drills' and lessons' proportion to the box's height (H - 150)
# and puts it in the middle of the frame: the desk's card is drawn there.
BOX_H = H - 150
MODULE_Y = (H - BOX_H) / 2
STAGE_W = 1024 * BOX_H / 768
STAGE_X = (W - STAGE_W) / 2
DESK = "#F3E5C4"
BEAD = "#B07A4A"


def bead_column(cx, top, beads):
    """A short rod with a few beads, the abacus the course teaches, faint on the desk."""
    shapes = [rect(cx - 3, top, 6, beads * 40 + 40, "#C9A57A", radius=3, alpha=0.45)]
    for b in range(beads):
        y = top + 40 + b * 40
        shapes.append({"path": "M %g %g L %g %g L %g %g L %g %g Z" % (cx - 30, y, cx, y - 15, cx + 30, y, cx, y + 15),
                       "fill": {"color": BEAD, "alpha": 0.35}})
    return shapes


desk = [rect(0, 0, W, H, DESK)]
desk += bead_column(STAGE_X / 2, 300, 4) + bead_column(W - STAGE_X / 2, 300, 4)
desk += [
    rect(STAGE_X - 10, MODULE_Y - 6, STAGE_W + 28, BOX_H + 28, "#7A5A30", radius=22, alpha=0.12),
    rect(STAGE_X - 14, MODULE_Y - 14, STAGE_W + 28, BOX_H + 28, "#FFFDF6", radius=22,
         stroke={"width": 3, "color": "#E0D6BF"}),
]
clip("Holder", [])
clip("ContentFrame", [
    layer("back", shape(desk)),
    layer("holder", {"symbol": "Holder", "name": "holder_mc", "x": 0, "y": 0}),
    layer("close", button("close_btn", 1160, 16, 104, 60, "닫기", RED, 26)),
])
clip("OutBox", [layer("box", shape([rect(0, 0, W, BOX_H, "#CCCCCC")]))])

clip("Main", [
    layer("back", shape([rect(0, 0, W, H, PAPER)])),
    layer("login", {"symbol": "LoginFrame", "name": "login_frm"}),
    layer("welcome", {"symbol": "WelcomeFrame", "name": "welcome_frm"}),
    layer("intro", {"symbol": "IntroFrame", "name": "intro_frm"}),
    layer("subPage", {"symbol": "SubPageFrame", "name": "subPage_frm"}),
    layer("content", {"symbol": "ContentFrame", "name": "cntt_frm"}),
    layer("outbox", {"symbol": "OutBox", "name": "outbox_mc", "x": 0, "y": H - BOX_H}),
    # Debug layer: kept out of the pupil's sight.
    layer("transcript", dict(text("callback_txt", 0, 640, W, 160, "", 12, INK, multiline=True, wordWrap=True),
                             visible=False)),
    layer("test", dict(button("testBtn", 1180, 740, 90, 50, "TEST", GREY, 18), visible=False)),
], cls="MainActivity")

art = {"stage": {"width": W, "height": H, "frameRate": 30}, "root": "Main", "symbols": symbols}
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shell.json")
with open(out, "w", encoding="utf-8") as f:
    json.dump(art, f, ensure_ascii=False, indent=1)
    f.write("\n")
print("wrote", out, len(symbols), "symbols")
