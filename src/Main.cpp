/*
 * Runs one lesson segment: each frame it finds the cue interval the timeline is in and updates
 * subtitle, board, abacus, eyes and mouth. sceneIndex goes first, because the later steps read the
 * frame number and table bindings it sets. Board and abacus records remember the interval last
 * handled, so their work is done on entering an interval, not on every frame. init attaches the
 * frame handler and remove detaches it, both on stage changes and through setIsPlayin. After a
 * seek, jump runs the cue steps at once and sets the abacus total from checkpoints instead of
 * replaying commands.
 */
#include "src/Main.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <random>
#include <stdexcept>

#include "platform/app/Console.h"
#include "platform/display/Event.h"
#include "platform/art/Library.h"
#include "src/Zuidong.h"
#include "src/zupan/ZupanRobot.h"

namespace lesson {
namespace {

constexpr std::uint32_t kRowColour = 0xFFFF00;
constexpr std::uint32_t kHighlight = 0xFF3300;
const char* const kRows[] = {"T0", "T1", "T2", "T3", "T4"};

// The subtitle list a controller starts with: distinct from every table entry.
const std::vector<int> kUnbound;

// Traces an exception and swallows it, so one failing step does not keep the later steps of the
// same frame from running.
template <class F>
void guarded(const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        tq::trace(std::string("Main.") + step + ": " + e.what());
    } catch (...) {
        tq::trace(std::string("Main.") + step + ": failed");
    }
}

// The whole name must be a number that fits: "12" gives 12, while "12a", an empty name or an
// overflow gives 0, the scene whose table entries are empty.
unsigned sceneNumber(const std::string& name) {
    unsigned n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return (ec == std::errc() && end == name.data() + name.size()) ? n : 0;
}

// Line k belongs to cue interval k, so blank lines are kept. CR, LF and CR LF each count as one
// break, and text ending in a break yields a final empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
        }
    }
    lines.push_back(line);
    return lines;
}

// Gives a wait of 50 to 99 ticks for Zayan; the generator is static, so it is seeded once.
int blinkWait() {
    static std::mt19937 random{std::random_device{}()};
    return 50 + static_cast<int>(std::uniform_real_distribution<double>(0, 1)(random) * 50);
}

}  // namespace

// The last bound only closes the interval before it: for {1, 40, 90}, frame 40 gives 1 and frame
// 90 gives -1. Lists with fewer than two bounds always give -1.
int intervalOf(const std::vector<int>& f, int c) {
    for (int i = 0; i + 1 < static_cast<int>(f.size()); ++i) {
        if (f[i] <= c && c < f[i + 1]) return i;
    }
    return -1;
}

Main::Main(Form form, std::optional<std::vector<SceneEntry>> inlineList)
    : form_(form), Texts(&kUnbound) {
    const std::string& name = currentSceneName();
    if (form_ == Form::InlineList) {
        if (name == "1" && inlineList) data = makeSceneList(*inlineList);
    } else {
        data = SceneText::datas(name);
        stop();
    }
    addEventListener(tq::Event::ADDED_TO_STAGE, [this](tq::Event& e) {
        if (e.target() == this) init();
    });
    addEventListener(tq::Event::REMOVED_FROM_STAGE, [this](tq::Event& e) {
        if (e.target() == this) remove();
    });
}

Main::~Main() = default;

// Removing first even when turning on stops eyes, abacus and mouth sampler, so init starts from a
// known state.
void Main::setIsPlayin(bool on) {
    isPlay = on;
    remove();
    if (on) init();
}

void Main::init() {
    if (form_ != Form::InlineList) play();
    setFrameHandler(true);
}

// The handler goes first so that no further step runs. The abacus stop is guarded so that a throw
// there cannot skip stopping the mouth sampler.
void Main::remove() {
    setFrameHandler(false);
    stop();
    Tingyan();
    if (full() && zupan) guarded("remove", [&] { zupan->stop(); });
    Zuidong::stop();
}

void Main::setFrameHandler(bool on) {
    // A zero id means no handler. This test lets init and remove be called repeatedly without
    // attaching a second handler or removing one twice.
    if (on == (frameHandler_ != 0)) return;
    if (on) {
        frameHandler_ = addEventListener(tq::Event::ENTER_FRAME, [this](tq::Event&) { onEnterFrame(); });
    } else {
        removeEventListener(frameHandler_);
        frameHandler_ = 0;
    }
}

void Main::onEnterFrame() {
    guarded("sceneIndex", [&] { sceneIndex(); });
    guarded("zimu", [&] { zimu(); });
    if (full()) {
        guarded("wenti", [&] { wenti(); });
        guarded("zupanEvent", [&] { zupanEvent(); });
    }
    guarded("Zayan", [&] { Zayan(); });
    guarded("zuidong", [&] { zuidong(); });
    guarded("endCheck", [&] { endCheck(); });
}

// Leaves out blink, mouth and end check. The abacus gets resyncZupan in place of zupanEvent, since
// a seek may have passed over several commands.
void Main::jump() {
    guarded("jump.sceneIndex", [&] { sceneIndex(); });
    guarded("jump.zimu", [&] { zimu(); });
    if (!full()) return;
    guarded("jump.wenti", [&] { wenti(); });
    guarded("jump.zupan", [&] { resyncZupan(); });
}

void Main::freshStart() {
    if (wentiText) wentiText->index = -1;
    wentis.reset();
    if (zupanData) zupanData->index = -1;
    pt = {0, 0};
}

bool Main::boardPresent() const {
    for (const char* name : {"T0", "T1", "T2", "T3", "T4", "T5", "TIMU0", "TIMU"}) {
        if (!part<tq::TextField>(name)) return false;
    }
    return true;
}

void Main::sceneIndex() {
    const int previous = c;
    c = currentFrame();
    scene = sceneNumber(currentSceneName());

    const std::vector<int>* cues = SceneText::textAt(scene);
    // Tables are compared by address. Texts changes only once both text fields exist, so a scene
    // whose fields are not there yet is tried again next frame.
    if (Texts != cues) {
        auto Text = part<tq::TextField>("Text");
        if (Text && part<tq::TextField>("txt")) {
            Texts = cues;
            str = splitLines(Text->text());
        }
    }
    if (full()) {
        auto board = SceneText::numberAt(scene);
        // Waits for the complete board, since wentiView throws on a missing field; until then the
        // old binding stays.
        if (wentiText != board && boardPresent()) {
            wentiText = board;
            if (wentiText) wentiText->index = -1;
        }
        auto cueList = SceneText::zupanAt(scene);
        if (zupanData != cueList && zupan) {
            zupanData = cueList;
            if (zupanData) zupanData->index = -1;
        }
    }
    // Played again from its start (the lesson rewound and came back here): fresh cue state.
    if (c < previous && c <= 2) {
        // Going from frame 300 to 1 counts as a restart, while going back to 150 keeps the cue
        // state.
        freshStart();
        if (full()) resyncZupan();
    }
}

void Main::zimu() {
    auto txt = part<tq::TextField>("txt");
    if (Texts == &kUnbound || !txt) return;
    const std::vector<int>& cue = *Texts;
    const int k = intervalOf(cue, c);
    if (k < 0) return;
    // Blanks the subtitle just before the next cue: with bounds 40 and 90 the line shows through
    // frame 85 and is empty from 86 to 89.
    if (c + 5 > cue[k + 1]) {
        txt->setText("");
    } else if (k < static_cast<int>(str.size())) {
        txt->setText(str[k]);
    }
}

// The order matters: a selector handled by the first call replaces wentis, and the second call
// then draws the chosen problem in the same frame.
void Main::wenti() {
    wentiStep(wentiText);
    wentiStep(wentis);
}

void Main::wentiStep(const std::shared_ptr<SceneTextData>& record) {
    if (!record) return;
    const int i = intervalOf(record->frame, c);
    if (i < 0 || i == record->index) return;
    // Stored before drawing, so a board that throws is not tried again on every frame of the
    // interval.
    record->index = i;
    if (!record->isSelector()) {
        wentiView(*record, i);
    } else {
        // For a selector the interval number is itself the index of the problem. Resetting its
        // index makes a problem shown earlier draw again.
        wentis = SceneText::wentiAt(static_cast<unsigned>(i));
        if (wentis) wentis->index = -1;
    }
}

// Needs a record with rows, as text is dereferenced unchecked; wentiStep passes no selectors here.
// Colours and answer are reset first, so nothing is left over from the previous interval. With
// type {-1, 2, 5}, interval 1 highlights T2 and interval 2 shows the answer.
void Main::wentiView(const SceneTextData& record, int i) {
    auto field = [&](const char* name) {
        auto f = part<tq::TextField>(name);
        if (!f) throw std::runtime_error(std::string("no board field ") + name);
        return f;
    };
    for (int j = 0; j < 5; ++j) {
        auto row = field(kRows[j]);
        row->setTextColor(kRowColour);
        row->setText((*record.text)[j]);
    }
    field("TIMU0")->setText(record.title);
    field("TIMU")->setText(record.num);
    auto answer = field("T5");
    answer->setVisible(false);
    const int type = i < static_cast<int>(record.type.size()) ? record.type[i] : -1;
    if (type >= 0 && type <= 4) {
        field(kRows[type])->setTextColor(kHighlight);
    } else if (type == 5) {
        answer->setText((*record.text)[5]);
        answer->setVisible(true);
    }
}

void Main::zupanEvent() {
    if (!zupan) return;
    if (!zupanData) {
        setHandVisible(false);
        return;
    }
    setHandVisible(true);
    if (zupanData->data.empty()) return;
    int i = intervalOf(zupanData->frame, c);
    // A frame outside all intervals, before the first bound or from the last one on, uses the last
    // command. Inside an interval, data must have an entry at the same position.
    if (i < 0) i = static_cast<int>(zupanData->data.size()) - 1;
    if (i == zupanData->index) return;
    zupanData->index = i;

    const ZupanCue& cue = zupanData->data[i];
    const long long value = cue.value.value_or(0);
    if (cue.letter == SceneZupanData::NUMBER) {
        zupan->setNum(static_cast<double>(value));
    } else if (cue.letter == SceneZupanData::TERGINEGIR) {
        zupan->init();
    } else if (cue.letter == SceneZupanData::HAND) {
        zupan->hui = false;
        zupan->handTarget(part("mc"), 0.5);
    } else if (cue.letter == SceneZupanData::ZUPAN) {
        zupan->press(value, false);
    } else if (cue.letter == SceneZupanData::NOGI) {
        zupan->pressEnd();
    } else if (cue.letter == SceneZupanData::TERGI) {
        zupan->tergi();
    } else if (cue.letter == SceneZupanData::NEGIR) {
        zupan->negi();
    }
}

// Checkpoints are in ascending order, so the last one reached wins. With "n" 5 at frame 1, "z" at
// 20, "+" 12 at 40 and "i" at 80, a seek to 50 shows 12. The index is left alone, so zupanEvent
// still runs the command in force if it differs from the last one run.
void Main::resyncZupan() {
    if (!zupan || !zupanData || zupanData->data.empty()) return;
    setHandVisible(false);
    // A checkpoint's value: what an "n" or "+" carries, 0 for an "i"; a hand cue keeps the
    // total before it (a seek past the last command shows the final total).
    long long value = 0;
    for (int pos : zupanData->num) {
        if (pos < 0 || pos >= static_cast<int>(zupanData->frame.size()) || zupanData->frame[pos] > c) continue;
        const ZupanCue& cue = zupanData->data[pos];
        if (cue.letter == SceneZupanData::NUMBER || cue.letter == SceneZupanData::NOGI) value = cue.value.value_or(0);
        else if (cue.letter == SceneZupanData::TERGINEGIR) value = 0;
    }
    zupan->setNum(static_cast<double>(value));
}

// Counts only while the mouth sampler runs. eyrTime starts at 0, so the first tick blinks; while
// "ll" is missing the count keeps growing, and the blink comes on the first tick that finds it.
void Main::Zayan() {
    if (!Zuidong::type) return;
    const int old = eyr++;
    if (old < eyrTime) return;
    if (!part("ll")) return;
    eyes([](tq::MovieClip& eye) { eye.gotoAndPlay(90); });
    eyrTime = blinkWait();
    eyr = 0;
}

void Main::Biyan() {
    if (!part("ll")) return;
    eyes([](tq::MovieClip& eye) { eye.gotoAndStop(90); });
}

void Main::Tingyan() {
    if (!part("ll")) return;
    eyes([](tq::MovieClip& eye) { eye.stop(); });
}

void Main::eyes(const std::function<void(tq::MovieClip&)>& fn) {
    for (const char* name : {"ll", "rr"}) {
        if (auto eye = part<tq::MovieClip>(name)) fn(*eye);
    }
}

void Main::zuidong() {
    auto zui = part<tq::MovieClip>("zui");
    bool run = false;
    switch (form_) {
    case Form::InlineList: run = !wentiText; break;
    case Form::TableList: run = !wentiText || zui; break;
    case Form::Subtitle: run = zui != nullptr; break;
    }
    if (run) {
        // Started only when idle, because play stops and restarts the silent stream.
        if (!Zuidong::type) Zuidong::play();
    } else {
        Zuidong::stop();
    }
    if (!zui) return;
    if (form_ == Form::TableList && part("zusan") && zupan) setHandVisible(false);

    // pt[1] holds the peak and sinks by 0.1 a frame; pt[0] follows it by 40 percent of the gap,
    // which smooths the mouth. From rest, peaks summing to 1 give pt[0] = 0.4 and, at volume 1,
    // zuiNum 10 and frame 11.
    pt[1] = std::max(pt[1], Zuidong::leftPeak + Zuidong::rightPeak);
    pt[0] += (pt[1] - pt[0]) * 0.4;
    pt[1] -= 0.1;
    double vol = volume();
    // Avoids dividing by zero when the segment is muted.
    if (vol <= 0) vol = 1;
    zuiNum = static_cast<int>(pt[0] * 25 / vol);
    zui->gotoAndStop(std::clamp(zuiNum + 1, 1, std::max(1, zui->totalFrames())));
}

void Main::endCheck() {
    // Calls the hook again on each further frame event while the clip stays on its last frame.
    if (currentFrame() == totalFrames() && endFrame) endFrame();
}

std::shared_ptr<zupan::lesson::ZupanRobot> Main::addZupan() {
    if (!full()) return nullptr;
    if (!zupan) {
        // Only a weak reference is held, so the module must still own its library when the abacus
        // is first made.
        auto library = artLibrary.lock();
        if (!library) throw std::runtime_error("no art library for the abacus");
        zupan = zupan::lesson::ZupanRobot::create(*library);
    }
    return zupan;
}

void Main::setHandVisible(bool on) {
    if (!zupan || !zupan->hand) throw std::runtime_error("no abacus yet");
    zupan->hand->setVisible(on);
}

void Main::addAction(int frame, std::function<void()> action) {
    auto& list = actions_[frame];
    list.push_back(std::move(action));
    // The list is looked up when the frame runs, so actions added later for the same frame are
    // included, in order of registration. Each is guarded on its own.
    addFrameScript(frame, [this, frame] {
        for (auto& a : actions_[frame]) guarded("action", a);
    });
}

void Main::skipAt(int frame, int target) {
    // Entered while the player holds the segment stopped (a seek or a stop landing on it), the
    // skip lands on its target and stays stopped.
    addAction(frame, [this, target] {
        if (isPlaying()) gotoAndPlay(target);
        else gotoAndStop(target);
    });
}
void Main::endStopAt(int frame) { addAction(frame, [this] { stop(); }); }
void Main::biyanAt(int frame) { addAction(frame, [this] { Biyan(); }); }
void Main::zayanAt(int frame) { addAction(frame, [this] { Zayan(); }); }
void Main::eyeHoldAt(int frame) {
    addAction(frame, [this] { eyes([](tq::MovieClip& eye) { eye.gotoAndStop(100); }); });
}
void Main::eyePlayAt(int frame) {
    addAction(frame, [this] { eyes([](tq::MovieClip& eye) { eye.play(); }); });
}

}  // namespace lesson
