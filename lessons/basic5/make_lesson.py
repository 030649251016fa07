#!/usr/bin/env python3
"""The basic-5 lesson (taking away with the ten-bead): its script, from which this writes the
segment descriptions (segment1.json ... segment14.json), the cue tables both builds share
(Tables.cpp) and each build's problem-scene abacus list (TenFirst.cpp, ComplementFirst.cpp).

Edit the lines or the problems here and run it; what it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "lesson"))
from compose import (BOARD, H, I, Line, N, Scene, Z, complement_first, cpp_board, cpp_cue_list, cpp_ints, cpp_str, eul, eun, ga,
                     ieyo, presses, segment_description, skip, stage, write_if_changed)

HERE = os.path.dirname(os.path.abspath(__file__))
TITLE = "기초 5단계 학습"

# The scene list: frames and the seek bar's tooltip of every scene.
SCENES = [
    (1191, "인사말 안녕하세요?"),
    (2560, "10주를 이용하는 뺄셈"),
    (2378, "10주를 이용하는 뺄셈을 알아보겠습니다"),
    (1834, "10에서 1을 빼는 셈"),
    (2099, "10에서 2을 빼는 셈"),
    (1950, "10에서 3을 빼는 셈"),
    (1973, "10에서 4을 빼는 셈"),
    (1980, "10에서 5을 빼는 셈"),
    (2035, "10에서 6을 빼는 셈"),
    (1906, "10에서 7을 빼는 셈"),
    (1932, "10에서 8을 빼는 셈"),
    (2248, "10에서 9을 빼는 셈"),
    (6814, "10주를 이용하는 뺄셈 문제"),
    (1073, "기초 5단계 마지막 인사말."),
]

# The segments' frame actions.
GREETING_ACTIONS = [{"frame": 12, "do": "eyeHold"}, {"frame": 41, "do": "eyePlay"}, skip(963, 1025)]
DEMONSTRATION_ACTIONS = [skip(851, 945), skip(1220, 1280), skip(2005, 2120)]
PROBLEM_ACTIONS = [skip(1199, 1263), skip(1415, 1514), skip(2545, 2582), skip(2710, 2827), skip(3911, 3973),
                   skip(4127, 4232), skip(5570, 5687), skip(6635, 6667)]
CLOSING_ACTIONS = [{"frame": 1072, "do": "endStop"}]
# The three take-away configurations, in segments 4, 5 and 6; segments 7 to 12 take their stage
# without frame actions.
TAKE_AWAY_ACTIONS = {4: [skip(1233, 1330), skip(1728, 1770)], 5: [skip(221, 231)], 6: [skip(1033, 1090)]}


def skips_of(actions):
    return [(a["frame"], a["to"]) for a in actions if a["do"] == "skip"]


# --- scenes 1 and 2: greeting and introduction ---------------------------------------------

def greeting():
    return Scene(1191, last_cue=1190, skips=skips_of(GREETING_ACTIONS), lines=[
        Line("안녕하세요, 여러분! 반가워요."),
        Line("오늘은 기초 5단계 공부를 할 거예요."),
        Line("지난 시간에는 10주로 덧셈을 배웠지요?"),
        Line("9 더하기 1처럼 10이 넘으면 10주를 썼어요."),
        Line("오늘은 10주를 이용하는 뺄셈을 배워요."),
        Line("10에서 작은 수를 빼는 셈이에요."),
        Line("보수를 잘 알고 있으면 아주 쉬워요."),
        Line("자, 선생님과 함께 시작해 볼까요?", at=970),
    ])


def introduction():
    return Scene(2560, lines=[
        Line("이번 시간에는 10주를 이용하는 뺄셈을 배워요."),
        Line("먼저 더해서 10이 되는 두 수를 떠올려 봐요."),
        Line("1과 9, 2와 8은 더하면 10이 돼요."),
        Line("3과 7, 4와 6, 그리고 5와 5도 있지요."),
        Line("이렇게 10이 되는 짝을 보수라고 해요."),
        Line("그럼 주판에 10이 있을 때 1을 빼 볼까요?"),
        Line("일의 자리에는 뺄 알이 하나도 없어요."),
        Line("이럴 때는 십의 자리에서 10주 하나를 빼요."),
        Line("그런데 1만 빼야 하는데 10을 뺐지요?"),
        Line("너무 많이 뺀 9를 일의 자리에 다시 놓아요."),
        Line("9는 1의 보수예요. 10주를 빼고 보수를 놓아요."),
        Line("그럼 주판으로 직접 해 볼까요?"),
    ])


# --- scenes 3 to 12: 10 - k on the board and the abacus ------------------------------------

def demonstration():
    return Scene(2378, skips=skips_of(DEMONSTRATION_ACTIONS), commands_before=[H(at=18)], lines=[
        Line("10주를 이용하는 뺄셈을 알아볼게요."),
        Line("칠판을 보세요. 10 빼기 1이에요."),
        Line("먼저 주판에 10을 놓아요.", BOARD, Z(10)),
        Line("십의 자리에 아래알 하나를 올렸어요.", H()),
        Line("이제 10에서 1을 빼 볼게요.", BOARD),
        Line("그런데 일의 자리에는 뺄 알이 없지요?", at=851),
        Line("그래서 10주를 하나 내려서 10을 빼요.", Z(-10)),
        Line("1만 빼야 하는데 10을 빼서 9를 더 뺐어요.", at=1220),
        Line("그러니 1의 보수 9를 일의 자리에 놓아요.", Z(9), lead=0.5),
        Line("10 빼기 1은 9예요.", BOARD, H(at=2000), at=1880),
        Line("10주를 빼고, 보수를 놓으면 돼요.", at=2160),
    ])


def take_away(k, frames, last_h, board_first, skips, more=False):
    c = 10 - k
    previous = 9 if k <= 2 else 11 - k
    lines = [
        Line("먼저 주판을 깨끗하게 정리해요."),
        Line("칠판의 셈은 10 빼기 %s." % ieyo(k)),
        Line("주판에 10을 놓아요.", BOARD, Z(10)),
        Line("십의 자리 아래알 하나가 10이에요.", H()),
        Line("이제 %s 빼요. 일의 자리가 비어 있지요?" % eul(k), BOARD),
        Line("10주를 하나 내려서 10을 빼요.", Z(-10)),
        Line("%s만 빼야 하는데 10을 뺐어요." % k),
        Line("그러니 %s의 보수 %s 놓아요." % (k, eul(c)), Z(c)),
        Line("10 빼기 %s %s." % (eun(k), ieyo(c)), BOARD, H(at=last_h), at=last_h - 70),
        Line("10주를 빼고 보수 %s 놓았어요." % eul(c)),
    ]
    if more:
        lines.append(Line("이제 10에서 빼는 셈을 모두 해 봤어요."))
    return Scene(frames, skips=skips, board_first=board_first, commands_before=[N(previous, at=1), I(at=50)],
                 lines=lines)


def take_away_board(k, scene):
    rows = ["", "", "", "10", "-%d" % k, "%d" % (10 - k)]
    return cpp_board("", "", rows, [-1, 3, 4, 5, -1], scene.board_bounds())


# --- scene 13: five problems ---------------------------------------------------------------

# Each problem: its terms, and the kind of each after the first (checked when the script runs).
PROBLEMS = [
    ([9, 4, 5, -9, 3], ["carry", "direct", "borrow", "carry"]),
    ([7, 2, 5, -5, 4], ["direct", "carry", "borrow", "carry"]),
    ([8, 3, 5, -7, 2], ["carry", "direct", "borrow", "carry"]),
    ([6, 9, 5, -8, 9], ["carry", "carry", "borrow", "carry"]),
    ([2, 4, 9, 3, -9], ["five", "carry", "direct", "borrow"]),
]
ORDINALS = ["첫 번째", "두 번째", "세 번째", "네 번째", "마지막 다섯 번째"]

# Frames the lesson fixes in the ten-first list, and where the complement-first list differs.
TEN_FIRST_CLEARS = [35, 1448, 2751, 4160, 5600]
COMPLEMENT_FIRST_CLEARS = [70, 1551, 2875, 4271, 5725]
TEN_FIRST_CLOSES = [1180, 2525, 3905, 5379, 6612]
COMPLEMENT_FIRST_CLOSES = [1160, 2525, 3885, 5379, 6612]
# Problem 1's second term (4 added to 9), pressed at fixed frames in the ten-first list.
FIXED_PRESSES = {(0, 1): [(405, 421), (475, 497), (507, 517)]}
# The lines' cue frames the problems need: where each problem begins, the line after each
# problem's clear, and the result lines around the closing presses and the skips.
PROBLEM_CUES = {2: 340, 6: 1100, 7: 1418, 8: 1590, 13: 2560, 14: 2721, 15: 2905, 20: 3820, 21: 4130, 22: 4300,
                27: 5300, 28: 5570, 29: 5760, 34: 6560}


def term_line(term, kind, total, comp):
    if kind == "first":
        return "먼저 %s 놓아요." % eul(term)
    if kind == "carry":
        return "%s 더해요. 10주 하나와 보수 %s 써요." % (eul(term), eul(10 - term))
    if kind == "borrow":
        return "%s 빼요. 10주를 빼고 보수 %s 놓아요." % (eul(-term), eul(10 + term))
    if kind == "five":
        return "%s 더해요. 5주를 내리고 짝 %s 빼요." % (eul(term), eul(5 - term))
    if term == 5:
        return "5를 더해요. 윗알을 내려요."
    if 0 < term < 5 and total % 10 < 5:
        return "%s 더해요. 아래알 %d개를 올려요." % (eul(term), term)
    return "%s 더해요." % eul(term)


def problem_scene():
    lines = []
    group = 0
    for p, (terms, kinds) in enumerate(PROBLEMS):
        total = 0
        result = sum(terms)
        lines.append(Line("%s 문제예요." % ORDINALS[p] + (" 같이 풀어 봐요." if p == 0 else ""), I(at=TEN_FIRST_CLEARS[p])))
        for t, term in enumerate(terms):
            if t == 0:
                kind, values = "first", [term]
            else:
                kind, values = presses(total, term, "ten")
                if kind != kinds[t - 1]:
                    raise ValueError("problem %d, term %d: %s, not %s" % (p + 1, t + 1, kind, kinds[t - 1]))
            fixed = FIXED_PRESSES.get((p, t))
            cmds = []
            group += 1
            for v, value in enumerate(values):
                z = Z(value, *(fixed[v] if fixed else ()))
                if kind == "carry":
                    z.group = group
                cmds.append(z)
            text = term_line(term, kind, total, None)
            total += term
            if t == len(terms) - 1 and p == 1:
                cmds.append(H(at=TEN_FIRST_CLOSES[p]))  # closes before the result line
            lines.append(Line(text, BOARD, *cmds, lead=0.35))
        closing = [] if p == 1 else [H(at=TEN_FIRST_CLOSES[p])]
        praise = {0: " 잘했어요!", 2: " 아주 잘했어요!", 4: " 모두 잘 풀었어요!"}.get(p, "")
        lines.append(Line("답은 %s.%s" % (ieyo(result), praise), BOARD, *closing))
    for k, frame in PROBLEM_CUES.items():
        lines[k].at = frame
    return Scene(6814, skips=skips_of(PROBLEM_ACTIONS), commands_before=[N(0, at=1)], lines=lines)


def problem_bounds(scene):
    """Each problem's bounds: its selector bound, the cues of its term and result lines, its end."""
    starts = [35, 1518, 2721, 4130, 5570, 6814]
    out = []
    for p in range(5):
        cues = scene.cues[7 * p + 1:7 * p + 7]
        end = 1418 if p == 0 else starts[p + 1]
        out.append([starts[p]] + cues + [end])
    return starts, out


def complement_first_problems(commands):
    """The problem scene's list in complement-first order; the clears and two closing hands stand
    at their own frames."""
    closes = dict(zip(TEN_FIRST_CLOSES, COMPLEMENT_FIRST_CLOSES))
    return complement_first(commands, clear_at=lambda n, frame: COMPLEMENT_FIRST_CLEARS[n],
                            hand_at=lambda n, frame: closes.get(frame, frame))


# --- scene 14: closing -----------------------------------------------------------------------

def closing():
    return Scene(1073, last_cue=1060, lines=[
        Line("오늘은 10주를 이용하는 뺄셈을 배웠어요."),
        Line("일의 자리에서 뺄 수 없을 때는 10주를 빼요."),
        Line("그리고 빼는 수의 보수를 더해 주면 돼요."),
        Line("보수 짝을 잘 외워 두면 더 빨라져요."),
        Line("집에서도 주판으로 꼭 연습해 보세요."),
        Line("오늘도 수고했어요. 다음 시간에 만나요!"),
        Line("안녕!"),
    ])


# --- writing it out --------------------------------------------------------------------------

def main():
    scenes = [greeting(), introduction(), demonstration()]
    take_away_frames = {4: 1441, 5: 1740, 6: 1625, 7: 1640, 8: 1653, 9: 1718, 10: 1610, 11: 1644, 12: 1725}
    board_first = {7: 8, 8: 2, 9: 2}
    for n in range(4, 13):
        k = 1 if n == 4 else n - 3
        scenes.append(take_away(k, SCENES[n - 1][0], take_away_frames[n], board_first.get(n, 5),
                                skips_of(TAKE_AWAY_ACTIONS.get(n, [])), more=n == 12))
    problems = problem_scene()
    scenes.append(problems)
    scenes.append(closing())

    notes = []
    for n, scene in enumerate(scenes, 1):
        if scene.frames != SCENES[n - 1][0]:
            raise ValueError("scene %d has %d frames, not %d" % (n, scene.frames, SCENES[n - 1][0]))
        notes += scene.pacing("scene %d" % n)

    # Segment descriptions.
    subjects = [help for _, help in SCENES]
    for n, scene in enumerate(scenes, 1):
        subject = subjects[n - 1]
        if n == 1:
            st, actions = stage(TITLE, subject, face=True, teacher_at=(260, 80)), GREETING_ACTIONS
        elif n == 2:
            st, actions = stage(TITLE, subject, face=True, board=False, teacher_at=(260, 80)), []
        elif n == 3:
            st, actions = stage(TITLE, subject, face=True, abacus=True, teacher_at=(-40, 20)), DEMONSTRATION_ACTIONS
        elif n <= 12:
            st, actions = stage(TITLE, subject, abacus=True, hands=True), TAKE_AWAY_ACTIONS.get(n, [])
        elif n == 13:
            st, actions = stage(TITLE, subject, abacus=True), PROBLEM_ACTIONS
        else:
            st, actions = stage(TITLE, subject, face=True, teacher_at=(260, 80)), CLOSING_ACTIONS
        write_if_changed(os.path.join(HERE, "segment%d.json" % n),
                         segment_description(scene.frames, st, actions, [line.text for line in scene.lines]))

    # The tables both builds share.
    starts, bounds = problem_bounds(problems)
    rows = []
    for (terms, _), b in zip(PROBLEMS, bounds):
        cells = [str(t) for t in terms] + [str(sum(terms))]
        rows.append(cells)
    out = ["// The basic-5 lesson's cue tables, shared by its two builds; each build gives the problem",
           "// scene's abacus list (problemCues) in its own bead order. Written by make_lesson.py.",
           '#include "lessons/basic5/ProblemCues.h"', '#include "src/SceneText.h"', "",
           "namespace {", "using Rows = std::array<std::string, 6>;", "}", "",
           "std::vector<std::vector<int>> SceneText::text = {", "    {},"]
    out += ["    %s," % cpp_ints(s.cues) for s in scenes]
    out += ["};", "", "std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {", "    nullptr,", "    nullptr,",
            "    nullptr,"]
    for n in range(3, 13):
        k = 1 if n <= 4 else n - 3
        out.append("    %s," % take_away_board(k, scenes[n - 1]))
    out.append("    %s," % cpp_board("", "", None, [0, 1, 2, 3, 4], starts))
    out += ["    nullptr,", "};", "", "std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {"]
    for p, (cells, b) in enumerate(zip(rows, bounds)):
        out.append("    %s," % cpp_board("문제", str(p + 1), cells, [-1, 0, 1, 2, 3, 4, 5, -1], b))
    out += ["};", "", "std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {", "    nullptr,", "    nullptr,",
            "    nullptr,"]
    for n in range(3, 13):
        out.append("    %s," % cpp_cue_list(scenes[n - 1].commands))
    out += ["    problemCues(),", "    nullptr,", "};", "",
            "std::optional<std::vector<SceneEntry>> SceneText::sceneList = std::vector<SceneEntry>{"]
    out += ["    {%s, %d, %s}," % (cpp_str(str(n)), f, cpp_str(h)) for n, (f, h) in enumerate(SCENES, 1)]
    out += ["};", ""]
    write_if_changed(os.path.join(HERE, "Tables.cpp"), "\n".join(out))

    for name, order, commands in (("TenFirst.cpp", "ten-first", problems.commands),
                                  ("ComplementFirst.cpp", "complement-first", complement_first_problems(problems.commands))):
        text = ["// The problem scene's abacus list in %s order. Written by make_lesson.py." % order,
                '#include "lessons/basic5/ProblemCues.h"', "",
                "std::shared_ptr<SceneZupanData> problemCues() {",
                "    return %s;" % cpp_cue_list(commands).replace("\n", "\n    "), "}", ""]
        write_if_changed(os.path.join(HERE, name), "\n".join(text))
    for note in notes:
        print(note)


if __name__ == "__main__":
    main()
