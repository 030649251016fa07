/*
 * Checks a lesson's tables before they are used and returns its findings as readable messages, an
 * empty list meaning that nothing was found. The cue check replays a scene's abacus commands in
 * order, with a running value and a planner kept equal to it, so one command is judged by what the
 * earlier ones left behind. The lesson check runs this for each scene and then compares boards,
 * problems, subtitles and the scene list with the segments' frame counts and skips. Faults and
 * warnings are gathered separately, and most checks go on after a finding so that one run reports
 * as much as possible.
 */
#include "tools/lesson/CueCheck.h"

#include <algorithm>
#include <functional>

#include "src/SceneText.h"
#include "src/zupan/Robot.h"

namespace lessonbuild {
namespace {

// Names a cue by its position counted from one, with its frame, letter and number as far as they
// exist. The bounds are tested because the frame and command lists can differ in length.
std::string cueName(const std::string& where, std::size_t i, const SceneZupanData& list) {
    std::string s = where + ", cue " + std::to_string(i + 1);
    if (i < list.frame.size()) s += " (frame " + std::to_string(list.frame[i]);
    else s += " (no frame";
    if (i < list.data.size()) {
        s += ", \"" + list.data[i].letter + "\"";
        if (list.data[i].value) s += " " + std::to_string(*list.data[i].value);
    }
    return s + ")";
}

bool fits(long long v) { return v >= 0 && v <= kLargestValue; }

// Intervals [bounds[i], bounds[i + 1]) that one of the skips passes over whole; the last bound
// opens no interval. `what` names interval i.
void checkSkipped(const std::vector<int>& bounds, const std::vector<Skip>& skips,
                  const std::function<std::string(std::size_t)>& what, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const int from = bounds[i], to = bounds[i + 1];
        // An interval without frames has nothing to hide, so it is left out.
        if (from >= to) continue;
        for (const Skip& skip : skips) {
            // The skip 10>20 still plays frame 10 and goes on at 20. An interval of frames 11 to
            // 19 (bounds 11 and 20) is hidden, while one that starts at 10 is not.
            if (from > skip.from && to <= skip.to) {
                faults.push_back(what(i) + " (frames " + std::to_string(from) + " to " + std::to_string(to - 1) +
                                 "): the skip " + std::to_string(skip.from) + ">" + std::to_string(skip.to) +
                                 " passes over all of it");
            }
        }
    }
}

// The frames the timeline plays from `from` until it reaches `to`, passing over its skips;
// counted no further than a sweep takes.
int playedFrames(int from, int to, const std::vector<Skip>& skips) {
    int frames = 0;
    // From 10 to 30 with the skip 15>25, five steps reach 15 and land on 25, and five more reach
    // 30, so 10 frames are played. Stopping at kSweepFrames is enough, as the caller only asks
    // whether fewer were played.
    for (long long f = from; f < to && frames < kSweepFrames; ++frames) {
        ++f;
        for (const Skip& skip : skips) {
            // Only forward jumps are followed, so f rises in each round and the loop ends.
            if (f == skip.from && skip.to > f) f = skip.to;
        }
    }
    return frames;
}

}  // namespace

std::vector<std::string> checkCueList(const std::string& where, const SceneZupanData& list, int frameCount) {
    std::vector<std::string> faults;
    // Frames and commands are read by the same index below, so lists of different lengths cannot
    // be checked any further.
    if (list.frame.size() != list.data.size()) {
        faults.push_back(where + ": " + std::to_string(list.frame.size()) + " frames for " +
                         std::to_string(list.data.size()) + " commands");
        return faults;
    }
    // The planner and the value must stay equal: each change of one is followed by the same change
    // of the other, or later presses would be planned from the wrong beads.
    zupan::Robot robot;
    long long value = 0;
    bool tilted = false;  // a "-" waits for its "=" or "i"
    for (std::size_t i = 0; i < list.data.size(); ++i) {
        const ZupanCue& cue = list.data[i];
        const std::string at = cueName(where, i, list);
        auto fault = [&](const std::string& why) { faults.push_back(at + ": " + why); };
        if (i > 0 && list.frame[i] < list.frame[i - 1]) fault("frames must ascend");
        // A scene without a segment comes here with a frameCount of 0, so each of its cues is
        // reported.
        if (list.frame[i] < 1 || list.frame[i] > frameCount) {
            fault("frame is not within the segment's 1-" + std::to_string(frameCount));
        }
        const bool needsValue = cue.letter == SceneZupanData::NUMBER || cue.letter == SceneZupanData::ZUPAN ||
                                cue.letter == SceneZupanData::NOGI;
        // A refused number, here and below, leaves the running value as it was, so later cues are
        // measured against the last value that was accepted.
        if (needsValue && !cue.value) {
            fault("carries no number");
            continue;
        }
        if (cue.letter == SceneZupanData::NUMBER) {
            if (!fits(*cue.value)) {
                fault("the abacus shows 0 to " + std::to_string(kLargestValue));
                continue;
            }
            value = *cue.value;
            robot.setNum(value);
        } else if (cue.letter == SceneZupanData::TERGINEGIR || cue.letter == SceneZupanData::NEGIR) {
            // Both of these cues clear the abacus and complete a pending "-", so the next press
            // starts from zero.
            value = 0;
            robot.setNum(0);
            tilted = false;
        } else if (cue.letter == SceneZupanData::TERGI) {
            tilted = true;
        } else if (cue.letter == SceneZupanData::ZUPAN) {
            // Setting a number does not end a tilt; only the two clearing cues do.
            if (tilted) fault("a \"-\" before it needs its \"=\" or \"i\" first");
            // The size is tested first, so a "z" at the very end is reported and nothing is read
            // past the list.
            if (i + 1 >= list.data.size() || list.data[i + 1].letter != SceneZupanData::NOGI) {
                fault("must be followed directly by its \"+\"");
            }
            // An addend beyond the abacus either way cannot land on it (and would overflow the sum).
            if (*cue.value < -kLargestValue || *cue.value > kLargestValue) {
                fault("adds more than the abacus's " + std::to_string(kLargestValue) + " either way");
                continue;
            }
            const long long after = value + *cue.value;
            if (!fits(after)) {
                fault("takes the value " + std::to_string(value) + " to " + std::to_string(after) +
                      ", outside the abacus's 0 to " + std::to_string(kLargestValue));
                continue;
            }
            const auto plan = robot.getData(*cue.value);
            if (!plan) {
                fault("cannot be planned from the value " + std::to_string(value));
                continue;
            }
            // From 4, adding 1 takes two moves (5 down, 4 away) and is a fault; from 0, adding 7
            // is a single move and passes. An addend of 0 plans to no move at all and is reported
            // too.
            if (plan->size() != 1) {
                fault("plans to " + std::to_string(plan->size()) + " bead moves from the value " +
                      std::to_string(value) + ", not one");
            }
            // The value moves on even when the plan had the wrong number of moves, so the "+" that
            // follows is still compared with the true sum.
            value = after;
            robot.setNum(value);
        } else if (cue.letter == SceneZupanData::NOGI) {
            if (i == 0 || list.data[i - 1].letter != SceneZupanData::ZUPAN) {
                fault("finishes no press: no \"z\" before it");
            } else if (*cue.value != value) {
                fault("carries " + std::to_string(*cue.value) + ", but the value after the press is " +
                      std::to_string(value));
            }
        } else if (cue.letter != SceneZupanData::HAND) {
            fault("no such command");
        }
    }
    // Before its first frame a list's last command is in force: only a hand cue is harmless there.
    if (!list.data.empty() && list.data.back().letter != SceneZupanData::HAND) {
        faults.push_back(where + ": the cue list must end with \"h\"");
    }
    return faults;
}

std::vector<std::string> cueListWarnings(const std::string& where, const SceneZupanData& list,
                                         const std::vector<Skip>& skips) {
    std::vector<std::string> warnings;
    // Warnings can be asked for a list that the fault check refuses for unequal lengths, so only
    // the common part is read.
    const std::size_t n = std::min(list.frame.size(), list.data.size());
    for (std::size_t i = 1; i < n; ++i) {
        // Only an "h" directly after an "i" counts; with any other cue between them no warning is
        // given.
        if (list.data[i].letter != SceneZupanData::HAND || list.data[i - 1].letter != SceneZupanData::TERGINEGIR) continue;
        const int gap = playedFrames(list.frame[i - 1], list.frame[i], skips);
        // An "i" at frame 100 and an "h" at 120 leave 20 played frames, too few for the sweep;
        // with the "h" at 124 the full 24 are played and nothing is said.
        if (gap < kSweepFrames) {
            warnings.push_back("warning: " + cueName(where, i, list) + ": " + std::to_string(gap) +
                               " frames played after its \"i\", whose sweep takes " + std::to_string(kSweepFrames) +
                               ": the hand leaves it with rods still tilted");
        }
    }
    return warnings;
}

std::vector<std::string> lessonWarnings(const std::string& lesson, const SkipsByScene& skips) {
    std::vector<std::string> warnings;
    // Scenes are numbered from one, so entry 0 of the table is passed over.
    for (unsigned scene = 1; scene < SceneText::zupan.size(); ++scene) {
        if (const auto& list = SceneText::zupan[scene]) {
            const auto it = skips.find(scene);
            auto found = cueListWarnings("lesson " + lesson + ", scene " + std::to_string(scene), *list,
                                         it == skips.end() ? std::vector<Skip>{} : it->second);
            warnings.insert(warnings.end(), found.begin(), found.end());
        }
    }
    return warnings;
}

std::vector<std::string> checkLesson(const std::string& lesson, const std::vector<int>& frames,
                                     const SkipsByScene& skips) {
    std::vector<std::string> faults;
    const std::string name = "lesson " + lesson;
    const unsigned segments = static_cast<unsigned>(frames.size());
    // The frame count is 0 for a scene beyond the segments, which makes checkCueList report every
    // cue placed there.
    auto frameCount = [&](unsigned scene) { return scene >= 1 && scene <= segments ? frames[scene - 1] : 0; };

    for (unsigned scene = 1; scene < SceneText::zupan.size(); ++scene) {
        if (const auto& list = SceneText::zupan[scene]) {
            auto found = checkCueList(name + ", scene " + std::to_string(scene), *list, frameCount(scene));
            faults.insert(faults.end(), found.begin(), found.end());
        }
    }
    for (unsigned scene = 1; scene < SceneText::text.size(); ++scene) {
        const auto& cues = SceneText::text[scene];
        for (std::size_t k = 1; k < cues.size(); ++k) {
            // Two subtitle cues on the same frame pass; only a step backwards is a fault.
            if (cues[k] < cues[k - 1]) {
                faults.push_back(name + ", scene " + std::to_string(scene) + ", subtitle cue " + std::to_string(k + 1) +
                                 " (frame " + std::to_string(cues[k]) + "): frames must ascend");
            }
        }
    }
    for (unsigned scene = 1; scene < SceneText::number.size(); ++scene) {
        const auto& board = SceneText::number[scene];
        if (!board) continue;
        const std::string where = name + ", scene " + std::to_string(scene) + ", board";
        if (board->isSelector()) {
            // A selector with n bounds opens n - 1 intervals, one per problem. The 1 is added on
            // the right because taking it from an unsigned size would wrap round for an empty
            // list. The subtraction in the message is reached only with two bounds or more.
            if (board->frame.size() > SceneText::wenti.size() + 1) {
                faults.push_back(where + ": the selector has " + std::to_string(board->frame.size() - 1) +
                                 " intervals for " + std::to_string(SceneText::wenti.size()) + " problems");
            }
        } else if (board->type.size() != board->frame.size()) {
            faults.push_back(where + ": " + std::to_string(board->type.size()) + " actions for " +
                             std::to_string(board->frame.size()) + " bounds");
        }
    }
    for (std::size_t i = 0; i < SceneText::wenti.size(); ++i) {
        const auto& problem = SceneText::wenti[i];
        // An empty problem slot is accepted. A filled one must be a plain board with an action for
        // each bound, not a selector.
        if (problem && (problem->isSelector() || problem->type.size() != problem->frame.size())) {
            faults.push_back(name + ", problem " + std::to_string(i + 1) + ": a problem has six rows and one action per bound");
        }
    }

    // What a skip would hide: every cue of a scene is meant to take effect, at the latest on landing.
    for (const auto& [scene, list] : skips) {
        // Only scenes that have skips come up here, and a scene may lack any of the tables, so
        // each is looked up and tested on its own.
        const std::string where = name + ", scene " + std::to_string(scene);
        if (const auto* cues = SceneText::textAt(scene)) {
            checkSkipped(*cues, list, [&](std::size_t i) { return where + ", subtitle line " + std::to_string(i + 1); }, faults);
        }
        if (const auto board = SceneText::numberAt(scene)) {
            checkSkipped(board->frame, list, [&](std::size_t i) { return where + ", board interval " + std::to_string(i + 1); },
                         faults);
            // A selector board only chooses between problems, and each problem has its own bounds,
            // so those are held against the same skips.
            if (board->isSelector()) {
                for (std::size_t p = 0; p < SceneText::wenti.size(); ++p) {
                    if (!SceneText::wenti[p]) continue;
                    checkSkipped(SceneText::wenti[p]->frame, list, [&](std::size_t i) {
                        return where + ", problem " + std::to_string(p + 1) + ", interval " + std::to_string(i + 1);
                    }, faults);
                }
            }
        }
        if (const auto cueList = SceneText::zupanAt(scene)) {
            checkSkipped(cueList->frame, list, [&](std::size_t i) { return cueName(where, i, *cueList); }, faults);
        }
    }

    // The scene list (a table-list build's): segment k is scene "k" with its timeline's length.
    if (SceneText::sceneList) {
        const auto& scenes = *SceneText::sceneList;
        // A wrong number of scenes does not end the check: the loop compares frame counts only
        // where a segment exists.
        if (scenes.size() != segments) {
            faults.push_back(name + ", scene list: " + std::to_string(scenes.size()) + " scenes for " +
                             std::to_string(segments) + " segments");
        }
        long long total = 0, timelines = 0;
        for (std::size_t k = 0; k < scenes.size(); ++k) {
            const std::string expected = std::to_string(k + 1);
            if (scenes[k].name != expected) {
                faults.push_back(name + ", scene list entry " + expected + ": named \"" + scenes[k].name +
                                 "\", not \"" + expected + "\"");
            }
            if (k < segments && scenes[k].numFrames != frames[k]) {
                faults.push_back(name + ", scene " + expected + ": the scene list gives " +
                                 std::to_string(scenes[k].numFrames) + " frames, its segment's timeline has " +
                                 std::to_string(frames[k]));
            }
            total += scenes[k].numFrames;
        }
        for (int f : frames) timelines += f;
        // Lengths that are wrong in opposite directions can give equal totals, so this sum adds to
        // the comparison of each entry and does not replace it.
        if (total != timelines) {
            faults.push_back(name + ", scene list: a total of " + std::to_string(total) + " frames, the segments have " +
                             std::to_string(timelines));
        }
    }
    return faults;
}

}  // namespace lessonbuild
