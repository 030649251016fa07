/*
 * Runs the shell from login to a playing module and back. Once on the stage it wires the screens
 * and shows the login; a good reply fills UserInfo and leads through the welcome and intro screens
 * to the sub page, whose choice reaches loadModule. handleAppLoaded, checkSize and postResizing
 * then bring the module into view, and emptyHolder takes it down again. loader_ marks a load under
 * way and targetMC a module that has arrived, and late calls are tested against them.
 */
#include "shell/MainActivity.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "job/com/DataMngr.h"
#include "job/com/UserInfo.h"
#include "platform/app/Application.h"
#include "platform/app/Runtime.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/module/IOErrorEvent.h"
#include "platform/module/Loader.h"
#include "platform/net/WebRequest.h"
#include "shell/CDebug.h"
#include "shell/CDelayEvent.h"
#include "shell/ExtEvent.h"
#include "shell/PopIntroVw.h"
#include "shell/PopLoginVw.h"
#include "shell/PopSubPageVw.h"
#include "shell/PopWelcomeVw.h"
#include "src/global/LearningService.h"
#include "utils/Unzipper.h"

namespace {

// Gives "{a: 1, b: 2}", or "{}" for an empty map; a size above 1 means an item already follows the
// brace.
std::string dumpParams(const tq::LaunchParameters& params) {
    std::string s = "{";
    for (const auto& [k, v] : params) s += (s.size() > 1 ? ", " : "") + k + ": " + v;
    return s + "}";
}

// "%g" keeps six significant digits and drops trailing zeros: 1024.0 becomes "1024", 0.5 stays
// "0.5".
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

// loginTimeouts_ serves only as the owner of the login time-out in CDelayEvent. With an owner of
// its own, the time-out can be cancelled without touching the size checks, and emptyHolder can
// cancel those without touching the time-out.
MainActivity::MainActivity() : loginTimeouts_(std::make_shared<tq::EventDispatcher>()) {
    addFrameScript(1, [this] {
        crntMode = MODE_FULLPACK;
        CDebug::out("MainActivity.frame1.0   crntMode: " + crntMode);
    });
    CDebug::out("MainActivity.0.0.0");
    addEventListener(tq::Event::ADDED_TO_STAGE, [this](tq::Event&) {
        // The shell may be put on a stage more than once; the screens and listeners must be set up
        // only the first time.
        if (started_) return;
        started_ = true;
        onAddedToStage();
    });
}

// Delayed calls are filed under two owners, so both have to be cleared.
MainActivity::~MainActivity() {
    CDelayEvent::removeEventOf(this);
    CDelayEvent::removeEventOf(loginTimeouts_.get());
    if (loginRequest_) loginRequest_->cancel();
}

std::shared_ptr<MainActivity> MainActivity::selfPtr() { return self<MainActivity>(); }

// Null when the art has no such clip; the name is logged and the caller decides whether it can go
// on.
std::shared_ptr<tq::MovieClip> MainActivity::frame(const char* name) {
    auto clip = getChild<tq::MovieClip>(name);
    if (!clip) CDebug::out(std::string("MainActivity   missing in the art: ") + name);
    return clip;
}

// Does nothing until onAddedToStage has found the text field, which is why that lookup comes
// before the first transcript line.
void MainActivity::appendTranscript(const std::string& text, bool lineBreak) {
    if (transcript_) transcript_->appendText(lineBreak ? text + "\n" : text);
}

void MainActivity::onAddedToStage() {
    CDebug::out("MainActivity.onAddedToStage.0   ------------------------------------------------");
    transcript_ = getChild<tq::TextField>("callback_txt");
    unpackExpansionFile();

    // The box is only a measure drawn into the art: it is hidden, and its size becomes the area
    // postResizing fits modules into.
    if (auto box = getChildByName("outbox_mc")) {
        box->setVisible(false);
        outBoxWidth = box->width();
        outBoxHeight = box->height();
    }
    tq::Stage* stage = this->stage();
    stage->setStageFocusRect(false);
    // The callbacks hold the shell weakly, so a listener kept by the stage or a screen does not
    // keep the shell alive.
    std::weak_ptr<MainActivity> weak = selfPtr();
    stage->addEventListener(tq::Event::DEACTIVATE, [weak](tq::Event&) { if (auto s = weak.lock()) s->handleDeactivate(); }, weak);
    stage->addEventListener(tq::Event::ACTIVATE, [weak](tq::Event&) { if (auto s = weak.lock()) s->handleActivate(); }, weak);

    const auto* app = tq::Application::current();
    appendTranscript("stage: " + number(stage->stageWidth()) + " x " + number(stage->stageHeight()) +
                     "  pixels: " + number(stage->stageWidth() * (app ? app->contentScale() : 1)) +
                     "  full screen: " + number(app ? app->fullScreenWidth() : stage->stageWidth()));

    tq::Runtime::setInputMode(tq::Runtime::InputMode::TouchPoint);
    if (tq::Runtime::hasInputMethod()) {
        tq::Runtime::setConversionMode(tq::Runtime::ConversionMode::AlphanumericHalf);
        appendTranscript("input method: yes  conversion mode: ALPHANUMERIC_HALF  반각 영문/숫자 입력 모드입니다.");
    } else {
        appendTranscript("input method: no  conversion mode: UNKNOWN  입력기를 설치해 주세요.");
    }

    loginFrm_ = frame("login_frm");
    welcomeFrm_ = frame("welcome_frm");
    introFrm_ = frame("intro_frm");
    subPageFrm_ = frame("subPage_frm");
    contentFrm_ = frame("cntt_frm");
    if (contentFrm_) {
        holder_ = contentFrm_->getChild<tq::DisplayObjectContainer>("holder_mc");
        if (auto close = contentFrm_->getChildByName("close_btn"))
            close->addEventListener(tq::MouseEvent::CLICK, [weak](tq::Event&) {
                if (auto s = weak.lock()) {
                    s->closeSequence();
                    s->drawSubPageVw();
                }
            }, weak);
    }
    // A missing content frame is caught here too, as it leaves holder_ null. The pop objects do
    // not exist after this return; the stage and close button listeners wired above can still run,
    // since without a module they never reach them.
    if (!loginFrm_ || !welcomeFrm_ || !introFrm_ || !subPageFrm_ || !holder_) {
        CDebug::out("MainActivity.onAddedToStage.1   the shell's art lacks a screen; nothing is wired");
        return;
    }

    // Turns a member function into a listener that passes on only ExtEvents, and only while the
    // shell lives.
    auto handle = [weak](void (MainActivity::*method)(const ExtEvent&)) {
        return [weak, method](tq::Event& e) {
            auto s = weak.lock();
            if (auto* ext = e.as<ExtEvent>(); s && ext) ((*s).*method)(*ext);
        };
    };
    popLoginVw = std::make_shared<PopLoginVw>();
    popLoginVw->create(loginFrm_);
    popLoginVw->addEventListener(ExtEvent::SELECTED, handle(&MainActivity::onPopLoginSelected), weak);

    popWelcomeVw = std::make_shared<PopWelcomeVw>();
    popWelcomeVw->create(welcomeFrm_);
    popWelcomeVw->addEventListener(ExtEvent::SELECTED, [weak](tq::Event& e) {
        auto s = weak.lock();
        auto* ext = e.as<ExtEvent>();
        if (!s || !ext) return;
        s->popWelcomeVw->setIsVisible(false);
        const auto& data = ext->data();
        // Only selNo 1 logs out; another number, or an event without data, goes on to the intro
        // screen. Logging out here goes straight to the login screen, without the DataMngr::init
        // that reset does.
        const bool logOut = data && data->value("selNo", 0) == 1;
        if (logOut) s->drawLoginVw();
        else s->drawIntroVw();
    }, weak);
    popWelcomeVw->setIsVisible(false);

    popIntroVw = std::make_shared<PopIntroVw>();
    popIntroVw->create(introFrm_);
    popIntroVw->addEventListener(ExtEvent::CLOSED, [weak](tq::Event&) { if (auto s = weak.lock()) s->reset(); }, weak);
    popIntroVw->addEventListener(ExtEvent::SELECTED, [weak](tq::Event& e) {
        auto s = weak.lock();
        auto* ext = e.as<ExtEvent>();
        if (!s || !ext || !ext->data()) return;
        // This change of screen does not go through showOnly, so the hidden focus has to be
        // released here as well.
        s->popIntroVw->setIsVisible(false);
        s->popSubPageVw->initUI(ext->data()->value("url", ""));
        s->popSubPageVw->setIsVisible(true);
        s->releaseHiddenFocus();
    }, weak);
    popIntroVw->setIsVisible(false);

    popSubPageVw = std::make_shared<PopSubPageVw>();
    popSubPageVw->create(subPageFrm_);
    popSubPageVw->setIsVisible(false);
    popSubPageVw->addEventListener(ExtEvent::CLOSED, [weak](tq::Event&) { if (auto s = weak.lock()) s->drawIntroVw(); }, weak);
    popSubPageVw->addEventListener(ExtEvent::SELECTED, handle(&MainActivity::onPopSubPageSelected), weak);

    // Comes last because drawLoginVw needs popLoginVw, and its events may lead to any of the other
    // screens.
    reset();
}

// Runs before any screen is wired, so the unpacking is over by the time a module can be chosen. In
// MODE_USEOBB loadModule reads its modules from below the same storage folder and path.
void MainActivity::unpackExpansionFile() {
    const auto file = tq::Folders::documents() / path / filename;
    const bool exists = tq::pathExists(file);
    const std::string line = "version: " + mainVersion + "  own address: app:/  expansion file: " + (path + "/" + filename) +
                             "  native path: " + file.string() + "  exists: " + (exists ? "true" : "false");
    CDebug::out("MainActivity.onAddedToStage.2   " + line);
    appendTranscript(line);
    if (!exists) return;
    appendTranscript("the expansion file is there; unpacking it. ", false);
    Unzipper::unzipFile(file, tq::Folders::storage(), path);
}

void MainActivity::reset() {
    CDebug::out("MainActivity.reset.0");
    DataMngr::init();
    appendTranscript("---- reset ----");
    drawLoginVw();
}

// Hides the other screens, skipping those the art lacks, then shows the given one; null hides them
// all. The focus is looked at last, when it is settled what can be seen.
void MainActivity::showOnly(const std::shared_ptr<tq::DisplayObject>& area) {
    for (const auto* a : {&loginFrm_, &welcomeFrm_, &introFrm_, &subPageFrm_, &contentFrm_})
        if (*a && *a != area) (*a)->setVisible(false);
    if (area) area->setVisible(true);
    releaseHiddenFocus();
}

void MainActivity::releaseHiddenFocus() {
    tq::Stage* stage = this->stage();
    tq::DisplayObject* focused = stage ? stage->focus() : nullptr;
    if (!focused || stage->shows(focused)) return;
    // A control of a screen gone from sight keeps no focus: Enter would reach it, and Tab
    // would start from a place the pupil cannot see.
    for (const auto* a : {&loginFrm_, &welcomeFrm_, &introFrm_, &subPageFrm_})
        if (*a && (*a)->contains(focused)) {
            stage->setFocus(nullptr);
            return;
        }
}

void MainActivity::drawLoginVw() {
    CDebug::out("MainActivity.drawLoginVw.0");
    popLoginVw->initUI();
    showOnly(loginFrm_);
    // From here handleDeactivate returns to the login screen, and onLoaderComplete accepts a reply
    // again.
    isLoginDone = false;
}

void MainActivity::drawWelcomeVw() {
    CDebug::out("MainActivity.drawWelcomeVw.0");
    popWelcomeVw->initUI(UserInfo::name);
    showOnly(welcomeFrm_);
}

// Emptying the holder here means that no module plays on behind the intro screen, whichever way it
// was reached. A second call after closeSequence finds nothing left to do.
void MainActivity::drawIntroVw() {
    CDebug::out("MainActivity.drawIntroVw.0");
    popIntroVw->initUI();
    emptyHolder();
    showOnly(introFrm_);
}

// No initUI here: after a module closes, the pupil finds the page as it was left.
void MainActivity::drawSubPageVw() {
    CDebug::out("MainActivity.drawSubPageVw.0");
    showOnly(subPageFrm_);
}

void MainActivity::drawContentVw() {
    CDebug::out("MainActivity.drawContentVw.0");
    showOnly(contentFrm_);
}

// ---- Login exchange ----

namespace {

// true, a non-zero number or a non-empty text other than "false" and "0".
bool countsAsTrue(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        return !s.empty() && s != "false" && s != "0";
    }
    // Null, arrays and objects count as false.
    return false;
}

// Lets the service send a field as text or as a number: "42" and 42 both give "42", 1.5 gives
// "1.5". An absent key, null, a boolean or a nested value gives "". The contains test is needed,
// because [] on a const JSON object must not be given a missing key.
std::string textOf(const nlohmann::json& row, const char* key) {
    if (!row.contains(key)) return "";
    const auto& v = row[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return v.dump();
    return "";
}

}  // namespace

// Starts one login exchange. It ends in onLoaderComplete when a reply comes, while onLoginTimeout
// only shows an alert if the reply is slow or the request fails.
void MainActivity::onPopLoginSelected(const ExtEvent& e) {
    if (!e.data()) return;
    const std::string id = e.data()->value("id", "");
    const std::string pw = e.data()->value("pw", "");
    appendTranscript("login: " + id);
    CDebug::out("MainActivity.onPopLoginSelected.0   id: " + id);

    // Only the latest request counts: an older one is given up.
    if (loginRequest_) loginRequest_->cancel();
    // The time-out of the earlier attempt would otherwise raise its alert during this one.
    CDelayEvent::removeEventOf(loginTimeouts_.get());
    auto request = tq::WebRequest::create(LearningService::loginUrl(), tq::WebRequest::Method::POST,
                                          LearningService::loginFields(id, pw));
    std::weak_ptr<MainActivity> weak = selfPtr();
    // The request stores this callback, so a strong pointer to itself in it would form a cycle and
    // it would never be freed.
    std::weak_ptr<tq::WebRequest> weakRequest = request;
    request->onComplete([weak, weakRequest](const std::string& text) {
        auto s = weak.lock();
        auto r = weakRequest.lock();
        if (s && r) s->onLoaderComplete(r, text);
    });
    // The pupil hears of a failure only through the time-out; the log says what it was.
    request->onError([](const std::string& what) { CDebug::out("MainActivity.onLoginError.0   " + what); });
    request->setOwner(weak);
    // Set before the start, because onLoaderComplete drops a reply whose request is not
    // loginRequest_.
    loginRequest_ = request;
    request->start();
    CDelayEvent::addDelayFunc(loginTimeouts_, LOGIN_TIMEOUT_MS, [weak] { if (auto s = weak.lock()) s->onLoginTimeout(); });
}

// Leaves loginRequest_ in place, so a reply that comes after the alert can still log the pupil in
// while the login screen is shown.
void MainActivity::onLoginTimeout() {
    CDebug::out("MainActivity.onLoginTimeout.0");
    popLoginVw->drawAlert(PopLoginVw::TIME_OUT);
}

void MainActivity::onLoaderComplete(const std::shared_ptr<tq::WebRequest>& request, const std::string& text) {
    CDebug::out("MainActivity.onLoaderComplete.0");
    // A reply to an older request, or one that comes after the pupil has left the login
    // screen, is dropped.
    if (request != loginRequest_ || !popLoginVw->isVisible() || isLoginDone) return;
    // Clearing it also makes a second reply of the same request fail the test above. The caller's
    // own pointer keeps the request alive until this method returns.
    loginRequest_.reset();
    CDelayEvent::removeEventOf(loginTimeouts_.get());

    // With exceptions turned off, text that is not JSON gives a discarded value; is_object is
    // false for it, so it ends as an unusable reply.
    const auto reply = nlohmann::json::parse(text, nullptr, false);
    const bool success = reply.is_object() && reply.contains("success") && countsAsTrue(reply["success"]);
    // Points into reply and is valid only as long as that is. For {"success": 1, "result": {"row":
    // {"id": 42, "no": "7"}}} it finds the inner object, and UserInfo gets id "42" and no "7".
    const nlohmann::json* row = nullptr;
    if (reply.is_object() && reply.contains("result") && reply["result"].is_object() &&
        reply["result"].contains("row") && reply["result"]["row"].is_object())
        row = &reply["result"]["row"];
    // A success without the pupil's id would log in nobody and file every score under no one.
    if (!reply.is_object() || (success && (!row || textOf(*row, "id").empty()))) {
        // Nothing to go on: say so rather than leave the pupil waiting.
        CDebug::out("MainActivity.onLoaderComplete.1   unusable reply");
        popLoginVw->drawAlert(PopLoginVw::TIME_OUT);
        return;
    }
    if (success) {
        // Filled before onLoginDone, which logs the id and number and shows the name on the
        // welcome screen.
        UserInfo::id = textOf(*row, "id");
        UserInfo::name = tq::unescape(textOf(*row, "name"));
        UserInfo::no = textOf(*row, "no");
        onLoginDone();
    } else {
        // A refusal may carry its own text; a missing or empty one is replaced by a general
        // request to check the id and password.
        std::string message = tq::unescape(textOf(reply, "message"));
        if (message.empty()) message = "로그인하지 못했습니다. 아이디와 비밀번호를 확인해 주세요.";
        popLoginVw->drawAlert(PopLoginVw::IDPW_INCORRECT, message);
    }
}

void MainActivity::onLoginDone() {
    CDebug::out("MainActivity.onLoginDone.0   id: " + UserInfo::id + "  no: " + UserInfo::no);
    appendTranscript("---- login done ----");
    CDelayEvent::removeEventOf(loginTimeouts_.get());
    isLoginDone = true;
    drawWelcomeVw();
}

// ---- Content launch, fit and close ----

void MainActivity::onPopSubPageSelected(const ExtEvent& e) {
    if (!e.data()) return;
    const auto& data = *e.data();
    const std::string link = data.value("url", "");
    const std::string type = data.value("cnttTp", "");
    // Stays unset when the item has no params object, which loadModule logs; an empty object gives
    // an empty map instead.
    std::optional<CnttData::Params> params;
    if (data.contains("params") && data["params"].is_object()) {
        params.emplace();
        // Module parameters are text: a string is taken without its quotes, anything else as its
        // JSON form, so 3 becomes "3" and true becomes "true".
        for (const auto& [k, v] : data["params"].items())
            (*params)[k] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    const std::string shown = link + "  " + (params ? dumpParams(*params) : "null");
    CDebug::out("MainActivity.onPopSubPageSelected.0   " + shown);
    appendTranscript("launch: " + shown + " ", false);

    // External movies open as a web page in two of the modes and load no module; in the others
    // they load from a folder of their own.
    if (type == DataMngr::CNTTTP_EXTERNAL_MOVIE) {
        if (crntMode == MODE_WEBMOVIE || crntMode == MODE_USEOBB) {
            navMovieWindows(link, params);
            return;
        }
        loadModule("extern_resource" + link, params);
    } else {
        // Folder and link are joined without a separator, so the link brings its own slash: "/a/b"
        // gives "resource/a/b".
        loadModule("resource" + link, params);
    }
}

void MainActivity::loadModule(const std::string& modulePath, const std::optional<CnttData::Params>& params) {
    if (!holder_) {  // the art had no content frame: nowhere to show a module
        CDebug::out("MainActivity.loadModule.3   no module holder; " + modulePath + " is not loaded");
        return;
    }
    // One module at a time: this closes the one playing or gives up the one still loading before
    // loader_ is set anew.
    emptyHolder();
    // A copy: the catalog's own map is never changed.
    tq::LaunchParameters launch;
    if (params) launch = *params;
    else CDebug::out("MainActivity.loadModule.0   the item has no parameters");
    // Written after the catalog's values, so the pupil's id and no replace any entries of the same
    // name.
    launch["id"] = UserInfo::id;
    launch["no"] = UserInfo::no;

    auto loader = std::make_shared<tq::Loader>();
    loader->setName("loader");
    std::weak_ptr<MainActivity> weak = selfPtr();
    // The loader holds this listener; a strong pointer to itself would keep it alive for good.
    std::weak_ptr<tq::Loader> weakLoader = loader;
    loader->addEventListener(tq::Event::COMPLETE, [weak, weakLoader](tq::Event&) {
        auto s = weak.lock();
        auto l = weakLoader.lock();
        if (s && l) s->handleAppLoaded(l);
    }, weak);
    // Nothing is shown to the pupil when a module cannot be opened; the log says why.
    loader->addEventListener(tq::IOErrorEvent::IO_ERROR, [](tq::Event& e) {
        if (auto* error = dynamic_cast<tq::IOErrorEvent*>(&e)) CDebug::out("MainActivity.loadModule.4   " + error->text());
    }, weak);
    // Has to be set before the load begins, as handleAppLoaded ignores any loader other than this
    // one.
    loader_ = loader;
    CDebug::out("MainActivity.loadModule.1   " + modulePath + "  " + dumpParams(launch));
    if (crntMode == MODE_USEOBB) {
        std::string error;
        auto bytes = tq::readFile(tq::Folders::storage() / path / modulePath, &error);
        if (!bytes) {
            CDebug::out("MainActivity.loadModule.2   cannot read " + modulePath + ": " + error);
            // Without this, handleDeactivate would take the failed read for a load still under
            // way.
            loader_.reset();
            return;
        }
        loader->loadBytes(std::move(*bytes), launch);
    } else {
        loader->load(modulePath, launch);
    }
    // The content frame stays hidden for now; checkSize shows it once the module has arrived, so
    // the page remains in view until then.
    holder_->addChild(loader);
}

void MainActivity::handleAppLoaded(const std::shared_ptr<tq::Loader>& loader) {
    // A load given up by emptyHolder, or replaced by a newer one, no longer matches and is
    // ignored.
    if (loader != loader_) return;
    CDebug::out("MainActivity.handleAppLoaded.0   " + loader->url());
    appendTranscript("---- loaded: " + loader->name() + " " + loader->url() + " ----");
    // The load is over: from here targetMC stands for the module, and the holder keeps the loader.
    loader_.reset();
    targetMC = loader->content();
    if (!targetMC) return;
    if (targetMC->name().empty()) targetMC->setName("content");
    CDebug::out("MainActivity.handleAppLoaded.1   width: " + number(targetMC->width()) +
                "  height: " + number(targetMC->height()));
    repeatCnt = 0;
    checkSize();
}

// A module may have no size yet when it has just loaded. While both sides are 0 this calls itself
// again after SIZE_CHECK_MS, up to MAX_SIZE_CHECKS calls in all; after that the module is shown
// without being fitted.
void MainActivity::checkSize() {
    if (!targetMC) return;
    ++repeatCnt;
    const double w = targetMC->width(), h = targetMC->height();
    if (w == 0 && h == 0 && repeatCnt < MAX_SIZE_CHECKS) {
        std::weak_ptr<MainActivity> weak = selfPtr();
        // Filed under the shell itself, so emptyHolder's removeEventOf(this) cancels it along with
        // the module.
        CDelayEvent::addDelayFunc(selfPtr(), SIZE_CHECK_MS, [weak] { if (auto s = weak.lock()) s->checkSize(); });
        return;
    }
    if (w > 0 && h > 0) {
        // Sizes strictly inside this band are fitted only after a delay: 1100 x 850 waits, 1000 x
        // 800 is fitted at once. The content frame is shown without waiting in both cases.
        if (w > 1000 && w < 1200 && h > 800 && h < 900) {
            CDebug::out("MainActivity.checkSize.0   fit in " + number(DELAYED_FIT_MS) + " ms: " + number(w) + " x " + number(h));
            std::weak_ptr<MainActivity> weak = selfPtr();
            CDelayEvent::addDelayFunc(selfPtr(), DELAYED_FIT_MS, [weak] { if (auto s = weak.lock()) s->postResizing(); });
        } else {
            postResizing();
        }
    }
    drawContentVw();
}

// Scales the module into the box, keeping its proportions. r compares its shape with the box's: 1
// or more means relatively wider, so the width sets the scale, and less than 1 means the height
// does.
void MainActivity::postResizing() {
    if (!targetMC) return;
    const double W = outBoxWidth, H = outBoxHeight;
    const double w = targetMC->width(), h = targetMC->height();
    // Also guards the divisions below against an empty module or an art without the measuring box.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return;
    const double r = (w * H) / (h * W);
    const double s = W / w;
    // In a 1000 x 500 box, a module of 800 x 200 has r = 2 and s = 1.25 and becomes 1000 x 250.
    if (r >= 1) {
        targetMC->setWidth(w * s);
        targetMC->setHeight(h * s);
        targetMC->setY(FIT_TOP);
    } else {
        // In the same box, 400 x 400 has r = 0.5 and s = 2.5 and becomes 500 x 500, with x = 250.
        // Multiplying by r brings the height to exactly H.
        const double newWidth = w * s * r;
        const double newHeight = h * s * r;
        targetMC->setWidth(newWidth);
        targetMC->setHeight(newHeight);
        targetMC->setX((W - newWidth) / 2);
        // The frame is the box and the strip above it: the module stands in its middle.
        targetMC->setY((FIT_TOP + H - newHeight) / 2);
    }
    // Registered once per module, however often it is fitted; emptyHolder sets the id back to 0
    // for the next one.
    if (sendLogListener_ == 0) {
        std::weak_ptr<MainActivity> weak = selfPtr();
        sendLogListener_ = targetMC->addEventListener(ExtEvent::SEND_LOG, [weak](tq::Event& e) {
            if (auto s = weak.lock()) s->onSendLogListener(e);
        }, weak);
    }
    CDebug::out("MainActivity.postResizing.0   r: " + number(r) + "  s: " + number(s) + "  width: " +
                number(targetMC->width()) + "  height: " + number(targetMC->height()));
}

void MainActivity::onSendLogListener(const tq::Event& e) {
    const auto* ext = dynamic_cast<const ExtEvent*>(&e);
    std::string text;
    // A text payload is logged without quotes, any other as JSON; an event without data logs an
    // empty text.
    if (ext && ext->data()) text = ext->data()->is_string() ? ext->data()->get<std::string>() : ext->data()->dump();
    CDebug::out("MainActivity.onSendLogListener.0   " + text);
}

void MainActivity::closeSequence() {
    CDebug::out("MainActivity.closeSequence.0");
    emptyHolder();
}

// Takes down whatever the holder has, playing or still loading, and may be called when it is
// empty. The order matters: the module gets its notice while still in place, then the delayed
// calls and the pending load are dropped, and only then are the children removed.
void MainActivity::emptyHolder() {
    if (!holder_) return;
    CDebug::out("MainActivity.emptyHolder.0   children: " + std::to_string(holder_->numChildren()));
    // The module hears of its end before anything is taken away, and only once.
    if (auto module = std::move(targetMC)) {
        ExtEvent closing(ExtEvent::ONCLOSED, nlohmann::json(""), false, false);
        module->dispatchEvent(closing);
        if (sendLogListener_) module->removeEventListener(sendLogListener_);
    }
    sendLogListener_ = 0;
    CDelayEvent::removeEventOf(this);  // a size check or fit of the module going away
    // A COMPLETE that still arrives for this loader no longer matches in handleAppLoaded.
    loader_.reset();
    while (holder_->numChildren() > 0) {
        // Always index 0, because the rest move down; the local pointer keeps the child alive for
        // unloadAndStop.
        auto child = holder_->removeChildAt(0);
        if (auto loader = std::dynamic_pointer_cast<tq::Loader>(child)) loader->unloadAndStop();
    }
    CDebug::out("MainActivity.emptyHolder.1   children: " + std::to_string(holder_->numChildren()));
}

// The page is chosen by the "v" parameter, empty when absent, together with the pupil's id and no;
// link is only logged.
void MainActivity::navMovieWindows(const std::string& link, const std::optional<CnttData::Params>& params) {
    std::string v;
    if (params)
        if (auto it = params->find("v"); it != params->end()) v = it->second;
    CDebug::out("MainActivity.navMovieWindows.0   " + link);
    nav.Link(LearningService::moviePageUrl(UserInfo::id, UserInfo::no, v), "_blank");
}

// Three cases: a module still loading is given up and the screen stays; a module that has arrived
// is closed and the pupil goes to the intro screen, or to the login if not logged in; with
// neither, nothing changes.
void MainActivity::handleDeactivate() {
    CDebug::out("MainActivity.handleDeactivate.0");
    if (!targetMC && loader_) {
        // A module still loading would arrive and play in the background: abandon it, and
        // leave the book page it was launched from as it is.
        emptyHolder();
        return;
    }
    if (!targetMC) return;
    closeSequence();
    if (isLoginDone) drawIntroVw();
    else drawLoginVw();
}

void MainActivity::handleActivate() { CDebug::out("MainActivity.handleActivate.0"); }
