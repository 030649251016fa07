#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/module/ModuleCode.h"
#include "src/SceneText.h"
#include "src/com/SegmentController.h"

namespace tq {
class Library;
}

namespace zupan::lesson {
class ZupanRobot;
}

namespace lesson {

// The segment controller: the root clip of one lesson segment. Every frame while it plays it
// binds its scene's cue tables and runs its steps (subtitles, board, abacus cue, blink, mouth,
// end check), each guarded on its own. Three forms differ in a few points (Form).
// Words: zimu subtitle, wenti problem, zupan abacus, zui mouth, yan eye.
class Main : public tq::MovieClip, public SegmentController {
public:
    enum class Form { InlineList, TableList, Subtitle };

    // Read by the character clips of this segment; written only through setIsPlayin.
    static inline bool isPlay = true;

    std::function<void()> endFrame;
    std::optional<SceneList> data;

    // The segment module's art library, where the abacus symbols are; set by the module's
    // entry point before it builds the root (the abacus is made during that build).
    static inline std::weak_ptr<tq::Library> artLibrary;

    ~Main() override;

    // SegmentController
    const std::optional<SceneList>& sceneList() const override { return data; }
    bool isPlayin() const override { return isPlay; }
    void setIsPlayin(bool on) override;
    // The hook is the player's code, another module's: kept, so that code stays open.
    void setEndFrame(std::function<void()> hook) override { endFrame = tq::ModuleCode::keep(std::move(hook)); }
    void jump() override;

    // The segment's abacus, made on first use (full forms only; null for SubtitleMain).
    std::shared_ptr<zupan::lesson::ZupanRobot> addZupan();
    // Shows or hides the abacus hand; throws when there is no abacus yet.
    void setHandVisible(bool on);

    void Zayan();    // one tick of the blink counter
    void Biyan();    // eyes shut and held
    void Tingyan();  // eyes stop where they are

    Form form() const { return form_; }

    // Frame actions, registered by a segment's constructor; they run after that frame's steps.
    void skipAt(int frame, int target);  // go to target and play on (or stay stopped)
    void endStopAt(int frame);           // stop the timeline
    void biyanAt(int frame);
    void zayanAt(int frame);
    void eyeHoldAt(int frame);           // both eyes to frame 100 and stop
    void eyePlayAt(int frame);           // both eyes play on

protected:
    // inlineList: the scene list an InlineListMain writes itself (used by segment "1" only).
    Main(Form form, std::optional<std::vector<SceneEntry>> inlineList = std::nullopt);

private:
    bool full() const { return form_ != Form::Subtitle; }
    void init();    // start step
    void remove();  // removal step
    void setFrameHandler(bool on);
    void onEnterFrame();

    // The steps.
    void sceneIndex();
    void zimu();
    void wenti();
    void zupanEvent();
    void zuidong();
    void endCheck();
    void resyncZupan();
    void freshStart();

    void wentiStep(const std::shared_ptr<SceneTextData>& record);
    void wentiView(const SceneTextData& record, int interval);

    template <class T = tq::DisplayObject>
    std::shared_ptr<T> part(const char* name) const {
        return getChild<T>(name);
    }
    bool boardPresent() const;
    void eyes(const std::function<void(tq::MovieClip&)>& fn);
    void addAction(int frame, std::function<void()> action);

    Form form_;
    unsigned scene = 0;
    int c = 0;
    const std::vector<int>* Texts;
    std::vector<std::string> str;
    std::shared_ptr<SceneTextData> wentiText;
    std::shared_ptr<SceneTextData> wentis;
    std::shared_ptr<SceneZupanData> zupanData;
    std::shared_ptr<zupan::lesson::ZupanRobot> zupan;
    int eyr = 0;
    int eyrTime = 0;
    int zuiNum = 0;
    std::array<double, 2> pt{0, 0};

    tq::ListenerId frameHandler_ = 0;
    std::map<int, std::vector<std::function<void()>>> actions_;
};

class InlineListMain : public Main {
public:
    explicit InlineListMain(std::vector<SceneEntry> sceneList) : Main(Form::InlineList, std::move(sceneList)) {}
};

class TableListMain : public Main {
public:
    TableListMain() : Main(Form::TableList) {}
};

class SubtitleMain : public Main {
public:
    SubtitleMain() : Main(Form::Subtitle) {}
};

// The interval of c in an ascending list: the first i with f[i] <= c < f[i + 1], or -1.
int intervalOf(const std::vector<int>& frames, int c);

}  // namespace lesson
