#pragma once
#include <functional>
#include <string>
#include <vector>

namespace unjubup {

// The demonstration's step machine, apart from the display: one problem walks through "init"
// (the sweep, the rows shown 800 ms later), one "add" per term, "end" and "new". Game7 is its
// host on screen; tests drive it with a host of their own.
class Steps7 {
public:
    using Row = std::vector<std::string>;  // the terms, then the total

    // What a step asks of the screen and the abacus.
    struct Host {
        virtual ~Host() = default;
        virtual void sweep() = 0;                    // the finger sweep clears the abacus
        virtual void press(long long term) = 0;      // the hand pushes the term and stays
        virtual void handHome() = 0;
        virtual void loose(bool clicks) = 0;         // the rods' loose state
        virtual void showField(int i, const std::string& text) = 0;  // T0..T4
        virtual void highlight(int field) = 0;       // every field yellow, this one black (-1: none)
        virtual void setLine(int terms) = 0;         // Data.line
        // The module's one pending timeout: a later call replaces the earlier one.
        virtual void later(std::function<void()> fn, unsigned ms) = 0;
        virtual void cancelLater() = 0;
    };

    static constexpr unsigned ROW_DELAY = 800;
    static constexpr int FIELDS = 5;

    explicit Steps7(Host& host) : host_(host) {}

    // A fresh list for the chosen level: fields emptied, the first problem, state "init". Draw
    // gives a new shuffled list of the level's rows.
    void start(std::function<std::vector<Row>()> draw);
    // One step (the host ignores it while the abacus moves).
    void step();
    // Drops the pending row display.
    void cancel();

    const std::string& state() const { return state_; }
    std::size_t problem() const { return problem_; }
    std::size_t term() const { return term_; }
    // The term count of the last row display.
    int line() const { return line_; }
    bool rowsPending() const { return pending_; }
    const Row* current() const;

private:
    void showRows();
    void clearFields();
    int firstField() const { return FIELDS - 1 - line_; }

    Host& host_;
    std::function<std::vector<Row>()> draw_;
    std::vector<Row> rows_;
    std::string state_ = "init";
    std::size_t problem_ = 0;
    std::size_t term_ = 0;
    int line_ = 0;
    bool pending_ = false;
};

}  // namespace unjubup
