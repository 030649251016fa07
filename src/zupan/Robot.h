#pragma once
#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "src/zupan/MoveData.h"

namespace zupan {

// The bead-move planner: turns a signed whole addend into single-rod bead moves by the five-
// and ten-complement rules of the soroban, and remembers the digit each rod holds afterwards.
// (zuPanSu: the rods' digits; zuNum: the running value; ment: the carry order.)
class Robot {
public:
    // One addend's moves. A long long has at most 19 rods; each rod change is at most two
    // moves, and a carry passes a nine (a borrow a zero) only once it was made, so one addend
    // makes at most 95 rod changes.
    class Plan {
    public:
        static constexpr std::size_t kCapacity = 190;

        void push_back(const MoveData& m) {
            assert(size_ < kCapacity);
            moves_[size_++] = m;
        }
        void clear() { size_ = 0; }
        void assign(std::span<const MoveData> moves) {
            assert(moves.size() <= kCapacity);
            size_ = 0;
            for (const MoveData& m : moves) moves_[size_++] = m;
        }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        MoveData& operator[](std::size_t i) { return moves_[i]; }
        const MoveData& operator[](std::size_t i) const { return moves_[i]; }
        const MoveData* begin() const { return moves_.data(); }
        const MoveData* end() const { return moves_.data() + size_; }
        operator std::span<const MoveData>() const { return {moves_.data(), size_}; }

    private:
        friend class Robot;
        std::array<MoveData, kCapacity + 1> moves_;  // one spare: a rod's two moves are written whole
        std::size_t size_ = 0;
    };

    Robot();

    // Empties the digits; the running value becomes 0.
    void newVar();

    // The running value; setting it rewrites the digits (a negative value counts as its size).
    long long num() const { return zuNum_; }
    void setNum(long long value);

    // false: complement-first order (own rod, then the carry); true: ten-first order.
    bool ment() const { return mentType_; }
    void setMent(bool tenFirst) { mentType_ = tenFirst; }

    // The moves that add the addend, in the order a hand makes them, and the new running
    // value; no plan, and nothing changed, when the value would go below 0 (or beyond what a
    // long long holds). The moves stay valid until the next call.
    std::optional<std::span<const MoveData>> getData(long long addend);

    // The same into the caller's plan; false, with nothing changed, where getData gives none.
    bool getData(long long addend, Plan& out);

    // The whole part of |value| as a value for the planner: 0 for NaN, at most the largest
    // long long, so that no value a controller is given can overflow the conversion.
    static long long wholePart(double value);

    // Digits by place, units first; places never written read as 0.
    std::vector<int> zuPanSu() const { return {rods_.begin(), rods_.begin() + used_}; }
    int digit(int place) const { return place >= 0 && place < used_ ? rods_[place] : 0; }

private:
    void planDigit(int k, int place, bool add, Plan& out);
    void setDigit(int place, int value);

    // A long long has 19 places; one more so that a carry's read past the top stays inside.
    std::array<int, 20> rods_{};
    int used_ = 0;  // places written since newVar
    long long zuNum_ = 0;
    bool mentType_ = false;
    Plan plan_;
};

}  // namespace zupan
