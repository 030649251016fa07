/*
 * Builds and plays the times-table voice's sequences: recited tables, factor-pair questions and
 * answers. The builders return sequences of spoken slices, pauses and text cues; play walks one
 * from a given cue, and event passes each text cue's data to the host. That data is the index of
 * the line or answer about to be heard.
 */
#include "src/problem/speech/voice99/Reading.h"

#include <utility>

#include "platform/app/Console.h"
#include "src/problem/speech/voice99/Level2.h"

namespace speech::voice99 {

Reading::Reading(std::function<void()> complete, std::vector<Recording> recordings)
    : CueReader(std::move(complete), std::move(recordings)) {}

void Reading::play(Sequence seq, int start) { walk(std::move(seq), start); }

bool Reading::event(const Spot& cue) {
    if (cue.code() != textCode) return false;
    callHost("Reading.textEvent", [&] {
        if (textEvent) textEvent(cue.data());
    });
    return true;
}

void Reading::testPlay(int product) {
    stop();
    const SpotPtr& word = sound.guide->da[product];
    tq::trace("testPlay " + std::to_string(product) + ": start=" + formatNumber(word->start()));
    sound.play(word, currentIndex());
}

Sequence Reading::getSound_99D(int dan, int speed, bool last) {
    // Values outside the tables give an empty sequence before any slot is read.
    if (dan < 2 || dan > 9 || speed < 1 || speed > 3) return {};
    const Level& table = sound.table(2);
    const SpotList& list = table.words(speed);
    // Slot 1 is a pause one line long, so its length is the step between lines.
    const double tempo = list[1]->length;
    const double start = list[dan]->start();
    Sequence s;
    for (int k = 0; k < Level2::lines; ++k) {
        s.push_back(std::make_shared<Spot>(textCode, 0, 0, std::to_string(k)));
        // Table 3 at speed 2 starts at 127000 + 9 * 1500 = 140500, so its line k 2 runs from
        // 143500 to 145000.
        s.push_back(std::make_shared<Spot>(Level2::code, start + k * tempo, start + (k + 1) * tempo));
        s.push_back(table.time[static_cast<std::size_t>(speed)]);
    }
    // The final pause is replaced, not followed, by the guide's.
    if (last) s.back() = sound.guide->time[1];
    return s;
}

Sequence Reading::getSoundWenti(int problem) { return {sound.guide->no[problem]}; }

Sequence Reading::getSoundWenti_99D(int problem, int ab, int speed) {
    const Guide& G = *sound.guide;
    // ab is 10a + b, so 7 times 8 is slot 78.
    return {G.no[problem], textSpot, G.time[3], sound.table(3).words(speed)[ab]};
}

Sequence Reading::getSoundDaan(int problem, const std::vector<int>& answers) {
    const Guide& G = *sound.guide;
    Sequence s{G.no[20 + problem], G.time[3]};
    for (std::size_t k = 0; k < answers.size(); ++k) {
        s.push_back(std::make_shared<Spot>(textCode, 0, 0, std::to_string(k)));
        s.push_back(G.da[answers[k]]);
        s.push_back(G.time[2]);
    }
    // The last word gap becomes the closing pause; without answers it is the pause after the intro
    // that is replaced, so back() always has an element.
    s.back() = G.time[0];
    return s;
}

}  // namespace speech::voice99
