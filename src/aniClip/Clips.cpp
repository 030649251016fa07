/*
 * Moves small clips frame by frame while they are on the stage, and swaps, hides or holds others
 * through scripts set on given frames. A moving clip hooks ENTER_FRAME when it reaches the stage
 * and unhooks it on leaving; in between, each frame calls its move(), but only while Main::isPlay
 * holds. A segment's library must have these classes registered under their art names before it
 * can build them.
 */
#include "src/aniClip/Clips.h"

#include "platform/app/Console.h"
#include "src/Main.h"
#include "src/zupan/ZupanRobot.h"

namespace lesson {

MovingClip::MovingClip() {
    addEventListener(tq::Event::ADDED_TO_STAGE, [this](tq::Event& e) {
        // A nonzero handler_ means the frame listener is already in place; a second one would run
        // move() twice per frame.
        if (e.target() != this || handler_) return;
        handler_ = addEventListener(tq::Event::ENTER_FRAME, [this](tq::Event&) {
            if (Main::isPlay) move();
        });
    });
    addEventListener(tq::Event::REMOVED_FROM_STAGE, [this](tq::Event& e) {
        if (e.target() != this || !handler_) return;
        removeEventListener(handler_);
        handler_ = 0;
    });
}

Qiqiu::Qiqiu() = default;

void Qiqiu::move() {
    if (!placed_) {
        isY = y();
        placed_ = true;
    }
    // The phase advances first, so the first move lands at isY + sin(0.05) * 10, about 0.5 from
    // rest.
    i += speed;
    setY(isY + std::sin(i) * 10);
    // Wrapping at a full turn keeps i small without a jump, as the sine repeats there.
    i = std::fmod(i, end);
}

void Toufa::move() {
    if (auto a = getChildByName("a")) a->setRotation(82.5 + std::sin(i / 13) * 5);
    if (auto b = getChildByName("b")) b->setRotation(std::sin(i / 17) * 5);
    // i is static here: two Toufa clips on stage advance it by 2 per frame, so both sway faster
    // than one alone would.
    i += speed;
}

void ToufaA::move() {
    if (auto a = getChildByName("a")) a->setRotation(82.5 + std::sin(i / 13) * 5);
    i += speed;
}

void ToufaB::move() {
    if (auto b = getChildByName("b")) b->setRotation(std::sin(i / 17) * 5);
    i += speed;
}

ZusanHolder::ZusanHolder() {
    addFrameScript(1, [this] {
        auto* main = dynamic_cast<Main*>(parent());
        if (!main) return;
        try {
            // The abacus is fetched before the picture is removed, so a null result or an
            // exception leaves the placeholder showing.
            auto abacus = main->addZupan();
            if (!abacus) return;
            removeChildren();
            addChild(abacus);
        } catch (const std::exception& e) {
            tq::trace(std::string("ZusanHolder: ") + e.what());
        }
    });
}

Eye::Eye() {
    addFrameScript(1, [this] { stop(); });
    // A blink ends open at frame 99; frame 100 is the held pose, shown only when asked for.
    if (totalFrames() >= 100) addFrameScript(99, [this] { gotoAndStop(1); });
}

void registerSegmentClasses(tq::Library& library) {
    library.registerClass<ZusanHolder>("ZusanHolder");
    library.registerClass<Qiqiu>("Qiqiu");
    library.registerClass<Toufa>("Toufa");
    library.registerClass<ToufaA>("ToufaA");
    library.registerClass<ToufaB>("ToufaB");
    library.registerClass<Eye>("Eye");
    library.registerClass<Marker>("Marker");
}

Marker::Marker() {
    addFrameScript(1, [this] { setVisible(false); });
}

}  // namespace lesson
