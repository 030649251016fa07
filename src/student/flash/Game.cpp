/*
 * Plays a set of problems by flashing their terms one after another and then taking an answer.
 * setData() fills the lists and starts the first problem; from there showTerm(), blank() and
 * afterBlank() schedule or call one another until the terms run out. no is the problem and n the
 * term within it. isNo is the step: 0 while terms are shown, 1 while an answer is typed, 2 while
 * the verdict is up, and nextPage() acts on it. endGame() and cancelPlay() close the timers and
 * hand over to another view.
 */
#include "src/student/flash/Game.h"

#include <cmath>
#include <cstdio>

#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/sound/Sound.h"
#include "platform/time/Clock.h"
#include "shell/CDebug.h"
#include "src/problem/Data.h"
#include "src/problem/IssuesFlash.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"
#include "src/student/calccommon/Answer.h"
#include "src/student/calccommon/Rows.h"

namespace flash {

using practice::Data;
using practice::MyData;
using problem::flash::Issues;

Game::Game() {
    Text = getChild<tq::TextField>("Text");
    // The art's own size is kept because setData() may shrink the field and must start from this
    // size again for the next set.
    if (Text) numberSize_ = Text->size();
    sigan = getChild<practice::flash::MyTimer>("sigan");
    daan = getChild<tq::MovieClip>("daan");
    cha = getChild<tq::MovieClip>("cha");
    next = getChild<practice::ButtonStyle_1>("next");
}

Game::~Game() = default;

std::shared_ptr<tq::TextField> Game::answer() const { return daan ? daan->getChild<tq::TextField>("Text") : nullptr; }

void Game::init(speech::VoiceReader* reader, std::shared_ptr<tq::Library> library) {
    sound_ = reader;
    library_ = std::move(library);
    // The delayed callbacks hold a bare this, so they test this weak pointer first and do nothing
    // once the game is gone.
    std::weak_ptr<int> alive = alive_;
    practice::pageButton(next, "  다음문제 》", [this] { nextPage(); }, alive, "next");
    change_ = calc::commaAnswer(answer());
    hideFromEighth();
}

void Game::later(void (Game::*step)(), double ms) {
    if (!sound_) return;
    std::weak_ptr<int> alive = alive_;
    sound_->timePlay([this, alive, step](const std::string&) {
        if (alive.lock()) (this->*step)();
    }, ms);
}

void Game::playSound(const char* name, double from) {
    const tq::Sound* s = library_ ? library_->sound(name) : nullptr;
    if (s) s->play(from, 1);
}

void Game::setData(const nlohmann::json& problems) {
    out("Game.setData.0  problems: " + std::to_string(problems.is_array() ? problems.size() : 0) +
        "  time: " + std::to_string(Data::time));
    // Stays set until endGame() or cancelPlay(), so a second set cannot replace the lists under a
    // running problem.
    if (isDataInitDone) {
        out("Game.setData.1  a game is running; the new set is ignored");
        return;
    }
    isDataInitDone = true;
    n = no = 0;
    wenTis.clear();
    daanNums.clear();
    std::size_t widest = 0;
    if (problems.is_array())
        for (const auto& row : problems) {
            if (!row.is_array() || row.size() < 2) continue;
            std::vector<std::string> terms;
            // Stops one short of the end, as the last element is the result and not a term.
            for (std::size_t k = 0; k + 1 < row.size(); ++k) terms.push_back(row[k].is_string() ? row[k].get<std::string>() : row[k].dump());
            wenTis.push_back(std::move(terms));
            const std::string result = row.back().is_string() ? row.back().get<std::string>() : row.back().dump();
            // The result is stored with commas because the answer field adds them too and
            // nextPage() compares the two as text. The second string is what the pupil enters,
            // empty until record() fills it.
            daanNums.push_back({Issues::comma(result), ""});
        }
    if (auto t = getChild<tq::TextField>("title")) t->setText(Data::title);
    std::weak_ptr<int> alive = alive_;
    // When the set time runs out the game ends wherever it stands, even in the middle of a
    // problem.
    if (sigan) sigan->start(0, Data::time, [this, alive] {
        if (alive.lock()) endGame();
    });
    // The widest row comes from the digit counts in Data::laver, not from the drawn terms; a
    // negative count is taken as 0.
    for (int d : Data::laver) widest = std::max<std::size_t>(widest, static_cast<std::size_t>(std::max(d, 0)));
    if (Text) {
        // Seven digits and their commas at the art's size run past the board: the size shrinks
        // until the widest term of the set fits inside the frame.
        Text->setSize(numberSize_);
        // The sample is a minus sign and nines, 1 to 12 of them: a widest row of 4 digits gives
        // "-9,999".
        Text->setText("-" + Issues::comma(std::string(std::min<std::size_t>(std::max<std::size_t>(widest, 1), 12), '9')));
        // Scaled in proportion and rounded down: a sample 1.25 times too wide brings the size to
        // 0.8 of the art's.
        if (Text->textWidth() > BOARD_INNER) Text->setSize(std::floor(numberSize_ * BOARD_INNER / Text->textWidth()));
        // The field is placed so the widest number of the set stands centred.
        Text->setText("-1" + std::string(std::min<std::size_t>(widest, 12), '0'));
        // Uses the size settled above, so it has to come after the shrinking. A text width of 364
        // gives x = -80, and 564 gives 20.
        Text->setX((Text->textWidth() - 564) / 2 + 20);
        Text->setText("");
    }
    // With no usable row the game goes straight to the end view with an empty list.
    if (wenTis.empty()) {
        endGame();
        return;
    }
    startProblem();
}

void Game::hideFromEighth() {
    // Counts by position: the first seven children stay as they are, and the callers then show
    // what their step needs.
    for (int i = 7; i < numChildren(); ++i) getChildAt(i)->setVisible(false);
}

void Game::showing() {
    hideFromEighth();
    if (Text) Text->setVisible(true);
    if (auto c = getChildByName("wentiText")) c->setVisible(true);
}

void Game::answering() {
    hideFromEighth();
    if (daan) daan->setVisible(true);
    if (next) next->setVisible(true);
    if (auto a = answer()) {
        // Cleared here and not in nextPage(), which still needs the typed text when the verdict is
        // dismissed.
        a->setText("");
        if (auto* st = stage()) st->setFocus(a.get());
    }
}

// Does not reset n, so each caller sets it to 0 first; otherwise the problem would begin at a
// later term.
void Game::startProblem() {
    out("Game.startProblem.0  no: " + std::to_string(no));
    // Makes nextPage() ignore the button and keys while terms are flashing.
    isNo = 0;
    if (Text) Text->setText("");
    showing();
    if (auto t = getChild<tq::TextField>("num")) t->setText(std::to_string(no + 1));
    later(&Game::showTerm, BEFORE_MS);
}

void Game::showTerm() {
    if (no >= wenTis.size() || n >= wenTis[no].size()) return;
    if (Text) Text->setText(Issues::comma(wenTis[no][n]));
    playSound("des", 550);
    // speed is in seconds and the timer takes milliseconds: 0.5 keeps the term up for 500.
    later(&Game::blank, Data::speed * 1000);
}

void Game::blank() {
    if (Text) Text->setText("");
    later(&Game::afterBlank, BLANK_MS);
}

void Game::afterBlank() {
    if (no >= wenTis.size()) return;
    // n is the term just shown. With five terms and a line of 5 the answer comes after n = 4; a
    // line of 3 stops after the third term.
    if (n + 1 >= std::min<std::size_t>(Data::line, wenTis[no].size())) {
        out("Game.afterBlank.0  answer: " + std::to_string(no));
        isNo = 1;
        // Holds the start in milliseconds for now; nextPage() replaces it with the seconds taken.
        isTime = tq::Clock::get().now();
        answering();
        return;
    }
    ++n;
    showTerm();
}

// Whole minutes are split off and the rest is rounded to one decimal: 75.26 gives "1분 15.3초".
std::string Game::secondsText(double seconds) {
    std::string text;
    if (seconds >= 60) {
        const int minutes = static_cast<int>(seconds / 60);
        text = std::to_string(minutes) + "분 ";
        seconds -= minutes * 60;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", std::floor(seconds * 10 + 0.5) / 10);
    return text + buf + "초";
}

void Game::nextPage() {
    if (isNo == 0 || no >= daanNums.size()) return;
    // In this mode the answer is recorded at once, right or wrong, with no verdict and no second
    // try.
    if (Data::stop_play == 0) {
        record();
        return;
    }
    auto a = answer();
    const std::string typed = a ? a->text() : "";
    out("Game.nextPage.0  no: " + std::to_string(no) + "  step: " + std::to_string(isNo) + "  answer: " + typed);
    if (isNo == 1) {
        if (daan) daan->setVisible(false);
        if (cha) cha->setVisible(true);
        const bool right = daanNums[no][0] == typed;
        playSound(right ? "oks" : "nos", right ? 50 : 200);
        if (auto t = cha ? cha->getChild<tq::TextField>("title") : nullptr)
            t->setText(right ? "정답입니다~!. 축하합니다~!" : "아쉽네요~! 다시 도전해 보세요~!");
        // Works only once per answer, since isTime changes from a start to a duration; moving isNo
        // to 2 sees to that.
        isTime = (tq::Clock::get().now() - isTime) / 1000;
        if (auto t = cha ? cha->getChild<tq::TextField>("Text") : nullptr) t->setText(secondsText(isTime));
        isNo = 2;
        return;
    }
    if (cha) cha->setVisible(false);
    // The text is compared again as it stands now, so the branch does not rely on the verdict
    // shown.
    if (daanNums[no][0] == typed) {
        record();
        return;
    }
    // A wrong answer is not recorded: no stays the same and the problem is flashed again from its
    // first term.
    n = 0;
    startProblem();
}

void Game::record() {
    auto a = answer();
    daanNums[no][1] = a ? a->text() : "";
    out("Game.record.0  no: " + std::to_string(no) + "  answer: " + daanNums[no][1]);
    ++no;
    // Ends after Data::all problems, or sooner when fewer were drawn: an all of 10 with 8 problems
    // stops at 8.
    if (no >= std::min<std::size_t>(Data::all, daanNums.size())) {
        endGame();
        return;
    }
    n = 0;
    startProblem();
}

void Game::endGame() {
    out("Game.endGame.0  answered: " + std::to_string(no));
    // The clock and pending steps are stopped first, so no later term or timeout acts on a
    // finished game.
    if (sigan) sigan->stop();
    if (sound_) {
        sound_->timeClose();
        sound_->timeCloseAll();
    }
    isDataInitDone = false;
    isNo = 0;
    // Copied before the view changes, so the score record already holds the time when the end view
    // is called for.
    if (sigan) {
        MyData::minute = sigan->minute;
        MyData::second = sigan->second;
    }
    hideFromEighth();
    // Problems that were not reached keep an empty entered text in these rows.
    practice::Main::child(practice::Main::END, calc::resultRows(daanNums));
}

void Game::cancelPlay() {
    out("Game.cancelPlay.0");
    if (sound_) {
        sound_->timeClose();
        sound_->timeCloseAll();
        sound_->stop();
    }
    if (sigan) sigan->stop();
    // The listener is taken off once: change_ is then 0, so a second cancel skips this.
    if (auto a = answer(); a && change_) a->removeEventListener(change_);
    change_ = 0;
    isDataInitDone = false;
    // Goes back to the check view with no data, so the answers given so far are not passed on.
    practice::Main::child(practice::Main::CHECK, nullptr);
}

}  // namespace flash
