#pragma once
#include <memory>

namespace zupan {

class ZuSanR;

// One planned bead move while the hand performs it. The controller keeps two: the move being
// made and the one after it, which a combined motion may take along.
struct NextData {
    std::shared_ptr<ZuSanR> zu;  // the rod the hand goes to
    int d = 0;                   // rod number in the frame's rod list
    int n = 0;                   // beads moved, 1-9
    int f = -1;                  // 0 add, 1 take away, -1 cleared
    int s = 0;                   // first move of its digit
    bool t = false;              // made together with its neighbour in one motion
    int xu = 0;                  // the rod's digit: before the move, then after it
    int fn = 0;                  // signed change: +n or -n

    void data(int d_, int n_, int f_, int s_ = 0) {
        d = d_;
        n = n_;
        f = f_;
        s = s_;
    }

    // Clears everything but the first-move flag.
    void remove() {
        d = n = xu = fn = 0;
        f = -1;
        t = false;
        zu.reset();
    }
};

}  // namespace zupan
