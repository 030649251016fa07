// speechtool: speaks the phrases of one recording's text file with espeak-ng's Korean voice and
// lays them into one recording (OUT.ogg: Ogg Vorbis, OUT.wav: PCM), writing where every phrase
// slot lies (start and end in ms).
//
//   speechtool TEXT OUT.ogg|OUT.wav OUT.cues [--inc OUT.inc] [--espeak PROGRAM] [--cache DIR]
//              [--label TEXT] [--misreadings FILE]
//
// --cache keeps every phrase spoken, by its words and rate, so identical lines of other
// recordings (a lesson's builds share most of their narration) are spoken once, and every
// recording coded, so a narration another build lays out alike is coded once.
//
// Every phrase passes through the pronunciation step (pronunciation.txt, built in) before it is
// spoken, and a phrase whose phonemes hold a misreading of misreadings.txt (built in, or FILE)
// fails the run, named by its list and slot, or with --label (a lesson's narration: "lesson X,
// scene N") by that label and its line (slot + 1).
//
// Text file lines (# starts a comment):
//   rate N                            espeak words per minute for the phrases that follow
//   gap N                             silence in ms between phrases laid end to end
//   LIST SLOT WORDS                   a phrase laid after the one before
//   LIST SLOT @START-END WORDS        a phrase placed exactly there, sped up if it is too long
//   LIST SLOT @START/STEP A | B | ..  lines placed every STEP ms from START; the slot spans them all
//   LIST SLOT = LIST2 SLOT2           the same slice as an earlier slot
//
// The cue table has one line per slot: LIST, SLOT, start ms, end ms (tab-separated); the
// optional .inc holds the same rows as C++ initialisers for the module's build.
#include "tools/speech/RecordingFile.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Pronunciation.h"

extern char** environ;

namespace speech {
extern const char* const pronunciationText;  // pronunciation.txt, embedded at build time
extern const char* const misreadingsText;    // misreadings.txt, embedded at build time
}  // namespace speech

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kSamplesPerMs = kRate / 1000.0;
// Free phrases start on a 10 ms grid (441 samples), so their cue points are whole ms.
constexpr long kGrid = 441;
constexpr int kMaxRate = 600;
constexpr double kLineLeadMs = 60;
constexpr double kLineTailMs = 60;
// Names how a cached phrase was made (its trim): a change of it must never read old entries.
constexpr const char* kCacheForm = "trim 3 ms";

struct Entry {
    std::string list;
    int slot = 0;
    int line = 0;                  // in the text file, for messages
    int rate = 175;
    int gapMs = 150;
    std::vector<std::string> words;  // one item, or the lines of a stepped slot
    std::optional<double> start;   // fixed placement
    std::optional<double> end;
    std::optional<double> step;    // stepped lines
    std::string sameList;          // "= LIST SLOT"
    int sameSlot = 0;
};

struct Cue {
    std::string list;
    int slot;
    double start;
    double end;
};

[[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error(why);
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> splitLines(const std::string& words) {
    std::vector<std::string> out;
    std::stringstream in(words);
    std::string part;
    while (std::getline(in, part, '|')) out.push_back(trim(part));
    return out;
}

std::vector<Entry> parse(const fs::path& path) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path.string());
    std::vector<Entry> entries;
    int rate = 175;
    int gap = 150;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        auto hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        text = trim(text);
        if (text.empty()) continue;
        std::istringstream line(text);
        std::string head;
        line >> head;
        auto where = path.filename().string() + ":" + std::to_string(lineNo);
        if (head == "rate") {
            if (!(line >> rate) || rate < 80 || rate > kMaxRate) fail(where + ": bad rate");
            continue;
        }
        if (head == "gap") {
            if (!(line >> gap) || gap < 0) fail(where + ": bad gap");
            continue;
        }
        Entry e;
        e.list = head;
        e.line = lineNo;
        e.rate = rate;
        e.gapMs = gap;
        if (!(line >> e.slot) || e.slot < 0) fail(where + ": slot number expected");
        std::string rest;
        std::getline(line, rest);
        rest = trim(rest);
        if (rest.empty()) fail(where + ": no words");
        if (rest[0] == '=') {
            std::istringstream same(rest.substr(1));
            if (!(same >> e.sameList >> e.sameSlot)) fail(where + ": '= LIST SLOT' expected");
        } else if (rest[0] == '@') {
            auto space = rest.find_first_of(" \t");
            if (space == std::string::npos) fail(where + ": words expected after the placement");
            std::string place = rest.substr(1, space - 1);
            rest = trim(rest.substr(space));
            auto sep = place.find_first_of("-/");
            if (sep == std::string::npos) fail(where + ": @START-END or @START/STEP expected");
            auto time = [&](const std::string& text) {
                std::size_t used = 0;
                double v = 0;
                try {
                    v = std::stod(text, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                if (used == 0 || used != text.size() || !std::isfinite(v) || v < 0) fail(where + ": bad time '" + text + "'");
                return v;
            };
            e.start = time(place.substr(0, sep));
            double second = time(place.substr(sep + 1));
            if (place[sep] == '-') {
                e.end = second;
                if (*e.end <= *e.start) fail(where + ": end before start");
                e.words = {rest};
            } else {
                e.step = second;
                e.words = splitLines(rest);
                e.end = *e.start + *e.step * double(e.words.size());
            }
        } else {
            e.words = {rest};
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Runs a program with an argument vector (never a shell) and waits for it; its output goes to
// the file `out`.
void run(const std::vector<std::string>& args, const fs::path& out) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) fail("cannot start " + args[0] + ": " + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(args[0] + " failed");
}

std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Reads espeak's 16-bit mono WAV; returns samples as floats and the file's rate.
std::vector<float> readWav(const fs::path& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        fail("espeak gave no WAV");
    std::size_t at = 12;
    int channels = 0, bits = 0;
    rate = 0;
    std::vector<float> out;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = le32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        std::size_t avail = std::min<std::size_t>(size, bytes.size() - at - 8);
        if (!std::memcmp(&bytes[at], "fmt ", 4) && avail >= 16) {
            channels = le16(body + 2);
            rate = int(le32(body + 4));
            bits = le16(body + 14);
        } else if (!std::memcmp(&bytes[at], "data", 4)) {
            if (channels != 1 || bits != 16) fail("espeak WAV is not 16-bit mono");
            for (std::size_t i = 0; i + 1 < avail; i += 2)
                out.push_back(std::int16_t(le16(body + i)) / 32768.0f);
        }
        at += 8 + size + (size & 1);
    }
    if (rate <= 0) fail("espeak WAV without format");
    return out;
}

// Resampling to the recording's rate. espeak speaks at half of it: every second sample is
// interpolated with a windowed sinc, so no mirror image of the speech lands above 11 kHz.
// Other rates fall back to linear interpolation.
std::vector<float> resample(const std::vector<float>& in, int from) {
    if (from == kRate || in.empty()) return in;
    if (from * 2 == kRate) {
        constexpr int kTaps = 16;  // each side
        std::array<double, 2 * kTaps> h{};
        for (int k = 0; k < 2 * kTaps; ++k) {
            double t = k - kTaps + 0.5;
            double window = 0.5 + 0.5 * std::cos(M_PI * t / (kTaps + 0.5));
            h[std::size_t(k)] = std::sin(M_PI * t) / (M_PI * t) * window;
        }
        std::vector<float> out(in.size() * 2);
        const long n = long(in.size());
        for (long i = 0; i < n; ++i) {
            out[std::size_t(2 * i)] = in[std::size_t(i)];
            double acc = 0;
            for (int k = 0; k < 2 * kTaps; ++k) {
                long j = i + k - kTaps + 1;
                if (j >= 0 && j < n) acc += h[std::size_t(k)] * in[std::size_t(j)];
            }
            out[std::size_t(2 * i + 1)] = float(acc);
        }
        return out;
    }
    std::size_t n = std::size_t(double(in.size()) * kRate / from);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double x = double(i) * from / kRate;
        std::size_t k = std::size_t(x);
        double t = x - double(k);
        float a = in[std::min(k, in.size() - 1)];
        float b = in[std::min(k + 1, in.size() - 1)];
        out[i] = float(a + (b - a) * t);
    }
    return out;
}

// Cuts the silence espeak leaves around a phrase, keeping 3 ms of it each side: espeak's own
// silence is exact zeros, so nothing of a soft onset is lost, and a phrase laid after another
// follows it by the gap alone.
std::vector<float> trimSilence(std::vector<float> s) {
    const float floor = 0.01f;
    std::size_t b = 0, e = s.size();
    while (b < e && std::fabs(s[b]) < floor) ++b;
    while (e > b && std::fabs(s[e - 1]) < floor) --e;
    std::size_t pad = std::size_t(0.003 * kRate);
    b = b > pad ? b - pad : 0;
    e = std::min(s.size(), e + pad);
    return std::vector<float>(s.begin() + long(b), s.begin() + long(e));
}

class Speaker {
public:
    Speaker(std::string program, fs::path work, std::optional<fs::path> cache)
        : program_(std::move(program)), work_(std::move(work)), cache_(std::move(cache)) {}

    // With a cache folder, a phrase spoken before at that rate (by any run) is read back, with
    // its phonemes.
    std::vector<float> speak(const std::string& words, int rate) {
        if (!cache_) return speakNow(words, rate);
        const std::string key = program_ + '\n' + kCacheForm + '\n' + std::to_string(rate) + '\n' + words;
        const fs::path entry = *cache_ / (std::to_string(std::hash<std::string>{}(key)) + "-" +
                                          std::to_string(key.size()) + ".f32");
        const fs::path phonemeEntry = entry.string() + ".ph";
        if (std::ifstream in(entry, std::ios::binary), ph(phonemeEntry); in && ph) {
            std::vector<float> s(std::size_t(fs::file_size(entry) / sizeof(float)));
            std::string phonemes((std::istreambuf_iterator<char>(ph)), {});
            if (in.read(reinterpret_cast<char*>(s.data()), std::streamsize(s.size() * sizeof(float)))) {
                phonemes_.emplace(words, phonemes);
                return s;
            }
        }
        auto s = speakNow(words, rate);
        // The phonemes first, since the samples' entry is what is looked for.
        speech::storeInCache(phonemeEntry, phonemes_[words]);
        speech::storeInCache(entry, std::string_view(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(float)));
        return s;
    }

    std::vector<float> speakNow(const std::string& words, int rate) {
        auto textFile = work_ / "phrase.txt";
        auto wavFile = work_ / "phrase.wav";
        auto phonemeFile = work_ / "phrase.ph";
        {
            std::ofstream t(textFile, std::ios::binary);
            t << words << '\n';
        }
        run({program_, "-v", "ko", "-x", "-s", std::to_string(rate), "-w", wavFile.string(), "-f", textFile.string()},
            phonemeFile);
        // One line of phonemes per clause: joined into one.
        std::ifstream ph(phonemeFile);
        std::string phonemes;
        for (std::string clause; std::getline(ph, clause);) {
            clause = trim(clause);
            if (!clause.empty()) phonemes += (phonemes.empty() ? "" : " ") + clause;
        }
        phonemes_[words] = phonemes;
        int from = 0;
        auto samples = readWav(wavFile, from);
        return trimSilence(resample(samples, from));
    }

    // What espeak said for words spoken before.
    const std::string& phonemes(const std::string& words) const { return phonemes_.at(words); }

    // Speaks the words so that they fit maxSamples, faster where needed.
    std::vector<float> fit(const std::string& words, int rate, long maxSamples, const std::string& where) {
        auto s = speak(words, rate);
        int r = rate;
        for (int tries = 0; long(s.size()) > maxSamples && tries < 6 && r < kMaxRate; ++tries) {
            r = std::min(kMaxRate, int(std::ceil(r * double(s.size()) / double(maxSamples) * 1.05)));
            s = speak(words, r);
        }
        if (long(s.size()) > maxSamples) {
            std::cerr << where << ": \"" << words << "\" does not fit its slot even at rate " << r
                      << "; cut to fit\n";
            s.resize(std::size_t(std::max(0L, maxSamples)));
            fadeOut(s);
        }
        return s;
    }

private:
    static void fadeOut(std::vector<float>& s) {
        std::size_t n = std::min<std::size_t>(s.size(), 220);
        for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(i) / float(n);
    }

    std::string program_;
    fs::path work_;
    std::optional<fs::path> cache_;
    std::map<std::string, std::string> phonemes_;
};

long toSample(double ms) { return std::lround(ms * kSamplesPerMs); }
long roundUpToGrid(long s) { return (s + kGrid - 1) / kGrid * kGrid; }

void put(std::vector<float>& wav, long at, const std::vector<float>& s) {
    if (wav.size() < std::size_t(at) + s.size()) wav.resize(std::size_t(at) + s.size(), 0.0f);
    std::copy(s.begin(), s.end(), wav.begin() + at);
}

std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    // Prefer the shortest text that reads back the same value.
    for (int p = 6; p <= 17; ++p) {
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*g", p, v);
        if (std::stod(shorter) == v) return shorter;
    }
    return buf;
}

int main2(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: speechtool TEXT OUT.ogg|OUT.wav OUT.cues [--inc OUT.inc] [--espeak PROGRAM] [--cache DIR]"
                     " [--label TEXT] [--misreadings FILE]\n";
        return 2;
    }
    fs::path textPath = argv[1], wavPath = argv[2], cuesPath = argv[3];
    std::optional<fs::path> incPath;
    std::string espeak = "espeak-ng";
    std::optional<fs::path> cache;
    std::optional<std::string> label;
    std::string misreadings = speech::misreadingsText, misreadingsName = "misreadings.txt";
    for (int i = 4; i + 1 < argc; i += 2) {
        std::string opt = argv[i];
        if (opt == "--inc") incPath = argv[i + 1];
        else if (opt == "--espeak") espeak = argv[i + 1];
        else if (opt == "--cache") cache = argv[i + 1];
        else if (opt == "--label") label = argv[i + 1];
        else if (opt == "--misreadings") {
            std::ifstream in(argv[i + 1]);
            if (!in) fail(std::string("cannot read ") + argv[i + 1]);
            misreadings.assign(std::istreambuf_iterator<char>(in), {});
            misreadingsName = fs::path(argv[i + 1]).filename().string();
        } else fail("unknown option " + opt);
    }
    const speech::Pronunciation pronunciation(speech::pronunciationText, misreadings, "pronunciation.txt", misreadingsName);

    auto entries = parse(textPath);
    char tmpl[] = "/tmp/speechtool.XXXXXX";
    if (!mkdtemp(tmpl)) fail("no temporary folder");
    fs::path work = tmpl;
    struct Cleanup {
        fs::path p;
        ~Cleanup() { std::error_code ec; fs::remove_all(p, ec); }
    } cleanup{work};
    Speaker speaker(espeak, work, cache);

    std::vector<float> wav;
    std::vector<Cue> cues;
    std::map<std::pair<std::string, int>, std::size_t> bySlot;
    long cursor = 0;  // first free sample after the last phrase

    // Every phrase is spoken as the pronunciation step says it, and its phonemes are checked.
    std::vector<std::string> misread;
    auto said = [&](const Entry& e, std::size_t k) { return pronunciation.said(e.words[k]); };
    auto check = [&](const Entry& e, std::size_t k, const std::string& spoken) {
        const std::string& phonemes = speaker.phonemes(spoken);
        const auto* m = pronunciation.misread(phonemes);
        if (!m) return;
        std::string who = label ? *label + ", line " + std::to_string(e.slot + 1)
                                : textPath.filename().string() + ", list " + e.list + ", slot " + std::to_string(e.slot);
        if (e.words.size() > 1) who += ", part " + std::to_string(k + 1);
        misread.push_back(who + ": \"" + e.words[k] + "\"" + (spoken != e.words[k] ? " (given as \"" + spoken + "\")" : "") +
                          " is said [" + phonemes + "]: " + m->what + " (" + m->where + ")");
    };

    // Fixed placements of later entries bound how far free phrases may run.
    auto nextFixedStart = [&](std::size_t from) -> std::optional<long> {
        for (std::size_t j = from; j < entries.size(); ++j)
            if (entries[j].start) return toSample(*entries[j].start);
        return std::nullopt;
    };

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        auto where = textPath.filename().string() + ":" + std::to_string(e.line);
        auto key = std::make_pair(e.list, e.slot);
        if (bySlot.count(key)) fail(where + ": slot " + e.list + " " + std::to_string(e.slot) + " given twice");
        Cue cue{e.list, e.slot, 0, 0};
        if (!e.sameList.empty()) {
            auto it = bySlot.find({e.sameList, e.sameSlot});
            if (it == bySlot.end()) fail(where + ": refers to a slot not given before it");
            cue.start = cues[it->second].start;
            cue.end = cues[it->second].end;
        } else if (e.step) {
            long at = toSample(*e.start);
            if (at < cursor) fail(where + ": placed at " + number(*e.start) + " ms, over the phrase before it");
            for (std::size_t k = 0; k < e.words.size(); ++k) {
                long lineStart = toSample(*e.start + *e.step * double(k));
                long lineEnd = toSample(*e.start + *e.step * double(k + 1));
                // The mixer starts and stops channels a block (46 ms) at a time, so a slice may
                // sound a little past its end: each line opens and closes on silence longer
                // than that, and the next line's first syllable never leaks in.
                long room = lineEnd - lineStart - toSample(kLineLeadMs + kLineTailMs);
                const std::string spoken = said(e, k);
                put(wav, lineStart + toSample(kLineLeadMs), speaker.fit(spoken, e.rate, room, where));
                check(e, k, spoken);
            }
            cue.start = *e.start;
            cue.end = *e.end;
            cursor = toSample(cue.end);
        } else if (e.start) {
            long at = toSample(*e.start);
            long to = toSample(*e.end);
            if (at < cursor) fail(where + ": placed at " + number(*e.start) + " ms, over the phrase before it");
            const std::string spoken = said(e, 0);
            put(wav, at, speaker.fit(spoken, e.rate, to - at, where));
            check(e, 0, spoken);
            cue.start = *e.start;
            cue.end = *e.end;
            cursor = to;
        } else {
            long at = roundUpToGrid(cursor + toSample(e.gapMs));
            const std::string spoken = said(e, 0);
            auto s = speaker.speak(spoken, e.rate);
            check(e, 0, spoken);
            auto limit = nextFixedStart(i + 1);
            // The phrase's end is rounded up to the grid, so that rounded end must fit too.
            if (limit && roundUpToGrid(at + long(s.size())) > *limit) {
                long room = (*limit - toSample(e.gapMs) - at) / kGrid * kGrid;
                if (room <= 0) fail(where + ": no room left before the next fixed slot; shorten the phrases before it");
                s = speaker.fit(spoken, e.rate, room, where);
            }
            put(wav, at, s);
            long end = roundUpToGrid(at + long(s.size()));
            cue.start = double(at) / kSamplesPerMs;
            cue.end = double(end) / kSamplesPerMs;
            cursor = end;
        }
        bySlot[key] = cues.size();
        cues.push_back(cue);
    }
    if (!misread.empty()) {
        for (const auto& m : misread) std::cerr << m << '\n';
        fail(std::to_string(misread.size()) + " phrase" + (misread.size() == 1 ? " is" : "s are") +
             " misread; respell in tools/speech/pronunciation.txt");
    }
    wav.resize(std::size_t(roundUpToGrid(cursor + toSample(200))), 0.0f);

    speech::writeRecording(wavPath, wav, kRate, cache);
    std::ofstream table(cuesPath);
    for (const auto& c : cues) table << c.list << '\t' << c.slot << '\t' << number(c.start) << '\t' << number(c.end) << '\n';
    if (!table) fail("cannot write " + cuesPath.string());
    if (incPath) {
        std::ofstream inc(*incPath);
        inc << "// Made by speechtool from " << textPath.filename().string() << "; do not edit.\n";
        for (const auto& c : cues)
            inc << "{\"" << c.list << "\", " << c.slot << ", " << number(c.start) << ", " << number(c.end) << "},\n";
        if (!inc) fail("cannot write " + incPath->string());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return main2(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "speechtool: " << e.what() << '\n';
        return 1;
    }
}
