/*
 * Joins the level buttons, the abacus and the board fields to a step sequence held in steps_.
 * Choosing a level sets the help text and the shared practice data, restarts the sequence with
 * that level's rows and sends the abacus its matching setting. The next button then advances one
 * step at a time. The small methods at the end each pass a single action to the abacus, the board
 * or the timer.
 */
#include "src/student/unjubup/Game7.h"

#include <cstdlib>

#include "shell/CDebug.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/kit/Panel.h"
#include "src/student/unjubup/LevelsData7.h"

namespace unjubup {

Game7::Game7() {
    zupan = getChild<zupan::practice_b::ZupanRobot>("zusan");
    for (int k = 0; k < LEVELS; ++k) buttons_[k] = getChild<practice::ButtonStyle_1>("laver" + std::to_string(k));
    next_ = getChild<practice::ButtonStyle_1>("next");
    // The hand's sleeve ends at the abacus panel's edge.
    if (auto box = getChild<tq::DisplayObject>("figureBox"); box && zupan) practice::keepInside(*zupan, *box);
}

Game7::~Game7() = default;

std::shared_ptr<tq::TextField> Game7::field(const std::string& name) const { return getChild<tq::TextField>(name); }

void Game7::setMent(bool second) {
    if (zupan) zupan->setRobotMent(second);
    LevelsData7::setMent(second);
    // offered_ is also the upper bound in laver, so with the second wording a launch value of 7 is
    // logged and not chosen.
    offered_ = second ? LEVELS - 1 : LEVELS;
    if (!second) return;
    // Six levels on narrower buttons, the seventh put away.
    static constexpr double SIX_X[LEVELS - 1] = {40.85, 129.9, 219, 308.1, 397.2, 486.3};
    static constexpr double SIX_WIDTH = 86.4;
    for (int k = 0; k < LEVELS - 1; ++k) {
        if (!buttons_[k]) continue;
        buttons_[k]->setX(SIX_X[k]);
        buttons_[k]->setLookWidth(SIX_WIDTH);
    }
    const auto& last = buttons_[LEVELS - 1];
    if (!last) return;
    // Index LEVELS - 2 is the last entry of SIX_X, so the hidden button shares the sixth place at
    // 486.3.
    last->setX(SIX_X[LEVELS - 2]);
    last->setLookWidth(SIX_WIDTH);
    last->setVisible(false);
}

void Game7::init() {
    if (zupan) {
        zupan->reSet(1, 1, 4, 48, 57);
        // Nothing follows a finished movement by itself; the next step waits for the next button.
        zupan->endMove = [] {};
        zupan->setSpeed(0.1);
        zupan->tergi(false);
    }
    std::weak_ptr<int> alive = alive_;
    group_ = std::make_shared<practice::Group>(buttons_[0]);
    for (int k = 0; k < LEVELS; ++k) {
        auto& b = buttons_[k];
        if (!b) continue;
        b->setData(std::to_string(k + 1) + "단계", [this, alive](practice::Button& button) {
            if (alive.lock()) choose(static_cast<int>(button.code), button.text());
        }, k + 1, group_, "laver");
        b->setStyle(1);
    }
    practice::pageButton(next_, "  다음 》", [this] { nextPage(); }, alive, "next");
    if (buttons_[0]) {
        // setCheck only marks the button, so choose is called as well to load the level.
        buttons_[0]->setCheck(true);
        choose(1, buttons_[0]->text());
    }
}

void Game7::laver(const std::string& value) {
    if (value.empty()) return;
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    // The whole text must be a number in the offered range: "3" selects the third level, while
    // "3a" and "0" are logged and leave the selection as it was. An empty value is ignored without
    // a log line.
    if (end == value.c_str() || *end != '\0' || n < 1 || n > offered_ || !buttons_[n - 1]) {
        CDebug::out("Game7.laver.0  no level button for laver: " + value);
        return;
    }
    buttons_[n - 1]->setCheck(true);
    choose(static_cast<int>(n), buttons_[n - 1]->text());
}

void Game7::choose(int level, const std::string& label) {
    // The clamp keeps level_ usable as an index into help and ani.
    level_ = std::clamp(level, 1, LEVELS);
    if (auto t = field("title")) t->setText(label);
    if (auto t = field("cont_txt")) t->setText(LevelsData7::help[level_]);
    practice::Data::type = level_;
    // Levels 1 to 5 work with four terms, levels 6 and 7 with three.
    practice::Data::line = level_ < 6 ? 4 : 3;
    // The level is copied so the row source stays on this level and needs no access to the view.
    const int lv = level_;
    steps_.start([lv] { return LevelsData7::data(lv); });
    if (zupan) {
        zupan->setMent(LevelsData7::ani[level_]);
        zupan->huiwei();
    }
}

void Game7::nextPage() {
    // A click during an abacus movement is dropped, so the sequence cannot run ahead of the beads.
    if (zupan && zupan->isMove) return;
    steps_.step();
}

void Game7::cancelPlay() {
    if (zupan) zupan->cancelPlay();
    steps_.cancel();
}

void Game7::sweep() {
    if (zupan) zupan->negi();
}

void Game7::press(long long term) {
    if (zupan) zupan->press(term, false);
}

void Game7::handHome() {
    if (zupan) zupan->huiwei();
}

void Game7::loose(bool clicks) {
    if (zupan) zupan->tergi(clicks);
}

void Game7::showField(int i, const std::string& text) {
    if (auto t = field("T" + std::to_string(i))) t->setText(text);
}

void Game7::highlight(int black) {
    // An index that matches no field turns the whole board yellow.
    for (int i = 0; i < Steps7::FIELDS; ++i)
        if (auto t = field("T" + std::to_string(i))) t->setTextColor(i == black ? BLACK : YELLOW);
}

// Overrides the number of terms that choose set for the level.
void Game7::setLine(int terms) { practice::Data::line = terms; }

// fn may refer to this view, so it runs only while alive_ still exists; after that the timer fires
// without effect.
void Game7::later(std::function<void()> fn, unsigned ms) {
    std::weak_ptr<int> alive = alive_;
    R::timeout([alive, fn = std::move(fn)] {
        if (alive.lock()) fn();
    }, ms);
}

// No timer handle is kept in this view, so cancelling goes through R.
void Game7::cancelLater() { R::timeClose(); }

}  // namespace unjubup
