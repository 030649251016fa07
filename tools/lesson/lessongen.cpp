// lessongen: builds one lesson segment from its short description: the segment's art (its
// timeline in a few keyframes per instance and its frame actions as labels, with the shared
// lesson art and, when it shows the abacus, the abacus art) and the text its narration is
// spoken from. With --entry it writes instead the code that every segment of one controller
// form in a build shares (given segment 1's description, for an inline scene list).
//
//   lessongen --segment segmentK.json --number K --frames N1 N2 ... --shared segment.json
//             --groups groups.json [--abacus zupan.json] --cues subtitles.json
//             --art OUT.json --narration OUT.txt [--form FORM] [--variant NAME] [--trace-scenes]
//   lessongen --entry OUT.cpp --form FORM --segment segment1.json --frames N1 N2 ... [--variant NAME]
//
// --form gives every segment of a build one controller form, whatever its description says;
// --variant picks the build's values of a description's "byVariant" choices; --trace-scenes
// makes every segment write its scene name as "traceScene" does.
//
// A file is rewritten only when its content changes, so the build redoes only what depends on
// what changed (the narration is spoken again only when its text changes).
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/lesson/SegmentDescription.h"

namespace {

using nlohmann::ordered_json;

ordered_json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
        return ordered_json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

void writeIfChanged(const std::string& path, const std::string& content) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream old;
            old << in.rdbuf();
            if (old.str() == content) return;
        }
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        if (!out) throw std::runtime_error("cannot write " + path);
        out << content;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    std::vector<int> frames;
    std::string segmentPath = "?";
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--trace-scenes") {
                options["trace-scenes"] = "yes";
            } else if (arg == "--frames") {
                while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) frames.push_back(std::stoi(argv[++i]));
            } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
                options[arg.substr(2)] = argv[++i];
            } else {
                throw std::runtime_error("unexpected argument " + arg);
            }
        }
        if (!options.count("segment")) throw std::runtime_error("--segment is required");
        segmentPath = options["segment"];
        if (options.count("entry")) {
            if (!options.count("form")) throw std::runtime_error("--form is required with --entry");
            writeIfChanged(options["entry"],
                           lessonbuild::buildEntry(options["form"], readJson(segmentPath), frames, options["variant"]));
            return 0;
        }
        for (const char* required : {"number", "shared", "groups", "cues", "art", "narration"}) {
            if (!options.count(required)) throw std::runtime_error(std::string("--") + required + " is required");
        }
        lessonbuild::SegmentInputs inputs;
        inputs.description = readJson(segmentPath);
        inputs.number = std::stoi(options["number"]);
        inputs.lessonFrames = frames;
        inputs.shared = readJson(options["shared"]);
        inputs.groups = readJson(options["groups"]);
        if (options.count("abacus")) inputs.abacus = readJson(options["abacus"]);
        const ordered_json cues = readJson(options["cues"]);
        if (auto list = cues.find(std::to_string(inputs.number)); list != cues.end()) {
            inputs.cues = list->get<std::vector<int>>();
        }
        if (options.count("form")) inputs.form = options["form"];
        if (options.count("variant")) inputs.variant = options["variant"];
        inputs.traceScenes = options.count("trace-scenes") > 0;

        const lessonbuild::SegmentOutputs out = lessonbuild::buildSegment(inputs);
        writeIfChanged(options["art"], out.art.dump(1) + "\n");
        writeIfChanged(options["narration"], out.narration);
    } catch (const std::exception& e) {
        std::cerr << "lessongen: " << segmentPath << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
