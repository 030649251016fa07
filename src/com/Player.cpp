/*
 * Shows and controls the playback of a SceneClips sequencer through named art parts. While
 * playing, a frame listener runs tick(), which turns the current scene and frame into a share of
 * the whole lesson and redraws bar and clock. Clicks go to play_stop() or setVolume(); a press on
 * either zone starts a drag that seeks or sets the volume until the button is released. setup()
 * comes first, then start() supplies the sequencer; before that, the controls change only their
 * own look.
 */
#include "src/com/Player.h"

#include <algorithm>
#include <cstdio>

#include "platform/art/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace lesson {
namespace {
std::string twoDigit(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
}  // namespace

Player::Player() = default;

Player::~Player() {
    // This listener sits on the stage, which can outlive the player, so it has to be taken off by
    // hand.
    if (auto stage = releaseStage_.lock(); stage && release_) stage->removeEventListener(release_);
}

// 150 seconds give "02:30". Minutes do not roll over into hours: 3600 gives "60:00".
std::string Player::timeTxt(int seconds) { return twoDigit(seconds / 60) + ":" + twoDigit(seconds % 60); }

// Climbs from the target through its parents, so a hit on artwork nested inside a button counts as
// the button. A missing part matches nothing, and the climb ends at the player itself.
bool Player::isOver(const tq::DisplayObject* target, const char* partName) const {
    auto wanted = part(partName);
    for (const tq::DisplayObject* o = target; o; o = o->parent()) {
        if (o == wanted.get()) return true;
        if (o == this) break;
    }
    return false;
}

void Player::setup() {
    volume_ = 0.8;
    auto seekZone = part<tq::Sprite>("m_hit");
    auto volumeZone = part<tq::Sprite>("s_hit");
    if (seekZone) {
        seekZone->addEventListener(tq::MouseEvent::MOUSE_DOWN, [this](tq::Event& e) { onPress(e, false); }, alive_);
    }
    if (volumeZone) {
        volumeZone->addEventListener(tq::MouseEvent::MOUSE_DOWN, [this](tq::Event& e) { onPress(e, true); }, alive_);
        volumeZone->removeChildren();
        volumeZone->graphics().clear();
        // A fill with alpha 0 is invisible but still catches the mouse. It spans -20 to 120 while
        // the volume range is 0 to 100, so both extremes are easy to reach; volumeStep() clamps
        // the excess.
        volumeZone->graphics().beginFill(0, 0);
        volumeZone->graphics().drawRect(-20, -44, 140, 88);
        volumeZone->graphics().endFill();
    }
    addEventListener(tq::MouseEvent::CLICK, [this](tq::Event& e) { onClick(e); }, alive_);
    if (auto play = part("btnPlay")) {
        for (const char* name : {"btnSvon", "btnSvof", "btnStop"}) {
            if (auto b = part(name)) b->setY(play->y());
        }
    }
    drawBar("s_bg", "s_ico", "s_hit", volume_ * kVolumeWidth);
    if (auto pop = part<tq::Sprite>("pop")) {
        pop->setMouseChildren(false);
        // With an empty hit area the tooltip takes no mouse events, so the cell beneath stays the
        // target while the tooltip shows.
        pop->setHitArea(std::make_shared<tq::Sprite>());
        pop->setVisible(false);
    }
    if (auto btnStop = part("btnStop")) btnStop->setVisible(false);
    if (auto btnSvof = part("btnSvof")) btnSvof->setVisible(false);
}

void Player::drawBar(const char* layerName, const char* knobName, const char* zoneName, double length) {
    auto knob = part(knobName);
    auto zone = part(zoneName);
    // The knob is a sibling of the zone, so its position adds the zone's x; the line is drawn from
    // its own layer's origin.
    if (knob && zone) knob->setX(zone->x() + length);
    drawLine(layerName, length);
}

void Player::drawLine(const char* layerName, double length) {
    auto layer = part<tq::Sprite>(layerName);
    if (!layer) return;
    layer->removeChildren();
    auto& g = layer->graphics();
    // Each call redraws from scratch; without the clear, a shorter line would leave the longer one
    // visible.
    g.clear();
    g.lineStyle(7, 0);
    g.moveTo(0, 0);
    g.lineTo(length, 0);
}

void Player::start(std::shared_ptr<SceneClips> sequencer, std::function<void(SceneClips&)> end) {
    complete = std::move(end);
    // Done while seq_ still holds the old sequencer, so that one is stopped before it is replaced.
    if (seq_) removeEvent();
    seq_ = std::move(sequencer);
    auto seekZone = part<tq::Sprite>("m_hit");
    if (seekZone && seq_) {
        // The cells are laid out at scale 1 in a space 100 wide, and the zone is stretched to
        // kSeekWidth afterwards. Scenes of 300 and 100 frames get a cell of scale 0.75 at x 0 and
        // one of scale 0.25 at x 75.
        seekZone->setScaleX(1);
        seekZone->removeChildren();
        seekZone->graphics().clear();
        auto library = artLibrary.lock();
        double x = 0;
        for (const auto& scene : seq_->scenes) {
            std::shared_ptr<tq::DisplayObject> cell;
            if (library) cell = library->create("Hit");
            if (!cell) cell = std::make_shared<tq::Sprite>();
            // seekStep() and mousePopMove() find a scene by this name, so scene names need to be
            // distinct.
            cell->setName(scene.name);
            const double scale = seq_->totalFrames > 0 ? static_cast<double>(scene.numFrames) / seq_->totalFrames : 0;
            cell->setScaleX(scale);
            cell->setX(x);
            x += scale * 100;
            seekZone->addChild(cell);
        }
        seekZone->setScaleX(kSeekWidth / 100);
        seekZone->graphics().beginFill(0, 0);
        seekZone->graphics().drawRect(-5, -44, 110, 88);
        seekZone->graphics().endFill();
    }
    // Counts 30 frames to a second and drops the remainder: 4500 frames are 150 seconds.
    totalSeconds_ = seq_ ? seq_->totalFrames / 30 : 0;
    if (auto t = part<tq::TextField>("isTime")) t->setText(timeTxt(0));
    if (auto t = part<tq::TextField>("toTime")) t->setText(timeTxt(totalSeconds_));
    // Draws the opening position at once, since the frame listener is not added until play.
    tick();
}

// Adds the frames of the scenes before the current one to the frame within it. With scenes of 300
// and 100 frames, frame 50 of the second gives 350 of 400, so position_ is 0.875. working_ keeps
// the scene's index for seekStep().
void Player::tick() {
    if (!seq_ || seq_->totalFrames <= 0) return;
    const Scene* current = seq_->currentScene();
    long long before = 0;
    working_ = 0;
    for (unsigned i = 0; i < seq_->scenes.size(); ++i) {
        working_ = i;
        if (current && seq_->scenes[i].name == current->name) break;
        before += seq_->scenes[i].numFrames;
    }
    const long long played = before + seq_->currentFrame();
    position_ = static_cast<double>(played) / seq_->totalFrames;
    drawBar("m_bg", "m_ico", "m_hit", position_ * kSeekWidth);
    if (auto t = part<tq::TextField>("isTime")) t->setText(timeTxt(static_cast<int>(position_ * totalSeconds_)));
    if (played == seq_->totalFrames) {
        // Stops and resets the bar before the callback, so whatever the callback does finds the
        // player already at rest.
        removeEvent();
        if (complete) complete(*seq_);
    }
}

void Player::setTicking(bool on) {
    // Asking for the present state does nothing, so the listener is never added twice.
    if (on == (ticker_ != 0)) return;
    if (on) {
        ticker_ = addEventListener(tq::Event::ENTER_FRAME, [this](tq::Event&) { tick(); }, alive_);
    } else {
        removeEventListener(ticker_);
        ticker_ = 0;
    }
}

void Player::play_stop(bool flag) {
    if (auto b = part("btnPlay")) b->setVisible(!flag);
    if (auto b = part("btnStop")) b->setVisible(flag);
    // Set before the sequencer plays, because playing can end the lesson at once and come back
    // through removeEvent(), which clears the flag. The check after play() relies on this to avoid
    // starting the ticker again.
    isPlay_ = flag;
    if (!seq_) return;
    if (flag) {
        seq_->play();
        if (!isPlay_) return;  // the play ended the lesson at once (resumed on its last frame)
        setTicking(true);
        // Hands the stored volume to the sequencer, which may have been attached after it was set.
        setVolume(volume_);
    } else {
        seq_->stop();
        setTicking(false);
    }
}

void Player::setVolume(double v) {
    v = std::clamp(v, kMuted, 1.0);
    // clamp returns the bound itself for anything at or below it, so the exact comparison is
    // reliable.
    if (auto b = part("btnSvof")) b->setVisible(v == kMuted);
    if (auto b = part("btnSvon")) b->setVisible(v != kMuted);
    drawBar("s_bg", "s_ico", "s_hit", v * kVolumeWidth);
    volume_ = v;
    if (seq_) seq_->setVolume(v);
}

// Resets the controls only; the sequencer is stopped but not moved to another frame.
void Player::removeEvent() {
    play_stop(false);
    drawBar("m_bg", "m_ico", "m_hit", 0);
    if (auto t = part<tq::TextField>("isTime")) t->setText(timeTxt(0));
}

void Player::onClick(tq::Event& e) {
    auto* target = dynamic_cast<tq::DisplayObject*>(e.target());
    if (isOver(target, "btnPlay")) {
        play_stop(true);
    } else if (isOver(target, "btnStop")) {
        play_stop(false);
    } else if (isOver(target, "btnSvon")) {
        // Saved first, because setVolume() overwrites volume_; the muted button restores this
        // value.
        saved_ = volume_;
        setVolume(0);
    } else if (isOver(target, "btnSvof")) {
        setVolume(saved_);
    }
}

void Player::onPress(tq::Event& e, bool volumeZone) {
    auto* mouse = e.as<tq::MouseEvent>();
    if (!mouse) return;
    auto seekZone = part("m_hit");
    auto volZone = part("s_hit");
    // The id checks keep a second press without a release between from adding listeners again.
    // Both zones listen whichever was pressed, so a drag acts on the zone under the pointer.
    if (seekZone && !moveSeek_) {
        moveSeek_ = seekZone->addEventListener(tq::MouseEvent::MOUSE_MOVE, [this](tq::Event& ev) { onMove(ev, false); }, alive_);
    }
    if (volZone && !moveVolume_) {
        moveVolume_ = volZone->addEventListener(tq::MouseEvent::MOUSE_MOVE, [this](tq::Event& ev) { onMove(ev, true); }, alive_);
    }
    // The release is awaited on the whole stage, so letting go outside the bar still ends the
    // drag.
    if (auto stage = tq::Stage::current(); stage && !release_) {
        release_ = stage->addEventListener(tq::MouseEvent::MOUSE_UP, [this](tq::Event& ev) { onRelease(ev); }, alive_);
        releaseStage_ = stage;
    }
    if (volumeZone) volumeStep(*mouse);
    else seekStep(*mouse);
}

void Player::onMove(tq::Event& e, bool volumeZone) {
    auto* mouse = e.as<tq::MouseEvent>();
    if (!mouse) return;
    if (volumeZone) volumeStep(*mouse);
    else seekStep(*mouse);
}

void Player::onRelease(tq::Event& e) {
    if (auto z = part("m_hit"); z && moveSeek_) z->removeEventListener(moveSeek_);
    if (auto z = part("s_hit"); z && moveVolume_) z->removeEventListener(moveVolume_);
    // Removed from the remembered stage, the one the listener was added to.
    if (auto stage = releaseStage_.lock(); stage && release_) stage->removeEventListener(release_);
    moveSeek_ = moveVolume_ = release_ = 0;
    auto* mouse = e.as<tq::MouseEvent>();
    auto* target = mouse ? dynamic_cast<tq::DisplayObject*>(e.target()) : nullptr;
    if (mouse && isOver(target, "s_hit")) volumeStep(*mouse);
    else play_stop(isPlay_);
}

void Player::seekStep(const tq::MouseEvent& e) {
    if (!seq_ || seq_->scenes.empty()) return;
    auto seekZone = part("m_hit");
    auto* target = dynamic_cast<tq::DisplayObject*>(e.target());
    // If the pointer is on no cell, the seek stays in the scene tick() last found.
    unsigned sceneIndex = working_;
    double x = 0;
    bool onCell = false;
    if (target && seekZone && target->parent() == seekZone.get()) {
        for (unsigned i = 0; i < seq_->scenes.size(); ++i) {
            if (seq_->scenes[i].name == target->name()) {
                sceneIndex = i;
                onCell = true;
                break;
            }
        }
    }
    if (onCell) {
        // Measured in the cell's own space, so x runs from 0 to 100 within that scene however
        // narrow the cell is drawn.
        x = target->globalToLocal({e.stageX(), e.stageY()}).x;
    } else if (seekZone) {
        x = seekZone->globalToLocal({e.stageX(), e.stageY()}).x;
    }
    x = std::clamp(x, 0.0, 100.0);
    if (sceneIndex >= seq_->scenes.size()) sceneIndex = 0;
    const Scene& scene = seq_->scenes[sceneIndex];
    // Frames count from 1: in a scene of 300, x 0 gives frame 1, x 50 gives frame 150 and x 100
    // gives frame 300.
    const int frame = static_cast<int>((scene.numFrames - 1) * x * 0.01) + 1;
    seq_->stopAt(frame, scene.name);
    // Redraws now, since a paused player has no frame listener to do it.
    tick();
}

void Player::volumeStep(const tq::MouseEvent& e) {
    auto zone = part("s_hit");
    if (!zone) return;
    const double x = zone->globalToLocal({e.stageX(), e.stageY()}).x;
    setVolume(std::clamp(x, 0.0, 100.0) * 0.01);
}

void Player::mousePopMove(const tq::MouseEvent& e, double x) {
    auto pop = part<tq::Sprite>("pop");
    if (!pop) return;
    // Hidden first, so the tooltip goes away as soon as the pointer is over no scene's cell.
    pop->setVisible(false);
    // Callers must be ready to catch this; PlayMain does.
    if (!seq_) throw std::runtime_error("no sequencer yet");
    auto* target = dynamic_cast<tq::DisplayObject*>(e.target());
    if (!target) return;
    for (const auto& scene : seq_->scenes) {
        if (scene.name != target->name()) continue;
        auto txt = pop->getChild<tq::TextField>("txt");
        auto bg = pop->getChildByName("bg");
        if (txt) {
            txt->setText(scene.help);
            // Measured after the text is set. Text 60 wide gives a field of 64 at x -32 and a
            // background of 100 at x -50, both centred on the tooltip's origin.
            const double w = txt->textWidth() + 4;
            txt->setWidth(w);
            txt->setX(-w / 2);
            if (bg) {
                bg->setWidth(txt->textWidth() + 40);
                bg->setX(-bg->width() / 2);
            }
        }
        pop->setX(x);
        pop->setVisible(true);
        break;
    }
}

// Scenes before sceneIndex count as fully loaded and this one by its fraction. With 300 and 100
// frames, scene 1 half loaded gives 0.75 + 0.125, or 0.875 of kSeekWidth. An index past the last
// scene adds no frames of its own.
void Player::loadingStyle(unsigned sceneIndex, double fraction) {
    if (!seq_ || seq_->totalFrames <= 0) return;
    long long before = 0;
    for (unsigned i = 0; i < sceneIndex && i < seq_->scenes.size(); ++i) before += seq_->scenes[i].numFrames;
    const double frames = sceneIndex < seq_->scenes.size() ? seq_->scenes[sceneIndex].numFrames : 0;
    const double length = (static_cast<double>(before) / seq_->totalFrames + fraction * frames / seq_->totalFrames) * kSeekWidth;
    drawLine("lo_bg", length + 3.5);
}

}  // namespace lesson
