// lessoncheck: the content check of one lesson's cue tables, run at build time. Linked with the
// lesson's own table source, it checks every abacus cue list against the bead-move planner and
// the scene list against the segments' timelines, and writes each scene's subtitle cue frames
// for the narration.
//
//   lessoncheck --lesson NAME --frames N1 N2 ... [--skips S:F:G ...] --cues OUT.json
//
// --skips gives the segments' skips, scene S skipping from frame F to frame G.
//
// Every fault is written as "lesson NAME, scene S, cue I (frame F, "z" 6): what is wrong";
// any fault fails the build. A warning ("warning: lesson NAME, ...") is written and passes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "src/SceneText.h"
#include "tools/lesson/CueCheck.h"

int main(int argc, char** argv) {
    std::string lesson = "?";
    std::string cuesPath;
    std::vector<int> frames;
    lessonbuild::SkipsByScene skips;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--lesson" && i + 1 < argc) {
            lesson = argv[++i];
        } else if (arg == "--cues" && i + 1 < argc) {
            cuesPath = argv[++i];
        } else if (arg == "--frames") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) frames.push_back(std::stoi(argv[++i]));
        } else if (arg == "--skips") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
                const std::string skip = argv[++i];
                unsigned scene = 0;
                int from = 0, to = 0;
                if (std::sscanf(skip.c_str(), "%u:%d:%d", &scene, &from, &to) != 3) {
                    std::cerr << "lessoncheck: a skip is SCENE:FROM:TO, not " << skip << "\n";
                    return 2;
                }
                skips[scene].push_back({from, to});
            }
        } else {
            std::cerr << "lessoncheck: unexpected argument " << arg << "\n";
            return 2;
        }
    }

    for (const auto& warning : lessonbuild::lessonWarnings(lesson, skips)) std::cerr << warning << "\n";
    const std::vector<std::string> faults = lessonbuild::checkLesson(lesson, frames, skips);
    for (const auto& fault : faults) std::cerr << fault << "\n";
    if (!faults.empty()) return 1;

    if (!cuesPath.empty()) {
        std::ostringstream out;
        out << "{";
        bool first = true;
        for (unsigned scene = 1; scene < SceneText::text.size(); ++scene) {
            out << (first ? "\n" : ",\n") << "  \"" << scene << "\": [";
            first = false;
            const auto& cues = SceneText::text[scene];
            for (std::size_t k = 0; k < cues.size(); ++k) out << (k ? ", " : "") << cues[k];
            out << "]";
        }
        out << "\n}\n";
        // Rewritten only when it changes, so unchanged narration is not spoken again.
        std::string old;
        if (std::ifstream in(cuesPath); in) {
            std::stringstream s;
            s << in.rdbuf();
            old = s.str();
        }
        if (old != out.str()) {
            std::ofstream file(cuesPath);
            file << out.str();
            if (!file) {
                std::cerr << "lessoncheck: cannot write " << cuesPath << "\n";
                return 1;
            }
        }
    }
    return 0;
}
