/*
 * Builds and fills the part of the abacus that both frame versions use. A version's reSet calls
 * stretch for the frame shapes and addRods for rods and marks; addRods sets the rod count that rod
 * and showNumber then rely on. Showing a number before that changes nothing.
 */
#include "src/zupan/ZupanFrame.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/app/Console.h"
#include "platform/display/Sprite.h"

namespace zupan {

namespace {

// |value| in plain decimals, shortest form: whole part and fraction digits.
std::pair<std::string, std::string> decimalDigits(double value) {
    value = std::fabs(value);
    if (!std::isfinite(value)) return {"0", ""};
    // Room for any finite double in fixed form: the largest has 309 whole digits, the smallest
    // need a little over 320 decimals.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    const std::string text(buf, res.ec == std::errc{} ? res.ptr : buf);
    const auto dot = text.find('.');
    if (dot == std::string::npos) return {text.empty() ? "0" : text, ""};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

ZupanFrame::ZupanFrame(std::weak_ptr<const tq::Library> library)
    : library_(std::move(library)), noHit_(std::make_shared<tq::Shape>()) {
    if (auto lib = library_.lock()) {
        if (const tq::Sound* s = lib->sound("sound0")) sound = *s;
        if (const tq::Sound* s = lib->sound("sound1")) noSound = *s;
    }
}

std::shared_ptr<ZuSanR> ZupanFrame::rod(int i) const {
    return i >= 0 && i < total_ && i < static_cast<int>(lineZ.size()) ? lineZ[i] : nullptr;
}

void ZupanFrame::stretch(const std::vector<std::shared_ptr<tq::DisplayObject>>& shapes, int total, double oneX,
                         double geli) {
    // With 11 rods, margin 48 and spacing 55 the width is 10 * 55 + 96 = 646, a scale of 6.46.
    const double scale = ((total - 1) * geli + 2 * oneX) / 100;
    for (const auto& shape : shapes)
        if (shape) shape->setScaleX(scale);
}

std::vector<std::shared_ptr<tq::DisplayObject>> ZupanFrame::addRods(int style, int total, double oneX, double geli) {
    std::vector<std::shared_ptr<tq::DisplayObject>> added;
    const auto lib = library_.lock();
    if (!lib) {
        tq::trace("Zupan.reSet: no art library");
        return added;
    }
    total_ = 0;
    for (int i = 0; i < total; ++i) {
        auto zu = lib->create<ZuSanR>("ZuSanR");
        if (!zu) {
            tq::trace("Zupan.reSet: the art has no rod ZuSanR");
            break;
        }
        // Rod 0 gets the largest x: with the same sizes it stands at 598 and rod 10 at 48.
        const double x = oneX + (total - 1 - i) * geli;
        zu->setX(x);
        zu->setY(0);
        addChildAt(zu, 0);
        if (i < static_cast<int>(lineZ.size())) lineZ[i] = zu;
        else lineZ.push_back(zu);
        zu->setNum(0);
        added.push_back(zu);
        // Counted rod by rod, so if the art runs out the count still covers just the rods made.
        total_ = i + 1;
        // Works on both sides of the marked rod: style 4 also marks rods 1 and 7, since -3 % 3 is
        // 0.
        if ((i - style) % 3 == 0) {
            auto mark = lib->create(i == style ? "point2" : "point");
            if (!mark) continue;
            mark->setX(x);
            if (auto sprite = std::dynamic_pointer_cast<tq::Sprite>(mark)) sprite->setHitArea(noHit_);
            mark->setMouseEnabled(false);
            addChild(mark);
            added.push_back(mark);
        }
    }
    return added;
}

// For 12.5 with unit rod 1, rod 2 gets 1, rod 1 gets 2 and rod 0 gets 5.
void ZupanFrame::showNumber(double value, int unitRod) {
    for (int i = 0; i < total_; ++i) lineZ[i]->setNum(0);
    const auto [whole, fraction] = decimalDigits(value);
    const int count = static_cast<int>(whole.size());
    for (int k = 0; k < count; ++k)
        if (auto r = rod(unitRod + (count - 1 - k))) r->setNum(whole[k] - '0');
    for (int k = 0; k < static_cast<int>(fraction.size()); ++k)
        if (auto r = rod(unitRod - 1 - k)) r->setNum(fraction[k] - '0');
}

}  // namespace zupan
