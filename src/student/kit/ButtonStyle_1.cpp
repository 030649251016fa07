/*
 * Binds the art's bg and txt children to a kit button, and sets up page buttons in two forms, the
 * second wrapping its callback for the first.
 */
#include "src/student/kit/ButtonStyle_1.h"

namespace practice {

ButtonStyle_1::ButtonStyle_1() {
    Text = getChild<tq::TextField>("txt");
    Image = getChild<tq::MovieClip>("bg");
    init();
}

void pageButton(const std::shared_ptr<ButtonStyle_1>& button, const std::string& label,
                std::function<void(Button&)> chang, const std::string& name) {
    if (!button) return;
    button->setData(label, std::move(chang), 0, nullptr, name);
    button->setStyle(3);
    // From the starting looks 6 and 7, adding 2 gives 8 and 9, OVER2 and DOWN2.
    button->setOverStyle(2);
}

void pageButton(const std::shared_ptr<ButtonStyle_1>& button, const std::string& label,
                std::function<void()> fn, std::weak_ptr<int> alive, const std::string& name) {
    pageButton(button, label, [fn = std::move(fn), alive = std::move(alive)](Button&) {
        // An expired alive or an empty fn makes the click do nothing.
        if (alive.lock() && fn) fn();
    }, name);
}

}  // namespace practice
