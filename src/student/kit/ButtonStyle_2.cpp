/*
 * Binds the same two children as the first skin but replaces the label's layout with a fixed one.
 */
#include "src/student/kit/ButtonStyle_2.h"

namespace practice {

ButtonStyle_2::ButtonStyle_2() {
    Text = getChild<tq::TextField>("txt");
    Image = getChild<tq::MovieClip>("bg");
    init();
    // The whole drawing, label included, takes the pointer.
    setHitArea(nullptr);
}

void ButtonStyle_2::takeScale() {
    // Uses scaleY() before the base call, which moves that scale onto Image.
    if (Text) Text->setY(Text->y() * scaleY());
    Button::takeScale();
}

void ButtonStyle_2::layLabel() {
    if (!Text) return;
    Text->setWidth(140);
    Text->setX(-70);
}

void ButtonStyle_2::setText(const std::string& label) {
    if (Text) Text->setText(label);
}

}  // namespace practice
