"""Composes a lesson's cue tables and segment descriptions from its script.

A lesson's make_lesson.py describes each scene as its subtitle lines in order, each line with what
happens while it is spoken (the board moving on, presses on the abacus, the hand going to its
target), and the frames the lesson fixes. This module lays the cues out and writes the C++ cue
tables and the segment descriptions that cmake/Lesson.cmake builds from.

Cue frames that the script does not fix are spread between the fixed ones by the length of the
lines, counted in spoken syllables, so that each line has its time to be spoken.
"""
import json
import os
import re

# Events of a line.
BOARD = "board"  # the board (or the problem) moves on to its next interval at this line's cue


class Cmd:
    """An abacus command; `at` fixes its frame, else the line's time places it."""

    def __init__(self, letter, value=None, at=None, plus=None):
        self.letter, self.value, self.at, self.plus = letter, value, at, plus
        self.group = None  # the presses of one carry share a group, so a build can reorder them


def Z(value, at=None, plus=None):
    """A press: "z" value, then its "+" (at `plus`, else 16 frames later)."""
    return Cmd("z", value, at, plus)


def H(at=None):
    return Cmd("h", None, at)


def I(at=None):
    return Cmd("i", None, at)


def N(value, at=None):
    return Cmd("n", value, at)


class Line:
    def __init__(self, text, *events, at=None, lead=0.4):
        self.text = text
        self.at = at
        self.lead = lead  # where in its time the line's first command falls
        self.board = BOARD in events
        self.cmds = [e for e in events if isinstance(e, Cmd)]


def spoken(number):
    """Syllables of a number read the Korean way (13: 십삼)."""
    if number == 0:
        return 1
    digits = str(number)
    count = 0
    for place, d in enumerate(reversed(digits)):
        d = int(d)
        if d == 0:
            continue
        count += 1 if place == 0 or d == 1 else 2
    return count


def syllables(text):
    count = len(re.findall("[가-힣]", text))
    for number in re.findall(r"\d+", text):
        count += spoken(int(number))
    return count


def line_weight(text):
    return syllables(text) + 5  # the breath between lines


class Scene:
    """One scene: its length, its first and last cue, its lines and where its board starts."""

    def __init__(self, frames, lines, last_cue=None, first_cue=5, board_first=None, skips=(), commands_before=()):
        self.frames = frames
        self.lines = lines
        self.first_cue = first_cue
        self.last_cue = frames if last_cue is None else last_cue
        self.board_first = board_first
        self.skips = list(skips)
        self.commands_before = list(commands_before)  # commands before the first line's (e.g. "n" at 1)
        self.cues = self.layout()
        self.commands = self.place_commands()

    def layout(self):
        n = len(self.lines)
        fixed = {0: self.first_cue, n: self.last_cue}
        for k, line in enumerate(self.lines):
            if line.at is not None:
                if k == 0 and line.at != self.first_cue:
                    raise ValueError("the first line starts at the first cue")
                fixed[k] = line.at
        anchors = sorted(fixed)
        cues = [0] * (n + 1)
        for a, b in zip(anchors, anchors[1:]):
            cues[a], cues[b] = fixed[a], fixed[b]
            weights = [line_weight(self.lines[k].text) for k in range(a, b)]
            total = sum(weights)
            span = self.played(fixed[a], fixed[b])
            acc = 0
            for k in range(a + 1, b):
                acc += weights[k - 1 - a]
                cues[k] = self.frame_after_played(fixed[a], round(span * acc / total))
        for k in range(1, len(cues)):
            if cues[k] <= cues[k - 1]:
                raise ValueError("cue %d (%d) does not follow cue %d (%d): %s" % (k + 1, cues[k], k, cues[k - 1], self.lines[k - 1].text))
        return cues

    def played(self, a, b):
        """Frames from a up to b that play (the skips pass over F + 1 to G - 1)."""
        count = b - a
        for f, g in self.skips:
            lo, hi = max(a, f + 1), min(b, g)
            if hi > lo:
                count -= hi - lo
        return count

    def frame_after_played(self, a, count):
        frame = a
        while count > 0:
            frame += 1
            if not any(f < frame < g for f, g in self.skips):
                count -= 1
        return frame

    def place_commands(self):
        """Every command's frame: fixed ones where the script puts them, the others spread over the
        played time of their line from its lead on, a press taking two slots (its "z" and "+")."""
        timed = []  # [frame, letter, value, group], the "+" values filled in below
        for cmd in self.commands_before:
            timed.append([cmd.at, cmd.letter, cmd.value, None])
        for k, line in enumerate(self.lines):
            if not line.cmds:
                continue
            start, end = self.cues[k], self.cues[k + 1]
            span = self.played(start, end)
            offset = lambda frame: self.played(start, frame)
            cmds = line.cmds
            j = 0
            low = line.lead * span
            while j < len(cmds):
                if cmds[j].at is not None:
                    c = cmds[j]
                    timed.append([c.at, c.letter, c.value, c.group])
                    last = c.at
                    if c.letter == "z":
                        last = c.plus if c.plus is not None else self.frame_after_played(c.at, 16)
                        timed.append([last, "+", None, c.group])
                    low = offset(last) + 8
                    j += 1
                    continue
                run = []
                while j < len(cmds) and cmds[j].at is None:
                    run.append(cmds[j])
                    j += 1
                high = offset(cmds[j].at) - 8 if j < len(cmds) else span * 0.92
                slots = sum(2 if c.letter == "z" else 1 for c in run)
                step = (high - low) / slots
                slot = 0
                for c in run:
                    at = self.frame_after_played(start, round(low + slot * step))
                    timed.append([at, c.letter, c.value, c.group])
                    if c.letter == "z":
                        timed.append([self.frame_after_played(start, round(low + (slot + 1) * step)), "+", None, c.group])
                    slot += 2 if c.letter == "z" else 1
        total = 0
        for c in timed:
            if c[1] == "i":
                total = 0
            elif c[1] == "n":
                total = c[2]
            elif c[1] == "z":
                total += c[2]
            elif c[1] == "+":
                c[2] = total
        for a, b in zip(timed, timed[1:]):
            if b[0] <= a[0]:
                raise ValueError("command %s at %d does not follow %s at %d" % (b[1], b[0], a[1], a[0]))
        return timed

    def board_bounds(self, first=None, last=None):
        """The bounds of a board over the whole scene: its first frame, the cues of the lines that
        move it on, the scene's end."""
        first = self.board_first if first is None else first
        bounds = [first if first is not None else self.first_cue]
        bounds += [self.cues[k] for k, line in enumerate(self.lines) if line.board]
        bounds.append(self.frames if last is None else last)
        return bounds

    def pacing(self, name):
        """Lines spoken faster than 7 or slower than 2.5 syllables a second, for the author."""
        notes = []
        for k, line in enumerate(self.lines):
            frames = self.played(self.cues[k], self.cues[k + 1] - 4)
            rate = syllables(line.text) * 30.0 / max(frames, 1)
            if rate > 7.0:
                notes.append("%s line %d: %.1f syllables a second: %s" % (name, k + 1, rate, line.text))
        return notes


# --- C++ tables ---------------------------------------------------------------------------

def cpp_str(s):
    return json.dumps(s, ensure_ascii=False)


def cpp_ints(values):
    return "{" + ", ".join(str(v) for v in values) + "}"


def cpp_board(title, num, rows, types, bounds):
    rows_cpp = "std::nullopt" if rows is None else "Rows{" + ", ".join(cpp_str(r) for r in rows) + "}"
    return "std::make_shared<SceneTextData>(%s, %s, %s, std::vector<int>%s, std::vector<int>%s)" % (
        cpp_str(title), cpp_str(num), rows_cpp, cpp_ints(types), cpp_ints(bounds))


def cpp_cue_list(commands):
    frames = cpp_ints(c[0] for c in commands)
    data = ", ".join("{%s, %s}" % (cpp_str(c[1]), "{}" if c[2] is None else c[2]) for c in commands)
    return "std::make_shared<SceneZupanData>(\n        std::vector<int>%s,\n        std::vector<ZupanCue>{%s})" % (frames, data)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def segment_description(frames, stage, actions, lines):
    d = {"form": "TableListMain", "frames": frames, "stage": stage}
    if actions:
        d["actions"] = actions
    d["subtitles"] = lines
    return json.dumps(d, ensure_ascii=False, indent=2) + "\n"


def skip(frame, to):
    return {"frame": frame, "do": "skip", "to": to}


# --- stages ---------------------------------------------------------------------------------

def fields(title, subject):
    """The three text fields every stage of these lessons places: the lesson, the scene's subject
    and an empty button caption. No code reads them."""
    def field(name, text, x, y, size, width):
        return {"text": {"text": text, "size": size, "color": "#6B5B45", "width": width, "height": size + 10},
                "name": name, "x": x, "y": y}
    return [field("title_txt", title, 24, 14, 18, 300), field("cont_txt", subject, 24, 40, 16, 420),
            field("btn_txt", "", 24, 580, 14, 120)]


def stage(title, subject, face=False, board=True, abacus=False, hands=False, teacher_at=(0, 0)):
    """One configuration's stage, back to front."""
    out = [{"group": "backdrop"}]
    if face:
        out.append({"group": "teacher", "dx": teacher_at[0], "dy": teacher_at[1]})
    if board:
        out.append({"group": "board"})
    if abacus:
        out.append({"group": "abacus"})
        out.append({"group": "target"})
    if hands:
        out.append({"symbol": "Hand", "name": "hands", "x": 900, "y": 470, "scale": 0.8})
    out.append({"group": "balloon", "dx": 0 if abacus or not face else -200})
    out += fields(title, subject)
    out.append({"group": "subtitles"})
    return out


# --- Korean particles after a number, by how it is read ---------------------------------------

def _final(n):
    """Whether the Korean reading of n ends in a consonant (일, 삼, 육, 칠, 팔, 십, 백)."""
    if n % 10:
        return n % 10 in (0, 1, 3, 6, 7, 8)
    return True  # 십, 백


def eul(n):
    return "%d%s" % (n, "을" if _final(n) else "를")


def eun(n):
    return "%d%s" % (n, "은" if _final(n) else "는")


def ieyo(n):
    return "%d%s" % (n, "이에요" if _final(n) else "예요")


def gwa(n):
    return "%d%s" % (n, "과" if _final(n) else "와")


def ga(n):
    return "%d%s" % (n, "이" if _final(n) else "가")


# --- how a term is pressed ------------------------------------------------------------------

def single(units, d):
    """Whether adding d (negative: taking away) to a units rod showing `units` is one bead move."""
    lower, upper = units % 5, units >= 5
    if d > 0:
        if units == 0:
            return True
        if d < 5:
            return lower + d <= 4
        if d == 5:
            return not upper
        return units <= 3 and units + d <= 9
    k = -d
    if k < 5:
        return lower >= k
    return k == 5 and upper


def presses(total, term, order):
    """The presses of one term from the running total: a carry with the ten-bead ("ten" order puts
    the 10 before the complement's presses, "complement" after them), a borrow from the tens (the
    10 first, then the complement, through the five-bead when it must), or a move on the units rod
    (through the five-bead when it must). Returns (kind, values)."""
    units = total % 10
    if term > 0 and units + term >= 10:
        c = 10 - term
        if c == 5:
            comp = [-5]
        elif c < 5:
            comp = [-c] if units % 5 >= c else [-5, 5 - c]
        else:
            comp = [-(c - 5), -5]
        return "carry", ([10] + comp if order == "ten" else comp + [10])
    if term < 0 and units < -term:
        c = 10 + term
        return "borrow", ([-10, c] if single(units, c) else [-10, 5, -(5 - c)])
    if single(units, term):
        return "direct", [term]
    if term > 0:
        return "five", [5, -(5 - term)]
    return "five", [-5, 5 + term]


def complement_first(commands, clear_at, hand_at, keeps_last=lambda three: False):
    """A ten-first abacus list in complement-first order: each carry takes the complement off
    before the ten goes on. A carry of two presses keeps both frame pairs and swaps the moves; of
    three, the complement's first press keeps the first pair, its second gets a pair of its own
    after it, and the ten goes on at the second pair's frames, or, where keeps_last(n) holds for
    the n-th such carry, just before the third pair's "+" frame, which it keeps. clear_at(n, frame)
    and hand_at(n, frame) give the n-th "i" and "h" their frames; an "n" is dropped (clear_at
    returning None drops the clear)."""
    out = []
    clears = hands = three = 0
    i = 0
    while i < len(commands):
        frame, letter, value, group = commands[i]
        if letter in ("n", "i", "h") or group is None:
            if letter == "i":
                frame = clear_at(clears, frame)
                clears += 1
            elif letter == "h":
                frame = hand_at(hands, frame)
                hands += 1
            if letter != "n" and frame is not None:
                out.append([frame, letter, value, group])
            i += 1
            continue
        pairs = []
        while i < len(commands) and commands[i][3] == group:
            pairs.append((commands[i][0], commands[i + 1][0], commands[i][2]))
            i += 2
        values = [v for _, _, v in pairs]
        values = values[1:] + values[:1]
        frames = [(pairs[0][0], pairs[0][1])]
        if len(pairs) == 2:
            frames.append((pairs[1][0], pairs[1][1]))
        else:
            gap = pairs[1][0] - pairs[0][1]
            frames.append((pairs[0][1] + gap // 3, pairs[0][1] + gap // 3 + min(14, gap // 2)))
            if keeps_last(three):
                frames.append(((pairs[1][1] + pairs[2][0]) // 2, pairs[2][1]))
            else:
                frames.append((pairs[1][0], pairs[1][1]))
            three += 1
        for (zf, pf), v in zip(frames, values):
            out.append([zf, "z", v, group])
            out.append([pf, "+", None, group])
    total = 0
    for c in out:
        if c[1] == "i":
            total = 0
        elif c[1] == "z":
            total += c[2]
        elif c[1] == "+":
            c[2] = total
    return out
