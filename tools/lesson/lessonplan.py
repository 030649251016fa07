#!/usr/bin/env python3
"""Writes a lesson's cue tables (Tables.cpp) and segment descriptions (segmentK.json) from its
plan, a text file a teacher can read and edit: the scenes in order, each with its subtitle lines
and, tagged on the line they belong to, the board steps and abacus commands shown while that line
is spoken. Cue frames are spread over the scene by how long each line takes to say and to show.

    python3 tools/lesson/lessonplan.py lessons/NAME/lesson.txt

The plan, one statement a line ("#" starts a comment):

    tables Tables.cpp              where the cue tables go (relative to the plan)
    segments DIR [FROM-TO]         where the descriptions of segments FROM to TO go (default all, ".")
    spacing MIN MAX                the allowed distance of two subtitle cues, in frames
    config NAME FORM               a segment configuration; the lines below it until the next
      {"group": "backdrop"}          statement are its stage entries (JSON) and
      action 12 eyeHold              frame actions (action F skip G, endStop, biyan, zayan, ...)
    scene N FRAMES CONFIG "help" [first F] [last L]   (the last cue, L, is FRAMES unless given)
      stage {...}                  an extra stage entry of this segment
      action F KIND [G]            an extra frame action of this segment
      config N NAME                (in a second segments folder) another configuration there
      board {"text": [...], "type": [...]}   the scene's problem board (title and num "")
      selector {"type": [...]}     the scene picks its board from the problems below
      problem {"num": "1", "text": [...], "type": [...]}
      - a subtitle line   [tags]
      -@F a line whose cue is frame F

Tags on a line, in the order they happen: [b] a bound of the scene's board (or of the current
problem) at the line's cue, [p] the next problem begins at the line's cue; abacus commands
[h] [i] [-] [=] [n V] [z V] [+] (the "+" carries the running total), placed evenly through the
line's interval, or pinned: [h@190] at frame 190, [i+30] 30 frames after the line's cue; [b+20]
is a board bound 20 frames after the cue. A board's and a selector's last bound is the scene's
last cue.
"""
import json
import os
import re
import shlex
import sys

FRAMES_PER_SYLLABLE = 5.0   # about 6 syllables a second at 30 frames a second
SPEECH_PAD = 12             # the blank before the next cue and a breath
SHOW_FRAMES = 40            # time for one abacus or board step to be seen
MIN_STEP = 8                # the least distance of two abacus commands placed by the plan


def fail(where, why):
    sys.exit(f"lessonplan: {where}: {why}")


def syllables(line):
    n = 0
    for ch in line:
        if "\uac00" <= ch <= "\ud7a3" or ch.isdigit():
            n += 1
    return n


class Scene:
    def __init__(self, number, frames, config, help_text, first, last):
        self.number = number
        self.frames = frames
        self.config = config
        self.help = help_text
        self.first = first
        self.last = last
        self.stage = []
        self.actions = []
        self.lines = []       # (text, pinned cue or None, tags)
        self.board = None
        self.selector = None
        self.problems = []
        self.configs = {}     # segments folder -> configuration


TAG = re.compile(r"\[([^\]]*)\]")


def parse_tag(tag, where):
    m = re.fullmatch(r"\s*([bphi=+\-nz])\s*(-?\d+)?\s*(?:([@+])(\d+))?\s*", tag)
    if not m:
        fail(where, f"cannot read the tag [{tag}]")
    letter, value, how, at = m.groups()
    if letter in "nz" and value is None:
        fail(where, f"[{letter}] needs a value")
    pin = None
    if how:
        pin = (how, int(at))
    return {"letter": letter, "value": int(value) if value is not None else None, "pin": pin}


def parse(path):
    plan = {"tables": "Tables.cpp", "segments": [], "spacing": (45, 720), "configs": {}, "scenes": []}
    config = None
    scene = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{os.path.basename(path)}:{number}"
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("-"):
                if scene is None:
                    fail(where, "a subtitle line outside a scene")
                m = re.match(r"-(@(\d+))?\s+(.*)$", line)
                if not m:
                    fail(where, "a line is \"- text\" or \"-@FRAME text\"")
                text = m.group(3)
                tags = [parse_tag(t, where) for t in TAG.findall(text)]
                text = TAG.sub("", text).strip()
                scene.lines.append((text, int(m.group(2)) if m.group(2) else None, tags, where))
                continue
            if line.startswith("{"):
                if config is None:
                    fail(where, "a stage entry outside a configuration")
                config["stage"].append(json.loads(line))
                continue
            head, _, rest = line.partition(" ")
            if head == "tables":
                plan["tables"] = rest.strip()
            elif head == "segments":
                parts = rest.split()
                span = None
                if len(parts) > 1:
                    a, b = parts[1].split("-")
                    span = (int(a), int(b))
                plan["segments"].append((parts[0], span))
            elif head == "spacing":
                a, b = rest.split()
                plan["spacing"] = (int(a), int(b))
            elif head == "config" and scene is None:
                name, form = rest.split()
                config = {"form": form, "stage": [], "actions": []}
                plan["configs"][name] = config
            elif head == "config":
                folder, name = rest.split()
                scene.configs[folder] = name
            elif head == "action":
                parts = rest.split()
                action = {"frame": int(parts[0]), "do": parts[1]}
                if parts[1] == "skip":
                    action["to"] = int(parts[2])
                (scene.actions if scene else config["actions"]).append(action)
            elif head == "scene":
                config = None
                words = shlex.split(rest)
                first = int(words[words.index("first") + 1]) if "first" in words else 5
                last = int(words[words.index("last") + 1]) if "last" in words else int(words[1])
                scene = Scene(int(words[0]), int(words[1]), words[2], words[3], first, last)
                if scene.number != len(plan["scenes"]) + 1:
                    fail(where, f"scene {scene.number} out of order")
                plan["scenes"].append(scene)
            elif head == "stage":
                scene.stage.append(json.loads(rest))
            elif head == "board":
                scene.board = json.loads(rest)
            elif head == "selector":
                scene.selector = json.loads(rest)
            elif head == "problem":
                scene.problems.append(json.loads(rest))
            else:
                fail(where, f"unknown statement \"{head}\"")
    if not plan["segments"]:
        plan["segments"] = [(".", None)]
    return plan


def spread(weights, span, low, high, where):
    """Splits span frames into len(weights) whole intervals by weight, each within low..high."""
    n = len(weights)
    if n * low > span or n * high < span:
        fail(where, f"{n} intervals cannot fill {span} frames at {low} to {high} frames each")
    fixed = [None] * n
    while True:
        free = [i for i in range(n) if fixed[i] is None]
        room = span - sum(v for v in fixed if v is not None)
        total = sum(weights[i] for i in free)
        sizes = {i: room * weights[i] / total for i in free}
        changed = False
        for i in free:
            if sizes[i] < low:
                fixed[i] = low
                changed = True
            elif sizes[i] > high:
                fixed[i] = high
                changed = True
        if not changed:
            break
    exact = [fixed[i] if fixed[i] is not None else sizes[i] for i in range(n)]
    out, acc, last = [], 0.0, 0
    for v in exact:
        acc += v
        out.append(round(acc) - last)
        last = round(acc)
    return out


def weight(text, tags):
    shown = sum(1 for t in tags if t["letter"] not in "bp" and t["pin"] is None and t["letter"] != "+")
    return syllables(text) * FRAMES_PER_SYLLABLE + SPEECH_PAD + shown * SHOW_FRAMES


def cues_of(scene, spacing):
    where = f"scene {scene.number}"
    if not scene.lines:
        return []
    pins = {0: scene.first}
    for k, (_, pin, _, w) in enumerate(scene.lines):
        if pin is not None:
            if k == 0 and pin != scene.first:
                fail(w, "the first line's cue is the scene's first cue")
            pins[k] = pin
    pins[len(scene.lines)] = scene.last
    cues = [None] * (len(scene.lines) + 1)
    keys = sorted(pins)
    for a, b in zip(keys, keys[1:]):
        weights = [weight(scene.lines[k][0], scene.lines[k][2]) for k in range(a, b)]
        sizes = spread(weights, pins[b] - pins[a], spacing[0], spacing[1], f"{where}, lines {a + 1}-{b}")
        at = pins[a]
        for k, size in zip(range(a, b), sizes):
            cues[k] = at
            at += size
        cues[b] = pins[b]
    for k, (text, _, _, w) in enumerate(scene.lines):
        need = syllables(text) * FRAMES_PER_SYLLABLE * 0.8
        if cues[k + 1] - cues[k] - 5 < need:
            print(f"lessonplan: {w}: \"{text}\" has {cues[k + 1] - cues[k]} frames to be said in; it is spoken faster",
                  file=sys.stderr)
    return cues


def tables_of(scene, cues):
    """The scene's board bounds, problems' bounds and abacus cue list."""
    where = f"scene {scene.number}"
    board_bounds = []
    selector_bounds = []
    problem_bounds = []   # per problem
    commands = []         # (frame, letter, value)
    total = 0
    last = 0              # the frame of the command before
    for k, (text, _, tags, w) in enumerate(scene.lines):
        a, b = cues[k], cues[k + 1]
        free = [t for t in tags if t["letter"] not in "bp" and t["pin"] is None]
        placed = 0
        for t in tags:
            letter = t["letter"]
            if letter == "b":
                at = a if t["pin"] is None else (t["pin"][1] if t["pin"][0] == "@" else a + t["pin"][1])
                (problem_bounds[-1] if scene.selector else board_bounds).append(at)
                continue
            if letter == "p":
                if problem_bounds:
                    problem_bounds[-1].append(a)
                problem_bounds.append([a])
                selector_bounds.append(a)
                continue
            if t["pin"] is None:
                # Said first, then shown: the steps follow the line's first words, and a step
                # follows the one before it by a moment at least.
                start = a + min(0.35 * (b - a), syllables(text) * FRAMES_PER_SYLLABLE * 0.6)
                frame = max(round(start + (b - 8 - start) * placed / len(free)), last + MIN_STEP)
                placed += 1
            elif t["pin"][0] == "@":
                frame = t["pin"][1]
            else:
                frame = a + t["pin"][1]
            last = frame
            value = t["value"]
            if letter == "n":
                total = value
            elif letter in "i=":
                total = 0
            elif letter == "z":
                total += value
            elif letter == "+":
                value = total
            commands.append((frame, letter, value, w))
    frames = [c[0] for c in commands]
    if frames != sorted(frames):
        fail(where, "abacus commands out of frame order: " + str(frames))
    if scene.selector:
        if problem_bounds:
            problem_bounds[-1].append(scene.last)
        selector_bounds.append(scene.last)
    elif scene.board is not None:
        board_bounds.append(scene.last)
    return board_bounds, selector_bounds, problem_bounds, commands


def cpp_string(s):
    return json.dumps(s, ensure_ascii=False)


def ints(v):
    return "std::vector<int>{" + ", ".join(str(x) for x in v) + "}"


def board_cpp(title, num, text, types, bounds):
    rows = "std::nullopt" if text is None else "Rows{" + ", ".join(cpp_string(t) for t in text) + "}"
    return (f"std::make_shared<SceneTextData>({cpp_string(title)}, {cpp_string(num)}, {rows},\n"
            f"                                    {ints(types)}, {ints(bounds)})")


def write_tables(plan, path, name):
    scenes = plan["scenes"]
    text, number, zupan, wenti = [], [], [], []
    for s in scenes:
        cues = cues_of(s, plan["spacing"])
        s.cues = cues
        text.append(cues)
        board_bounds, selector_bounds, problem_bounds, commands = tables_of(s, cues)
        if s.selector:
            number.append(board_cpp("", "", None, s.selector["type"], selector_bounds))
            if len(problem_bounds) != len(s.problems):
                fail(f"scene {s.number}", f"{len(s.problems)} problems, {len(problem_bounds)} begun with [p]")
            for p, bounds in zip(s.problems, problem_bounds):
                wenti.append(board_cpp(p.get("title", "문제"), p["num"], p["text"], p["type"], bounds))
        elif s.board is not None:
            number.append(board_cpp(s.board.get("title", ""), s.board.get("num", ""), s.board["text"],
                                    s.board["type"], board_bounds))
        else:
            number.append(None)
        if commands:
            frames = ", ".join(str(c[0]) for c in commands)
            data = ", ".join("{" + cpp_string(c[1]) + (", {}" if c[2] is None else f", {c[2]}") + "}" for c in commands)
            zupan.append(f"std::make_shared<SceneZupanData>(\n        std::vector<int>{{{frames}}},\n"
                         f"        std::vector<ZupanCue>{{{data}}})")
        else:
            zupan.append(None)

    def entries(items):
        return "".join(f"    {item if item is not None else 'nullptr'},\n" for item in items)

    out = [f"// The {name} lesson's cue tables. Written by tools/lesson/lessonplan.py from lesson.txt;",
           "// change the plan and run it again, not this file.",
           '#include "src/SceneText.h"', "", "namespace {", "using Rows = std::array<std::string, 6>;",
           "}  // namespace", "",
           "std::vector<std::vector<int>> SceneText::text = {", "    {},"]
    out += ["    {" + ", ".join(str(c) for c in cues) + "}," for cues in text]
    out += ["};", "", "std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {", "    nullptr,"]
    out.append(entries(number).rstrip("\n"))
    out += ["};", "", "std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {"]
    if wenti:
        out.append(entries(wenti).rstrip("\n"))
    out += ["};", "", "std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {", "    nullptr,"]
    out.append(entries(zupan).rstrip("\n"))
    out += ["};", "", "std::optional<std::vector<SceneEntry>> SceneText::sceneList = std::vector<SceneEntry>{"]
    out += [f"    {{{cpp_string(str(s.number))}, {s.frames}, {cpp_string(s.help)}}}," for s in scenes]
    out += ["};", ""]
    write_if_changed(path, "\n".join(out))


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def description_text(description):
    """One key a line, and one stage entry, action or subtitle line a line, as a person writes it."""
    out = []
    for key, value in description.items():
        if isinstance(value, list):
            items = ",\n".join("    " + json.dumps(v, ensure_ascii=False) for v in value)
            out.append(f"  {json.dumps(key)}: [\n{items}\n  ]")
        else:
            out.append(f"  {json.dumps(key)}: {json.dumps(value, ensure_ascii=False)}")
    return "{\n" + ",\n".join(out) + "\n}\n"


def write_segments(plan, base):
    for folder, span in plan["segments"]:
        os.makedirs(os.path.join(base, folder), exist_ok=True)
        for s in plan["scenes"]:
            if span and not span[0] <= s.number <= span[1]:
                continue
            config_name = s.configs.get(folder, s.config)
            config = plan["configs"].get(config_name)
            if config is None:
                fail(f"scene {s.number}", f"no configuration \"{config_name}\"")
            actions = sorted(config["actions"] + s.actions, key=lambda a: a["frame"])
            description = {"form": config["form"], "frames": s.frames, "stage": config["stage"] + s.stage}
            if actions:
                description["actions"] = actions
            description["subtitles"] = [line[0] for line in s.lines]
            text = description_text(description)
            write_if_changed(os.path.join(base, folder, f"segment{s.number}.json"), text)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    base = os.path.dirname(os.path.abspath(path))
    plan = parse(path)
    write_tables(plan, os.path.join(base, plan["tables"]), os.path.basename(base))
    write_segments(plan, base)


if __name__ == "__main__":
    main()
