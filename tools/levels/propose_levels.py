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


# Bead-moving demonstration: what each level's help text teaches.
def demo_rule(level, row, st):
    kinds = {k for _, _, k in st}
    if level == 1:  # lower beads only
        return kinds == {DIRECT} and all(abs(t) < 5 for t in row)
    if level == 2:  # the upper bead alone
        return kinds == {DIRECT} and any(abs(t) == 5 for t in row)
    if level == 3:  # adding 6 to 9: both beads at once
        return kinds == {DIRECT} and any(t >= 6 for t in row)
    if level == 4:  # taking 6 to 9 away: lower beads first, then the upper bead
        return kinds == {DIRECT} and any(t <= -6 for t in row)
    if level == 5:  # the pair of five
        return PAIR in kinds and not kinds & {TEN, BOTH}
    if level == 6:  # 5 + 5: the upper bead off and the ten-bead on at once
        return all(t > 0 for t in row) and BOTH not in kinds and has(st, 1, TEN, {5})
    # adding 1 to 4 over the ten
    return all(t > 0 for t in row) and BOTH not in kinds and has(st, 1, TEN, {1, 2, 3, 4})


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


def write_demo(rng):
    out = ["# 운주법 시범: 단계마다 문제 한 줄, 항은 순서대로 (빼는 수는 -).",
           "# Bead-moving demonstration: one row a line, its terms in order. The build makes",
           "# the module's rows from this file; the tests check every row by its level's rule."]
    for level, (count, terms, (lo, hi), first) in DEMO.items():
        # Rows of each length in equal shares, the given first row counted in its share.
        rows = []
        share = count // len(terms)
        for n in terms:
            pool = candidates(n, lo, hi, lambda r: demo_rule(level, r, steps(r)[0]))
            given = [first] if len(first) == n else []
            rows += pick(rng, pool, given, share)
        rows.sort(key=lambda r: r != first)
        out.append("")
        out.append(f"{level}단계")
        out += [fmt(r) for r in rows]
    path = ROOT / "src/student/unjubup/levels.txt"
    path.write_text("\n".join(out) + "\n", encoding="utf-8")
    print("wrote", path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=2026)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    write_six(rng)
    write_demo(rng)


if __name__ == "__main__":
    main()
