#!/usr/bin/env python3
"""Writes one build of a lesson, its cue tables (Tables.cpp) and segment descriptions
(segment1.json, segment2.json, ...), from the lesson's plan: a text file a teacher reads and edits,
the scenes in order, each with its subtitle lines and, tagged on the line they belong to, the board
steps and abacus commands shown while that line is spoken. Cue frames that the plan leaves free are
spread over the scene by how long each line takes to say and to show. cmake/Lesson.cmake runs it
for every build; by hand:

    python3 tools/lesson/lessonplan.py lessons/NAME/lesson.txt --out DIR [--variant V] [--form F]
                                       [--lesson NAME]

It refuses a malformed plan, and what a pupil would meet in the build (docs/lessons.md), with
the plan's line and the lesson, scene and line.

The plan, one statement a line ("#" starts a comment):

    variants A B                   the variants the lesson is built in (a build names one)
    complement-first V             in variant V a [carry] line takes the complement off before the
                                   ten goes on (its presses reordered from the ten-first ones)
    spacing MIN MAX                the allowed distance of two subtitle cues, in frames
    config NAME FORM               a segment configuration; the lines below it until the next
      {"group": "backdrop"}          statement are its stage entries (JSON) and
      action 12 eyeHold              frame actions (action F skip G, endStop, biyan, zayan, ...)
    scene N FRAMES CONFIG "help" [first F] [last L]   (the last cue, L, is FRAMES unless given)
      only V                       what follows in this scene, up to the next "only", belongs to
                                   variant V's builds alone ("only all": to every build again)
      frames N / last L            the scene's length and last cue in this variant
      config NAME                  this scene's configuration in this variant
      stage {...}                  an extra stage entry of this segment
      action F KIND [G]            an extra frame action of this segment
      board {"text": [...], "type": [...]}   the scene's problem board (title and num "")
      selector {"type": [...]}     the scene picks its board from the problems below
      problem {"num": "1", "text": [...], "type": [...]}
      - a subtitle line   [tags]
      -@F a line whose cue is frame F
      - words {V: said in variant V | W: said in W} alike   (what differs between builds)

Tags on a line, in the order they happen: [b] a bound of the scene's board (or of the current
problem) at the line's cue, [p] the next problem begins at the line's cue (and the one before it
ends there unless an [e] ended it), [e] the current problem ends; abacus commands [h] [i] [-] [=]
[n V] [z V] [+] (the "+" carries the running total), placed evenly from the line's first words
to just after it is said, or pinned: [h@190] at frame 190, [i+30] 30 frames after the line's cue; [b+20] is a board bound
20 frames after the cue. [V: tag] is a tag of variant V's builds alone. A line that says a bead
move names its presses (its own [z] tags, which start while it is said and fall while it shows),
or is marked [did] (it says what was done: it starts after the presses before it) or [rule] (it
states a rule and moves nothing). In a scene that shows the still picture of an abacus, [show V]
gives the value its rods hold while the line shows, [show A>B] a move from A to B (B from the
middle of what the line says); a line there that names a number or a move has one, and the
number it says is the value shown (or its digits). [carry] marks the line's presses as one carry
with the ten-bead, written ten first; [carry keep] keeps the frames of the last press of a carry
of three in the complement-first order. A board's and a selector's last
bound is the scene's last cue.
"""
import argparse
import json
import os
import re
import shlex
import sys

FRAMES_PER_SYLLABLE = 5.0   # about 6 syllables a second at 30 frames a second
SPEECH_PAD = 12             # the blank before the next cue and a breath
SHOW_FRAMES = 40            # time for one abacus or board step to be seen
MIN_STEP = 8                # the least distance of two abacus commands placed by the plan
FORMS = ("TableListMain", "InlineListMain", "SubtitleMain")
GROUPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lessons", "art", "groups.json")


class PlanError(Exception):
    def __init__(self, where, why):
        super().__init__(f"{where}: {why}")


def syllables(line):
    """What the cue layout weighs a line by: its Hangul and its digits."""
    n = 0
    for ch in line:
        if "\uac00" <= ch <= "\ud7a3" or ch.isdigit():
            n += 1
    return n


def spoken_number(number):
    """Syllables of a number read the Korean way: 13 십삼, 2345 이천삼백사십오, 90205 구만이백오."""
    if number == 0:
        return 1
    count = 0
    for place, d in enumerate(reversed(str(number))):
        d = int(d)
        if d:
            count += 1 if place == 0 or d == 1 else 2
    return count


def spoken_syllables(line):
    """The syllables the voice says: Hangul, and each number read out (2,345 as one number)."""
    count = sum(1 for ch in line if "\uac00" <= ch <= "\ud7a3")
    for number in re.findall(r"\d[\d,]*", line):
        count += spoken_number(int(number.replace(",", "")))
    return count


class Scene:
    def __init__(self, number, frames, config, help_text, first, last, where):
        self.number = number
        self.frames = frames
        self.config = config
        self.help = help_text
        self.first = first
        self.last = last
        self.where = where    # "file:line" of the scene statement
        self.stage = []
        self.actions = []
        self.lines = []       # (text, pinned cue or None, tags, where)
        self.board = None
        self.selector = None
        self.problems = []


TAG = re.compile(r"\[([^\]]*)\]")
TAG_FORM = re.compile(r"\s*([bphie=+\-nz])\s*(-?\d+)?\s*(?:([@+])(\d+))?\s*")


def parse_tag(tag, where, variants):
    """One tag, or None when it belongs to another variant's builds."""
    chosen = True
    if ":" in tag:
        name, _, tag = tag.partition(":")
        name = name.strip()
        if name not in variants["all"]:
            raise PlanError(where, f"no variant \"{name}\" in [{name}:{tag}]")
        chosen = name == variants["build"]
    words = tag.split()
    if words and words[0] == "show":
        m = re.fullmatch(r"show\s+(\d+)(?:\s*>\s*(\d+))?", tag.strip())
        if not m or max(int(v) for v in m.groups() if v) > 99999:
            raise PlanError(where, f"cannot read the tag [{tag}]; the picture shows [show V] or [show A>B], 0 to 99999")
        values = [int(v) for v in m.groups() if v is not None]
        return {"letter": "show", "values": values} if chosen else None
    if words in (["did"], ["rule"]):
        return {"letter": words[0]} if chosen else None
    if words and words[0] == "carry":
        if words[1:] not in ([], ["keep"]):
            raise PlanError(where, f"cannot read the tag [{tag}]; a carry is [carry] or [carry keep]")
        return {"letter": "carry", "keep": words[1:] == ["keep"]} if chosen else None
    m = TAG_FORM.fullmatch(tag)
    if not m:
        raise PlanError(where, f"cannot read the tag [{tag}]")
    letter, value, how, at = m.groups()
    if letter in "nz" and value is None:
        raise PlanError(where, f"[{letter}] needs a value")
    if letter not in "nz" and value is not None:
        raise PlanError(where, f"[{letter}] takes no value")
    pin = (how, int(at)) if how else None
    if not chosen:
        return None
    return {"letter": letter, "value": int(value) if value is not None else None, "pin": pin}


WORDS = re.compile(r"\{([^{}]*)\}")


def choose_words(text, where, variants):
    """A line's words per variant: {ten-first: 10주를 올리고 | complement-first: 보수를 빼고}."""
    def pick(m):
        chosen = None
        for part in m.group(1).split("|"):
            name, colon, words = part.partition(":")
            name = name.strip()
            if not colon or name not in variants["all"]:
                raise PlanError(where, f"{{{m.group(1)}}} gives words as {{VARIANT: words | VARIANT: words}}")
            if name == variants["build"]:
                chosen = words.strip()
        if chosen is None:
            raise PlanError(where, f"{{{m.group(1)}}} has no words for the variant \"{variants['build']}\"")
        return chosen
    return WORDS.sub(pick, text)


def parse_json(text, where, what):
    try:
        value = json.loads(text)
    except json.JSONDecodeError as e:
        raise PlanError(where, f"{what} is not JSON: {e.msg} at column {e.colno}")
    if not isinstance(value, dict):
        raise PlanError(where, f"{what} is a JSON object {{...}}")
    return value


def whole(text, where, what):
    if not re.fullmatch(r"-?\d+", text or ""):
        raise PlanError(where, f"{what} is a whole number, not \"{text}\"")
    return int(text)


def parse(path, variant):
    name = os.path.basename(path)
    try:
        with open(path, encoding="utf-8") as f:
            raw_lines = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise PlanError(name, f"cannot read the plan: {e}")
    plan = {"spacing": (45, 720), "configs": {}, "scenes": [], "variants": [], "complement_first": set()}
    variants = {"all": set(), "build": variant}
    config = None
    scene = None
    only = None   # the variant the scene's statements belong to, None: all
    for number, raw in enumerate(raw_lines, 1):
        where = f"{name}:{number}"
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        mine = only is None or only == variant
        if line.startswith("-"):
            if scene is None:
                raise PlanError(where, "a subtitle line outside a scene")
            m = re.match(r"-(@(\d+))?\s+(.*)$", line)
            if not m:
                raise PlanError(where, "a line is \"- text\" or \"-@FRAME text\"")
            text = m.group(3)
            tags = [parse_tag(t, where, variants) for t in TAG.findall(text)]
            text = choose_words(TAG.sub("", text), where, variants).strip()
            if "[" in text or "]" in text:
                raise PlanError(where, "a tag is not closed")
            if not text:
                raise PlanError(where, "a subtitle line with no text")
            if mine:
                scene.lines.append((text, int(m.group(2)) if m.group(2) else None,
                                    [t for t in tags if t is not None], where))
            continue
        if line.startswith("{"):
            if config is None:
                raise PlanError(where, "a stage entry outside a configuration")
            config["stage"].append(parse_json(line, where, "a stage entry"))
            continue
        head, _, rest = line.partition(" ")
        rest = rest.strip()
        if head == "variants":
            if plan["scenes"] or plan["configs"]:
                raise PlanError(where, "the variants are named before any configuration or scene")
            plan["variants"] = rest.split()
            variants["all"] = set(plan["variants"])
            if not plan["variants"]:
                raise PlanError(where, "\"variants\" names at least one variant")
            if variant is None:
                raise PlanError(where, "the lesson has variants; the build names one (--variant)")
            if variant not in variants["all"]:
                raise PlanError(where, f"the build's variant \"{variant}\" is none of {' '.join(plan['variants'])}")
        elif head == "complement-first":
            if rest not in variants["all"]:
                raise PlanError(where, f"no variant \"{rest}\"")
            plan["complement_first"].add(rest)
        elif head == "spacing":
            parts = rest.split()
            if len(parts) != 2:
                raise PlanError(where, "spacing is \"spacing MIN MAX\"")
            plan["spacing"] = (whole(parts[0], where, "MIN"), whole(parts[1], where, "MAX"))
        elif head == "config" and scene is None:
            parts = rest.split()
            if len(parts) != 2:
                raise PlanError(where, "a configuration is \"config NAME FORM\"")
            if parts[1] not in FORMS:
                raise PlanError(where, f"the form is one of {', '.join(FORMS)}, not \"{parts[1]}\"")
            if parts[0] in plan["configs"]:
                raise PlanError(where, f"a second configuration \"{parts[0]}\"")
            config = {"form": parts[1], "stage": [], "actions": [], "where": where}
            plan["configs"][parts[0]] = config
        elif head == "config":
            if len(rest.split()) != 1:
                raise PlanError(where, "in a scene, \"config NAME\" picks its configuration")
            if mine:
                scene.config = rest
        elif head == "action":
            parts = rest.split()
            if len(parts) < 2:
                raise PlanError(where, "an action is \"action FRAME KIND\" or \"action FRAME skip TO\"")
            action = {"frame": whole(parts[0], where, "the action's frame"), "do": parts[1]}
            if parts[1] == "skip":
                if len(parts) != 3:
                    raise PlanError(where, "a skip is \"action FRAME skip TO\"")
                action["to"] = whole(parts[2], where, "the skip's landing")
            elif len(parts) != 2:
                raise PlanError(where, f"action {parts[1]} takes no more words")
            if scene is None and config is None:
                raise PlanError(where, "an action outside a configuration or scene")
            if scene is None:
                config["actions"].append(action)
            elif mine:
                scene.actions.append(action)
        elif head == "scene":
            config = None
            only = None
            try:
                words = shlex.split(rest)
            except ValueError as e:
                raise PlanError(where, f"cannot read the scene statement: {e}")
            if len(words) < 4:
                raise PlanError(where, "a scene is 'scene N FRAMES CONFIG \"help\" [first F] [last L]'")
            options = {}
            extra = words[4:]
            while extra:
                if len(extra) < 2 or extra[0] not in ("first", "last"):
                    raise PlanError(where, f"a scene takes \"first F\" and \"last L\" after its help, not \"{' '.join(extra)}\"")
                options[extra[0]] = whole(extra[1], where, extra[0])
                extra = extra[2:]
            frames = whole(words[1], where, "the scene's frames")
            scene = Scene(whole(words[0], where, "the scene's number"), frames, words[2], words[3],
                          options.get("first", 5), options.get("last"), where)
            if scene.number != len(plan["scenes"]) + 1:
                raise PlanError(where, f"scene {scene.number} out of order; scene {len(plan['scenes']) + 1} is next")
            plan["scenes"].append(scene)
        elif scene is None and head in ("only", "frames", "last", "stage", "board", "selector", "problem"):
            raise PlanError(where, f"\"{head}\" belongs to a scene")
        elif head == "only":
            if rest != "all" and rest not in variants["all"]:
                raise PlanError(where, f"no variant \"{rest}\"")
            only = None if rest == "all" else rest
        elif head in ("frames", "last"):
            value = whole(rest, where, head)
            if mine:
                setattr(scene, head, value)
        elif head == "stage":
            entry = parse_json(rest, where, "a stage entry")
            if mine:
                scene.stage.append(entry)
        elif head in ("board", "selector"):
            value = parse_json(rest, where, f"the {head}")
            if "type" not in value or (head == "board" and "text" not in value):
                raise PlanError(where, f"a {head} gives " + ("\"text\" and \"type\"" if head == "board" else "\"type\""))
            if mine:
                setattr(scene, head, value)
        elif head == "problem":
            value = parse_json(rest, where, "a problem")
            for key in ("num", "text", "type"):
                if key not in value:
                    raise PlanError(where, f"a problem gives \"{key}\"")
            if mine:
                scene.problems.append(value)
        else:
            raise PlanError(where, f"unknown statement \"{head}\"")
    if not plan["scenes"]:
        raise PlanError(name, "the plan has no scene")
    if variant is not None and not plan["variants"]:
        raise PlanError(name, f"the build names the variant \"{variant}\"; the plan has no \"variants\"")
    for s in plan["scenes"]:
        if s.last is None:
            s.last = s.frames
        if s.config not in plan["configs"]:
            raise PlanError(s.where, f"no configuration \"{s.config}\"")
    return plan


def spread(weights, span, low, high, where):
    """Splits span frames into len(weights) whole intervals by weight, each within low..high."""
    n = len(weights)
    if n * low > span or n * high < span:
        raise PlanError(where, f"{n} intervals cannot fill {span} frames at {low} to {high} frames each")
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


MARKS = ("carry", "did", "rule", "show")   # tags that place no abacus command


def weight(text, tags):
    shown = sum(1 for t in tags if t["letter"] not in MARKS and t["letter"] not in "bpe+" and t["pin"] is None)
    return syllables(text) * FRAMES_PER_SYLLABLE + SPEECH_PAD + shown * SHOW_FRAMES


def cues_of(scene, spacing):
    if not scene.lines:
        return []
    pins = {0: scene.first}
    for k, (_, pin, _, w) in enumerate(scene.lines):
        if pin is not None:
            if k == 0 and pin != scene.first:
                raise PlanError(w, f"the first line's cue is the scene's first cue, {scene.first}")
            pins[k] = pin
    pins[len(scene.lines)] = scene.last
    cues = [None] * (len(scene.lines) + 1)
    keys = sorted(pins)
    for a, b in zip(keys, keys[1:]):
        if pins[b] <= pins[a]:
            raise PlanError(scene.lines[b][3] if b < len(scene.lines) else scene.where,
                            f"cue {pins[b]} does not come after cue {pins[a]}")
        weights = [weight(scene.lines[k][0], scene.lines[k][2]) for k in range(a, b)]
        sizes = spread(weights, pins[b] - pins[a], spacing[0], spacing[1], scene.lines[a][3] + f" (lines {a + 1}-{b} of scene {scene.number})")
        at = pins[a]
        for k, size in zip(range(a, b), sizes):
            cues[k] = at
            at += size
        cues[b] = pins[b]
    return cues


SPEECH_RATE = 6.0   # syllables a second the voice says a line at, about
LATE = 30           # frames a described press may come after its line is said


def speech_end(text, cue):
    """About the frame the voice finishes saying a line that starts at cue."""
    return cue + round(spoken_syllables(text) * 30 / SPEECH_RATE) + 6


def tables_of(scene, cues):
    """The scene's board bounds, problems' bounds and abacus cue list."""
    board_bounds = []
    selector_bounds = []
    problem_bounds = []   # per problem
    ended = False         # the current problem ended with [e]
    commands = []         # (frame, letter, value, carry group)
    last = 0              # the frame of the command before
    for k, (text, _, tags, w) in enumerate(scene.lines):
        a, b = cues[k], cues[k + 1]
        free = [t for t in tags if t["letter"] not in MARKS and t["letter"] not in "bpe" and t["pin"] is None]
        carry = next((t for t in tags if t["letter"] == "carry"), None)
        group = (k, carry["keep"]) if carry else None
        placed = 0
        for t in tags:
            letter = t["letter"]
            if letter in MARKS:
                continue
            pinned = a if t["pin"] is None else (t["pin"][1] if t["pin"][0] == "@" else a + t["pin"][1])
            if letter == "b":
                if scene.selector and not problem_bounds:
                    raise PlanError(w, "[b] in a scene of problems before the first [p]")
                (problem_bounds[-1] if scene.selector else board_bounds).append(pinned)
                continue
            if letter == "p":
                if not scene.selector:
                    raise PlanError(w, "[p] in a scene without a selector")
                if problem_bounds and not ended:
                    problem_bounds[-1].append(pinned)
                problem_bounds.append([pinned])
                selector_bounds.append(pinned)
                ended = False
                continue
            if letter == "e":
                if not problem_bounds or ended:
                    raise PlanError(w, "[e] ends no problem")
                problem_bounds[-1].append(pinned)
                ended = True
                continue
            if t["pin"] is None:
                # Said first, then shown: the steps follow the line's first words, all of them
                # while the line is said or just after, and a step follows the one before it by
                # a moment at least.
                start = a + min(0.35 * (b - a), syllables(text) * FRAMES_PER_SYLLABLE * 0.6)
                end = min(b - 8, speech_end(text, a) + LATE)
                frame = max(round(start + (end - start) * placed / len(free)), last + MIN_STEP)
                placed += 1
            else:
                frame = pinned
            last = frame
            commands.append([frame, letter, t["value"], group if letter in "z+" else None, w, k])
    for x, y in zip(commands, commands[1:]):
        if y[0] < x[0]:
            raise PlanError(y[4], f"the abacus command [{y[1]}] at frame {y[0]} comes before the one before it, at frame {x[0]}")
    if scene.selector:
        if problem_bounds and not ended:
            problem_bounds[-1].append(scene.last)
        selector_bounds.append(scene.last)
    elif scene.board is not None:
        board_bounds.append(scene.last)
    return board_bounds, selector_bounds, problem_bounds, commands


def complement_first(commands):
    """A ten-first list in complement-first order: each carry takes the complement off before the
    ten goes on. A carry of two presses keeps both frame pairs and swaps the moves; of three, the
    complement's first press keeps the first pair, its second gets a pair of its own after it, and
    the ten goes on at the second pair's frames, or, in a [carry keep], just before the third
    pair's "+" frame, which it keeps."""
    out = []
    i = 0
    while i < len(commands):
        frame, letter, value, group, w, _ = commands[i]
        if group is None:
            out.append(commands[i])
            i += 1
            continue
        pairs = []
        while i < len(commands) and commands[i][3] == group:
            if commands[i][1] != "z" or i + 1 >= len(commands) or commands[i + 1][1] != "+":
                raise PlanError(commands[i][4], "a carry's presses are [z V] [+] pairs")
            pairs.append((commands[i][0], commands[i + 1][0], commands[i][2]))
            i += 2
        if len(pairs) not in (2, 3) or pairs[0][2] != 10:
            raise PlanError(w, "a carry is written ten first: [z 10] [+] and the complement's one or two presses")
        values = [v for _, _, v in pairs]
        values = values[1:] + values[:1]
        frames = [(pairs[0][0], pairs[0][1])]
        if len(pairs) == 2:
            frames.append((pairs[1][0], pairs[1][1]))
        else:
            gap = pairs[1][0] - pairs[0][1]
            frames.append((pairs[0][1] + gap // 3, pairs[0][1] + gap // 3 + min(14, gap // 2)))
            if group[1]:
                frames.append(((pairs[1][1] + pairs[2][0]) // 2, pairs[2][1]))
            else:
                frames.append((pairs[1][0], pairs[1][1]))
        for (zf, pf), v in zip(frames, values):
            out.append([zf, "z", v, group, w, commands[i - 1][5]])
            out.append([pf, "+", None, group, w, commands[i - 1][5]])
    return out


def add_totals(commands):
    """Gives each [+] the abacus total it shows: [n] sets it, [i] and [=] clear it, [z] adds."""
    total = 0
    for c in commands:
        if c[1] == "n":
            total = c[2]
        elif c[1] in "i=":
            total = 0
        elif c[1] == "z":
            total += c[2]
        elif c[1] == "+":
            c[2] = total


MAX_RATE = 7.5      # syllables a second the voice can say a line at
MIN_SHOWN = 30      # the least played frames a line is shown for
BLANK = 4           # a subtitle blanks this many frames before the next cue


def skips_of(plan, scene):
    actions = plan["configs"][scene.config]["actions"] + scene.actions
    return [(a["frame"], a["to"]) for a in actions if a["do"] == "skip"]


def played_frames(a, b, skips):
    """The frames from a up to b that play; a skip F>G passes over F + 1 to G - 1."""
    return [f for f in range(a, b) if not any(g0 < f < g1 for g0, g1 in skips)]


def longest_run(frames):
    """(first frame, length) of the longest run of consecutive frames, the first of equals: where
    a line is spoken."""
    best, best_at, run, run_at = 0, 0, 0, 0
    for i, f in enumerate(frames):
        if i and frames[i - 1] == f - 1:
            run += 1
        else:
            run, run_at = 1, f
        if run > best:
            best, best_at = run, run_at
    return best_at, best


# A sentence says a bead moves when a bead (or the ten-bead, a complement, a pair) comes before a
# move word in it: "윗알을 내려요", "10주를 빼고 보수를 놓아요"; "1을 더해요" says a sum.
MOVE = re.compile(r"((?<!떠)올려요|올리고|올려서|올렸|내려요|내리고|내려서|내렸|빼요|빼고|뺐|더해요|더하고|더했|놓아요|놓고|놓았)")
BEAD = re.compile(r"(윗알|아래알|5주|10주|보수|짝)")
PAST = re.compile(r"(올렸|내렸|뺐|더했|놓았)")


def says_move(text):
    """None when no sentence of the line says a bead moves, else whether each says it was done
    (its last move word in the past)."""
    past = []
    for sentence in re.split(r"[.!?]", text):
        bead = BEAD.search(sentence)
        verbs = MOVE.findall(sentence[bead.end():]) if bead else []
        if verbs:
            past.append(bool(PAST.match(verbs[-1])))
    return all(past) if past else None


def named_presses(text):
    """The bead moves a line names, by size: 아래알 N개 N (with the upper bead at once, 5 + N),
    윗알 and 5주 5, 10주 10."""
    sizes = set()
    together = re.search(r"윗알과\s*아래알\s*(\d)개", text)
    if together:
        return {5 + int(together.group(1))}
    for m in re.finditer(r"아래알\s*(\d)개", text):
        sizes.add(int(m.group(1)))
    if re.search(r"(윗알|5주)[을를도]?\s*(하나\s*)?(올|내|빼|더|놓)", text):
        sizes.add(5)
    if re.search(r"10주[을를도]?\s*(먼저\s*)?(하나\s*)?(올|내|빼|더|놓)", text):
        sizes.add(10)
    return sizes


def timing_faults(scene, k, tags, commands, skips):
    """What is wrong in the timing of line k and the presses it says."""
    text = scene.lines[k][0]
    marks = {t["letter"] for t in tags}
    own = [c for c in commands if c[5] == k and c[1] in "z+"]
    start, end = scene.cues[k], scene.cues[k + 1] - BLANK
    past = says_move(text)
    moves = past is not None
    faults = []
    if "rule" in marks or "show" in marks:
        return faults
    if "did" in marks:
        before = [c[0] for c in commands if c[5] < k and c[1] == "+"]
        if own:
            faults.append("says what was done ([did]) but carries presses of its own; they go on the line that says them")
        if before and max(before) > start:
            faults.append(f"says what was done, from frame {start}, before its last press ends at frame {max(before)}")
        return faults
    if moves and past:
        faults.append("says a move was done; mark it [did], or [rule] when it states a rule")
        return faults
    if moves and not own:
        faults.append("says a move but names no press; give it the presses it says, or mark it [rule]")
        return faults
    # The hand starts while the line is said, and every press it says falls while the line shows.
    said = min(end, speech_end(text, longest_run(played_frames(start, end, skips))[0]))
    presses = [c for c in own if c[1] == "z"]
    if presses and not start <= presses[0][0] <= said + LATE:
        faults.append(f"its first press, at frame {presses[0][0]}, comes outside the time the line is said, "
                      f"{start}-{said}, and the {LATE} frames after it")
    for c in own:
        if not start <= c[0] <= end + LATE:
            faults.append(f"its press [{c[1]}] at frame {c[0]} falls outside the line's {start}-{end} and the "
                          f"{LATE} frames after it")
    values = {abs(c[2]) for c in own if c[1] == "z"}
    named = named_presses(text)
    missing = sorted(named - values)
    if own and missing and sum(named) not in values:  # both beads at once: one press of 5 + N
        faults.append(f"names a move of {', '.join(map(str, missing))} but carries no such press")
    return faults


REPEAT_SYLLABLES = 8   # a longer line may stand word for word in ...
REPEAT_SCENES = 3      # ... this many scenes of a lesson at most
NUMBER_WORD = re.compile(r"\d[\d,]*(이에요|예요|을|를|은|는|이|가|과|와|의|개)?")


def repeated_lines(plan, lesson):
    """Long lines a lesson says word for word (numbers aside) in too many of its scenes."""
    seen = {}
    for s in plan["scenes"]:
        for text, _, _, w in s.lines:
            words = NUMBER_WORD.sub("#", text)
            if spoken_syllables(words) > REPEAT_SYLLABLES:
                seen.setdefault(words, []).append((s.number, w, text))
    faults = []
    for said in seen.values():
        scenes = sorted({n for n, _, _ in said})
        if len(scenes) > REPEAT_SCENES:
            faults.append(f"{said[0][1]}: lesson {lesson}: \"{said[0][2]}\" stands word for word in {len(scenes)} scenes "
                          f"({', '.join(map(str, scenes))}), more than {REPEAT_SCENES}")
    return faults


def spoken_numbers(text):
    """The numbers a line says, but counts (아래알 2개) and times (10배)."""
    return [int(m.group(1).replace(",", "")) for m in re.finditer(r"(\d[\d,]*)(?!\s*[개배번])", text)
            if not re.match(r"\d", text[m.end():m.end() + 1] or "x")]


def picture_faults(scene, k, tags):
    """What is wrong in what line k of a scene that shows the picture says of it."""
    text = scene.lines[k][0]
    marks = {t["letter"]: t for t in tags}
    numbers = spoken_numbers(text)
    if "rule" in marks:
        return []
    show = marks.get("show")
    if show is None:
        if numbers or says_move(text) is not None:
            return ["names a number or a move the picture does not show; give it [show V] or [show A>B], or mark it [rule]"]
        return []
    value = show["values"][-1]
    digits = {int(d) for d in str(value)}
    pair = len(show["values"]) == 2 and {show["values"][0], value - show["values"][0]} <= set(numbers)
    if numbers and value not in numbers and not pair and not all(n in digits for n in numbers):
        return [f"says {', '.join(map(str, numbers))}, but the picture shows {value}"]
    if len(show["values"]) == 2 and not numbers:
        named = named_presses(text)
        moved = abs(show["values"][1] - show["values"][0])
        if named and sum(named) != moved:
            return [f"names a move of {' + '.join(map(str, sorted(named)))}, but the picture goes from "
                    f"{show['values'][0]} to {show['values'][1]}"]
    return []


def check(plan, lesson):
    """The faults of what a pupil hears and sees, one message each."""
    faults = repeated_lines(plan, lesson)
    for s in plan["scenes"]:
        skips = skips_of(plan, s)
        stage = plan["configs"][s.config]["stage"] + s.stage
        picture = picture_of(stage) is not None and not any(e.get("group") == "abacus" for e in stage)
        for k, (text, _, tags, w) in enumerate(s.lines):
            name = f"{w}: lesson {lesson}, scene {s.number}, line {k + 1} (\"{text}\")"
            faults += [f"{name}: {f}" for f in timing_faults(s, k, tags, s.commands, skips)]
            if picture:
                faults += [f"{name}: {f}" for f in picture_faults(s, k, tags)]
            shown = played_frames(s.cues[k], s.cues[k + 1] - BLANK, skips)
            if len(shown) < MIN_SHOWN:
                faults.append(f"{name}: shown for {len(shown)} played frames, fewer than {MIN_SHOWN}")
            stretch = longest_run(shown)[1]
            rate = spoken_syllables(text) * 30.0 / max(stretch, 1)
            if rate > MAX_RATE:
                faults.append(f"{name}: {spoken_syllables(text)} syllables in {stretch} frames would need "
                              f"{rate:.1f} syllables a second, more than {MAX_RATE}")
    return faults


def cpp_string(s):
    return json.dumps(s, ensure_ascii=False)


def ints(v):
    return "std::vector<int>{" + ", ".join(str(x) for x in v) + "}"


def board_cpp(title, num, text, types, bounds):
    rows = "std::nullopt" if text is None else "Rows{" + ", ".join(cpp_string(t) for t in text) + "}"
    return (f"std::make_shared<SceneTextData>({cpp_string(title)}, {cpp_string(num)}, {rows},\n"
            f"                                    {ints(types)}, {ints(bounds)})")


def build(plan, variant):
    """Every scene's cues, board, problems and abacus list in this build."""
    for s in plan["scenes"]:
        s.cues = cues_of(s, plan["spacing"])
        s.board_bounds, s.selector_bounds, problem_bounds, commands = tables_of(s, s.cues)
        if variant in plan["complement_first"]:
            commands = complement_first(commands)
        add_totals(commands)
        s.commands = commands
        if s.selector:
            if len(problem_bounds) != len(s.problems):
                raise PlanError(s.where, f"{len(s.problems)} problems, {len(problem_bounds)} begun with [p]")
            s.problem_bounds = problem_bounds
        elif problem_bounds:
            raise PlanError(s.where, "problems without a selector")


def tables_text(plan, name, inline):
    scenes = plan["scenes"]
    number, zupan, wenti = [], [], []
    for s in scenes:
        if s.selector:
            number.append(board_cpp("", "", None, s.selector["type"], s.selector_bounds))
            for p, bounds in zip(s.problems, s.problem_bounds):
                wenti.append(board_cpp(p.get("title", "문제"), p["num"], p["text"], p["type"], bounds))
        elif s.board is not None:
            number.append(board_cpp(s.board.get("title", ""), s.board.get("num", ""), s.board["text"],
                                    s.board["type"], s.board_bounds))
        else:
            number.append(None)
        if s.commands:
            frames = ", ".join(str(c[0]) for c in s.commands)
            data = ", ".join("{" + cpp_string(c[1]) + (", {}" if c[2] is None else f", {c[2]}") + "}" for c in s.commands)
            zupan.append(f"std::make_shared<SceneZupanData>(\n        std::vector<int>{{{frames}}},\n"
                         f"        std::vector<ZupanCue>{{{data}}})")
        else:
            zupan.append(None)

    def entries(items):
        return "".join(f"    {item if item is not None else 'nullptr'},\n" for item in items)

    out = [f"// The {name} lesson's cue tables, written by tools/lesson/lessonplan.py from its plan.",
           '#include "src/SceneText.h"', "", "namespace {", "using Rows = std::array<std::string, 6>;",
           "}  // namespace", "",
           "std::vector<std::vector<int>> SceneText::text = {", "    {},"]
    out += ["    {" + ", ".join(str(c) for c in s.cues) + "}," for s in scenes]
    out += ["};", "", "std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {", "    nullptr,"]
    out.append(entries(number).rstrip("\n"))
    out += ["};", "", "std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {"]
    if wenti:
        out.append(entries(wenti).rstrip("\n"))
    out += ["};", "", "std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {", "    nullptr,"]
    out.append(entries(zupan).rstrip("\n"))
    if inline:
        out += ["};", "", "// The inline-list controller of segment 1 writes the scene list itself.",
                "std::optional<std::vector<SceneEntry>> SceneText::sceneList = std::nullopt;", ""]
    else:
        out += ["};", "", "std::optional<std::vector<SceneEntry>> SceneText::sceneList = std::vector<SceneEntry>{"]
        out += [f"    {{{cpp_string(str(s.number))}, {s.frames}, {cpp_string(s.help)}}}," for s in scenes]
        out += ["};", ""]
    return "\n".join(out)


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


PICTURE_UNITS_ROD = 4   # the picture's units rod, under a dot, of its seven rods from the left


def picture_of(stage):
    """The picture group's entry of a stage, or None."""
    return next((e for e in stage if e.get("group") == "picture"), None)


def shown_spans(s, skips):
    """[(first frame, last frame, value)] the picture shows by the scene's [show] lines."""
    out = []
    for k, (text, _, tags, _) in enumerate(s.lines):
        show = next((t for t in tags if t["letter"] == "show"), None)
        if not show:
            continue
        a, b = s.cues[k], s.cues[k + 1] - 1
        if len(show["values"]) == 1:
            out.append((a, b, show["values"][0]))
        else:
            start = longest_run(played_frames(a, b + 1, skips))[0]
            middle = min(b, start + (speech_end(text, start) - start) // 2)
            out.append((a, middle - 1, show["values"][0]))
            out.append((middle, b, show["values"][1]))
    return out


def picture_entries(plan, s, picture, at):
    """The rods of the picture at the values the scene's lines show, one entry a rod and digit;
    at is the picture group's place on the stage."""
    x, y = at.get("x", 0) + picture.get("dx", 0), at.get("y", 0) + picture.get("dy", 0)
    spans = {}
    for a, b, value in shown_spans(s, skips_of(plan, s)):
        if a > b:
            continue
        for place, digit in enumerate(reversed(str(value))):
            if digit != "0":
                spans.setdefault((PICTURE_UNITS_ROD - place, int(digit)), []).append([a, b])
    return [{"symbol": f"pictureRod{r}Digit{d}", "x": x, "y": y, "spans": v} for (r, d), v in sorted(spans.items())]


def scene_one_form(plan, form):
    """The controller form of segment 1: as an inline list it writes the scene list itself."""
    return form or plan["configs"][plan["scenes"][0].config]["form"]


def descriptions(plan, form):
    out = []
    scenes = plan["scenes"]
    with open(GROUPS, encoding="utf-8") as f:
        picture_at = json.load(f)["picture"][0]
    for s in scenes:
        config = plan["configs"][s.config]
        actions = sorted(config["actions"] + s.actions, key=lambda a: a["frame"])
        stage = config["stage"] + s.stage
        picture = picture_of(stage)
        if picture is not None:
            at = stage.index(picture) + 1
            stage = stage[:at] + picture_entries(plan, s, picture, picture_at) + stage[at:]
        description = {"form": form or config["form"], "frames": s.frames, "stage": stage}
        if actions:
            description["actions"] = actions
        description["subtitles"] = [line[0] for line in s.lines]
        if s.number == 1 and scene_one_form(plan, form) == "InlineListMain":
            description["sceneList"] = [[str(t.number), t.frames, t.help] for t in scenes]
        out.append(description)
    return out


def main(argv):
    parser = argparse.ArgumentParser(description="Writes one build of a lesson from its plan.")
    parser.add_argument("plan")
    parser.add_argument("--out", required=True, help="the folder for Tables.cpp and segmentK.json")
    parser.add_argument("--variant", help="the build's variant, when the plan names variants")
    parser.add_argument("--form", choices=FORMS, help="every segment's controller form")
    parser.add_argument("--lesson", help="the build's name in fault messages (default: the plan's folder)")
    args = parser.parse_args(argv)
    name = os.path.basename(os.path.dirname(os.path.abspath(args.plan)))
    try:
        plan = parse(args.plan, args.variant)
        build(plan, args.variant)
    except PlanError as e:
        print(f"lessonplan: {e}", file=sys.stderr)
        return 1
    faults = check(plan, args.lesson or name)
    for fault in faults:
        print(f"lessonplan: {fault}", file=sys.stderr)
    if faults:
        return 1
    os.makedirs(args.out, exist_ok=True)
    write_if_changed(os.path.join(args.out, "Tables.cpp"), tables_text(plan, name, scene_one_form(plan, args.form) == "InlineListMain"))
    texts = descriptions(plan, args.form)
    for k, d in enumerate(texts, 1):
        write_if_changed(os.path.join(args.out, f"segment{k}.json"), description_text(d))
    # A scene the plan no longer has leaves no description behind.
    k = len(texts) + 1
    while os.path.exists(os.path.join(args.out, f"segment{k}.json")):
        os.remove(os.path.join(args.out, f"segment{k}.json"))
        k += 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
