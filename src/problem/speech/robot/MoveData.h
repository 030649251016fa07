#pragma once
#include <cstddef>

namespace speech {

// One planned bead move. Readers that take it by position use [0] d, [1] n, [2] f, [3] s.
struct MoveData {
    int d = 0;  // rod, counted from the unit rod (0 units, 1 tens, ...)
    int n = 0;  // beads moved: 1-4 ones-beads, 5 the five-bead, 6-9 the five-bead with n - 5 ones-beads
    int f = 0;  // 0 add (towards the beam), 1 take away
    int s = 0;  // 1 on the first move of each nonzero digit of the addend

    int operator[](std::size_t i) const { return i == 0 ? d : i == 1 ? n : i == 2 ? f : s; }
    bool operator==(const MoveData&) const = default;
};

}  // namespace speech
