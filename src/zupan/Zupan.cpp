/*
 * Keeps the three frame shapes in one sprite, so a rebuild can drop every child and put that
 * sprite back first.
 */
#include "src/zupan/Zupan.h"

#include "platform/display/Sprite.h"

namespace zupan {

Zupan::Zupan(std::weak_ptr<const tq::Library> library)
    : ZupanFrame(std::move(library)), toll(std::make_shared<tq::Sprite>()) {
    // Index 0 each time: every shape moved into toll leaves this clip.
    for (int k = 0; k < 3 && numChildren() > 0; ++k) toll->addChild(getChildAt(0));
    toll->setName("toll");
}

void Zupan::reSet(int style, int total, double oneX, double geli) {
    removeChildren();
    addChild(toll);
    stretch(toll->children(), total, oneX, geli);
    addRods(style, total, oneX, geli);
}

}  // namespace zupan
