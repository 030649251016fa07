/*
 * Runs a practice module from launch to close. Once on the stage, start publishes the view switch,
 * asks for the voice module, reads the launch values and flushes waiting scores; voiceReady then
 * makes the views, connects one source of page keys and shows the menu. Views move on through the
 * static child, which ends in show, and page keys reach the current view through relay. Child 0 is
 * the background and stays, while what lies above it is replaced at a switch. After cancelPlay
 * sets closed_, late callbacks find nothing to do.
 */
#include "src/student/Main.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/display/Stage.h"
#include "platform/io/UrlCoding.h"
#include "shell/CDebug.h"
#include "shell/ExtEvent.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/MenuEnd.h"
#include "src/student/MyData.h"
#include "src/student/ScoreQueue.h"
#include "src/student/StartOnStage.h"
#include "src/student/kit/KitClasses.h"

namespace practice {

Main::Main(std::shared_ptr<tq::ModuleContext> context) : context_(std::move(context)) {
    setName("practice");
    if (auto lib = library()) {
        lib->registerClass<Loading>("Loading");
        lib->registerClass<MenuEnd>("MenuEnd");
        registerKitClasses(*lib);
        // The background is the one child below every view.
        auto background = lib->create("practiceBackground");
        addChild(background ? background : std::make_shared<tq::Sprite>());
        loading = lib->create<Loading>("Loading");
    }
    // Without a library this sprite is child 0 and serves as the background. With a library but no
    // Loading it is child 1 and goes at the first view switch.
    if (!loading) addChild(std::make_shared<tq::Sprite>());
    if (loading) {
        loading->setName("loading");
        // Drawn around its origin: centred on the stage, it keeps the module's size the stage's,
        // so the shell fits the module as the art lays it out.
        if (context_) {
            loading->setX(context_->width() / 2);
            loading->setY(context_->height() / 2);
        }
        addChild(loading);
    }
    // The drill's constructor, which sets the style, runs after this one.
    addEventListener(tq::Event::ADDED_TO_STAGE, [this](tq::Event& e) {
        if (e.target() == this && logStyle.loadInfo) logLoadInfo();
    });
    // The frame starts once its own module has finished loading.
    practice::startOnStage(*this, started_, loaderListener_, alive_, [this] { start(); });
    closedListener_ = addEventListener(ExtEvent::ONCLOSED, [this](tq::Event&) { onClosed(); });
}

Main::~Main() {
    // Statics outlive the frame, and what they got while the drill ran (blocks, a weak
    // reference) would keep the module's code open. Views left over still find child callable.
    child = [](const std::string&, const nlohmann::json&) {};
    std::vector<int>().swap(Data::laver);
    std::string().swap(Data::title);
    MyData::json.reset();
    logStyle = LogStyle{};
    ScoreQueue::release();
}

void Main::out(const std::string& before, const std::string& line) { CDebug::out(before + logStyle.word + line); }

void Main::logLoadInfo() {
    std::string info = "Main.init.5  loaderInfo  url: " + (context_ ? context_->url() : std::string());
    if (context_) {
        info += "  width: " + MyData::numberText(context_->width()) + "  height: " + MyData::numberText(context_->height()) +
                "  frameRate: " + MyData::numberText(context_->frameRate()) + "  parameters:";
        for (const auto& [k, v] : context_->parameters()) info += " " + k + "=" + v;
    }
    CDebug::out(info);
}

std::shared_ptr<tq::Library> Main::library() const { return context_ ? context_->library() : nullptr; }

std::string Main::siteRoot(const std::string& address) {
    // scheme://authority/ when the address has an authority (an empty one for file:///).
    if (auto scheme = address.find("://"); scheme != std::string::npos) {
        const auto slash = address.find('/', scheme + 3);
        return slash == std::string::npos ? address + "/" : address.substr(0, slash + 1);
    }
    // app:/resource/...: up to the first "/" from index 7 on.
    const auto slash = address.size() > 7 ? address.find('/', 7) : std::string::npos;
    // In "app:/resource/x" the slash at index 4 lies before the search start, so the one at 13
    // ends the root. With no slash found the address comes back unchanged.
    return slash == std::string::npos ? address : address.substr(0, slash + 1);
}

// Walks the parts between ampersands and keeps the last match: "?id=1&id=2" gives "2". A part
// without "=" is passed over, "id=" gives an empty string rather than nothing, and "k=a=b" gives
// "a=b".
std::optional<std::string> Main::queryValue(const std::string& address, const std::string& key) {
    const auto q = address.find('?');
    if (q == std::string::npos) return std::nullopt;
    std::optional<std::string> found;
    std::size_t at = q + 1;
    while (at <= address.size()) {
        auto amp = address.find('&', at);
        if (amp == std::string::npos) amp = address.size();
        const std::string part = address.substr(at, amp - at);
        const auto eq = part.find('=');
        if (eq != std::string::npos && part.substr(0, eq) == key) found = part.substr(eq + 1);
        at = amp + 1;
    }
    return found;
}

// Accepts what strtod reads, with spaces allowed after it, and cuts the fraction toward zero:
// "3.9" gives 3, "-2.5" gives -2. Leftover text as in "12px", an empty string, "nan" and "inf"
// give 0.
long long Main::wholeNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    while (end && *end == ' ') ++end;
    if (end == begin || (end && *end != '\0') || !std::isfinite(v)) return 0;
    // The clamp comes before the cast because converting a double outside the range of long long
    // is undefined behaviour.
    return static_cast<long long>(std::trunc(std::clamp(v, -1e15, 1e15)));
}

// A non-empty pc_type decides the row, even when it is no number and so reads as 0; otherwise the
// file name does. "drill2.mod" gives row 2, with abacus and tenFirst both false, and a digit above
// 3 is clamped to row 3.
Main::Mode Main::mode(const tq::LaunchParameters& parameters, const std::string& address) {
    long long row = 0;
    if (auto it = parameters.find("pc_type"); it != parameters.end() && !it->second.empty()) {
        row = wholeNumber(it->second);
    } else {
        // The digit that ends the module's file name, before its extension.
        std::string path = tq::urlDecode(address.substr(0, address.find('?')));
        const auto dot = path.find_last_of('.');
        if (dot != std::string::npos && dot > 0 && path[dot - 1] >= '0' && path[dot - 1] <= '9') row = path[dot - 1] - '0';
    }
    Mode m;
    m.row = static_cast<int>(std::clamp(row, 0LL, 3LL));
    m.abacus = modeTable[m.row][0];
    m.tenFirst = modeTable[m.row][1];
    return m;
}

void Main::start() {
    if (started_ || closed_) return;
    started_ = true;
    auto* stage = this->stage();
    auto stageRef = stage ? stage->self<tq::Stage>() : nullptr;
    R::stage = stageRef;
    mouses.init(stageRef);

    // Callbacks hold a weak reference to alive_, which expires with this object, so a call that
    // comes later does not touch the raw this pointer.
    std::weak_ptr<int> alive = alive_;
    child = [this, alive](const std::string& name, const nlohmann::json& data) {
        if (alive.lock()) show(name, data);
    };

    const std::string address = context_ ? context_->url() : std::string();
    if (loadsVoice && loading) {
        loading->init(address, [this, alive](std::shared_ptr<tq::DisplayObject> root) {
            if (alive.lock()) voiceReady(root);
        });
    }

    URL = siteRoot(address);
    const auto q = address.find('?');
    const std::string query = q == std::string::npos ? std::string() : address.substr(q + 1);
    if (auto v = queryValue(address, "id")) id = *v;
    if (auto v = queryValue(address, "class")) myClass = *v;
    if (auto v = queryValue(address, "no")) no = *v;
    CDebug::out("Main.init.0  url: " + address + "  query: " + query + "  id: " + id + "  no: " + no);

    if (context_) {
        // Launch parameters override the address: with "?id=5" and a parameter id of 7, id ends as
        // 7. pc_div and test are just logged here; voiceReady reads pc_div again for MyData.
        const auto& p = context_->parameters();
        if (auto it = p.find("id"); it != p.end()) {
            id = it->second;
            CDebug::out("Main.init.1  id: " + id);
        }
        if (auto it = p.find("no"); it != p.end()) {
            no = it->second;
            CDebug::out("Main.init.2  no: " + no);
        }
        if (auto it = p.find("class"); it != p.end()) myClass = it->second;
        if (auto it = p.find("pc_div"); it != p.end()) CDebug::out("Main.init.3  pc_div: " + it->second);
        if (auto it = p.find("test"); it != p.end()) CDebug::out("Main.init.4  test: " + it->second);
    }

    // Scores a failed post left behind go first, each under the pupil it was made for; what a
    // kill left half-written beside the queue goes.
    ScoreQueue::removeTemporaries();
    ScoreQueue::flush();

    if (!loadsVoice) voiceReady(nullptr);
}

// Gets null from a module without a voice. The cast also leaves voice null for a root of another
// type, and then keys takes over Enter and Escape.
void Main::voiceReady(const std::shared_ptr<tq::DisplayObject>& root) {
    // A voice module that arrives after the close finds no frame to build.
    if (closed_) return;
    voice = std::dynamic_pointer_cast<speech::VoiceRoot>(root);
    const tq::LaunchParameters none;
    const auto& parameters = context_ ? context_->parameters() : none;
    const Mode m = mode(parameters, context_ ? context_->url() : std::string());
    // Negative values become 0 before the cast to unsigned, which would turn -1 into a huge
    // number. newType is set before makeViews builds the views.
    if (auto it = parameters.find("type"); it != parameters.end())
        Data::newType = static_cast<unsigned>(std::max(0LL, wholeNumber(it->second)));
    CDebug::out("Main.complete.0  row: " + std::to_string(m.row) + "  sound: " + (reader() ? "reader" : "null"));

    makeViews(m);
    if (!end) end = library() ? library()->create<MenuEnd>(MenuEnd::version.symbol) : nullptr;

    std::weak_ptr<int> alive = alive_;
    if (voice) {
        voice->nextPage = [this, alive] {
            if (alive.lock()) nextPage();
        };
        voice->prevPage = [this, alive] {
            if (alive.lock()) prevPage();
        };
        if (auto s = R::stage.lock()) voice->addKey(s);
    } else {
        keys.nextPage = [this, alive] {
            if (alive.lock()) nextPage();
        };
        keys.prevPage = [this, alive] {
            if (alive.lock()) prevPage();
        };
        keys.init(R::stage.lock());
    }

    const auto div = parameters.find("pc_div");
    MyData::div = div == parameters.end() ? 0 : static_cast<std::int32_t>(std::clamp(wholeNumber(div->second), -2147483648LL, 2147483647LL));

    nlohmann::json data = nlohmann::json::object();
    // The menu gets the parameters as JSON strings, numbers included. With none, the object stays
    // empty and show skips setData.
    for (const auto& [k, v] : parameters) data[k] = v;
    show(MENU, data);
}

std::shared_ptr<View> Main::view(const std::string& name) const {
    if (name == MENU) return menu;
    if (name == CHECK) return check;
    if (name == GAME) return game;
    if (name == END) return end;
    return nullptr;
}

void Main::show(const std::string& name, const nlohmann::json& data) {
    if (closed_) return;
    auto v = view(name);
    if (!v) {
        CDebug::out("Main.child.1  no view: " + name);
        return;
    }
    while (numChildren() > 1) removeChildAt(1);
    // Named as its member, so scripts and tests reach it as practice.menu, practice.end ...
    if (v->name().empty()) v->setName(name);
    addChild(v);
    viewName = name;
    // Null and an empty object, array or string count as nothing given; 0 and false do count as
    // data.
    const bool given = !data.is_null() && !((data.is_object() || data.is_array() || data.is_string()) && data.empty());
    switch (logStyle.switchLine) {
        case LogStyle::Switch::Name: CDebug::out("Main.child.0  " + name); break;
        case LogStyle::Switch::Data:
            CDebug::out("Main.child.0  data: " + (data.is_null() ? std::string("null") : data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) +
                        "  is null? " + (given ? "false" : "true"));
            break;
        case LogStyle::Switch::None: break;
    }
    if (focusBeforeData)
        if (auto* s = stage()) s->setFocus(this);
    if (given) {
        try {
            v->setData(data);
        } catch (const std::exception& e) {
            CDebug::out("Main.child.2  " + name + " setData failed: " + e.what());
        }
    }
    // Here the root takes the focus after setData has run, so it replaces a focus the view set
    // meanwhile.
    if (!focusBeforeData)
        if (auto* s = stage()) s->setFocus(this);
}

void Main::nextPage() { relay(&View::nextPage); }

void Main::prevPage() { relay(&View::prevPage); }

void Main::relay(void (View::*page)()) {
    if (closed_) return;
    // The local shared pointer keeps the view alive during the call, even if the page handler ends
    // in cancelPlay, which clears the members.
    if (auto v = view(viewName)) {
        try {
            (v.get()->*page)();
        } catch (const std::exception&) {
            // A view that cannot move on ignores the key.
        }
    }
}

void Main::onClosed() {
    out("Main.hndl_onClosed.0");
    if (closedListener_) removeEventListener(closedListener_);
    closedListener_ = 0;
    cancelPlay();
}

// The game stops first, while its view still exists, and an exception from it is logged so that
// the teardown goes on. closed_ is set before the views go, which makes show, relay and voiceReady
// return early from then on. A second call finds game null and skips it.
void Main::cancelPlay() {
    out(logStyle.cancelLine);
    if (game) {
        try {
            game->cancelPlay();
        } catch (const std::exception& e) {
            CDebug::out("Main.cancelPlay.1  " + std::string(e.what()));
        }
    }
    closed_ = true;
    while (numChildren() > 1) removeChildAt(1);
    menu = check = game = end = nullptr;
    viewName.clear();
    if (voice) voice->nextPage = voice->prevPage = nullptr;
    keys.close();
    mouses.close();
}

}  // namespace practice
