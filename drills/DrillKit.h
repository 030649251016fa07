#pragma once
// What the content drills build their views with: the kit's page buttons and the shuffle of
// their problem tables.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/student/kit/ButtonStyle_1.h"

namespace drills {

using practice::pageButton;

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
