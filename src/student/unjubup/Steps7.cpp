/*
 * Walks each problem through its states, one per call of step, and leaves all drawing to the host.
 * Row display is delayed, so pending_ records whether the fields and line_ still belong to an
 * earlier problem. A row with three terms takes six steps: init, three adds, end and new.
 */
#include "src/student/unjubup/Steps7.h"

#include <cstdlib>

namespace unjubup {

const Steps7::Row* Steps7::current() const {
    return problem_ < rows_.size() && !rows_[problem_].empty() ? &rows_[problem_] : nullptr;
}

void Steps7::clearFields() {
    host_.highlight(-1);
    for (int i = 0; i < FIELDS; ++i) host_.showField(i, "");
}

void Steps7::start(std::function<std::vector<Row>()> draw) {
    cancel();
    draw_ = std::move(draw);
    rows_ = draw_ ? draw_() : std::vector<Row>{};
    problem_ = 0;
    term_ = 0;
    clearFields();
    host_.loose(false);
    state_ = "init";
}

void Steps7::cancel() {
    host_.cancelLater();
    pending_ = false;
}

void Steps7::showRows() {
    pending_ = false;
    for (int i = 0; i < FIELDS; ++i) host_.showField(i, "");
    const Row* row = current();
    if (!row) return;
    // The last element is the total; at most four terms fit above it.
    line_ = std::min(static_cast<int>(row->size()) - 1, FIELDS - 1);
    // line_ must be set before firstField is used: three terms give first field 5 - 1 - 3 = 1, so
    // they fill fields 1 to 3 and the total fills field 4.
    host_.setLine(line_);
    for (int k = 0; k < line_; ++k) host_.showField(firstField() + k, (*row)[k]);
    host_.showField(FIELDS - 1, row->back());
}

void Steps7::step() {
    host_.cancelLater();
    // A step before the rows have come up shows them first, so its "add" steps run on this
    // problem's terms.
    if (pending_) showRows();
    const Row* row = current();
    if (!row) return;

    if (state_ == "init") {
        host_.sweep();
        pending_ = true;
        host_.later([this] { showRows(); }, ROW_DELAY);
        state_ = "add";
    } else if (state_ == "add") {
        // Reached when a row holds only its total; the call then runs the "end" step at once, so
        // no step passes without effect.
        if (static_cast<int>(term_) >= line_) {
            state_ = "end";
            return step();
        }
        host_.highlight(firstField() + static_cast<int>(term_));
        host_.press(std::strtoll((*row)[term_].c_str(), nullptr, 10));
        ++term_;
        if (static_cast<int>(term_) >= line_) state_ = "end";
    } else if (state_ == "end") {
        host_.handHome();
        host_.highlight(FIELDS - 1);
        state_ = "new";
    } else {  // "new"
        // Past the last problem a new list is drawn; if it is empty, current() is null and later
        // steps do nothing.
        if (++problem_ >= rows_.size()) {
            rows_ = draw_ ? draw_() : std::vector<Row>{};
            problem_ = 0;
        }
        clearFields();
        term_ = 0;
        host_.loose(true);
        state_ = "init";
    }
}

}  // namespace unjubup
