/*
 * Turns a sequence into one line of text, a token for each cue in order. A cue is first compared
 * by pointer with the reader's shared cues, then sorted by its code, and a word is at last named
 * from its start, which the fake recordings make unique. The three public functions differ in
 * which cues they let through.
 */
#include "tests/speech/Describe.h"

#include <vector>

namespace speech::testing {

namespace {

// Pauses are matched by pointer because different ones can have equal lengths. The level must be
// the one the sequence was built for, or its pauses are not found in the table.
std::string token(const voice::Reading& reader, int level, const SpotPtr& cue) {
    using voice::Reading;
    if (!cue) return "null";
    if (cue == Level::zero()) return "zero";
    if (cue == reader.kong) return "kong";
    for (int k = 0; k < 4; ++k) {
        if (cue == reader.sound.table(level).time[static_cast<std::size_t>(k)]) return "T" + std::to_string(k);
        if (cue == reader.sound.guide->time[static_cast<std::size_t>(k)]) return "G" + std::to_string(k);
    }
    switch (cue->code()) {
    case Reading::zupanCode:
        return "z:" + cue->data();
    case Reading::textCode:
        return "text";
    case Reading::teacherCode:
        return "t" + cue->data();
    case Reading::timeCode:
        return "pause" + formatNumber(cue->length);
    default:
        break;
    }
    // Indexed by recording code, then by list, in the order fakeDictationRecordings adds them; the
    // two must stay in step.
    static const std::vector<std::vector<std::string>> names = {
        {"G.addRe", "G.no", "G.no2", "G.da"},
        {"Z"},
        {"da", "si", "bai", "qian", "wan"},
        {"da", "si", "bai", "qian", "wan"},
        {"bu", "za", "su"},
    };
    const int start = static_cast<int>(cue->start());
    const int code = cue->code();
    // Undoes fakeStart: 304023 leaves 4023, so list 4 and slot 23, which with code 3 reads
    // wan[23].
    const int list = start % 100000 / 1000;
    const int slot = start % 1000;
    if (code < 0 || code >= static_cast<int>(names.size()) || list >= static_cast<int>(names[static_cast<std::size_t>(code)].size()))
        return "?";
    return names[static_cast<std::size_t>(code)][static_cast<std::size_t>(list)] + "[" + std::to_string(slot) + "]";
}

}  // namespace

std::string describe(const voice::Reading& reader, int level, const Sequence& seq) {
    std::string out;
    for (const auto& cue : seq) out += (out.empty() ? "" : " ") + token(reader, level, cue);
    return out;
}

std::string words(const voice::Reading& reader, int level, const Sequence& seq) {
    std::string out;
    for (const auto& cue : seq) {
        if (!cue || cue->code() > 5 || cue == Level::zero()) continue;
        out += (out.empty() ? "" : " ") + token(reader, level, cue);
    }
    return out;
}

std::string zupans(const Sequence& seq) {
    std::string out;
    for (const auto& cue : seq)
        if (cue && cue->code() == voice::Reading::zupanCode) out += (out.empty() ? "" : " ") + cue->data();
    return out;
}

}  // namespace speech::testing
