// The recordings the speech tool made at build time: every fixed slot where it belongs, no two
// slices overlapping, sound in every slice, and a slot for every phrase the tables read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sound/Sound.h"
#include "src/problem/speech/voice/Reading.h"
#include "src/problem/speech/voice/Recordings.h"
#include "src/problem/speech/voice99/Reading.h"
#include "src/problem/speech/voice99/Recordings.h"

namespace speech {
namespace {

namespace fs = std::filesystem;

// Examines the built recordings from three sides: cue files read as text, audio decoded through
// tq::Sound, and the tables held by the two Reading modules. Cue times are in milliseconds and the
// decoded audio has 44.1 samples to each, so that one factor turns a cue into a range of samples.
// The early tests compare cue times with fixed figures and a formula, the next measures the
// loudness inside the slices, and the last looks for table slots still equal to Level::zero().
const fs::path kRecordings = TQ_SPEECH_RECORDINGS;

// Milliseconds from the beginning of the recording; several slots may hold the same pair.
struct Slot {
    double start, end;
};
using Table = std::map<std::pair<std::string, int>, Slot>;

// Each cue is four fields: list, slot, start, end. A missing file gives an empty table, reading
// stops at the first cue that does not parse, and a repeated list and slot keeps the later times.
Table readCues(const fs::path& path) {
    Table t;
    std::ifstream in(path);
    std::string list;
    int slot;
    std::string start, end;
    while (in >> list >> slot >> start >> end) t[{list, slot}] = {std::stod(start), std::stod(end)};
    return t;
}

// The recording as the mixer plays it (44.1 kHz), its left side.
std::vector<float> readRecording(const fs::path& path) {
    std::string error;
    auto sound = tq::Sound::fromFile(path, &error);
    // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
    // vector; the failure is recorded here and the next line leaves with an empty result.
    EXPECT_TRUE(sound) << path << ": " << error;
    if (!sound) return {};
    const auto both = sound->render(0, sound->frames());
    std::vector<float> out(both.size() / 2);
    // Samples are interleaved left and right, so frame 3 is at 6 and 7 and its left side is 6.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = both[2 * i];
    return out;
}

// Largest absolute sample from fromMs up to but not including toMs: 1000 to 2000 covers samples
// 44100 to 88199. The range is cut to the recording, and one wholly past its end gives 0.
double peak(const std::vector<float>& s, double fromMs, double toMs) {
    auto a = static_cast<std::size_t>(std::max(0.0, fromMs * 44.1));
    auto b = std::min(s.size(), static_cast<std::size_t>(toMs * 44.1));
    float p = 0;
    for (auto i = a; i < b; ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Base names: each stands for a .cues file and the .ogg file it describes.
const std::vector<std::string> kRecordingFiles = {
    "voice/GuideVoice", "voice/HelpVoice", "voice/Voice1", "voice/Voice3", "voice/Voice4",
    "voice99/GuideVoice", "voice99/Voice2", "voice99/Voice3",
};

TEST(VoiceRecordings, FixedSlotsLieExactlyWhereTheyBelong) {
    // Times are compared as exact doubles, so the cue files must carry enough digits to read back
    // to the same value. Slots 1 and 2 of addRe share a slice, as do 3 to 5.
    struct Fixed {
        const char* file;
        const char* list;
        int slot;
        double start, end;
    } fixed[] = {
        {"voice/GuideVoice", "addRe", 0, 301.859410430839, 1180.657596371882},
        {"voice/GuideVoice", "addRe", 1, 1486.077097505669, 2132.675736961451},
        {"voice/GuideVoice", "addRe", 2, 1486.077097505669, 2132.675736961451},
        {"voice/GuideVoice", "addRe", 3, 2995.374149659864, 3502.65306122449},
        {"voice/GuideVoice", "addRe", 4, 2995.374149659864, 3502.65306122449},
        {"voice/GuideVoice", "addRe", 5, 2995.374149659864, 3502.65306122449},
        {"voice/GuideVoice", "no", 0, 8080.544217687075, 8959.342403628118},
        {"voice/GuideVoice", "no", 20, 33877.91383219955, 35174.67120181406},
        {"voice/Voice4", "bu", 0, 0, 789.478458049887},
        {"voice99/Voice3", "speed1", 21, 116, 952},
    };
    for (const auto& f : fixed) {
        auto t = readCues(kRecordings / (std::string(f.file) + ".cues"));
        auto it = t.find({f.list, f.slot});
        // An ASSERT, because the lines below dereference the iterator.
        ASSERT_NE(it, t.end()) << f.file << " " << f.list << " " << f.slot;
        EXPECT_EQ(it->second.start, f.start) << f.file << " " << f.list << " " << f.slot;
        EXPECT_EQ(it->second.end, f.end) << f.file << " " << f.list << " " << f.slot;
    }
    // Shared slices: the slow and fast subtract words too.
    auto guide = readCues(kRecordings / "voice/GuideVoice.cues");
    auto at = [&](int slot) { return guide[std::make_pair(std::string("addRe"), slot)].start; };
    EXPECT_EQ(at(7), at(6));
    EXPECT_EQ(at(9), at(8));
    EXPECT_EQ(at(10), at(8));
}

TEST(VoiceRecordings, RecitedTablesFollowTheTempoFormula) {
    auto t = readCues(kRecordings / "voice99/Voice2.cues");
    const double tempo[] = {0, 1750, 1500, 1250};
    // Index 0 is filler, as speeds run from 1 to 3. Each speed recites 72 lines: speed 1 ends at
    // 72 * 1750 = 126000, before the 127000 where speed 2 begins, and speed 2 ends at 127000 +
    // 108000 = 235000, before 235500.
    const double base[] = {0, 0, 127000, 235500};
    for (int speed = 1; speed <= 3; ++speed) {
        for (int dan = 2; dan <= 9; ++dan) {
            auto it = t.find({"speed" + std::to_string(speed), dan});
            ASSERT_NE(it, t.end());
            // Nine lines to a dan, counted from dan 2: dan 3 at speed 2 starts at 127000 + 9 *
            // 1500 = 140500 and ends at 154000.
            const double start = base[speed] + (dan - 2) * 9 * tempo[speed];
            EXPECT_EQ(it->second.start, start) << speed << " " << dan;
            EXPECT_EQ(it->second.end, start + 9 * tempo[speed]) << speed << " " << dan;
        }
    }
    // The module's table computes the same points.
    voice99::Reading reader;
    // words is indexed by speed here, and its list by dan. Slot 1, which no dan from 2 to 9 uses,
    // has the length of a single line.
    EXPECT_EQ(reader.sound.table(2).words(3)[9]->start(), 235500 + 7 * 9 * 1250);
    EXPECT_EQ(reader.sound.table(2).words(1)[1]->length, 1750);
}

TEST(VoiceRecordings, SlicesNeverOverlapAndEachHoldsSound) {
    for (const auto& name : kRecordingFiles) {
        auto table = readCues(kRecordings / (name + ".cues"));
        auto wav = readRecording(kRecordings / (name + ".ogg"));
        ASSERT_FALSE(table.empty()) << name;
        ASSERT_FALSE(wav.empty()) << name;
        // The set folds slots that share a slice into one entry, so sharing is not taken for
        // overlap, and sorts by start, so comparing each slice with the one before it is enough.
        std::set<std::pair<double, double>> slices;
        for (const auto& [key, slot] : table) slices.insert({slot.start, slot.end});
        double lastEnd = -1;
        for (const auto& [start, end] : slices) {
            EXPECT_LT(start, end) << name;
            // Slices may touch: a start equal to the previous end passes.
            EXPECT_GE(start, lastEnd) << name << ": a slice at " << start << " overlaps the one before";
            lastEnd = end;
            // The small allowance absorbs rounding in the division by 44.1.
            EXPECT_LE(end, wav.size() / 44.1 + 1e-6) << name;
            EXPECT_GT(peak(wav, start, end), 0.05) << name << ": silence at " << start;
        }
    }
    // Every recited line of a table is spoken.
    auto voice2 = readRecording(kRecordings / "voice99/Voice2.ogg");
    // A cue in Voice2 spans the nine lines of a dan, so one spoken line would satisfy the check
    // above; here each of the 8 * 9 = 72 lines is measured on its own.
    for (double tempo : {1750.0, 1500.0, 1250.0}) {
        const double base = tempo == 1750 ? 0 : tempo == 1500 ? 127000 : 235500;
        for (int line = 0; line < 72; ++line)
            EXPECT_GT(peak(voice2, base + line * tempo, base + (line + 1) * tempo), 0.05) << tempo << " line " << line;
    }
}

// The text files name every slot the tables read; the slots left out are those never read.
TEST(VoiceRecordings, EveryPhraseTheTablesReadHasASlice) {
    voice::Reading reader(nullptr, voice::recordings(nullptr));
    // Lists the slots still at zero, apart from those in empty, which may be filled or not.
    // Returning the indexes makes a failure print which slots are at fault.
    auto missing = [](const SpotList& list, std::set<int> empty) {
        std::vector<int> out;
        for (int i = 0; i < list.size(); ++i)
            if (!empty.count(i) && list[i] == Level::zero()) out.push_back(i);
        return out;
    };
    const auto& g = *reader.sound.guide;
    EXPECT_EQ(missing(g.addRe, {}), std::vector<int>{});
    EXPECT_EQ(missing(g.no, {}), std::vector<int>{});
    EXPECT_EQ(missing(g.no2, {}), std::vector<int>{});
    EXPECT_EQ(missing(g.da, {0, 10, 20, 30}), std::vector<int>{});
    EXPECT_EQ(missing(g.zag, {1, 5}), std::vector<int>{});
    for (int level : {1, 3}) {
        const Level& t = reader.sound.table(level);
        EXPECT_EQ(missing(t.da, {0, 10, 20, 30}), std::vector<int>{}) << level;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(missing(t.words(k), {0}), std::vector<int>{}) << level << " " << k;
        EXPECT_EQ(missing(t.words(3), {10, 20, 30}), std::vector<int>{}) << level;
    }
    // missing() looks no further than the list's own size, so a list that is too short would pass
    // it; the sizes are therefore pinned separately.
    EXPECT_EQ(reader.sound.table(1).words(3).size(), 20);
    EXPECT_EQ(reader.sound.table(3).words(3).size(), 40);
    const Level& c = reader.sound.table(8);
    EXPECT_EQ(missing(c.words(0), {}), std::vector<int>{});
    EXPECT_EQ(missing(c.words(1), {0}), std::vector<int>{});
    EXPECT_EQ(missing(c.words(2), {0, 10, 20}), std::vector<int>{});
    EXPECT_EQ(c.words(1)[5]->start(), c.words(2)[5]->start()) << "the pair list's slot 5 is the bare five";

    voice99::Reading times(nullptr, voice99::recordings(nullptr));
    std::set<int> products, pairs;
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b) products.insert(a * b);
    // A pair is keyed as 10 * a + b, so 23 is 2 times 3. That gives 72 keys, none below 21 or
    // ending in 0.
    for (int a = 2; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b) pairs.insert(10 * a + b);
    // Checked both ways: 12 must have a slice and 11, which is no product, must have none. The
    // largest product is 81, hence the bound.
    for (int p = 0; p < 82; ++p) EXPECT_EQ(times.sound.guide->da[p] != Level::zero(), products.count(p) == 1) << p;
    EXPECT_EQ(missing(times.sound.guide->no, {}), std::vector<int>{});
    for (int speed = 1; speed <= 3; ++speed)
        for (int ab = 0; ab < 100; ++ab)
            EXPECT_EQ(times.sound.table(3).words(speed)[ab] != Level::zero(), pairs.count(ab) == 1) << speed << " " << ab;
}

}  // namespace
}  // namespace speech
