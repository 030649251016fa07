#pragma once
#include <optional>
#include <string>
#include <vector>

// One abacus cue: a command letter and, for some letters, a number.
struct ZupanCue {
    std::string letter;
    std::optional<long long> value;
};

// The abacus cue list of one scene (zupan: abacus). Command i is in force from frame[i] to
// frame[i + 1]; `num` holds the positions the seek resynchronisation may restore from.
class SceneZupanData {
public:
    static inline const std::string NUMBER = "n";      // show the number at once
    static inline const std::string TERGINEGIR = "i";  // tilt, then finger sweep
    static inline const std::string HAND = "h";        // hand to its target
    static inline const std::string ZUPAN = "z";       // begin a press: the hand waits at the bead
    static inline const std::string NOGI = "+";        // finish the press
    static inline const std::string TERGI = "-";       // tilt only
    static inline const std::string NEGIR = "=";       // finger sweep only

    SceneZupanData(std::vector<int> frame, std::vector<ZupanCue> data);

    std::vector<int> frame;
    std::vector<ZupanCue> data;
    int index = -1;         // the command last run; -1 after (re)binding
    std::vector<int> num;   // seek checkpoints: 0, every "+" and "i", then the last command
};
