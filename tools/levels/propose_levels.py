#!/usr/bin/env python3
"""Proposes the calculation drills' fixed problem rows.

Writes src/student/sixstep/levels.txt (the six-step dictation's six tables) and
src/student/unjubup/levels.txt (the bead-moving demonstration's seven levels). The files are
content: a teacher may edit them by hand afterwards; the tests check every row against the
rules, so this script is only a starting point. Run it again only to start over.

    python3 tools/levels/propose_levels.py [--seed N]
"""
import argparse
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

DIRECT, PAIR, TEN, BOTH = "direct", "pair", "ten", "both"


def add_kind(u, b):
    """The kind of adding b (1..9) on the unit rod whose digit is u."""
    if b < 5 and u % 5 + b <= 4 or b >= 5 and u < 5 and u + b <= 9:
        return DIRECT
    if b < 5 and u < 5 and 5 <= u + b <= 9:
        return PAIR
    # u + b >= 10: take 10 - b off the unit rod.
    return TEN if sub_kind(u, 10 - b) == DIRECT else BOTH


def sub_kind(u, b):
    """The kind of taking b (1..9) off the unit rod whose digit is u."""
    if b < 5 and u % 5 >= b or b >= 5 and u >= b:
        return DIRECT
    if b < 5 and u >= 5 and u - b < 5:
        return PAIR
    # u < b: put 10 - b on the unit rod.
    return TEN if add_kind(u, 10 - b) == DIRECT else BOTH


def steps(row):
    """(sign, term, kind) of each term, and the running totals."""
    total, out, totals = 0, [], []
    for t in row:
        u = total % 10
        kind = add_kind(u, t) if t > 0 else sub_kind(u, -t)
        out.append((1 if t > 0 else -1, abs(t), kind))
        total += t
        totals.append(total)
    return out, totals


def has(st, sign, kind, terms=None):
    return any(s == sign and k == kind and (terms is None or b in terms) for s, b, k in st)


# Six-step dictation: per level the row count, terms, running range, sum range and rule.
def six_rule(level, st):
    kinds = {k for _, _, k in st}
    if level == 1:
        return kinds == {DIRECT} and has(st, -1, DIRECT)
    if level == 2:
        return has(st, 1, PAIR) and not has(st, -1, PAIR) and not kinds & {TEN, BOTH}
    if level == 3:
        return has(st, -1, PAIR) and not kinds & {TEN, BOTH}
    if level == 4:
        return has(st, 1, TEN) and not has(st, -1, TEN) and BOTH not in kinds
    if level == 5:
        return has(st, 1, TEN) and has(st, -1, TEN) and BOTH not in kinds
    return BOTH in kinds


SIX = {
    1: (53, 4, (0, 9), (1, 9), [[3, 1, -2, 6], [2, 2, -3, 7], [4, -2, 1, 6]]),
    2: (46, 4, (1, 9), (1, 9), [[4, 2, 2, -7], [3, 4, -6, 4], [1, 4, 3, -7]]),
    3: (49, 4, (1, 9), (1, 9), [[5, -4, 3, 2], [5, -1, 4, -7], [2, 3, 3, -4]]),
    4: (60, 4, (1, 31), (10, 31), [[9, 9, 8, 5], [8, 7, 3, 8], [4, 7, 2, 7]]),
    5: (60, 4, (1, 17), (1, 14), [[9, 3, -9, 4], [8, 7, -8, 4], [7, 4, -7, 3]]),
    6: (50, 3, (1, 23), (4, 23), [[3, 4, 6], [5, 7, 4], [9, 5, -7]]),
}


# Bead-moving demonstration: the hand's moves, named as the help texts name them.
ONES, FIVE, BIG_ADD, BIG_SUB, FIVE_PAIR, TEN_FIVE, TEN_SMALL, UNTAUGHT = range(8)


def move_of(u, t):
    kind = add_kind(u, t) if t > 0 else sub_kind(u, -t)
    b = abs(t)
    if kind == DIRECT:
        return ONES if b < 5 else FIVE if b == 5 else BIG_ADD if t > 0 else BIG_SUB
    if kind == PAIR:
        return FIVE_PAIR
    if kind == TEN and t > 0:
        return TEN_FIVE if b == 5 else TEN_SMALL if b < 5 else UNTAUGHT
    return UNTAUGHT


# Per level: the moves a step may make (what it and the levels before taught, less what its
# motion flag would show wrongly) and the move every row makes.
DEMO_MOVES = {
    1: ({ONES}, ONES),
    2: ({ONES, FIVE}, FIVE),
    3: ({ONES, FIVE, BIG_ADD}, BIG_ADD),
    4: ({ONES, FIVE, BIG_ADD, BIG_SUB}, BIG_SUB),
    5: ({ONES, FIVE, BIG_ADD, FIVE_PAIR}, FIVE_PAIR),
    6: ({ONES, FIVE, BIG_ADD, FIVE_PAIR, TEN_FIVE}, TEN_FIVE),
    7: ({ONES, FIVE, BIG_ADD, FIVE_PAIR, TEN_FIVE, TEN_SMALL}, TEN_SMALL),
}


def demo_rule(level, row):
    allowed, taught = DEMO_MOVES[level]
    total, moves = 0, []
    for i, t in enumerate(row):
        m = move_of(total % 10, t)
        total += t
        if m not in allowed:
            return False
        # Level 4 shows every step in two motions: adding 6 to 9 only sets the first term up.
        if level == 4 and m == BIG_ADD and i > 0:
            return False
        if level >= 6 and t < 0:
            return False
        moves.append(m)
    if taught not in moves:
        return False
    return level != 4 or moves.count(BIG_SUB) > moves.count(BIG_ADD)


DEMO = {
    1: (10, (4,), (0, 4), [1, 1, 2, -3]),
    2: (10, (4,), (0, 9), [1, 5, -5, 1]),
    3: (10, (3, 4), (0, 9), [6, -5, 7]),
    4: (10, (4,), (0, 9), [9, -6, 5, -7]),
    5: (5, (4,), (1, 8), [3, 2, -3, 4]),
    6: (5, (4,), (6, 24), [6, 5, 6, 5]),
    7: (5, (4,), (6, 22), [9, 1, 8, 2]),
}


def candidates(terms, lo, hi, ok):
    """Every row of that many terms whose running totals stay in lo..hi and which passes ok."""
    rows = []

    def grow(row, total):
        if len(row) == terms:
            if ok(row):
                rows.append(list(row))
            return
        for t in range(-9, 10):
            if t == 0 or (not row and t < 0) or not lo <= total + t <= hi:
                continue
            row.append(t)
            grow(row, total + t)
            row.pop()

    grow([], 0)
    return rows


def pick(rng, pool, first, count):
    """The first rows as given, then a varied choice: first terms and answers spread out."""
    chosen = [list(r) for r in first]
    pool = [r for r in pool if r not in chosen]
    rng.shuffle(pool)
    while len(chosen) < count:
        firsts = {}
        sums = {}
        for r in chosen:
            firsts[r[0]] = firsts.get(r[0], 0) + 1
            sums[sum(r)] = sums.get(sum(r), 0) + 1
        pool.sort(key=lambda r: firsts.get(r[0], 0) + sums.get(sum(r), 0))
        chosen.append(pool.pop(0))
    return chosen


def fmt(row):
    return " ".join(f"{t:>2}" for t in row)


def write_six(rng):
    out = ["# 기초 6단계 호산: 단계마다 문제 한 줄, 항은 읽는 순서대로 (빼는 수는 -).",
           "# Six-step dictation: one problem a line, its terms in reading order. The build",
           "# makes the module's tables from this file; the tests check every row by the",
           "# rules of its level."]
    for level, (count, terms, (lo, hi), (slo, shi), first) in SIX.items():
        pool = candidates(terms, lo, hi, lambda r: slo <= sum(r) <= shi and six_rule(level, steps(r)[0]))
        rows = pick(rng, pool, first, count)
        out.append("")
        out.append(f"{level}단계")
        out += [fmt(r) for r in rows]
    path = ROOT / "src/student/sixstep/levels.txt"
    path.write_text("\n".join(out) + "\n", encoding="utf-8")
    print("wrote", path)


def read_demo(path):
    """The rows now in the file, by level (empty when there is none)."""
    levels, current = {}, None
    if not path.exists():
        return levels
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#")[0].strip()
        if line.endswith("단계"):
            current = levels.setdefault(int(line[:-2]), [])
        elif line and current is not None:
            current.append([int(t) for t in line.split()])
    return levels


def write_demo(rng):
    out = ["# 운주법 시범: 단계마다 문제 한 줄, 항은 순서대로 (빼는 수는 -).",
           "# Bead-moving demonstration: one row a line, its terms in order. The build makes",
           "# the module's rows from this file; the tests check every row by its level's rule."]
    path = ROOT / "src/student/unjubup/levels.txt"
    now = read_demo(path)
    for level, (count, terms, (lo, hi), first) in DEMO.items():
        # Rows that already follow the level's rule stay (a teacher may have written them);
        # the rest are made again, rows of each length in equal shares.
        ok = lambda r: len(r) in terms and all(lo <= sum(r[:i + 1]) <= hi for i in range(len(r))) \
            and demo_rule(level, r)
        kept = [r for r in now.get(level, []) if ok(r) and r != first]
        rows = [first] + [r for i, r in enumerate(kept) if r not in kept[:i]]
        share = count // len(terms)
        for n in terms:
            have = sum(1 for r in rows if len(r) == n)
            if have >= share:
                continue
            pool = candidates(n, lo, hi, lambda r: demo_rule(level, r))
            rows += pick(rng, pool, [r for r in rows if len(r) == n], share)[have:]
        rows = rows[:count]
        out.append("")
        out.append(f"{level}단계")
        out += [fmt(r) for r in rows]
    path.write_text("\n".join(out) + "\n", encoding="utf-8")
    print("wrote", path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=2026)
    ap.add_argument("--only", choices=("six", "demo"), help="write one of the two files")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    if args.only != "demo":
        write_six(rng)
    if args.only != "six":
        write_demo(rng)


if __name__ == "__main__":
    main()
