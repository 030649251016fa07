/*
 * Lets the pupil drag number tiles onto four blanks so that the shown operations give the shown
 * results. setData turns the records into problems, show lays one out, and pick and drop carry a
 * tile until place or home settles it. Turning a page first records which tiles lie on the blanks,
 * so an earlier problem comes back with its tiles in place. tiles_ and homes_ are matched by
 * index, slots_ tells which tile fills a blank, and running_ gates input, paging and the end.
 */
#include <algorithm>
#include <cmath>

#include "drills/puzzle/Views.h"
#include "platform/display/Stage.h"
#include "shell/CDebug.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/MyData.h"

namespace puzzle {

using practice::Data;
using practice::MyData;

namespace {

void setTxt(const tq::MovieClip& clip, const std::string& text) {
    if (auto t = clip.getChild<tq::TextField>("txt")) t->setText(text);
}

std::string txtOf(const tq::MovieClip& clip) {
    auto t = clip.getChild<tq::TextField>("txt");
    return t ? t->text() : "";
}

// Both axes must differ by less than d, so the catch area is a square and its edge does not count.
bool near(const tq::DisplayObject& a, const tq::DisplayObject& b, double d) {
    return std::abs(a.x() - b.x()) < d && std::abs(a.y() - b.y()) < d;
}

// Expects [numbers, operations, results]. A shorter or non-array value gives a default record, and
// entries past the fourth operation or result are ignored.
Record recordOf(const nlohmann::json& j) {
    Record r;
    if (!j.is_array() || j.size() < 3) return r;
    r.numbers = j[0].get<std::vector<int>>();
    for (std::size_t i = 0; i < 4 && i < j[1].size(); ++i) r.operations[i] = j[1][i].get<int>();
    for (std::size_t i = 0; i < 4 && i < j[2].size(); ++i) r.results[i] = j[2][i].get<long long>();
    return r;
}

}  // namespace

Game::Game() { CDebug::out("셈퍼즐.Game.0  made"); }

// The drag listeners sit on the stage, which can outlive this view, so they are removed here.
Game::~Game() { stopListening(); }

std::string Game::sign(int op) {
    switch (op) {
        case LevelsData::ADD: return "+";
        case LevelsData::SUB: return "－";
        case LevelsData::MUL: return "×";
        default: return "÷";
    }
}

// The sign stays in its field; a minus is seen through the drawn bar beside it.
void Game::showSign(const std::string& n, const std::string& text) {
    const bool minus = text == sign(LevelsData::SUB);
    if (auto f = getChild<tq::TextField>("f" + n)) {
        f->setText(text);
        f->setAlpha(minus ? 0 : 1);
    }
    if (auto bar = getChild<tq::DisplayObject>("m" + n)) bar->setVisible(minus);
}

void Game::init(std::optional<tq::Sound> on) {
    on_ = std::move(on);
    sigan = getChild<practice::sixstep::MyTimer>("sigan");
    prev = getChild<practice::ButtonStyle_1>("_prev");
    next = getChild<practice::ButtonStyle_1>("next");
    drills::pageButton(prev, "《 이전문제  ", [this] { prevPage(); }, alive_, "_prev");
    drills::pageButton(next, "  다음문제 》", [this] { nextPage(); }, alive_, "next");
    for (int i = 0; i < 6; ++i) {
        auto tile = getChild<tq::MovieClip>("p" + std::to_string(i));
        // A missing tile is left out of both lists, which keeps tile and home indexes in step.
        if (!tile) continue;
        tiles_.push_back(tile);
        homes_.push_back({tile->x(), tile->y()});
        if (auto t = tile->getChild<tq::TextField>("txt")) t->setMouseEnabled(false);
        setTxt(*tile, "");
        tile->gotoAndStop("sky");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        blanks_[i] = getChild<tq::MovieClip>("d" + n);
        if (blanks_[i]) {
            setTxt(*blanks_[i], "");
            blanks_[i]->gotoAndStop("black");
        }
        if (auto r = getChild<tq::MovieClip>("D" + n)) {
            setTxt(*r, "");
            r->gotoAndStop("down");
        }
        showSign(n, "");
    }
    // One listener on the view serves all the tiles; tileAt finds out which one was pressed, and
    // presses after the end are ignored.
    down_ = addEventListener(tq::MouseEvent::MOUSE_DOWN, [this](tq::Event& e) {
        auto* m = dynamic_cast<tq::MouseEvent*>(&e);
        auto tile = tileAt(dynamic_cast<tq::DisplayObject*>(e.target()));
        if (m && tile && running_) pick(tile, *m);
    });
    CDebug::out("셈퍼즐.Game.init.0  " + std::to_string(tiles_.size()) + " tiles");
}

// The press may hit a child of a tile, so the search climbs the parents until it meets a tile.
// Null means the press was elsewhere.
std::shared_ptr<tq::MovieClip> Game::tileAt(tq::DisplayObject* target) const {
    for (auto* o = target; o; o = o->parent())
        for (const auto& t : tiles_)
            if (t.get() == o) return t;
    return nullptr;
}

void Game::playOn(double from) const {
    if (on_) on_->play(from, VOLUME);
}

void Game::setData(const nlohmann::json& records) {
    records_.clear();
    if (records.is_array())
        for (const auto& r : records) records_.push_back(recordOf(r));
    no = 0;
    daanNums = nlohmann::json::array();
    // Each row holds the results, the texts entered on the blanks and whether the problem was
    // solved. The entry list starts empty, so a first showing places no tiles.
    for (const auto& r : records_) daanNums.push_back({r.results, nlohmann::json::array(), false});
    running_ = !records_.empty();
    std::weak_ptr<int> alive = alive_;
    if (sigan) sigan->start(0, Data::time, [this, alive] {
        // The time limit ends the game only while the view is alive, running and on the stage.
        if (alive.lock() && running_ && stage()) endGame();
    });
    if (running_) show(0);
}

// Frees the blank the tile filled, if there was one, and puts the tile back on the home place with
// its own index.
void Game::home(const std::shared_ptr<tq::MovieClip>& tile) {
    leaveBlank(tile.get());
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i] != tile) continue;
        tile->setX(homes_[i].first);
        tile->setY(homes_[i].second);
    }
    tile->gotoAndStop("sky");
}

void Game::leaveBlank(const tq::MovieClip* tile) {
    for (auto& s : slots_)
        if (s.get() == tile) s = nullptr;
}

// A blank holds one tile, so the tile already there goes home first. The new tile then gives up
// its former blank, which keeps it from filling two. The blank must exist, since its position is
// read unchecked.
void Game::place(const std::shared_ptr<tq::MovieClip>& tile, std::size_t blank) {
    if (auto old = slots_[blank]; old && old != tile) home(old);
    leaveBlank(tile.get());
    slots_[blank] = tile;
    tile->setX(blanks_[blank]->x());
    tile->setY(blanks_[blank]->y());
    tile->gotoAndStop("green");
}

void Game::show(std::size_t k) {
    if (k >= records_.size()) return;
    const Record& r = records_[k];
    if (auto t = getChild<tq::TextField>("num")) t->setText(std::to_string(k + 1));
    // The slots are cleared before the tiles move, so no link from the last problem remains.
    slots_ = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        if (blanks_[i]) {
            setTxt(*blanks_[i], "");
            blanks_[i]->gotoAndStop("black");
        }
        if (auto d = getChild<tq::MovieClip>("D" + n)) {
            setTxt(*d, std::to_string(r.results[i]));
            d->gotoAndStop("down");
        }
        showSign(n, sign(r.operations[i]));
    }
    // Tile i of the list stands at home place i: a new shuffle gives new places each showing.
    LevelsData::sort(tiles_);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->setX(homes_[i].first);
        tiles_[i]->setY(homes_[i].second);
        setTxt(*tiles_[i], i < r.numbers.size() ? std::to_string(r.numbers[i]) : "");
        tiles_[i]->gotoAndStop("sky");
    }
    // Puts back what record stored for this problem. The tiles were reshuffled, so they are
    // matched by their number and not by identity.
    const auto& entered = daanNums[k][1];
    for (std::size_t i = 0; i < 4 && i < entered.size(); ++i) {
        const std::string want = entered[i].get<std::string>();
        if (want.empty() || !blanks_[i]) continue;
        for (const auto& tile : tiles_) {
            // With equal numbers a tile can be used once: two entries of "3" need two different
            // tiles showing 3.
            const bool taken = std::find(slots_.begin(), slots_.end(), tile) != slots_.end();
            if (!taken && txtOf(*tile) == want) {
                place(tile, i);
                break;
            }
        }
    }
}

// Starts a drag. The tile keeps its slot until drop, where place or home releases it.
void Game::pick(const std::shared_ptr<tq::MovieClip>& tile, const tq::MouseEvent& e) {
    CDebug::out("셈퍼즐.Game.down.0  " + txtOf(*tile));
    dragged_ = tile;
    // The last child is drawn on top, so the dragged tile passes over the others.
    setChildIndex(tile.get(), static_cast<int>(numChildren()) - 1);
    const auto local = globalToLocal({e.stageX(), e.stageY()});
    // Keeps the grip point under the pointer: a tile at 100 pressed at 110 has offset -10, so a
    // pointer at 150 puts it at 140.
    offsetX_ = tile->x() - local.x;
    offsetY_ = tile->y() - local.y;
    pickX_ = tile->x();
    pickY_ = tile->y();
    tile->gotoAndStop("sky");
    playOn(PICK_FROM_MS);
    auto* s = stage();
    if (!s) return;
    std::weak_ptr<int> alive = alive_;
    // Listening on the stage keeps the drag going when the pointer leaves the tile.
    move_ = s->addEventListener(tq::MouseEvent::MOUSE_MOVE, [this](tq::Event& ev) {
        auto* m = dynamic_cast<tq::MouseEvent*>(&ev);
        if (!m || !dragged_) return;
        const auto p = globalToLocal({m->stageX(), m->stageY()});
        dragged_->setX(p.x + offsetX_);
        dragged_->setY(p.y + offsetY_);
    }, alive_);
    stageUp_ = s->addEventListener(tq::MouseEvent::MOUSE_UP, [this](tq::Event& ev) {
        auto* m = dynamic_cast<tq::MouseEvent*>(&ev);
        if (m && dragged_) {
            const auto p = globalToLocal({m->stageX(), m->stageY()});
            dragged_->setX(p.x + offsetX_);
            dragged_->setY(p.y + offsetY_);
        }
        drop();
    }, alive_);
}

void Game::drop() {
    if (auto* s = stage()) {
        s->removeEventListener(move_);
        s->removeEventListener(stageUp_);
    }
    move_ = stageUp_ = 0;
    auto tile = dragged_;
    // Cleared before the tile is settled, so the drag is over whichever way the method returns.
    dragged_ = nullptr;
    if (!tile) return;
    CDebug::out("셈퍼즐.Game.up.0  " + txtOf(*tile));
    playOn(DROP_FROM_MS);
    // A tile that barely moved counts as clicked. It goes home even if it lies on a blank, which
    // is how a click empties that blank.
    const bool click = std::abs(tile->x() - pickX_) < CLICK && std::abs(tile->y() - pickY_) < CLICK;
    if (!click) {
        for (std::size_t i = 0; i < 4; ++i) {
            // Blanks are tried in order and the first one within reach takes the tile; with none
            // in reach it goes home.
            if (blanks_[i] && near(*tile, *blanks_[i], DROP)) {
                place(tile, i);
                return;
            }
        }
    }
    home(tile);
}

// Reads the answer from the tiles' positions and not from slots_. A placed tile has exactly its
// blank's coordinates, so it is found, and a blank without a tile gives an empty text.
void Game::record() {
    if (no >= records_.size()) return;
    nlohmann::json entry = nlohmann::json::array();
    std::vector<std::string> texts;
    for (const auto& blank : blanks_) {
        std::string t;
        for (const auto& tile : tiles_) {
            if (blank && near(*tile, *blank, DROP)) {
                t = txtOf(*tile);
                break;
            }
        }
        texts.push_back(t);
        entry.push_back(t);
    }
    auto& row = daanNums[no];
    const bool solved = LevelsData::solves(records_[no], texts);
    // The first element is replaced only by an entry that solves the problem; the second takes the
    // latest entry either way.
    if (solved) row[0] = entry;
    row[1] = entry;
    row[2] = solved;
}

void Game::nextPage() {
    if (!running_) return;
    // A tile still in the hand is settled first, because record goes by where the tiles lie.
    if (dragged_) drop();
    record();
    ++no;
    if (no >= Data::all || no >= records_.size()) endGame();
    else show(no);
}

void Game::prevPage() {
    // Stopping at the first problem also keeps the unsigned no from wrapping below zero.
    if (!running_ || no == 0) return;
    if (dragged_) drop();
    record();
    --no;
    show(no);
}

// Drops a drag without settling the tile. Zero ids mean no listener is set, so calling it again
// does no harm.
void Game::stopListening() {
    if (auto* s = stage()) {
        if (move_) s->removeEventListener(move_);
        if (stageUp_) s->removeEventListener(stageUp_);
    }
    move_ = stageUp_ = 0;
    dragged_ = nullptr;
}

void Game::endGame() {
    if (!running_) return;
    // Cleared first so that a second call, from the clock or from paging, returns at once and the
    // end view is opened once.
    running_ = false;
    if (sigan) sigan->stop();
    stopListening();
    slots_ = {};
    MyData::minute = sigan ? sigan->minute : 0;
    MyData::second = sigan ? sigan->second : 0;
    CDebug::out("셈퍼즐.Game.endGame.0  " + std::to_string(no));
    practice::Main::child(practice::Main::END, daanNums);
}

// Leaves for the check view without storing the time or handing on any results.
void Game::cancelPlay() {
    running_ = false;
    if (sigan) sigan->stop();
    stopListening();
    CDebug::out("셈퍼즐.Game.cancelPlay.0");
    practice::Main::child(practice::Main::CHECK, nullptr);
}

}  // namespace puzzle
