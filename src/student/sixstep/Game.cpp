/*
 * Runs one dictation game as a loop between two states, START while terms are read and DAAN while
 * the answer is typed. setData turns the problem rows into board texts, speech sequences and
 * answer slots that share one index, no. play speaks one term; the reader's complete slot then
 * moves n to the next term or opens the answer field. nextPage stores the typed text and goes on
 * to the next problem, and endGame passes the results to the frame. init has to come first, since
 * it binds the reader and abacus slots that drive the loop.
 */
#include "src/student/sixstep/Game.h"

#include <cstdlib>

#include "platform/display/Stage.h"
#include "shell/CDebug.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"
#include "src/student/calccommon/Rows.h"
#include "src/student/kit/Panel.h"
#include "src/student/sixstep/LevelsData.h"

namespace sixstep {

using practice::Data;
using practice::MyData;

Game::Game() {
    zupan = getChild<zupan::practice_a::ZupanRobot>("zusan");
    sigan = getChild<practice::sixstep::MyTimer>("sigan");
    Teacher = getChild<practice::Pepor>("Teacher");
    Text = getChild<tq::TextField>("Text");
    for (int i = 0; i < 6; ++i) laver_[i] = getChild<practice::ButtonStyle_1>("laver" + std::to_string(i));
    // The hand's sleeve and the teacher's shoulders end at their panel's edge.
    if (auto box = getChild<tq::DisplayObject>("figureBox")) {
        if (zupan) practice::keepInside(*zupan, *box);
        if (Teacher) practice::keepInside(*Teacher, *box);
    }
}

Game::~Game() = default;

void Game::init(speech::DictationReader* reader) {
    sound_ = reader;
    // The slots below are kept by other objects. alive_ goes away with the game, so a slot called
    // later gets an empty lock and returns before it touches this.
    std::weak_ptr<int> alive = alive_;
    zupanNum.zupan = zupan;
    if (zupan) {
        zupan->reSet(1, 1, 4, 48, 57);
        // The end of a movement gives control back to the cue queue that onZupan fills.
        zupan->endMove = [this, alive] {
            if (alive.lock()) zupanNum.run();
        };
    }
    if (sound_) {
        sound_->complete = [this, alive] {
            if (alive.lock()) onComplete();
        };
        sound_->zupanEvent = [this, alive](const std::string& cue) {
            if (alive.lock()) onZupan(cue);
        };
        sound_->textEvent = [this, alive] {
            if (alive.lock()) onText();
        };
        if (Teacher) sound_->teacherEvent = Teacher->init(sound_);
    }
    for (int i = 0; i < 6; ++i) {
        if (!laver_[i]) continue;
        // The level buttons only display the level during a game, hence the empty handler.
        laver_[i]->setData(std::to_string(i + 1) + "단계", [](practice::Button&) {});
        laver_[i]->setStyle(1);
        laver_[i]->setCheck(true);
    }
    enter(START);
    if (Text) {
        Text->setMaxChars(2);
        Text->setRestrict("0-9");
        // The listener id is kept because cancelPlay needs it to take the listener off again.
        change_ = Text->addEventListener(tq::Event::CHANGE, [this, alive](tq::Event&) {
            if (!alive.lock() || !Text) return;
            // Typed text takes the field's own format again, the caret at its end.
            Text->setText(Text->text());
            const int end = static_cast<int>(Text->text().size());
            Text->setSelection(end, end);
        });
    }
}

// Abacus and voice get the same order, so the movement matches the spoken guidance. The voice part
// needs the reader that init stores.
void Game::setMent(bool tenFirst) {
    if (zupan) zupan->setRobotMent(tenFirst);
    if (sound_) sound_->setMent(tenFirst);
}

// Gives 0 once no is past the last problem, and also when there is no reader, because setData then
// leaves the sequences empty.
std::size_t Game::terms() const {
    return no < wenTis.size() ? wenTis[no].size() : 0;
}

void Game::stopDelays() {
    // The reading's late abacus cues and the game's own delayed calls belong to this game only.
    if (sound_) sound_->timeCloseAll();
    zupanNum.clear();
}

void Game::setData(const nlohmann::json& problems) {
    out("Game.setData.0  problems: " + std::to_string(problems.is_array() ? problems.size() : 0) +
        "  course: " + std::to_string(Data::newType) + "  time: " + std::to_string(Data::time));
    // Delayed calls of the previous game go first, before the rows and indices they would act on
    // are replaced.
    stopDelays();
    if (zupan) {
        zupan->setMent(Data::ment);
        zupan->setSpeed(0.1);
    }
    n = no = 0;
    myData = calc::problemTexts(problems);
    wenTis.clear();
    daanNums.clear();
    const bool guided = Data::newType == 1;
    const int level = static_cast<int>(Data::speed);
    for (std::size_t i = 0; i < myData.size(); ++i) {
        const auto& row = myData[i];
        // The last element of a row is its answer, so only the first k are spoken. A row "3", "5",
        // "-2", "6" gives k = 3, three sequences and the answer "6".
        const int k = static_cast<int>(row.size()) - 1;
        std::vector<speech::Sequence> seqs;
        for (int j = 0; j < k && sound_; ++j) {
            const long long term = std::strtoll(row[j].c_str(), nullptr, 10);
            seqs.push_back(guided ? sound_->getSoundHelp(static_cast<int>(i), static_cast<int>(term), level, j, k)
                                  : sound_->getSound(static_cast<int>(i), term, level, j, k));
        }
        // An entry is added even when nothing can be spoken, which keeps wenTis and daanNums in
        // step with myData under the same index.
        wenTis.push_back(std::move(seqs));
        // The second text is the pupil's answer. It stays empty until nextPage fills it, so
        // problems not reached before the time limit are reported with an empty answer.
        daanNums.push_back({row.back(), ""});
    }
    // The clamp keeps both lookups below in range: a level of 9 becomes 6, which is button index 5
    // and help entry 6. No level at all counts as 1.
    const int current = Data::laver.empty() ? 1 : std::clamp(Data::laver[0], 1, 6);
    for (auto& b : laver_)
        if (b) b->setStyle(1);
    if (laver_[current - 1]) laver_[current - 1]->setCheck(true);
    if (auto t = field("cont_txt")) t->setText(LevelsData::help[current]);
    zupanNum.reset();
    showRows();
    enter(START);
    std::weak_ptr<int> alive = alive_;
    // Reaching the limit ends the game from either state, even in the middle of a reading.
    if (sigan) sigan->start(0, Data::time, [this, alive] {
        if (alive.lock()) endGame();
    });
    if (myData.empty()) {
        out("Game.setData.1  no problems");
        return;
    }
    play(0);
}

// Terms are aligned to the bottom of the four fields. With three terms line is 3, so they go to
// T1, T2 and T3 while T0 stays blank. The answer at the end of the row is excluded by size() - 1.
void Game::showRows() {
    for (int i = 0; i < 4; ++i)
        if (auto t = field("T" + std::to_string(i))) t->setText("");
    if (no >= myData.size()) return;
    const auto& row = myData[no];
    const std::size_t line = std::min<std::size_t>(std::min<std::size_t>(Data::line, row.size() - 1), 4);
    for (std::size_t k = 0; k < line; ++k)
        if (auto t = field("T" + std::to_string(4 - line + k))) t->setText(row[k]);
}

// An index outside 0..3, such as the -1 used by enter, leaves all four fields yellow.
void Game::highlight(int black) {
    for (int i = 0; i < 4; ++i)
        if (auto t = field("T" + std::to_string(i))) t->setTextColor(i == black ? BLACK : YELLOW);
}

// Both states begin with the answer field hidden, and DAAN alone goes on to show, empty and focus
// it. Course 3 swaps the abacus for the teacher here, so Data::newType must be set before the
// call.
void Game::enter(const std::string& s) {
    state = s;
    if (Text) Text->setVisible(false);
    if (auto bg = getChildByName("TextBg")) bg->setVisible(false);
    const bool teacher = Data::newType == 3;
    if (Teacher) {
        Teacher->setVisible(teacher);
        Teacher->stopMove();
    }
    if (zupan) zupan->setVisible(!teacher);
    if (Teacher && sound_) Teacher->playMove();
    if (s != DAAN) return;
    if (Text) {
        Text->setVisible(true);
        if (auto bg = getChildByName("TextBg")) bg->setVisible(true);
        Text->setText("");
        if (auto* st = stage()) st->setFocus(Text.get());
    }
    highlight(-1);
}

// Does not set n itself: the caller must already have n equal to t, since onComplete and onText
// work from n.
void Game::play(std::size_t t) {
    out("Game.play.0  no: " + std::to_string(no) + "  n: " + std::to_string(t));
    enter(START);
    if (auto f = field("num")) f->setText(std::to_string(no + 1));
    if (sound_ && no < wenTis.size() && t < wenTis[no].size()) sound_->play(wenTis[no][t]);
}

void Game::onComplete() {
    // A completion that arrives while the answer is being typed must not start another term.
    if (state != START) return;
    // With a line limit of 4 but three terms the bound is 3: n = 0 and n = 1 lead to another term,
    // and n = 2 opens the answer.
    if (n + 1 >= std::min<std::size_t>(Data::line, terms())) {
        out("Game.complete.0  answer: " + std::to_string(no));
        enter(DAAN);
        return;
    }
    play(++n);
}

void Game::onText() {
    const int k = 4 - static_cast<int>(std::min<std::size_t>(Data::line, 4)) + static_cast<int>(n);
    std::weak_ptr<int> alive = alive_;
    if (sound_) sound_->timePlay([this, alive, k](const std::string&) {
        if (alive.lock()) highlight(k);
    }, 500);
}

void Game::onZupan(const std::string& cue) {
    out("Game.zupanEvent.0  " + cue);
    // The abacus is hidden in course 3, so its cues are dropped instead of queued.
    if (Data::newType == 3) return;
    zupanNum.push(cue);
}

void Game::nextPage() {
    // Input counts only in the answer state, so a page request during the reading cannot skip a
    // problem.
    if (!Text || !Text->visible() || state != DAAN) return;
    if (no < daanNums.size()) daanNums[no][1] = Text->text();
    out("Game.nextPage.0  no: " + std::to_string(no) + "  answer: " + Text->text());
    ++no;
    // Whichever is smaller ends the game: with Data::all 10 and seven rows it ends after the
    // seventh answer.
    if (no >= std::min<std::size_t>(Data::all, myData.size())) {
        endGame();
        return;
    }
    stopDelays();
    if (zupan) zupan->tergi(false);
    showRows();
    // n goes back to 0 before play, otherwise the completion of the first term would continue from
    // the old position.
    n = 0;
    play(0);
}

// Reached from the last answer and from the time limit. The clock is stopped before its minute and
// second are copied to the score record. Leaving state at START makes a later nextPage return at
// once.
void Game::endGame() {
    out("Game.endGame.0  answered: " + std::to_string(no));
    if (sound_) sound_->stop();
    stopDelays();
    if (sigan) {
        sigan->stop();
        MyData::minute = sigan->minute;
        MyData::second = sigan->second;
    }
    if (Teacher) Teacher->stopMove();
    state = START;
    practice::Main::child(practice::Main::END, calc::resultRows(daanNums));
}

void Game::cancelPlay() {
    out("Game.cancelPlay.0");
    if (sound_) {
        sound_->timeClose();
        sound_->stop();
        stopDelays();
        // Do-nothing slots that only say a call came after the close.
        const int num = number;
        // These replace the slots from init. They capture a copy of the number and not this, so
        // they hold no pointer to the game.
        sound_->complete = [num] { CDebug::out(std::to_string(num) + "  ziru6zu.Game.cancelPlay.complete"); };
        sound_->zupanEvent = [num](const std::string&) { CDebug::out(std::to_string(num) + "  ziru6zu.Game.cancelPlay.zupanEvent"); };
        sound_->textEvent = [num] { CDebug::out(std::to_string(num) + "  ziru6zu.Game.cancelPlay.textEvent"); };
        sound_->teacherEvent = [num](int) { CDebug::out(std::to_string(num) + "  ziru6zu.Game.cancelPlay.teacherEvent"); };
    }
    if (sigan) sigan->stop();
    if (zupan) zupan->cancelPlay();
    if (Teacher) Teacher->stopMove();
    if (Text && change_) Text->removeEventListener(change_);
    // Zero marks the listener as removed, so a second call does not remove it again.
    change_ = 0;
    practice::Main::child(practice::Main::CHECK, nullptr);
}

}  // namespace sixstep
