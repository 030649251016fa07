#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

// One problem board, one of the lesson's problems, or a problem selector (no rows).
// `wenti` is a problem; rows T0-T4 are the operands, T5 the answer.
struct SceneTextData {
    SceneTextData(std::string title = {}, std::string num = {},
                  std::optional<std::array<std::string, 6>> text = std::nullopt,
                  std::vector<int> type = {}, std::vector<int> frame = {})
        : title(std::move(title)), num(std::move(num)), text(std::move(text)),
          type(std::move(type)), frame(std::move(frame)) {}

    std::string title;
    std::string num;
    std::optional<std::array<std::string, 6>> text;  // none: a problem selector
    std::vector<int> type;   // per interval: -1 nothing, 0-4 highlight a row, 5 show the answer
    std::vector<int> frame;  // ascending interval bounds
    int index = -1;          // the interval last handled; -1 after (re)binding

    bool isSelector() const { return !text.has_value(); }
};
