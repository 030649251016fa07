#pragma once
// What the content drills build their views with: the page buttons' look and the shuffle of
// their problem tables.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/student/kit/ButtonStyle_1.h"

namespace drills {

// A kit button that moves between pages: its label, blue with the second hover look, and a
// click that runs fn while its view lives (alive).
inline void pageButton(const std::shared_ptr<practice::ButtonStyle_1>& button, const std::string& label,
                       std::function<void()> fn, std::weak_ptr<int> alive, const std::string& name) {
    if (!button) return;
    button->setData(label, [fn = std::move(fn), alive = std::move(alive)](practice::Button&) {
        if (alive.lock() && fn) fn();
    }, 0, nullptr, name);
    button->setStyle(3);
    button->setOverStyle(2);
}

// In place, movesPerEntry x length moves: each draws a place below length - 1 first, then takes
// out a random entry and puts it there, so a moved entry never lands last.
template <class T>
std::vector<T>& shuffle(std::vector<T>& list, std::size_t movesPerEntry, const std::function<double()>& random) {
    const std::size_t n = list.size();
    if (n < 2) return list;
    for (std::size_t i = 0; i < movesPerEntry * n; ++i) {
        const auto at = static_cast<std::size_t>(random() * static_cast<double>(n - 1));
        const auto from = std::min(n - 1, static_cast<std::size_t>(random() * static_cast<double>(n)));
        T moved = list[from];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), moved);
    }
    return list;
}

}  // namespace drills
