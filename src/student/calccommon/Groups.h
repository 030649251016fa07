#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/Group.h"

namespace tq {
class DisplayObjectContainer;
}

namespace calc {

// The radio groups of the generated-problem drills' menus (flashed numbers, dictation
// calculation): per key the buttons key0, key1 ... of the view, their labels and values.
struct GroupSpec {
    std::string key;
    std::vector<std::string> labels;
    std::vector<double> values;
    int style = 1;
};

class Groups {
public:
    // Labels each button, joins it to its key's group and selects the first.
    void build(const tq::DisplayObjectContainer& view, const std::vector<GroupSpec>& specs,
               std::function<void(practice::Button&)> chang);
    // Selects the button of that key whose label it is.
    void select(const std::string& key, const std::string& label);
    // For each key, [label, value] of the selected button.
    nlohmann::json choice() const;
    std::shared_ptr<practice::Button> selected(const std::string& key) const;

private:
    std::vector<std::string> keys_;
    std::map<std::string, std::shared_ptr<practice::Group>> groups_;
    std::map<std::string, std::vector<std::shared_ptr<practice::ButtonStyle_1>>> buttons_;
};

// The check views' shared step: each choice's label on the display button key + "0" (kept
// selected), its value copied into Data and MyData where they have that field.
void showChoice(const tq::DisplayObjectContainer& view, const nlohmann::json& choice);
// Makes key + "0" of each key a display button: selected, taking no input.
void makeDisplayButtons(const tq::DisplayObjectContainer& view, const std::vector<std::string>& keys);
// The label ([0]) and value ([1]) of a choice entry; empty and 0 when missing.
std::string choiceLabel(const nlohmann::json& choice, const std::string& key);
double choiceValue(const nlohmann::json& choice, const std::string& key);

}  // namespace calc
