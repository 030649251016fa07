#pragma once
#include <memory>
#include <string>
#include <vector>

namespace speech {

// One cue of a reading: a slice of a recording (code 0-4), an event for the host (zupan 10,
// text 11, teacher 12) or a pause (13). A phrase table makes each of its cues once and every
// sequence holds the same object, so a pause's length set later reaches them all.
class Spot {
public:
    explicit Spot(int code, double start = 0, double end = 1000, std::string data = "");

    int code() const { return code_; }
    double start() const { return start_; }
    double end() const { return end_; }
    const std::string& data() const { return data_; }

    // Time the player spends on the cue; 0 passes it over at once.
    double length;

    std::string toString() const;

private:
    int code_;
    double start_;
    double end_;
    std::string data_;
};

// The cue codes by kind; the readers carry them under these names.
struct CueCodes {
    static constexpr int zupanCode = 10;
    static constexpr int textCode = 11;
    static constexpr int teacherCode = 12;
    static constexpr int timeCode = 13;
};

using SpotPtr = std::shared_ptr<Spot>;
using Sequence = std::vector<SpotPtr>;

// Writes a number as the reader's traces show it: 250, 2.5, -40.
std::string formatNumber(double v);

}  // namespace speech
