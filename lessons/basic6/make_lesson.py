#!/usr/bin/env python3
"""The basic-6 lesson (the five-bead and the ten-bead together) in its two builds: its script, from
which this writes the segment descriptions (segment1.json ... segment12.json, the values the
builds differ in given by variant), the tables both builds share (Tables.cpp) and each build's own
(TenFirst.cpp, ComplementFirst.cpp).

Edit the lines or the problems here and run it; what it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "lesson"))
from compose import (BOARD, H, I, Line, N, Scene, Z, complement_first, cpp_board, cpp_cue_list, cpp_ints, cpp_str, eul, eun, ga,
                     gwa, ieyo, presses, skip, stage, write_if_changed)
import json

HERE = os.path.dirname(os.path.abspath(__file__))
TITLE = "기초 6단계 학습"
TEN, COMP = "ten-first", "complement-first"

HELPS = ["인사말 안녕하세요?", "5에다 6을 더할때 5주에서...", "5에다 7을 더할때 5주에서...",
         "5에다 8을 더할때 5주에서...", "5에다 9을 더할때 5주에서...", "6,7,8,9를 뺄는 셈",
         "11에서 6를 뺄때 5를 이용해서...", "12에서 7를 뺄때 5를 이용해서...", "13에서 8를 뺄때 5를 이용해서...",
         "14에서 9를 뺄때 5를 이용해서...", "5주와 10주를 이용하는 덧셈 뺄셈 문제", "기초 6단계 마지막 인사말."]
FRAMES = {TEN: [3399, 1275, 1275, 1460, 1367, 1245, 1456, 1478, 1317, 1616, 7974, 3904],
          COMP: [3399, 1878, 1832, 2067, 1977, 1557, 1955, 1800, 1621, 2030, 7974, 3904]}
# The last "h" of scenes 2 to 10 (scene 6 has none).
LAST_HAND = {TEN: {2: 1026, 3: 1026, 4: 1147, 5: 1054, 7: 1096, 8: 1143, 9: 1004, 10: 991},
             COMP: {2: 1586, 3: 1503, 4: 1744, 5: 1683, 7: 1572, 8: 1447, 9: 1320, 10: 1299}}

GREETING_ACTIONS = [{"frame": 12, "do": "eyeHold"}, {"frame": 41, "do": "eyePlay"}, skip(509, 563), skip(694, 747),
                    skip(1235, 1289), skip(1514, 1576), skip(2909, 2951)]
TALK_ACTIONS = {TEN: [skip(19, 55), skip(267, 315), skip(451, 515)],
                COMP: [skip(19, 55), skip(267, 315), skip(451, 515), skip(1221, 1285)]}
PROBLEM_SKIPS = [(5, 50), (302, 334), (597, 662), (1365, 1430), (1578, 1742), (2987, 3050), (3193, 3331), (4174, 4300),
                 (4733, 4751), (4915, 5035), (6428, 6527), (7752, 7830)]
PLAYED_ONLY_TEN_FIRST = {(302, 334), (1365, 1430), (4733, 4751)}  # the complement-first build plays these
CLOSING_ACTIONS = [skip(702, 790), skip(1517, 1570), skip(1955, 2012), {"frame": 3902, "do": "endStop"}]


def skips_of(actions):
    return [(a["frame"], a["to"]) for a in actions if a["do"] == "skip"]


def problem_skips(variant):
    return [s for s in PROBLEM_SKIPS if variant == TEN or s not in PLAYED_ONLY_TEN_FIRST]


# --- scene 1 and 12: greeting and closing ---------------------------------------------------

def greeting():
    return Scene(3399, skips=skips_of(GREETING_ACTIONS), lines=[
        Line("안녕하세요, 여러분! 잘 지냈어요?"),
        Line("오늘은 기초 6단계 공부를 해요."),
        Line("지금까지 5주와 10주를 따로따로 배웠지요?", at=530),
        Line("5주는 윗알이고, 10주는 옆 자리의 아래알이에요.", at=720),
        Line("오늘은 5주와 10주를 한꺼번에 써 볼 거예요."),
        Line("5에 6을 더하는 셈을 생각해 봐요."),
        Line("일의 자리에 6을 바로 놓을 수가 없어요."),
        Line("이럴 때 10주와 5주를 함께 써요.", at=1260),
        Line("빼기에서도 마찬가지예요.", at=1420),
        Line("11에서 6을 빼는 셈도 두 알을 함께 써요.", at=1545),
        Line("처음에는 조금 어렵게 느껴질 수 있어요."),
        Line("하지만 보수와 짝을 알면 쉬워요."),
        Line("보수는 더해서 10이 되는 두 수예요."),
        Line("짝은 더해서 5가 되는 두 수예요.", at=2930),
        Line("선생님과 천천히 따라 해 봐요."),
        Line("자, 그럼 시작해 볼까요?"),
    ])


def closing():
    return Scene(3904, skips=skips_of(CLOSING_ACTIONS), lines=[
        Line("오늘은 5주와 10주를 함께 쓰는 셈을 배웠어요."),
        Line("5에 6, 7, 8, 9를 더하는 셈을 기억해 봐요."),
        Line("일의 자리에 바로 더할 수 없었지요?"),
        Line("그때는 10주 하나와 보수를 함께 썼어요.", at=745),
        Line("보수를 뺄 때는 윗알 5주를 썼어요."),
        Line("11, 12, 13, 14에서 빼는 셈도 했어요."),
        Line("일의 자리에서 뺄 수 없으면 10주를 빼요."),
        Line("그리고 빼는 수의 보수를 더해요."),
        Line("보수를 더할 때도 5주를 썼지요?"),
        Line("문제도 다섯 개나 풀었어요.", at=1545),
        Line("더하기와 빼기가 섞여 있었어요."),
        Line("10주를 올리는 덧셈도 있었고요."),
        Line("10주를 내리는 뺄셈도 있었어요."),
        Line("모두 끝까지 잘 풀었어요."),
        Line("정말 대단해요!"),
        Line("주판은 매일 조금씩 연습하면 좋아요."),
        Line("보수와 짝을 소리 내어 말해 보세요."),
        Line("1과 9, 2와 8, 3과 7, 4와 6, 5와 5."),
        Line("짝은 1과 4, 2와 3이에요."),
        Line("다음 시간에는 더 재미있는 셈을 배워요."),
        Line("오늘도 수고 많았어요."),
        Line("다음 시간에 또 만나요!"),
        Line("안녕!"),
    ])


# --- scenes 2 to 5: 5 + k -------------------------------------------------------------------

def sum_scene(variant, n, k, cues=None):
    c = 10 - k
    frames = FRAMES[variant][n - 1]
    last = LAST_HAND[variant][n]
    first = Z(5, at=197) if n == 2 else Z(5)
    opening = "5 더하기 %s 해 볼게요." % eul(k) if n == 2 else "주판을 정리하고, 5 더하기 %s 해 볼게요." % eul(k)
    if variant == TEN:
        lines = [
            Line("이번에는 " + opening),
            Line("먼저 5를 놓아요. 윗알을 내려요.", BOARD, first, H(), at=160 if n == 2 else None),
            Line("이제 %s 더해요." % eul(k), BOARD),
            Line("일의 자리에 %s 바로 더할 수 없어요." % eul(k)),
            Line("그래서 10주를 먼저 하나 올려요.", Z(10), H()),
            Line("10을 더했으니 보수 %s 빼야 해요." % eul(c)),
            Line("윗알을 올리고 아래알 %d개를 올려요." % (k - 5), Z(-5), Z(k - 5), H(at=last)),
            Line("5 더하기 %s %s." % (eun(k), ieyo(5 + k)), BOARD, at=last + 15),
            Line("10주를 더하고 보수를 뺐어요."),
        ]
    else:
        lines = [
            Line("이번에는 " + opening),
            Line("먼저 5를 놓아요. 윗알을 내려요.", BOARD, first, H(), at=160 if n == 2 else None),
            Line("이제 %s 더해요. 바로 더할 수는 없어요." % eul(k), BOARD),
            Line("%s의 보수는 %s. 보수를 먼저 빼요." % (k, ieyo(c))),
            Line("윗알을 올리고 아래알 %d개를 올려요." % (k - 5), Z(-5), Z(k - 5), H()),
            Line("이제 주판에는 %s 남았어요." % ga(k - 5)),
            Line("그리고 10주를 하나 올려요.", Z(10), H(at=last)),
            Line("5 더하기 %s %s." % (eun(k), ieyo(5 + k)), BOARD, at=last + 15),
            Line("보수를 먼저 빼고 10주를 더했어요."),
        ]
    if cues:
        for line, at in zip(lines, cues[:-1]):
            line.at = at
    before = [] if n == 2 else [N(5 + k - 1, at=1), I(at=30)]
    return Scene(frames, lines=lines, commands_before=before)


# --- scene 6: talk, and scenes 7 to 10: (10 + m) - (5 + m) --------------------------------

def talk(variant):
    lines = [
        Line("이번에는 6, 7, 8, 9를 빼는 셈을 알아봐요."),
        Line("11에서 6을 빼 볼까요? 1에서 6은 못 빼요.", at=290),
        Line("그럴 때는 10주를 빼고 보수를 더해요."),
        Line("보수를 더할 때는 5주를 쓰면 돼요."),
        Line("자, 주판으로 같이 해 봐요."),
    ]
    if variant == COMP:
        lines[4].at = 1000
        lines.append(Line("천천히 잘 보고 따라 해요.", at=1250))
    return Scene(FRAMES[variant][5], lines=lines, skips=skips_of(TALK_ACTIONS[variant]))


def difference_scene(variant, n, m):
    big, small = 10 + m, 5 + m
    last = LAST_HAND[variant][n]
    opening = "이번에는 %s 빼기 %s 해 볼게요." % (big, eul(small)) if n == 7 else \
        "주판을 정리하고, %s 빼기 %s 해 볼게요." % (big, eul(small))
    first = Z(10, at=207) if n == 7 else Z(10)
    lines = [
        Line(opening),
        Line("먼저 %s 놓아요." % eul(big), BOARD, first, Z(m), H(), at=165 if n == 7 else None),
        Line("이제 %s 빼요. 일의 자리에서는 뺄 수 없어요." % eul(small), BOARD),
        Line("10주를 하나 내려서 10을 빼요.", Z(-10), H()),
        Line("%s의 보수 %s 더해요." % (small, eul(5 - m))),
        Line("윗알을 내리고 아래알 %d개를 빼요." % m, Z(5), Z(-m), H(at=last)),
        Line("%s 빼기 %s 5예요." % (big, eun(small)), BOARD, at=last + 15),
        Line("10주를 빼고 보수를 더했어요."),
    ]
    if variant == COMP:
        lines.insert(6, Line("보수 %s 5주로 더했어요." % eul(5 - m)))
    if n == 10:
        lines += [Line("5주와 10주를 함께 쓰는 뺄셈이었어요."), Line("이제 문제를 풀어 볼까요?")]
    before = [] if n == 7 else [N(5, at=1), I(at=30)]
    return Scene(FRAMES[variant][n - 1], lines=lines, commands_before=before)


def two_operand_board(rows, scene):
    return cpp_board("", "", ["", "", ""] + rows, [-1, 3, 4, 5, -1], scene.board_bounds())


# --- scene 11: five problems ----------------------------------------------------------------

PROBLEMS = [[2, 5, 6, 9, -7], [9, 1, 4, 8, -6], [8, 3, -6, 2, 7], [7, 4, -6, 6, 6], [3, 2, 8, 9, -6]]
ORDINALS = ["첫 번째", "두 번째", "세 번째", "네 번째", "마지막 다섯 번째"]
TEN_FIRST_CLEARS = [70, 1760, 3350, 5055, 6545]
# The lines' cue frames the problems and the skips need (line k starts at cue k + 1).
PROBLEM_CUES = {6: 1395, 7: 1660, 8: 1810, 14: 3260, 15: 3400, 18: 4237, 20: 4742, 21: 4975, 22: 5100, 28: 6478,
                29: 6590, 34: 7790}
LAST_PROBLEM_HAND = 7772


def operand_line(term, kind, total):
    if kind == "first":
        return "먼저 %s 놓아요." % eul(term)
    if kind == "carry":
        return "%s 더해요. 10주 하나와 보수 %s 써요." % (eul(term), eul(10 - term))
    if kind == "borrow":
        return "%s 빼요. 10주를 빼고 보수 %s 5주로 더해요." % (eul(-term), eul(10 + term))
    if kind == "five":
        return "%s 더해요. 5주를 내리고 짝 %s 빼요." % (eul(term), eul(5 - term))
    if term == 5:
        return "5를 더해요. 윗알을 내려요."
    if term > 5:
        return "%s 더해요. 윗알을 내리고 아래알 %d개를 올려요." % (eul(term), term - 5)
    return "%s 더해요. 아래알 %d개를 올려요." % (eul(term), term)


def problem_scene():
    lines = []
    group = 0
    for p, terms in enumerate(PROBLEMS):
        total = 0
        lines.append(Line("%s 문제예요." % ORDINALS[p] + (" 같이 풀어 봐요." if p == 0 else ""), I(at=TEN_FIRST_CLEARS[p])))
        for t, term in enumerate(terms):
            kind, values = ("first", [term]) if t == 0 else presses(total, term, "ten")
            group += 1
            cmds = []
            for value in values:
                z = Z(value)
                if kind == "carry":
                    z.group = group
                cmds.append(z)
            if p == 4 and t == 4:
                cmds.append(H(at=LAST_PROBLEM_HAND))
            lines.append(Line(operand_line(term, kind, total), BOARD, *cmds, lead=0.3))
            total += term
        praise = {0: " 잘했어요!", 2: " 아주 잘했어요!", 4: " 모두 잘 풀었어요!"}.get(p, "")
        lines.append(Line("답은 %s.%s" % (ieyo(total), praise), BOARD, *([] if p == 4 else [H()])))
    for k, frame in PROBLEM_CUES.items():
        lines[k].at = frame
    return lines


def problem_boards(scene):
    cues = scene.cues
    selector = [cues[7 * p] for p in range(5)] + [cues[35]]
    bounds = [cues[7 * p:7 * p + 8] for p in range(5)]
    return selector, bounds


# The three-move carries whose last press keeps its frame in the complement-first list (the
# others come earlier); counted from 0 in the order of the scene.
KEEPS_LAST = {0, 2, 4, 6}


def complement_first_problems(commands):
    """Scene 11's list in complement-first order; the first three clears stand later and problem
    3's closing hand earlier."""
    return complement_first(commands, clear_at=lambda n, frame: frame + (5, 1, 1, 0, 0)[n],
                            hand_at=lambda n, frame: frame - (10 if n == 2 else 0), keeps_last=lambda n: n in KEEPS_LAST)


# --- writing it out --------------------------------------------------------------------------

def build(variant):
    scenes = {1: greeting(), 12: closing()}
    sums = {n: sum_scene(variant, n, n + 4) for n in (2, 4, 5)}
    sums[3] = sum_scene(variant, 3, 7, cues=sums[2].cues if variant == TEN else None)
    scenes.update(sums)
    scenes[6] = talk(variant)
    for n in (7, 8, 9, 10):
        scenes[n] = difference_scene(variant, n, n - 6)
    scenes[11] = Scene(7974, lines=problem_scene(), skips=problem_skips(TEN))
    for n, scene in scenes.items():
        if scene.frames != FRAMES[variant][n - 1]:
            raise ValueError("%s scene %d has %d frames" % (variant, n, scene.frames))
        for note in scene.pacing("%s scene %d" % (variant, n)):
            print(note)
    return scenes


def by_variant(ten, comp):
    return ten if ten == comp else {"byVariant": {TEN: ten, COMP: comp}}


def main():
    builds = {TEN: build(TEN), COMP: build(COMP)}
    for n in range(1, 13):
        help_text = HELPS[n - 1]
        if n in (1, 12):
            st = stage(TITLE, help_text, face=True, teacher_at=(260, 80))
            actions = GREETING_ACTIONS if n == 1 else CLOSING_ACTIONS
        elif n == 6:
            st = stage(TITLE, help_text, face=True, teacher_at=(260, 80))
            comp_only = TALK_ACTIONS[COMP][3]
            actions = TALK_ACTIONS[TEN] + [{"byVariant": {TEN: None, COMP: comp_only}}]
        elif n == 11:
            st = stage(TITLE, help_text, abacus=True)
            actions = [skip(f, g) if (f, g) not in PLAYED_ONLY_TEN_FIRST else {"byVariant": {TEN: skip(f, g), COMP: None}}
                       for f, g in PROBLEM_SKIPS]
        else:
            st = stage(TITLE, help_text, abacus=True)
            actions = []
        d = {"form": "TableListMain",
             "frames": by_variant(builds[TEN][n].frames, builds[COMP][n].frames),
             "stage": st}
        if actions:
            d["actions"] = actions
        d["subtitles"] = by_variant([l.text for l in builds[TEN][n].lines], [l.text for l in builds[COMP][n].lines])
        write_if_changed(os.path.join(HERE, "segment%d.json" % n), json.dumps(d, ensure_ascii=False, indent=2) + "\n")

    # The tables both builds share: scenes 1, 11 and 12, the selector and the problems.
    ten = builds[TEN]
    selector, bounds = problem_boards(ten[11])
    shared = ["// The basic-6 lesson's cue tables: what both builds share (scenes 1, 11 and 12, the selector",
              "// and the problems) around what each build gives (lessons/basic6/Build.h). Written by",
              "// make_lesson.py.", '#include "lessons/basic6/Build.h"', '#include "src/SceneText.h"', "",
              "namespace {", "using Rows = std::array<std::string, 6>;", "",
              "template <class T>", "std::vector<T> scenes(T one, std::vector<T> twoToTen, T eleven, T twelve) {",
              "    std::vector<T> all{T{}, std::move(one)};",
              "    for (auto& s : twoToTen) all.push_back(std::move(s));",
              "    all.push_back(std::move(eleven));", "    all.push_back(std::move(twelve));", "    return all;", "}",
              "}  // namespace", "",
              "std::vector<std::vector<int>> SceneText::text = scenes<std::vector<int>>(",
              "    %s, basic6::cues(), %s, %s);" % (cpp_ints(ten[1].cues), cpp_ints(ten[11].cues), cpp_ints(ten[12].cues)), "",
              "std::vector<std::shared_ptr<SceneTextData>> SceneText::number = scenes<std::shared_ptr<SceneTextData>>(",
              "    nullptr, basic6::boards(), %s, nullptr);" % cpp_board("", "", None, [0, 1, 2, 3, 4], selector), "",
              "std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {"]
    for p, (terms, b) in enumerate(zip(PROBLEMS, bounds)):
        rows = [str(t) for t in terms] + [str(sum(terms))]
        shared.append("    %s," % cpp_board("문제", str(p + 1), rows, [-1, 0, 1, 2, 3, 4, 5, -1], b))
    shared += ["};", "",
               "std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = scenes<std::shared_ptr<SceneZupanData>>(",
               "    nullptr, basic6::lists(), basic6::problemCues(), nullptr);", "",
               "std::optional<std::vector<SceneEntry>> SceneText::sceneList = [] {",
               "    const std::vector<int> frames = basic6::frames();",
               "    const char* help[] = {%s};" % ", ".join(cpp_str(h) for h in HELPS),
               "    std::vector<SceneEntry> list;",
               "    for (int k = 0; k < 12; ++k) list.push_back({std::to_string(k + 1), frames[k], help[k]});",
               "    return std::optional<std::vector<SceneEntry>>(list);", "}();", ""]
    write_if_changed(os.path.join(HERE, "Tables.cpp"), "\n".join(shared))

    for variant, name in ((TEN, "TenFirst.cpp"), (COMP, "ComplementFirst.cpp")):
        scenes = builds[variant]
        problems = ten[11].commands if variant == TEN else complement_first_problems(ten[11].commands)
        rows = {n: ["5", str(n + 4), str(n + 9)] for n in range(2, 6)}
        rows.update({n: [str(n + 4), "-%d" % (n - 1), "5"] for n in range(7, 11)})
        out = ["// The basic-6 lesson's %s build: scenes 2 to 10 and the problem scene's abacus list." % variant,
               "// Written by make_lesson.py.", '#include "lessons/basic6/Build.h"', "", "namespace basic6 {",
               "", "std::vector<std::vector<int>> cues() {", "    return {"]
        out += ["        %s," % cpp_ints(scenes[n].cues) for n in range(2, 11)]
        out += ["    };", "}", "", "std::vector<std::shared_ptr<SceneTextData>> boards() {",
                "    using Rows = std::array<std::string, 6>;", "    return {"]
        for n in range(2, 11):
            out.append("        %s," % ("nullptr" if n == 6 else two_operand_board(rows[n], scenes[n])))
        out += ["    };", "}", "", "std::vector<std::shared_ptr<SceneZupanData>> lists() {", "    return {"]
        for n in range(2, 11):
            out.append("        %s," % ("nullptr" if n == 6 else cpp_cue_list(scenes[n].commands).replace("\n", "\n    ")))
        out += ["    };", "}", "", "std::shared_ptr<SceneZupanData> problemCues() {",
                "    return %s;" % cpp_cue_list(problems).replace("\n", "\n    "), "}", "",
                "std::vector<int> frames() { return %s; }" % cpp_ints(FRAMES[variant]), "", "}  // namespace basic6", ""]
        write_if_changed(os.path.join(HERE, name), "\n".join(out))


if __name__ == "__main__":
    main()
