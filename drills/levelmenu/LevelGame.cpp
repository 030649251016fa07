/*
 * Common parts of a game played by levels: level indicators, a face with right and wrong looks, a
 * next button and a timer. findParts has to come first, since the other steps use the pointers and
 * the level count it stores. startGame marks the level and starts the clock, and finish stops it,
 * saves the time and opens the end view.
 */
#include "drills/levelmenu/LevelGame.h"

#include <algorithm>

#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"

namespace levelmenu {

void LevelGame::setSounds(tq::Sound ok, tq::Sound no) {
    ok_ = std::move(ok);
    no_ = std::move(no);
}

void LevelGame::findParts(int levels, const tq::DisplayObjectContainer& nextOn) {
    levels_ = levels;
    // Appends to indicators without emptying it, so a second call would list the buttons twice.
    for (int i = 0; i < levels; ++i)
        if (auto b = getChild<practice::ButtonStyle_1>("laver" + std::to_string(i))) indicators.push_back(b);
    next = nextOn.getChild<practice::ButtonStyle_1>("next");
    ren = getChild<tq::MovieClip>("ren");
    sigan = getChild<practice::sixstep::MyTimer>("sigan");
}

void LevelGame::setUpParts() {
    if (ren) {
        // Each look ends on its end label with the face at rest again.
        auto* r = ren.get();
        ren->gotoAndStop(1);
        // The scripts are stored on the clip itself; capturing the shared pointer would make it
        // own itself and never be freed.
        ren->addFrameScript("okEnd", [r] { r->gotoAndStop(1); });
        ren->addFrameScript("noEnd", [r] { r->gotoAndStop(1); });
    }
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        indicators[i]->setData(std::to_string(i + 1) + "단계", nullptr, static_cast<double>(i + 1));
        indicators[i]->setMouseEnabled(false);
        indicators[i]->setMouseChildren(false);
    }
    practice::pageButton(next, "  다음 》", [this](practice::Button&) { nextPage(); }, "next");
}

// Needs levels_ of at least 1, as std::clamp requires ordered bounds. With 3 levels, a stored 5
// gives 3.
int LevelGame::level() const {
    return practice::Data::laver.empty() ? 1 : std::clamp(practice::Data::laver[0], 1, levels_);
}

void LevelGame::startGame(std::function<void()> end) {
    for (auto& b : indicators) b->setStyle(1);
    const auto at = static_cast<std::size_t>(level() - 1);
    if (at < indicators.size()) indicators[at]->setCheck(true);
    // Without a timer the round has no time limit and end is never called from here.
    if (!sigan) return;
    std::weak_ptr<int> alive = alive_;
    sigan->start(0, practice::Data::time, [alive, end = std::move(end)] {
        if (alive.lock() && end) end();
    });
}

void LevelGame::stopAll() {
    if (sigan) sigan->stop();
    R::timeClose();
}

void LevelGame::finish(const nlohmann::json& rows) {
    // Stopping first means the minute and second copied below are final.
    stopAll();
    if (sigan) {
        practice::MyData::minute = sigan->minute;
        practice::MyData::second = sigan->second;
    }
    practice::Main::child(practice::Main::END, rows);
}

}  // namespace levelmenu
