/*
 * Runs one game as a chain of voice playbacks, each starting the next step from the reader's
 * complete callback. nextNumber says the number, nextSound the question, and soundComplete then
 * opens the input. nextPage judges the typed digit, stores the outcome in pending_ and plays the
 * answer phrase, whose end brings control back to soundComplete. From there a right answer moves
 * to the next row and a wrong one repeats the question. ended_ stops late callbacks once the game
 * is over.
 */
#include <algorithm>

#include "drills/pairs/Views.h"
#include "platform/display/Stage.h"
#include "shell/CDebug.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/MyData.h"

namespace pairs {

namespace {

constexpr std::uint32_t RIGHT_INPUT = 0xFF3300;
constexpr std::uint32_t WRONG_INPUT = 0x003333;
constexpr unsigned FEEDBACK_MS = 1000;

}  // namespace

Game::Game() {
    Text = getChild<tq::TextField>("Text");
    num = getChild<tq::TextField>("num");
    heiban = getChild<tq::MovieClip>("heiban");
    findParts(LevelsData::LEVELS, *this);
}

void Game::init(speech::VoiceReader* reader) {
    if (heiban) heiban->gotoAndStop(1);
    reader_ = dynamic_cast<speech::DictationReader*>(reader);
    std::weak_ptr<int> alive = this->alive();
    // The reader can outlive this view, so each callback holds a weak token and does nothing once
    // the view is gone.
    if (reader_) reader_->complete = [this, alive] {
        if (alive.lock()) soundComplete();
    };
    setUpParts();
    if (Text) {
        Text->setMaxChars(1);
        Text->setRestrict("0-9");
    }
    waiting();
}

void Game::setMent(bool tenFirst) {
    practice::Data::ment = tenFirst;
    if (reader_) reader_->setMent(tenFirst);
}

// Level 6 mixes adding and taking away, so the row's third number picks the voice's kind; on the
// other levels the level itself is the kind.
int Game::kind(const Row& row) const { return level() == 6 && row.size() > 2 ? row[2] : level(); }

std::shared_ptr<tq::TextField> Game::help() const { return heiban ? heiban->getChild<tq::TextField>("help") : nullptr; }

// Closes the input while the voice introduces a problem. daan goes back to false so that the board
// drawn next keeps its question mark.
void Game::waiting() {
    inputOpen_ = false;
    daan = false;
    if (Text) Text->setVisible(false);
    if (next) next->setVisible(false);
}

void Game::setData(const nlohmann::json& rows) {
    no = 0;
    n = 0;
    rows_.clear();
    wenTis.clear();
    daanNums = nlohmann::json::array();
    pending_ = Pending::None;
    ended_ = false;
    if (rows.is_array())
        for (const auto& r : rows) {
            Row row;
            if (r.is_array())
                for (const auto& v : r)
                    if (v.is_number_integer()) row.push_back(v.get<int>());
            // A row needs both the digit and its answer, because later code reads row[1] without a
            // check.
            if (row.size() < 2) continue;
            rows_.push_back(row);
        }
    for (const auto& row : rows_) {
        speech::Sequence question;
        if (reader_) {
            question = reader_->getSoundLaver(kind(row), row, false, false);
            // The opening teacher cue, its pause and the second cue are not wanted here.
            question.erase(question.begin(), question.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(question.size())));
        }
        wenTis.push_back(std::move(question));
        // One result row per problem: the right answer, then the typed digit, empty until there is
        // one.
        daanNums.push_back({row[1], ""});
    }
    daan = false;
    if (heiban) heiban->gotoAndStop("f" + std::to_string(level()));
    startGame([this] { endGame(); });
    nextNumber();
}

void Game::nextNumber() {
    if (ended_) return;
    // The game ends at the chosen problem count or when the rows run out, whichever comes first.
    if (no >= practice::Data::all || no >= rows_.size()) {
        endGame();
        return;
    }
    waiting();
    if (num) num->setText(std::to_string(no + 1));
    textEvent();
    if (!reader_) return;
    std::weak_ptr<int> alive = this->alive();
    // The callback is replaced before play starts, so the end of this sound leads to the question.
    reader_->complete = [this, alive] {
        if (alive.lock()) nextSound();
    };
    reader_->play(reader_->getSoundNumber(static_cast<int>(no)));
}

void Game::nextSound() {
    if (ended_) return;
    // The feedback of a wrong answer is over once the question starts again.
    pending_ = Pending::None;
    if (!reader_) return;
    std::weak_ptr<int> alive = this->alive();
    reader_->complete = [this, alive] {
        if (alive.lock()) soundComplete();
    };
    reader_->play(wenTis[no]);
}

// What the end of a sound means depends on pending_: None is the end of a question, Right and
// Wrong the end of an answer phrase.
void Game::soundComplete() {
    if (ended_) return;
    std::weak_ptr<int> alive = this->alive();
    switch (pending_) {
    case Pending::None:
        inputOpen_ = true;
        daan = true;
        if (next) next->setVisible(true);
        if (Text) {
            Text->setVisible(true);
            Text->setText("");
            Text->setTextColor(0x000000);
            if (auto* s = Text->stage()) s->setFocus(Text.get());
        }
        break;
    case Pending::Right:
        playRight();
        if (ren) ren->gotoAndPlay("ok");
        n = 0;
        ++no;
        R::timeout([this, alive] {
            if (alive.lock()) nextNumber();
        }, FEEDBACK_MS);
        break;
    case Pending::Wrong:
        if (Text) Text->setText("");
        // The wrong digit is wiped from the results and no stays the same, so the same question is
        // asked again.
        daanNums[no][1] = "";
        playWrong();
        if (ren) ren->gotoAndPlay("no");
        R::timeout([this, alive] {
            if (alive.lock()) nextSound();
        }, FEEDBACK_MS);
        break;
    }
}

void Game::nextPage() {
    // Accepts an answer just while the field is open and filled and no earlier answer is still
    // being spoken.
    if (ended_ || !inputOpen_ || pending_ != Pending::None || !Text || !Text->visible() || Text->text().empty()) return;
    const Row& row = rows_[no];
    // The field takes one character from 0 to 9, so subtracting '0' gives the digit: '7' becomes
    // 7.
    const int typed = Text->text()[0] - '0';
    if (typed == row[1]) {
        Text->setTextColor(RIGHT_INPUT);
        daan = true;
        textEvent();
        n = 100;
        pending_ = Pending::Right;
    } else {
        Text->setTextColor(WRONG_INPUT);
        daan = false;
        pending_ = Pending::Wrong;
    }
    if (auto* s = Text->stage(); s && s->focus() == Text.get()) s->setFocus(nullptr);
    daanNums[no][1] = typed;
    nlohmann::json values = row;
    CDebug::out("Game.nextPage.0  no: " + std::to_string(no) + "  laver: " + std::to_string(level()) +
                "  row: " + values.dump() + "  daan: " + daanNums[no].dump());
    // The callback set in nextSound is still in place, so this phrase ends in soundComplete.
    // pending_ is therefore set before play.
    if (reader_) reader_->play(reader_->getSoundLaverDaan(kind(row), {row[1], typed}, false, false));
}

// Rebuilds the whole board text, then applies the marks, whose ranges count characters of exactly
// that text.
void Game::textEvent() {
    auto field = help();
    if (!field || no >= rows_.size()) return;
    const auto board = LevelsData::board(level(), rows_[no], practice::Data::ment, daan);
    field->setText(board.text);
    for (const auto& m : board.marks) {
        tq::TextFormat f;
        f.size = m.size;
        if (m.color) f.color = *m.color;
        field->setTextFormat(f, m.begin, m.end);
    }
}

void Game::endGame() {
    if (ended_) return;
    // Set before the reader stops, so a callback fired by the stop finds the game over and
    // returns.
    ended_ = true;
    inputOpen_ = false;
    if (reader_) reader_->stop();
    finish(daanNums);
}

// Leaves without finish, so no time or result is stored, and returns to the check view.
void Game::cancelPlay() {
    ended_ = true;
    if (reader_) reader_->stop();
    stopAll();
    practice::Main::child(practice::Main::CHECK, nullptr);
}

}  // namespace pairs
