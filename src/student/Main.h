#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/art/Library.h"
#include "platform/display/Sprite.h"
#include "platform/module/ModuleContext.h"
#include "src/event/practice/Keyboarder.h"
#include "src/event/practice/Mouses.h"
#include "src/model/Loading.h"
#include "src/problem/speech/VoiceRoot.h"
#include "src/student/View.h"

namespace practice {

// How a practice module's debug lines read (Main::logStyle). Texts only, so nothing of it
// outlives the module's code.
struct LogStyle {
    // The module word before the close lines and the views' step lines ("구구단."; "" none).
    const char* word = "";
    // The line the close writes as it cancels the game.
    const char* cancelLine = "Main.cancelPlay.0";
    // What a view switch writes: the view's name, the data handed over, or nothing.
    enum class Switch { Name, Data, None } switchLine = Switch::Name;
    // A line with the module's load information when the frame is put on the stage.
    bool loadInfo = false;
    // The end view logs each step of its fill; the post's reply as "MenuEnd.urlCom.0".
    bool endSteps = false;
    bool endReply = false;
};

// The root of a practice module: reads the launch keys every practice module shares, loads the
// voice module, makes the views and switches between them, relays Enter and Escape to the view
// on show and stops the module when the shell closes it. A drill derives its own Main and makes
// its views in makeViews (docs/practice.md).
class Main : public tq::Sprite {
public:
    static constexpr const char* MENU = "menu";
    static constexpr const char* CHECK = "check";
    static constexpr const char* GAME = "game";
    static constexpr const char* END = "end";
    static constexpr bool pop = false;

    // The view switch, set at start: any view calls it to move on. Data that is null or empty
    // is not handed over.
    static inline std::function<void(const std::string& name, const nlohmann::json& data)> child;
    // The site root of the module's own address ("app:/resource/", "file:///", "https://host/").
    static inline std::string URL;
    static inline std::string id;
    static inline std::string no;
    static inline std::string myClass;

    // How this module's debug lines read; a drill sets it in its constructor.
    using LogStyle = practice::LogStyle;
    static inline LogStyle logStyle;
    // A debug line: before, then the module word, then the line.
    static void out(const std::string& before, const std::string& line);
    static void out(const std::string& line) { out("", line); }

    // The launch variants: [abacus mode, ten-first bead order] by row.
    static constexpr std::array<std::array<bool, 2>, 4> modeTable{{{true, false}, {true, true}, {false, false}, {false, true}}};
    struct Mode {
        int row = 0;
        bool abacus = true;
        bool tenFirst = false;
    };

    explicit Main(std::shared_ptr<tq::ModuleContext> context);
    ~Main() override;

    std::shared_ptr<Loading> loading;
    std::shared_ptr<View> menu, check, game, end;
    std::string viewName;
    Mouses mouses;

    // The voice module's root, once it has arrived (null in a module without one).
    std::shared_ptr<speech::VoiceRoot> voice;

    void nextPage();
    void prevPage();
    // Stops the game and drops the views; nothing restarts the module afterwards.
    void cancelPlay();
    // The view held in the member of that name, or null.
    std::shared_ptr<View> view(const std::string& name) const;
    bool closed() const { return closed_; }

    // The rules of the start, one by one.
    static std::string siteRoot(const std::string& address);
    // The value of key in the address's query, unchanged (not decoded); nothing without one.
    static std::optional<std::string> queryValue(const std::string& address, const std::string& key);
    static Mode mode(const tq::LaunchParameters& parameters, const std::string& address);
    // A launch value read as a whole number the way the keys are read: 0 when it is no number.
    static long long wholeNumber(const std::string& text);

protected:
    // Makes the menu, check and game views (and the end view, when the module has its own);
    // called once, when the voice module has arrived. The framework's MenuEnd is made after it
    // when end is still empty.
    virtual void makeViews(const Mode& mode) = 0;

    // A view of the module's art, built as class T (T derives from View).
    template <class T>
    std::shared_ptr<T> make(const std::string& symbol) {
        auto lib = library();
        if (!lib) return nullptr;
        lib->registerClass<T>(symbol);
        return lib->create<T>(symbol);
    }
    std::shared_ptr<tq::Library> library() const;
    const std::shared_ptr<tq::ModuleContext>& context() const { return context_; }
    // The voice module's reader, or null.
    speech::VoiceReader* reader() const { return voice ? voice->sound() : nullptr; }

    // Modules without a voice module (the puzzle, the demonstration) clear this in their
    // constructor; their Enter and Escape come through the key relay instead.
    bool loadsVoice = true;
    // The view switch focuses the root before it hands the data over, so that a view may put
    // the focus into one of its own fields as it sets up.
    bool focusBeforeData = false;
    Keyboarder keys;

private:
    void start();
    void voiceReady(const std::shared_ptr<tq::DisplayObject>& root);
    void show(const std::string& name, const nlohmann::json& data);
    // Enter or Escape to the view on show.
    void relay(void (View::*page)());
    void onClosed();
    void logLoadInfo();

    std::shared_ptr<tq::ModuleContext> context_;
    bool started_ = false;
    bool closed_ = false;
    tq::ListenerId closedListener_ = 0;
    tq::ListenerId loaderListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace practice
