/*
 * Runs a lesson from its first segment to its last. Reaching the stage triggers start(), which
 * derives the segment names from the module's own address and requests segment 1; arrived() hands
 * each root to the sequencer mc and requests the next, so loads never overlap. The first arrival
 * also starts the player and puts both on display. Pointer moves slide the bar in and out through
 * ani, and leaving the stage ends in teardown().
 */
#include "src/com/PlayMain.h"

#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/io/UrlCoding.h"
#include "shell/CDebug.h"
#include "src/global/R.h"

namespace lesson {

PlayMain::PlayMain(std::shared_ptr<tq::ModuleContext> context)
    : mc(std::make_shared<SceneClips>()), context_(std::move(context)) {
    if (auto library = context_ ? context_->library() : nullptr) {
        Player::artLibrary = library;
        // The class has to be registered before create(), so that the library's "Player" art comes
        // out as a Player.
        library->registerClass<Player>("Player");
        player = library->create<Player>("Player");
    }
    // Without a library the player has no art parts; its methods check for each part before using
    // it.
    if (!player) player = std::make_shared<Player>();
    player->setup();
    // Named as the player's fields, so a scenario script can reach them.
    mc->setName("mc");
    player->setName("player");
    addEventListener(tq::Event::ADDED_TO_STAGE, [this](tq::Event& e) {
        if (e.target() == this) start();
    });
    addEventListener(tq::Event::REMOVED_FROM_STAGE, [this](tq::Event& e) {
        if (e.target() != this) return;
        if (version.closesLoader) close();
        else teardown();
    });
    if (version.closeNotice) {
        closed_ = addEventListener("ONCLOSED", [this](tq::Event&) { onClosed(); });
    }
}

PlayMain::~PlayMain() = default;

void PlayMain::log(const std::string& line) const {
    if (version.logs) CDebug::out(line);
}

// "dir/intro.mod" gives "intro_", so segment 2 is requested as "intro_2.mod". Only the last dot
// cuts: "a.b.mod" gives "a.b_". An empty address gives just "_".
std::string PlayMain::segmentPrefix(const std::string& ownAddress) {
    // Decoded as a URI decoder does: escapes of reserved characters such as "/" stay, so they
    // cannot change where the name is cut.
    const std::string decoded = tq::urlDecode(ownAddress, ";/?:@&=+$,#");
    const auto slash = decoded.find_last_of('/');
    std::string name = slash == std::string::npos ? decoded : decoded.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return name + "_";
}

double PlayMain::stageHeight() const {
    if (context_ && context_->height() > 0) return context_->height();
    auto* stage = this->stage();
    return stage ? stage->stageHeight() : 0;
}

void PlayMain::start() {
    const double stageHeight = this->stageHeight();
    player->setWidth(600);
    // Setting the width changed only the horizontal scale; copying it keeps the bar's proportions.
    player->setScaleY(player->scaleX());
    player->setY(stageHeight - 60);

    const std::string ownAddress = context_ ? context_->url() : std::string();
    url = segmentPrefix(ownAddress);
    log("PlayMain.0 " + ownAddress);
    // Just above the lesson's bottom edge, whatever the address: a fixed height would lift the
    // bar over the teacher and the abacus of a full-size lesson.
    playY = stageHeight - 60;

    key.sound = [this](int direction) { player->setVolume(player->volume() + direction * 0.05); };
    key.playStop = [this] { player->play_stop(!player->isPlay()); };

    // start() runs on each arrival on the stage, so the earlier pointer listener goes first or
    // moves would be handled twice.
    if (pointer_) removeEventListener(pointer_);
    pointer_ = addEventListener(tq::MouseEvent::MOUSE_MOVE, [this](tq::Event& e) {
        if (auto* m = e.as<tq::MouseEvent>()) onPointerMove(*m);
    });
    load(1);
}

void PlayMain::load(unsigned n) {
    i = n;
    const std::string fileName = url + std::to_string(n) + ".mod";
    log("PlayMain.load.0  t_fileName: " + fileName);
    img.load(
        fileName,
        [this](std::shared_ptr<tq::DisplayObject> root, double w, double h) { arrived(root, w, h); },
        [this](const std::string&, double fraction) {
            // Segments count from 1 and scenes from 0, so segment 2 fills scene 1. Segment 1 shows
            // no progress, because the player gets its sequencer only once that segment has
            // arrived.
            if (i > 1) player->loadingStyle(i - 1, fraction);
        },
        [](const std::string&) {
            // The first missing segment ends the lesson's chain of loads.
        });
}

void PlayMain::arrived(const std::shared_ptr<tq::DisplayObject>& root, double width, double height) {
    // A root the sequencer refuses ends the chain here, since the next load is requested at the
    // bottom of this method.
    if (!mc->addScene(root, i - 1)) return;
    if (i == 1) {
        setClipRect(tq::Rectangle{0, 0, width, height});
        player->start(mc, [](SceneClips& sequencer) { sequencer.endFrame(); });
        // When the sequencer rewinds, the bar goes back to zero and the play button returns.
        mc->rewound = [this] { player->removeEvent(); };
        // The player is added after mc so that the bar lies above the picture.
        addChild(mc);
        addChild(player);
        key.init(stage() ? stage()->self<tq::Stage>() : nullptr);
        // The delayed call may come after this object is gone; the weak pointer then fails to lock
        // and nothing is touched.
        std::weak_ptr<int> alive = alive_;
        R::timeout([this, alive] {
            if (alive.lock()) player->play_stop(true);
        }, 5);
    }
    // Only the scenes the list names have segments; a request beyond them would only fail.
    if (i < mc->scenes.size()) load(i + 1);
}

void PlayMain::onPointerMove(const tq::MouseEvent& e) {
    const double stageHeight = this->stageHeight();
    const tq::Point pointer = globalToLocal({e.stageX(), e.stageY()});
    // The bar shows from 20 units above its resting place: at height 450, playY is 390 and any y
    // over 370 counts. v is also the alpha to reach, and it picks the y target: playY when shown,
    // the bottom edge when hidden.
    const double v = pointer.y > playY - 20 ? 1 : 0;
    if (version.logsPointer) {
        CDebug::out("PlayMain.view " + std::to_string(v) + " " + std::to_string(pointer.y) + " " +
                    std::to_string(playY) + " " + std::to_string(stageHeight));
    }
    // Each pointer move restarts the tween from the bar's present alpha and y, so a change of
    // direction midway does not jump.
    ani.start(player, {{"alpha", {"kmm", v, 0.2}}, {"y", {"kmm", v == 1 ? playY : stageHeight, 0.5}}});
    try {
        // Dividing by the scale turns lesson units into the player's own, in which the tooltip is
        // placed.
        const double x = pointer.x / player->scaleX();
        player->mousePopMove(e, x);
    } catch (const std::exception&) {
        // No sequencer before segment 1 arrives: no tooltip.
    }
}

void PlayMain::close() {
    img.close();
    teardown();
}

// img is left alone here, so a load under way continues unless close() has already ended it.
void PlayMain::teardown() {
    player->stopAllMovieClips();
    mc->stopAllMovieClips();
    stopAllMovieClips();
    key.close();
}

void PlayMain::onClosed() {
    CDebug::out("PlayMain.Main.hndl_onClosed.0");
    // The listener is removed before anything else, so the notice is handled once.
    if (closed_) removeEventListener(closed_);
    closed_ = 0;
    cancelPlay();
}

void PlayMain::cancelPlay() {
    CDebug::out("PlayMain.cancelPlay.0");
    if (player) player->play_stop(false);
    close();
}

}  // namespace lesson
