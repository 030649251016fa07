/*
 * Turns numbers into sequences of words, pauses and host cues, and plays them. The getSound
 * builders return a sequence without playing it; play walks it, and event hands the abacus, text
 * and teacher cues to the host. Numbers are split into digits and read from the highest place
 * down, with words from the speed level's table for rows and from the guide for answers. The rows
 * of a problem must be built in order from row 0, because minus_ carries the last spoken sign from
 * one getSound call to the next.
 */
#include "src/problem/speech/voice/Reading.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace speech::voice {

namespace {

// Decimal digits by place, units first; none for 0.
std::vector<int> digitsOf(long long value) {
    // Negating in unsigned arithmetic keeps the smallest long long from overflowing; -305 gives 5,
    // 0, 3.
    unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::vector<int> out;
    while (v > 0) {
        out.push_back(static_cast<int>(v % 10));
        v /= 10;
    }
    return out;
}

// Both ends are included, so to must be a valid index; the callers ask only about places below the
// one they are reading.
bool allZero(const std::vector<int>& digits, int from, int to) {
    for (int p = from; p <= to; ++p)
        if (digits[static_cast<std::size_t>(p)] != 0) return false;
    return true;
}

// The zupan text of digit d at place p: the signed amount to press ("300", "-40").
std::string pressText(int d, int p, bool negative) {
    std::string text = negative ? "-" : "";
    text.append(std::to_string(d));
    text.append(static_cast<std::size_t>(p), '0');
    return text;
}

void append(Sequence& seq, std::initializer_list<SpotPtr> cues) { seq.insert(seq.end(), cues); }

// A row's number; beyond a few digits no slot holds a word, and no slot sum may overflow.
int item(const std::vector<int>& row, std::size_t i) { return i < row.size() ? std::clamp(row[i], -1000, 1000) : 0; }

}  // namespace

void Reading::Test::play(const std::vector<long long>& rows, int level, bool ment) {
    reader_.stop();
    // The end of each sequence calls next, which is how the queue drains one sequence at a time.
    reader_.complete = [this] { next(); };
    reader_.setMent(ment);
    queue_.clear();
    if (rows.empty()) return;
    // The last item is the answer, so 5, 3, 8 gives two rows and an answer, and a single item
    // gives an answer alone.
    const int count = static_cast<int>(rows.size()) - 1;
    for (int i = 0; i < count; ++i) {
        const auto value = rows[static_cast<std::size_t>(i)];
        queue_.push_back(level > 5 ? reader_.getSoundHelp(0, static_cast<int>(value), level, i, count)
                                   : reader_.getSound(0, value, level, i, count));
    }
    queue_.push_back(reader_.getSoundDaan(0, rows.back()));
    next();
}

void Reading::Test::next() {
    if (queue_.empty()) return;
    auto seq = std::move(queue_.front());
    // The entry leaves the queue before play, so a completion raised inside play would already
    // find the following one in front.
    queue_.erase(queue_.begin());
    reader_.play(std::move(seq));
}

Reading::Reading(std::function<void()> complete, std::vector<Recording> recordings)
    : CueReader(std::move(complete), std::move(recordings)) {
    for (int i = 0; i <= 10; ++i) {
        zuNum[0].push_back(zupan(std::to_string(i)));
        // The test on i keeps slot 0 as "0" instead of "-0".
        zuNum[1].push_back(zupan(pressText(i, 0, i != 0)));
        teacherSpot.push_back(std::make_shared<Spot>(teacherCode, 0, 0, std::to_string(i)));
    }
    test_ = std::make_unique<Test>(*this);
}

Reading::~Reading() = default;

SpotPtr Reading::zupan(const std::string& text) const { return std::make_shared<Spot>(zupanCode, 0, 0, text); }

// ---- playing

void Reading::play(Sequence seq) { walk(std::move(seq), 0); }

// True means the cue was handled here; other codes are left to the caller.
bool Reading::event(const Spot& cue) {
    switch (cue.code()) {
    case zupanCode:
        // Delivered through the shared delay slot, whatever the reading does meanwhile.
        sound.timePlay(
            [this](const std::string& data) {
                callHost("Reading.zupanEvent", [&] {
                    if (zupanEvent) zupanEvent(data);
                });
            },
            zupanTime, cue.data());
        return true;
    case textCode:
        callHost("Reading.textEvent", [&] {
            if (textEvent) textEvent();
        });
        return true;
    case teacherCode:
        callHost("Reading.teacherEvent", [&] {
            // The text is the decimal number the constructor wrote; strtol gives 0 for text
            // without digits.
            if (teacherEvent) teacherEvent(static_cast<int>(std::strtol(cue.data().c_str(), nullptr, 10)));
        });
        return true;
    default:
        return false;
    }
}

void Reading::setTime(int level, int k, double ms) {
    // Levels run from 1 to 8 and pauses from 0 to 3; table entry 0 is empty and must not be
    // dereferenced.
    if (level < 1 || level >= Sounds::levels || k < 0 || k > 3) return;
    // The pause object is shared with sequences already built from this table, so they take the
    // new length too.
    sound.table(level).time[static_cast<std::size_t>(k)]->length = ms;
}

double Reading::getTime(int level, int k) const {
    if (level < 1 || level >= Sounds::levels || k < 0 || k > 3) return 0;
    return sound.table(level).time[static_cast<std::size_t>(k)]->length;
}

void Reading::setMent(bool tenFirst) {
    robo.setMent(tenFirst);
    laverMent = tenFirst;
}

void Reading::testPlay(int levelIndex, const std::string&, int k) {
    stop();
    sound.play(sound.table(levelIndex).words(2)[k], k);
}

// ---- dictation rows and answers

Sequence Reading::getSound(int problem, long long value, int level, int row, int rows) {
    const Level& T = sound.table(level);
    const Guide& G = *sound.guide;
    // The sign words have five speed groups, so higher levels wrap round: level 6 uses group 1 and
    // level 7 group 2.
    const int g = (std::max(level, 1) - 1) % 5 + 1;
    // The last row takes its ending from da 20-39, the other rows from da 0-19.
    const int e = row == rows - 1 ? 20 : 0;
    bool leadIn = false;
    Sequence s;

    if (row == 0) {
        append(s, {teacherSpot[0], G.no[problem], zupan("+"), T.time[1], G.addRe[0], teacherSpot[1], T.time[0]});
        // A problem starts out adding, so a positive first row gets no add word while a negative
        // one gets the subtract word.
        minus_ = false;
        leadIn = true;
    }
    s.push_back(textSpot);
    // A sign word is spoken only when the sign changes: rows 5, 3, -2, -1, 4 say subtract before
    // the 2 and add before the 4. A zero row leaves the sign as it was.
    if (value > 0 && minus_) {
        append(s, {T.time[2], G.addRe[g]});
        minus_ = false;
        leadIn = true;
    } else if (value < 0 && !minus_) {
        append(s, {T.time[2], G.addRe[5 + g]});
        minus_ = true;
        leadIn = true;
    }

    // For 0 there are no digits and top is -1, so the row gets neither digit words nor press cues.
    const auto digits = digitsOf(value);
    const int top = static_cast<int>(digits.size()) - 1;
    const SpotList& wan = T.words(3);
    // The first word after an opening or a sign word waits the lead-in pause, later ones the word
    // gap.
    auto pauseBefore = [&] {
        s.push_back(leadIn ? T.time[3] : T.time[2]);
        leadIn = false;
    };
    // The slow reader has no combined words for the millions and ten-millions: it says the
    // hundreds or thousands word, then the ten-thousands word alone, so no digit goes unspoken.
    auto combined = [&](int slot, int k, int d) {
        if (wan[slot] != Level::zero()) s.push_back(wan[slot]);
        else append(s, {T.words(k)[d], wan[0]});
    };
    for (int p = top; p >= 1; --p) {
        const int d = digits[static_cast<std::size_t>(p)];
        if (d == 0) {
            // Points the hand at rod p + 1 without moving beads.
            s.push_back(zupan(std::string(static_cast<std::size_t>(p) + 1, '0')));
            continue;
        }
        pauseBefore();
        s.push_back(zupan(pressText(d, p, value < 0)));
        // A leading 1 in the ten-thousands is the bare wan word. Above that, a digit with only
        // zeros down to the ten-thousands takes a combined word: 200000 says wan[12], while 250000
        // says si[2] and then wan[5]. Tens without units are the row's ending, so 40 uses da[14],
        // or da[34] in the last row. Other places pick their list by (p - 1) % 4, so hundreds and
        // millions share bai.
        if (p == 4 && d == 1 && p == top) s.push_back(wan[0]);
        else if (p == 5 && allZero(digits, 4, 4)) s.push_back(wan[10 + d]);
        else if (p == 6 && allZero(digits, 4, 5)) combined(20 + d, 1, d);
        else if (p == 7 && allZero(digits, 4, 6)) combined(30 + d, 2, d);
        else if (p == 1 && digits[0] == 0) s.push_back(T.da[e + 10 + d]);
        else s.push_back(T.words((p - 1) % 4)[d]);
    }
    // For 305 the loop has pressed "300" with bai[3] and pointed with "00"; here "5" is pressed
    // and da[5] spoken, or da[25] in the last row.
    if (top >= 0 && digits[0] != 0) {
        pauseBefore();
        // The cue must stay directly before the word, because getSoundHelp removes it by its
        // position, second from the end.
        s.push_back(zupan(pressText(digits[0], 0, value < 0)));
        s.push_back(T.da[e + digits[0]]);
    }
    if (row == rows - 1) append(s, {zupan("="), teacherSpot[2], T.time[0]});
    return s;
}

// Reads only the size of the answer, since digitsOf drops the sign, and sends no abacus cues.
Sequence Reading::getSoundDaan(int problem, long long answer) {
    const Guide& G = *sound.guide;
    Sequence s;
    append(s, {teacherSpot[0], textSpot, G.no[20 + problem], teacherSpot[1], G.time[0]});
    const auto digits = digitsOf(answer);
    const int top = static_cast<int>(digits.size()) - 1;
    for (int p = top; p >= 1; --p) {
        const int d = digits[static_cast<std::size_t>(p)];
        if (d == 0) continue;
        if (p != top) s.push_back(G.time[2]);
        // In the guide, da also holds endings for tens, hundreds and thousands, at p * 10 + d. So
        // 12300 says wan[0], qian[2] and da[23], the last being 3 hundreds with nothing after
        // them.
        if (p == 4 && d == 1 && p == top) s.push_back(G.words(3)[0]);
        else if (p >= 5 && p <= 7 && allZero(digits, 4, p - 1)) s.push_back(G.words(3)[(p - 4) * 10 + d]);
        else if (p <= 3 && allZero(digits, 0, p - 1)) s.push_back(G.da[p * 10 + d]);
        else s.push_back(G.words((p - 1) % 4)[d]);
    }
    if (top >= 0 && digits[0] != 0) append(s, {G.time[2], G.da[digits[0]]});
    append(s, {teacherSpot[2], G.time[0]});
    return s;
}

Sequence Reading::getSoundNumber(int problem) {
    const Guide& G = *sound.guide;
    return {G.no[problem], G.time[1]};
}

Sequence Reading::getSoundWenti(int problem, long long value, bool shortForm) {
    const Guide& G = *sound.guide;
    // The whole value goes to the abacus as one cue, unlike getSound's cue for each digit.
    if (shortForm) return {G.no2[problem], zupan(std::to_string(value)), G.time[1], zupan("="), G.time[0]};
    return {G.no[problem], zupan("+"), G.time[1], G.addRe[0], G.time[1], zupan(std::to_string(value)), zupan("="), G.time[0]};
}

// ---- guided bead moves

Sequence Reading::getSoundHelp(int problem, int value, int level, int row, int rows) {
    const Guide& G = *sound.guide;
    const SpotList& Z = G.zag;
    // Only single digits have guided wording; a larger value just finds empty slots.
    const int v = static_cast<int>(std::min(std::llabs(static_cast<long long>(value)), 100LL));
    const bool last = row == rows - 1;

    // Read as a row before the last (the closing belongs to the moves), keeping the row's own
    // index so that the last row of a two-row problem does not open the problem again.
    Sequence s = getSound(problem, value, level, row, last ? rows + 1 : rows);

    if (row == 0) robo.newVar();
    auto plan = robo.getData(value);
    if (!plan || plan->empty() || plan->size() > 3) {
        // No guided wording for this row: keep the digit's own abacus cue and close it.
        s.push_back(G.time[0]);
        if (last) s.push_back(zupan("="));
        s.push_back(G.time[0]);
        return s;
    }
    // getSound ends a single digit with its abacus cue and then its word. That cue would press the
    // whole digit at once, so it goes, and the planned moves below press the beads step by step.
    if (s.size() >= 2 && s[s.size() - 2]->code() == zupanCode) s.erase(s.end() - 2);

    const auto& m = *plan;
    auto cue = [&](const MoveData& mv) {
        const auto& list = zuNum[mv.f == 0 ? 0 : 1];
        // The prebuilt lists hold 0 to 10, so n 1 with d 1 finds slot 10. With n 2 and d 1 the
        // index is 11, past the end, and a new cue "20" or "-20" is made.
        const int i = mv.n + 9 * mv.d;
        if (i >= 0 && i < static_cast<int>(list.size())) return list[static_cast<std::size_t>(i)];
        return zupan(pressText(mv.n, mv.d, mv.f != 0));
    };
    auto join = [&](const MoveData& mv) { return Z[mv.f == 0 ? 3 : 7]; };
    const bool tenFirst = robo.ment();
    // L picks the closing phrase; it starts from the last move and is changed below where the
    // closing follows another one.
    int L = m.back().f;

    s.push_back(G.time[0]);
    if (m.size() == 1) {
        s.push_back(Z[10 + v]);
        // With v 7 and n 7 the row says Z[17], Z[0] and then the cue; with n 5 or less Z[0] is
        // left out.
        if (m[0].n > 5) s.push_back(Z[0]);
        s.push_back(cue(m[0]));
    } else if (m.size() == 2 && (m[0].d == 1 || m[1].d == 1)) {
        // Z[20] announces the move with d 1 and Z[28 + v] the other, so v 8 uses Z[36]. Ten-first
        // wording takes the plan to start with the d 1 move; otherwise the branch follows the
        // plan's own order.
        if (tenFirst) append(s, {Z[20], cue(m[0]), join(m[0]), Z[28 + v], cue(m[1])});
        else if (m[0].d == 1) append(s, {Z[20], cue(m[0]), Z[7], Z[28 + v], cue(m[1])});
        else append(s, {Z[28 + v], cue(m[0]), Z[7], Z[20], cue(m[1])});
    } else if (m.size() == 2) {
        if (m[0].f == 1 && m[1].f == 1) append(s, {Z[15 + v], cue(m[0]), cue(m[1])});
        else if (m[0].f == 1) append(s, {Z[15], cue(m[0]), Z[7], Z[24 + v], cue(m[1])});
        else append(s, {Z[15], zuNum[0][5], Z[3], Z[24 + v], cue(m[1])});
    } else if (tenFirst) {
        // The middle move gets an extra phrase when its n is 5, and kong fills the place
        // otherwise. The second and third moves share the phrase Z[28 + v].
        const SpotPtr five = m[1].n == 5 ? Z[m[1].f == 1 ? 9 : 10] : kong;
        append(s, {Z[20], cue(m[0]), join(m[0]), five, Z[28 + v], cue(m[1]), cue(m[2])});
        // The closing follows the middle move here, not the last one.
        L = m[1].f;
    } else if (m[0].d == 1) {
        append(s, {Z[20], cue(m[0]), Z[7], m[1].n == 5 ? Z[10] : kong, Z[28 + v], cue(m[1]), cue(m[2])});
        L = 0;
    } else {
        // With the d 1 move last, the first two moves share Z[28 + v], and L keeps the last move's
        // f.
        append(s, {m[0].n == 5 ? Z[9] : kong, Z[28 + v], cue(m[0]), cue(m[1]), Z[7], Z[20], cue(m[2])});
    }
    if (last) s.push_back(zupan("="));
    // The closing is Z[2] or Z[6] by L, and Z[4] or Z[8] in the last row.
    s.push_back(Z[(L == 0 ? 2 : 6) + (last ? 2 : 0)]);
    s.push_back(G.time[0]);
    return s;
}

// ---- pairs and complements

Sequence Reading::getSoundLaver(int kind, const std::vector<int>& row, bool withAnswer, bool withTail) {
    const Level& T = sound.table(8);
    const SpotList& B = T.words(0);
    const SpotList& P = T.words(1);
    const SpotList& S = T.words(2);
    const auto& pause = T.time;  // closing, number, word gap
    const int a = item(row, 0);
    Sequence s;
    append(s, {teacherSpot[0], pause[0], teacherSpot[1]});
    // Kinds 2 to 7 open with the number a: for a 7 that is S[27], followed by B[5] in even kinds
    // and B[2] in odd ones.
    if (kind >= 2 && kind <= 7) append(s, {S[20 + a], pause[1], kind % 2 == 0 ? B[5] : B[2], pause[2]});
    switch (kind) {
    case 1:
        // The row 3, 4 adds up to less than ten and gives P[3] and B[9]; the row 7, 3 reaches ten
        // and gives S[17] and B[11].
        if (a + item(row, 1) < 10) append(s, {P[a], pause[1], B[9]});
        else append(s, {S[10 + a], pause[1], B[11]});
        break;
    case 2:
    case 3:
        append(s, {S[25], pause[1], B[kind == 2 ? 6 : 3], pause[2], P[a], pause[1], B[8]});
        break;
    case 4:
    case 6:
        // With laverMent the S[30] part is said in the question; without it getSoundLaverDaan says
        // it after the answer. Question and answer must therefore be built under the same setting.
        if (laverMent) append(s, {S[30], pause[1], B[6], pause[2]});
        if (kind == 6) append(s, {B[0], pause[1]});
        append(s, {S[10 + a], pause[1], B[10]});
        break;
    case 5:
    case 7:
        append(s, {S[30], pause[1], B[3], pause[2]});
        if (kind == 7) append(s, {B[1], pause[1]});
        append(s, {S[10 + a], pause[1], B[10]});
        break;
    default:
        break;
    }
    // Teacher cue 2 must come once: the answer brings its own, so it is added here only when there
    // is no answer. withTail has no effect without an answer.
    if (withAnswer) {
        append(s, {zuNum[0][0], pause[2]});
        auto answer = getSoundLaverDaan(kind, row, true, withTail);
        s.insert(s.end(), answer.begin(), answer.end());
    } else {
        s.push_back(teacherSpot[2]);
    }
    return s;
}

Sequence Reading::getSoundLaverDaan(int kind, const std::vector<int>& row, bool withQuestion, bool withTail) {
    const Level& T = sound.table(8);
    const SpotList& B = T.words(0);
    const SpotList& S = T.words(2);
    const auto& pause = T.time;
    const int b = item(row, 1);
    // After a question the answer is the placeholder S[31]; on its own it is S[20 + b], so b 3
    // gives S[23].
    const int w = withQuestion ? 31 : 20 + b;
    Sequence s;
    // A question has already sent teacher cues 0 and 1; an answer built alone must send them
    // itself.
    if (!withQuestion) append(s, {teacherSpot[0], pause[2], teacherSpot[1]});
    switch (kind) {
    case 1:
        // Kind 1 answers with the bare number S[b], not with the complement word at 20 + b.
        s.push_back(withQuestion ? S[31] : S[b]);
        break;
    case 2:
        append(s, {S[w], pause[1], B[4]});
        break;
    case 3:
    case 5:
    case 7:
        append(s, {S[w], pause[1], B[7]});
        break;
    case 4:
    case 6:
        if (laverMent) append(s, {S[w], pause[1], B[4]});
        else append(s, {S[w], pause[1], B[3], pause[2], S[30], pause[1], B[7]});
        break;
    default:
        break;
    }
    s.push_back(teacherSpot[2]);
    // This abacus cue "1" follows the "0" that getSoundLaver put before the answer.
    if (withQuestion) append(s, {zuNum[0][1], pause[2]});
    if (withTail) s.push_back(pause[0]);
    return s;
}

Sequence Reading::getSoundLaverDaan2(int kind, const std::vector<int>& row) {
    const Guide& G = *sound.guide;
    const SpotList& S = sound.table(8).words(2);
    // The intro comes from the guide, with kind in the place of a problem number; the number b
    // comes from the complement table.
    return {teacherSpot[0], G.no[20 + kind], teacherSpot[1], G.time[0], S[item(row, 1)], teacherSpot[2], G.time[0]};
}

}  // namespace speech::voice
