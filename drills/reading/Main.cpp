/*
 * Sets up the abacus-reading drill: its menu, check and game views, and a debug box that takes log
 * lines. makeViews builds the views, makes the first box and wraps the existing child handler so
 * that later calls replace the box. addLog writes to whichever box debugBox holds at that moment.
 */
#include "drills/reading/Views.h"
#include "platform/module/ModuleEntry.h"
#include "shell/CDebug.h"
#include "shell/ExtEvent.h"

namespace reading {

Main::Main(std::shared_ptr<tq::ModuleContext> context) : practice::Main(std::move(context)) {
    logStyle.switchLine = LogStyle::Switch::Data;
    logStyle.loadInfo = true;
    // A developer's hook: nothing in the system sends ADD_LOG.
    addEventListener("ADD_LOG", [this](tq::Event& e) { addLog(e); });
}

void Main::addLog(tq::Event& e) {
    auto* ext = dynamic_cast<ExtEvent*>(&e);
    if (!ext || !ext->data() || !ext->data()->is_object()) return;
    const auto& data = *ext->data();
    // Text only, and only so much of it.
    if (!data.contains("log") || !data["log"].is_string()) return;
    std::string line = data["log"].get<std::string>();
    if (line.size() > LOG_LINE_MAX) line.resize(LOG_LINE_MAX);
    if (debugBox)
        if (auto log = debugBox->getChild<tq::TextField>("logTxt")) {
            std::string all = log->text() + line + "\n";
            // Drops the oldest bytes from the front, so the newest lines stay: 20100 bytes lose
            // their first 100.
            if (all.size() > LOG_BOX_MAX) all.erase(0, all.size() - LOG_BOX_MAX);
            log->setText(all);
        }
    CDebug::out("Main.hndl_addLog.0  t_log: " + line);
}

void Main::newDebugBox() {
    auto lib = library();
    auto box = lib ? lib->create<tq::DisplayObjectContainer>("debugBoxMc") : nullptr;
    // Without the library or the clip the earlier box stays in use.
    if (!box) return;
    box->setX(0);
    box->setY(0);
    if (auto log = box->getChild<tq::TextField>("logTxt")) log->setText("star\n");
    debugBox = box;
}

void Main::makeViews(const Mode&) {
    auto lib = library();
    if (!lib) return;
    practice::sixstep::MyTimer::registerClass(*lib);
    zupan::practice_c::ZupanRobot::registerClasses(*lib);
    menu = make<Menu>("readingMenu");
    check = make<MenuCheck>("readingCheck");
    auto g = make<Game>("readingGame");
    if (g) {
        g->init(reader());
        const tq::Sound* ok = lib->sound("ok");
        const tq::Sound* no = lib->sound("No");
        // A sound the library lacks is passed on as an empty tq::Sound.
        g->setSounds(ok ? *ok : tq::Sound(), no ? *no : tq::Sound());
    }
    game = g;
    // Every view switch starts a fresh debug box.
    newDebugBox();
    auto shown = child;
    // The handler is stored in this same object, so it holds a weak pointer; a shared one would
    // keep the object alive for good. The lock after shown skips newDebugBox if that call has
    // ended the object.
    std::weak_ptr<tq::DisplayObject> self = weak_from_this();
    child = [this, shown, self](const std::string& name, const nlohmann::json& data) {
        if (shown) shown(name, data);
        if (self.lock()) newDebugBox();
    };
}

}  // namespace reading

TQ_MODULE_ENTRY(context) { return std::make_shared<reading::Main>(context); }
