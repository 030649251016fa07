/*
 * Runs a round of the drill, from the loaded problems to the result screen. init supplies the
 * reader and the timer and so comes before setData, which shows the chosen course's page and
 * starts the first problem. nextPage then checks the entry and, after a pause, either moves on
 * through nextWenti or shows the same problem again. `no` is both the index of the current problem
 * and the number solved, as it grows after a right answer alone. Course 2 is handed to the
 * listening page and has no entries to check.
 */
#include "drills/gugudan/Views.h"
#include "shell/CDebug.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/MyData.h"

namespace gugudan {

using practice::Data;
using practice::MyData;

Game::Game() {
    next = getChild<practice::ButtonStyle_1>("next");
    listening_ = getChild<GameType2>("type2");
}

void Game::init(speech::TimesTableReader* reader, std::optional<tq::Sound> ok, std::optional<tq::Sound> no) {
    sigan = getChild<practice::sixstep::MyTimer>("sigan");
    sound_ = reader;
    ok_ = std::move(ok);
    no_ = std::move(no);
    drills::pageButton(next, "  다음문제 》", [this] { nextPage(); }, alive_, "next");
}

bool Game::onShow() const { return stage() != nullptr; }

// The weak token is tested first, so a callback that fires after this object is gone does not
// touch its members. Whether the round still runs and is on the stage is asked when the time is
// up.
void Game::later(std::function<void()> fn, unsigned ms) {
    R::timeClose();
    std::weak_ptr<int> alive = alive_;
    R::timeout([this, alive, fn = std::move(fn)] {
        if (alive.lock() && running_ && onShow()) fn();
    }, ms);
}

void Game::setData(const nlohmann::json& problems) {
    no = 0;
    daanNums = nlohmann::json::array();
    wenTis_.clear();
    myData_.clear();
    if (problems.is_array())
        for (const auto& p : problems) myData_.push_back(p.get<Row>());
    const int course = static_cast<int>(Data::type);
    for (int k = 1; k <= 5; ++k)
        if (auto v = getChild<tq::DisplayObject>("type" + std::to_string(k))) v->setVisible(false);
    if (auto t = getChild<tq::TextField>("title")) t->setText(LevelsData::oneLine(course));
    auto shown = getChild<tq::MovieClip>("type" + std::to_string(course));
    if (auto t = shown ? shown->getChild<tq::TextField>("title") : nullptr) t->setText(Data::title);
    if (shown) shown->setVisible(true);
    if (next) next->setVisible(true);
    if (sigan) sigan->setVisible(true);

    if (course == 2) {
        view_ = nullptr;
        // With no running round, nextPage and endGame return at once, so the listening course
        // yields no results.
        running_ = false;
        if (next) next->setVisible(false);
        if (sigan) sigan->setVisible(false);
        if (listening_) {
            listening_->setData(sound_);
            listening_->nextPage();
        }
        return;
    }
    view_ = std::dynamic_pointer_cast<CourseView>(shown);
    if (!view_) return;
    view_->setData(sound_, myData_, daanNums, wenTis_);
    running_ = true;
    std::weak_ptr<int> alive = alive_;
    if (sound_) {
        // Empty handlers replace those the listening page may have set on this same reader;
        // otherwise a problem read aloud here would still drive that page.
        sound_->complete = [] {};
        sound_->textEvent = [](const std::string&) {};
    }
    if (sigan) sigan->start(0, Data::time, [this, alive] {
        if (alive.lock() && running_ && onShow()) endGame();
    });
    nextSound();
}

// Also used after a wrong entry, when textEvent empties the fields again. A failure to play is
// swallowed, so the problem stays answerable without sound.
void Game::nextSound() {
    if (!view_ || no >= myData_.size()) return;
    view_->textEvent(static_cast<int>(no) + 1, myData_[no]);
    if (sound_ && no < wenTis_.size() && !wenTis_[no].empty()) {
        try {
            // From the fourth cue: the factors alone, without the problem number.
            sound_->play(wenTis_[no], 3);
        } catch (const std::exception&) {
        }
    }
}

void Game::nextPage() {
    if (!running_ || !view_ || no >= daanNums.size()) return;
    R::timeClose();
    if (view_->check(daanNums[no][0])) {
        if (ok_) ok_->play(OK_FROM_MS, VOLUME);
        later([this] { nextWenti(); }, STEP_MS);
    } else {
        if (no_) no_->play(NO_FROM_MS, VOLUME);
        later([this] { nextSound(); }, STEP_MS);
    }
}

// The entry is stored before `no` moves on, as it belongs to the problem just solved. The round
// ends at Data::all or at the end of the list, whichever comes first.
void Game::nextWenti() {
    daanNums[no][1] = view_->Text();
    ++no;
    if (no >= Data::all || no >= myData_.size()) endGame();
    else nextSound();
}

void Game::endGame() {
    // The last right answer and the timer can both lead here; the flag lets the first one through
    // and keeps the results from being sent twice. Problems not solved keep their empty text.
    if (!running_) return;
    running_ = false;
    CDebug::out("Game.endGame.0  " + std::to_string(no) + " right");
    if (sound_) sound_->stop();
    if (sigan) sigan->stop();
    R::timeClose();
    MyData::minute = sigan ? sigan->minute : 0;
    MyData::second = sigan ? sigan->second : 0;
    practice::Main::child(practice::Main::END, daanNums);
}

void Game::cancelPlay() {
    // Cleared first, so that a delayed step or the timer finds the round over.
    running_ = false;
    if (sound_) sound_->stop();
    if (sigan) sigan->stop();
    if (listening_) listening_->cancel();
    R::timeClose();
    practice::Main::child(practice::Main::CHECK, nullptr);
}

}  // namespace gugudan
