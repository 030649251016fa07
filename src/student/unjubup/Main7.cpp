/*
 * Builds the demonstration's view, then waits for the start callback before wiring input and
 * choosing the method. The constructor registers the classes and creates the view, but start adds
 * it to the display only once it is set up. Launch parameters come from the module context, with
 * the module's address as the fallback for the method. Closing stops play and also blocks a start
 * that has not happened yet.
 */
#include "src/student/unjubup/Main7.h"

#include <algorithm>
#include <cstdlib>

#include "platform/display/Stage.h"
#include "platform/io/UrlCoding.h"
#include "shell/CDebug.h"
#include "shell/ExtEvent.h"
#include "src/global/R.h"
#include "src/student/StartOnStage.h"
#include "src/student/kit/KitClasses.h"
#include "src/student/unjubup/LevelsData7.h"

namespace unjubup {
namespace {

// Reads a leading whole number: "1x" gives 1, text without one gives 0, and a value too large
// stops at the limit of long long.
long long wholeNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const long long v = std::strtoll(begin, &end, 10);
    return end == begin ? 0 : v;
}

// Scans the whole query, so the last of several equal keys wins. With "?id=3&id=7" the key id
// gives "7"; "id=" gives an empty text, while the fallback is returned only when no part has the
// key. Values are returned still encoded.
std::string queryValue(const std::string& address, const std::string& key, const std::string& fallback) {
    const auto q = address.find('?');
    if (q == std::string::npos) return fallback;
    std::string found = fallback;
    std::size_t at = q + 1;
    while (at <= address.size()) {
        auto amp = address.find('&', at);
        if (amp == std::string::npos) amp = address.size();
        const std::string part = address.substr(at, amp - at);
        if (const auto eq = part.find('='); eq != std::string::npos && part.substr(0, eq) == key)
            found = part.substr(eq + 1);
        at = amp + 1;
    }
    return found;
}

}  // namespace

Main7::Main7(std::shared_ptr<tq::ModuleContext> context) : context_(std::move(context)) {
    setName("demo");
    // Without a context or library, game stays null, which the later methods check for.
    if (auto lib = context_ ? context_->library() : nullptr) {
        practice::registerKitClasses(*lib);
        zupan::practice_b::ZupanRobot::registerClasses(*lib);
        lib->registerClass<Game7>("Game7");
        if (auto background = lib->create("practiceBackground")) addChild(background);
        game = lib->create<Game7>("Game7");
        if (game) game->setName("game");
    }
    // The frame starts once its own module has finished loading.
    practice::startOnStage(*this, started_, loaderListener_, alive_, [this] { start(); });
    closedListener_ = addEventListener(ExtEvent::ONCLOSED, [this](tq::Event&) { onClosed(); });
}

// The tables are static and outlive this object unless they are emptied here.
Main7::~Main7() { LevelsData7::release(); }

int Main7::modeRow(const tq::LaunchParameters& parameters, const std::string& address) {
    long long row = 0;
    if (auto it = parameters.find("pc_type"); it != parameters.end() && !it->second.empty()) {
        row = wholeNumber(it->second);
    } else {
        // The query is cut off before decoding, so an encoded question mark in the path does not
        // end it early.
        const std::string path = tq::urlDecode(address.substr(0, address.find('?')));
        const auto dot = path.find_last_of('.');
        // Takes the digit just before the last dot: "demo1.swf" gives 1, and "demo.swf" leaves the
        // row at 0.
        if (dot != std::string::npos && dot > 0 && path[dot - 1] >= '0' && path[dot - 1] <= '9') row = path[dot - 1] - '0';
    }
    // Clamped before narrowing, so a huge number cannot wrap in the cast: 7 becomes 1 and -3
    // becomes 0.
    return static_cast<int>(std::clamp(row, 0LL, 1LL));
}

void Main7::start() {
    if (started_ || closed_) return;
    started_ = true;
    auto* stage = this->stage();
    auto stageRef = stage ? stage->self<tq::Stage>() : nullptr;
    R::stage = stageRef;
    mouses.init(stageRef);

    const std::string address = context_ ? context_->url() : std::string();
    const tq::LaunchParameters none;
    const auto& p = context_ ? context_->parameters() : none;
    const int row = modeRow(p, address);
    // Tests for the key itself, whereas modeRow also wants a value: an empty pc_type takes the
    // method from the file name but logs nothing here.
    if (p.find("pc_type") == p.end()) {
        // Only logged: nothing in the demonstration uses the pupil's identifiers.
        auto param = [&p](const char* key, const std::string& v) {
            auto it = p.find(key);
            return it == p.end() ? v : it->second;
        };
        const std::string id = param("id", queryValue(address, "id", ""));
        const std::string cls = param("class", queryValue(address, "class", ""));
        const std::string no = param("no", queryValue(address, "no", ""));
        CDebug::out("Main.init.0  url: " + address + "  id: " + id + "  class: " + cls + "  no: " + no);
        if (auto it = p.find("pc_div"); it != p.end()) CDebug::out("Main.init.3  pc_div: " + it->second);
        if (auto it = p.find("test"); it != p.end()) CDebug::out("Main.init.4  test: " + it->second);
    }

    // The key callbacks hold only a weak token, so one that runs after this object is destroyed
    // returns before it touches game.
    std::weak_ptr<int> alive = alive_;
    keys.nextPage = [this, alive] {
        if (alive.lock() && game) game->nextPage();
    };
    keys.prevPage = [this, alive] {
        if (alive.lock() && game) game->prevPage();
    };
    keys.init(stageRef);

    if (!game) return;
    game->setMent(row == 1);
    game->init();
    if (game->zupan) game->zupan->setAmsan(true);  // both rows show the abacus
    if (auto it = p.find("laver"); it != p.end()) game->laver(it->second);
    addChild(game);
}

void Main7::onClosed() {
    CDebug::out("Main.hndl_onClosed.0");
    removeEventListener(closedListener_);
    closed_ = true;
    cancelPlay();
}

void Main7::cancelPlay() {
    CDebug::out("Main.cancelPlay.0");
    if (game) game->cancelPlay();
    keys.close();
}

}  // namespace unjubup


