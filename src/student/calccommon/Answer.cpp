/*
 * Limits a field to digits and regroups its text after each change.
 */
#include "src/student/calccommon/Answer.h"

#include "platform/display/TextField.h"
#include "src/problem/IssuesFlash.h"

namespace calc {

tq::ListenerId commaAnswer(const std::shared_ptr<tq::TextField>& field) {
    if (!field) return 0;
    field->setRestrict("0-9");
    field->setMaxChars(11);
    // Held weakly, since the field keeps this listener and a shared pointer in it would keep the
    // field alive.
    std::weak_ptr<tq::TextField> weak = field;
    return field->addEventListener(tq::Event::CHANGE, [weak](tq::Event&) {
        auto f = weak.lock();
        if (!f) return;
        f->setText(problem::flash::Issues::comma(f->text()));
        // Measured after setText, because added commas lengthen the text.
        const int end = static_cast<int>(f->text().size());
        f->setSelection(end, end);
    });
}

}  // namespace calc
