/*
 * Runs a round in which numbers set on the abacus are read and typed in. nextSound resets the view
 * for a question, soundComplete opens the input and sets the number after a pause, and nextPage
 * judges the typed text. A right answer raises no and returns to nextSound; a wrong one reopens
 * the same question. ended_, inputOpen_ and right_ keep late timers and repeated presses from
 * disturbing this cycle.
 */
#include <algorithm>

#include "drills/reading/Views.h"
#include "platform/display/Stage.h"
#include "shell/CDebug.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/problem/IssuesFlash.h"
#include "src/student/MyData.h"

namespace reading {

namespace {

constexpr std::uint32_t RIGHT_INPUT = 0xFF3300;
// Applies twice between questions: 500 ms after a right answer and another 500 ms before the next
// input opens.
constexpr unsigned STEP_MS = 500;

}  // namespace

Game::Game() {
    Text = getChild<tq::TextField>("Text");
    numb = getChild<tq::TextField>("numb");
    // The abacus, its input and the next button stand on one panel, drawn larger than the
    // places the game gives them.
    auto panel = getChild<tq::DisplayObjectContainer>("panel");
    tq::DisplayObjectContainer& parts = panel ? *panel : *this;
    if (!Text) Text = parts.getChild<tq::TextField>("Text");
    bg = parts.getChild<tq::DisplayObject>("bg");
    zupan = parts.getChild<zupan::practice_c::ZupanRobot>("zusan");
    findParts(LevelsData::LEVELS, parts);
}

void Game::init(speech::VoiceReader*) {
    setUpParts();
    if (Text) {
        // Leaves room for five digits and a comma, such as 12,345.
        Text->setMaxChars(6);
        Text->setRestrict("0-9,");
    }
    inputOpen_ = false;
    if (Text) Text->setVisible(false);
    if (next) next->setVisible(false);
    if (bg) bg->setAlpha(0.5);
}

void Game::hideHand() {
    if (zupan && zupan->numChildren() > 2) zupan->getChildAt(2)->setVisible(false);
}

void Game::setData(const nlohmann::json& numbers) {
    CDebug::out("Game.setData.0  data.length: " + std::to_string(numbers.is_array() ? numbers.size() : 0));
    no = 0;
    ended_ = false;
    right_ = false;
    numbers_.clear();
    if (numbers.is_array())
        for (const auto& v : numbers)
            if (v.is_number_integer() && v.get<long long>() > 0) numbers_.push_back(v.get<long long>());
    daanNums = nlohmann::json::array();
    const bool wide = level() >= 4;
    if (zupan) {
        zupan->reSet(0, 0, wide ? 5 : 3);
        const double x = wide ? 70 : 120;
        zupan->setX(x);
        // Measured after reSet, since bg, Text and next are laid out from this width: at x 70 and
        // width 300, next goes to 70 + 300 + 6 = 376.
        const double w = zupan->zusan ? zupan->zusan->width() : 0;
        if (bg) {
            bg->setX(x);
            bg->setWidth(w);
        }
        if (Text) {
            Text->setX(x);
            Text->setWidth(w);
        }
        if (next && bg) next->setX(bg->x() + bg->width() + 6);
    }
    // One entry per kept number, in the same order, so no indexes both lists.
    for (auto n : numbers_) daanNums.push_back({problem::flash::Issues::comma(std::to_string(n)), ""});
    startGame([this] { endGame(); });
    nextSound();
}

void Game::nextSound() {
    if (ended_) return;
    // An empty list ends the round at once. Past this check numbers_[no] is valid, and
    // soundComplete relies on that.
    if (no >= practice::Data::all || no >= numbers_.size()) {
        endGame();
        return;
    }
    right_ = false;
    inputOpen_ = false;
    hideHand();
    if (next) next->setVisible(false);
    if (Text) Text->setVisible(false);
    if (bg) bg->setAlpha(0.5);
    if (numb) numb->setText(std::to_string(no + 1));
    if (zupan) zupan->setNum(0);
    std::weak_ptr<int> alive = this->alive();
    R::timeout([this, alive] {
        if (alive.lock()) soundComplete();
    }, STEP_MS);
}

void Game::inputState() {
    inputOpen_ = true;
    hideHand();
    if (next) next->setVisible(true);
    if (bg) bg->setAlpha(1);
    if (Text) {
        Text->setVisible(true);
        Text->setText("");
        Text->setTextColor(0x000000);
        if (auto* s = Text->stage()) s->setFocus(Text.get());
    }
}

void Game::soundComplete() {
    if (ended_) return;
    inputState();
    if (zupan) {
        zupan->tergi();
        zupan->setNum(static_cast<double>(numbers_[no]));
    }
}

void Game::nextPage() {
    // right_ blocks a second press during the pause after a right answer, which would raise no
    // twice.
    if (ended_ || !inputOpen_ || right_ || !Text) return;
    const std::string typed = Text->text();
    // Compared as text, so a comma in the expected text must be typed too. A wrong attempt is not
    // stored, and the entry stays empty until the answer is right.
    if (typed == daanNums[no][0].get<std::string>()) {
        right_ = true;
        if (ren) ren->gotoAndPlay("ok");
        daanNums[no][1] = typed;
        Text->setTextColor(RIGHT_INPUT);
        if (auto* s = Text->stage(); s && s->focus() == Text.get()) s->setFocus(nullptr);
        playRight();
        ++no;
        std::weak_ptr<int> alive = this->alive();
        R::timeout([this, alive] {
            if (alive.lock()) nextSound();
        }, STEP_MS);
        return;
    }
    if (ren) ren->gotoAndPlay("no");
    playWrong();
    inputState();
}

void Game::endGame() {
    // nextSound and the callback given to startGame can both lead here; the flag lets finish run
    // only once.
    if (ended_) return;
    ended_ = true;
    inputOpen_ = false;
    finish(daanNums);
}

void Game::cancelPlay() {
    // Set first, so that a pending timer does nothing and a later endGame returns without calling
    // finish.
    ended_ = true;
    stopAll();
    if (zupan) zupan->cancelPlay();
    practice::Main::child(practice::Main::CHECK, nullptr);
}

}  // namespace reading
