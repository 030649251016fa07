/*
 * Recites one times table, or the tables 2 to 9 in turn, and marks the line being spoken. setData
 * builds one sequence per table and nextPage starts the first after a second; from there the
 * reader drives the page, through textSoundEvent during a table and complete at its end. `no` is
 * the table shown, `m` its place in the sequence list and `n` the number of finished rounds, so
 * `no` and `m` have to move together.
 */
#include <algorithm>

#include "drills/gugudan/Views.h"
#include "src/global/R.h"
#include "src/problem/Data.h"

namespace gugudan {

using practice::Data;

namespace {

// Frames count from 1, so digit 0 is on frame 1 and 7 on frame 8.
void showDigit(const tq::DisplayObjectContainer& parent, const char* name, int digit) {
    if (auto clip = parent.getChild<tq::MovieClip>(name)) clip->gotoAndStop(digit + 1);
}

void showPart(const tq::DisplayObjectContainer& parent, const char* name, bool on) {
    if (auto o = parent.getChild<tq::DisplayObject>(name)) o->setVisible(on);
}

}  // namespace

GameType2::GameType2() {
    if (auto ani = getChild<tq::MovieClip>("ani")) {
        // Each line label grows the line for a few frames and holds it there.
        ani->addFrameScript("end", [a = ani.get()] { a->stop(); });
        // A label joins the speed, 1 to 3, with 0 for a one-digit product or 1 for a two-digit
        // one, as textSoundEvent builds it.
        for (const char* label : {"a10", "a11", "a20", "a21", "a30", "a31"}) {
            const std::string name = label;
            for (const auto& l : ani->currentLabels())
                if (l.name == name) ani->addFrameScript(l.frame + 2, [a = ani.get()] { a->stop(); });
        }
        ani->gotoAndStop("end");
    }
    drawLines(2);
    prev = getChild<practice::ButtonStyle_1>("prev");
    next = getChild<practice::ButtonStyle_1>("next");
    drills::pageButton(prev, "《 다시선택  ", [this] { prevPage(); }, alive_, "prev");
    drills::pageButton(next, "다시듣기", [this] { nextPage(); }, alive_, "next");
}

// No choice or the choice of all tables starts at 2; anything else is held between 2 and 9.
int GameType2::firstTable() const {
    const int table = Data::laver.empty() ? 2 : Data::laver[0];
    return table == LevelsData::ALL_TABLES ? 2 : std::clamp(table, 2, 9);
}

void GameType2::later(std::function<void()> fn, unsigned ms) {
    R::timeClose();
    std::weak_ptr<int> alive = alive_;
    R::timeout([this, alive, fn = std::move(fn)] {
        if (alive.lock() && stage() && visible()) fn();
    }, ms);
}

void GameType2::setData(speech::TimesTableReader* reader) {
    reader_ = reader;
    n = 0;
    m = 0;
    no = firstTable();
    std::weak_ptr<int> alive = alive_;
    const int speed = std::clamp(static_cast<int>(Data::speed), 1, 3);
    wenTis_.clear();
    if (reader_) {
        // The reader is not owned here and may call after the page is gone, so both handlers test
        // the weak token before using `this`.
        reader_->textEvent = [this, alive](const std::string& d) {
            if (alive.lock()) textSoundEvent(d);
        };
        reader_->complete = [this, alive] {
            if (alive.lock()) complete();
        };
        const int table = Data::laver.empty() ? 2 : Data::laver[0];
        if (table == LevelsData::ALL_TABLES) {
            // Tables 2 to 9 take the places 0 to 7, and the last argument is true for table 9
            // alone.
            for (int t = 2; t <= 9; ++t) wenTis_.push_back(reader_->getSound_99D(t, speed, t == 9));
        } else {
            wenTis_.push_back(reader_->getSound_99D(firstTable(), speed));
        }
    }
    if (auto t = getChild<tq::TextField>("num")) t->setText(std::to_string(speed));
}

// Starts over from the first table, also in mid-recital, so the reader is stopped before the
// counters are reset.
void GameType2::nextPage() {
    if (reader_) reader_->stop();
    if (auto ani = getChild<tq::MovieClip>("ani")) ani->gotoAndPlay("end");
    n = 0;
    m = 0;
    no = firstTable();
    drawLines(no);
    later([this] { nextSound(0); }, 1000);
}

void GameType2::nextSound(int i) {
    drawLines(no);
    if (!reader_ || i < 0 || i >= static_cast<int>(wenTis_.size())) return;
    try {
        reader_->play(wenTis_[static_cast<std::size_t>(i)]);
    } catch (const std::exception&) {
    }
}

// Returns the nine lines to frame 1 and writes their products: 7 x 8 shows 5 in n2 and 6 in n3,
// while 2 x 3 hides n2 and shows 6 in n3.
void GameType2::drawLines(int t) {
    if (auto title = getChild<tq::TextField>("title")) title->setText(std::to_string(t));
    for (int k = 1; k <= 9; ++k) {
        auto line = getChild<tq::MovieClip>("l" + std::to_string(k));
        if (!line) continue;
        line->gotoAndStop(1);
        const int p = t * k;
        showDigit(*line, "n0", t);
        showDigit(*line, "n1", k);
        showDigit(*line, "n2", p / 10);
        showPart(*line, "n2", p > 9);
        showDigit(*line, "n3", p % 10);
        if (auto f = line->getChild<tq::MovieClip>("f0")) f->gotoAndStop(20);
        if (auto f = line->getChild<tq::MovieClip>("f1")) f->gotoAndStop(21);
    }
}

void GameType2::textSoundEvent(const std::string& data) {
    int d = 0;
    try {
        d = std::stoi(data);
    } catch (const std::exception&) {
        return;
    }
    const int j = std::clamp(d + 1, 1, 9);
    const int p = no * j;
    if (auto before = getChild<tq::MovieClip>("l" + std::to_string(std::max(1, j - 1)))) before->gotoAndStop(1);
    if (auto line = getChild<tq::MovieClip>("l" + std::to_string(j))) line->gotoAndStop(2);
    auto ani = getChild<tq::MovieClip>("ani");
    if (!ani) return;
    const std::string tempo = std::to_string(std::clamp(static_cast<int>(Data::speed), 1, 3));
    // At speed 2, 7 x 8 = 56 plays "a21" and 2 x 3 = 6 plays "a20".
    ani->gotoAndPlay("a" + tempo + (p < 10 ? "0" : "1"));
    if (p < 10) {
        // Here n2 holds the whole one-digit product, unlike in the lines, where it is the tens.
        showDigit(*ani, "n2", p);
    } else {
        showDigit(*ani, "n2", p / 10);
        showDigit(*ani, "n3", p % 10);
    }
    showDigit(*ani, "n0", no);
    showDigit(*ani, "n1", j);
}

void GameType2::complete() {
    // The size is made signed before 1 is taken off, so an empty list gives -1 and not a huge
    // number. With a single table this branch is not taken, and the table repeats until Data::all
    // rounds are done; with eight, `m` runs to 7 before a round counts.
    if (m < static_cast<int>(wenTis_.size()) - 1) {
        ++no;
        ++m;
        nextSound(m);
    } else if (n < static_cast<int>(Data::all) - 1) {
        ++n;
        if (auto ani = getChild<tq::MovieClip>("ani")) ani->gotoAndPlay("end");
        m = 0;
        no = firstTable();
        later([this] { nextSound(0); }, 1000);
    } else {
        // Redrawing clears the mark from the last spoken line, and nothing more is scheduled.
        drawLines(no);
    }
}

// Closes the delayed start as well as the reader, as a recital may still be waiting out its
// second.
void GameType2::cancel() {
    R::timeClose();
    if (reader_) reader_->stop();
    if (auto ani = getChild<tq::MovieClip>("ani")) ani->gotoAndStop("end");
}

void GameType2::prevPage() {
    cancel();
    practice::Main::child(practice::Main::MENU, nullptr);
}

}  // namespace gugudan
