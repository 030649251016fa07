/*
 * Runs a set of dictated problems in two states: START while the terms are read, DAAN while the
 * answer is typed. setData turns every term into a reader sequence and play starts one; the reader
 * then calls back with the text, the abacus cues and the end of the term. The answer box opens
 * after the last term or on the equals cue, whichever first finds the abacus still. nextPage
 * stores the answer and moves on, and endGame passes rows and time to the end view. Throughout, no
 * is the problem's index and n the term's.
 */
#include "src/student/hosan/Game.h"

#include <cstdlib>

#include "platform/display/Stage.h"
#include "shell/CDebug.h"
#include "src/problem/Data.h"
#include "src/problem/IssuesFlash.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"
#include "src/student/calccommon/Answer.h"
#include "src/student/calccommon/Rows.h"

namespace hosan {

using practice::Data;
using practice::MyData;
using problem::flash::Issues;

Game::Game() {
    zupan = getChild<zupan::practice_a::ZupanRobot>("zusan");
    sigan = getChild<practice::calc::MyTimer>("sigan");
    Text = getChild<tq::TextField>("Text");
    zem = getChild<tq::MovieClip>("zem");
    daan = getChild<tq::MovieClip>("daan");
    next = getChild<practice::ButtonStyle_1>("next");
    std::weak_ptr<int> alive = alive_;
    zupanNum.zupan = zupan;
    zupanNum.onEquals = [this, alive] {
        // The token is tested here and again after the 500 ms, because the game may be gone at
        // either moment.
        if (!alive.lock() || !sound_) return;
        sound_->timeClose();
        sound_->timePlay([this, alive](const std::string&) {
            if (alive.lock()) answerCheck();
        }, 500);
    };
    if (zupan) {
        zupan->reSet(1, 1, 9);
        zupan->endMove = [this, alive] {
            if (alive.lock()) zupanNum.run();
        };
    }
}

Game::~Game() = default;

std::shared_ptr<tq::TextField> Game::answer() const { return daan ? daan->getChild<tq::TextField>("Text") : nullptr; }

void Game::init(speech::DictationReader* reader) {
    sound_ = reader;
    std::weak_ptr<int> alive = alive_;
    if (sound_) {
        // The reader is not owned and nothing here takes these callbacks back, so each one tests
        // the token before it touches the game.
        sound_->complete = [this, alive] {
            if (alive.lock()) onComplete();
        };
        sound_->zupanEvent = [this, alive](const std::string& cue) {
            if (alive.lock()) zupanNum.push(cue);
        };
        sound_->textEvent = [this, alive] {
            if (alive.lock()) onText();
        };
    }
    practice::pageButton(next, "  다음문제 》", [this] { nextPage(); }, alive, "next");
    enter(START);
    change_ = calc::commaAnswer(answer());
}

void Game::setMent(bool tenFirst) {
    if (!zupan) return;
    zupan->setRobotMent(tenFirst);
    zupan->setMent(true);
}

void Game::stopDelays() {
    // The reading's late abacus cues and the game's own delayed calls belong to this game only.
    if (sound_) sound_->timeCloseAll();
    zupanNum.clear();
}

void Game::setData(const nlohmann::json& problems) {
    // Comes before the new problems are built, so that no cue or delayed call of the last game
    // reaches them.
    stopDelays();
    if (zupan) zupan->setMent(Data::ment);
    n = no = 0;
    myData = calc::problemTexts(problems);
    wenTis.clear();
    daanNums.clear();
    const int level = static_cast<int>(Data::speed);
    for (std::size_t i = 0; i < myData.size(); ++i) {
        const auto& row = myData[i];
        // The row's last entry is the answer: six entries make five terms.
        const int k = static_cast<int>(row.size()) - 1;
        std::vector<speech::Sequence> seqs;
        for (int j = 0; j < k && sound_; ++j)
            seqs.push_back(sound_->getSound(static_cast<int>(i), std::strtoll(row[j].c_str(), nullptr, 10), level, j, k));
        wenTis.push_back(std::move(seqs));
        // The expected answer with commas, then the pupil's, which stays empty until nextPage
        // fills it.
        daanNums.push_back({Issues::comma(row.back()), ""});
    }
    if (auto t = getChild<tq::TextField>("title")) t->setText(Data::title);
    zupanNum.reset();
    if (zupan) zupan->setSpeed(Data::speed / 5 * 0.5);
    if (sigan) sigan->start(0);
    if (Text) Text->setText("");
    if (zem) zem->gotoAndStop(1);
    enter(START);
    if (myData.empty()) {
        CDebug::out("Game.setData.0  no problems");
        return;
    }
    play(0);
}

// Hides first and shows afterwards, so a part placed at index 7 or later stays hidden unless it is
// named here.
void Game::enter(const std::string& s) {
    state = s;
    // The first seven parts always show; the state shows its own.
    for (int i = 7; i < numChildren(); ++i) getChildAt(i)->setVisible(false);
    if (s == START) {
        for (const char* name : {"zusan", "Text", "zem", "wentiText"})
            if (auto c = getChildByName(name)) c->setVisible(true);
        return;
    }
    if (daan) daan->setVisible(true);
    if (next) next->setVisible(true);
}

void Game::play(std::size_t t) {
    enter(START);
    if (auto f = getChild<tq::TextField>("num")) f->setText(std::to_string(no + 1));
    if (sound_ && no < wenTis.size() && t < wenTis[no].size()) sound_->play(wenTis[no][t]);
}

void Game::onComplete() {
    // A completion that arrives once the answer box is open is ignored.
    if (state != START || no >= wenTis.size()) return;
    // With five rows, n = 4 is the last term; the problem's own size limits this when it has
    // fewer. If the abacus still moves, answerCheck does nothing and the equals cue has to open
    // the box.
    if (n + 1 >= std::min<std::size_t>(Data::line, wenTis[no].size())) {
        answerCheck();
        return;
    }
    // n goes up before the reading starts, because onText uses it to find the term to show.
    play(++n);
}

void Game::answerCheck() {
    // Two paths lead here; without the state test the second would wipe what the pupil has typed.
    if ((zupan && zupan->isMove) || state == DAAN) return;
    enter(DAAN);
    if (auto a = answer()) {
        a->setText("");
        if (auto* st = stage()) st->setFocus(a.get());
    }
}

void Game::onText() {
    // The bound leaves out the row's last entry, so the answer is never shown as a term.
    if (no >= myData.size() || n + 1 >= myData[no].size()) return;
    const std::string& term = myData[no][n];
    if (Text) Text->setText(term);
    const std::size_t digits = term.size() - (!term.empty() && term[0] == '-' ? 1 : 0);
    // One frame for each group of three digits, the sign not counted: "-123" gives frame 1, "1234"
    // frame 2, "1234567" frame 3.
    if (zem) zem->gotoAndStop(static_cast<int>((std::max<std::size_t>(digits, 1) - 1) / 3 + 1));
}

void Game::nextPage() {
    // Works only while the answer box is open, so a reading cannot be skipped.
    if (!daan || !daan->visible() || state != DAAN) return;
    if (no < daanNums.size()) daanNums[no][1] = answer() ? answer()->text() : "";
    ++no;
    // A set shorter than Data::all ends at its own last problem.
    if (no >= std::min<std::size_t>(Data::all, myData.size())) {
        endGame();
        return;
    }
    stopDelays();
    if (zupan) zupan->tergi(false);
    if (Text) Text->setText("");
    n = 0;
    play(0);
}

void Game::endGame() {
    if (sound_) sound_->stop();
    stopDelays();
    if (sigan) {
        sigan->stop();
        MyData::minute = sigan->minute;
        MyData::second = sigan->second;
    }
    // Leaving DAAN makes a further nextPage return at once instead of ending the game twice.
    state = START;
    practice::Main::child(practice::Main::END, calc::resultRows(daanNums));
}

void Game::cancelPlay() {
    if (sound_) {
        sound_->stop();
        stopDelays();
    }
    if (sigan) sigan->stop();
    if (zupan) zupan->cancelPlay();
    if (auto a = answer(); a && change_) a->removeEventListener(change_);
    change_ = 0;
    practice::Main::child(practice::Main::CHECK, nullptr);
}

}  // namespace hosan
