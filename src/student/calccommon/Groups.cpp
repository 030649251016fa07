/*
 * Ties menu buttons to the choices they stand for and carries those choices to the check view.
 * build() finds the buttons by name and groups them by key, select() and the buttons change the
 * selection, and choice() packs it as JSON. showChoice() unpacks that JSON into display buttons
 * and the static records, while choiceLabel() and choiceValue() read single entries.
 */
#include "src/student/calccommon/Groups.h"

#include "platform/display/DisplayObjectContainer.h"
#include "src/problem/Data.h"
#include "src/student/MyData.h"

namespace calc {

void Groups::build(const tq::DisplayObjectContainer& view, const std::vector<GroupSpec>& specs,
                   std::function<void(practice::Button&)> chang) {
    for (const auto& spec : specs) {
        auto& list = buttons_[spec.key];
        for (std::size_t i = 0; i < spec.labels.size(); ++i) {
            auto b = view.getChild<practice::ButtonStyle_1>(spec.key + std::to_string(i));
            // A view may lack some of the buttons; the group is made with the first one found.
            if (!b) continue;
            if (!groups_.count(spec.key)) groups_[spec.key] = std::make_shared<practice::Group>(b);
            // A label without a matching value gets 0.
            b->setData(spec.labels[i], chang, i < spec.values.size() ? spec.values[i] : 0, groups_[spec.key], spec.key);
            b->setStyle(spec.style);
            list.push_back(b);
        }
        // Only keys with at least one button are listed, in the order of the specs, so choice()
        // has no entry for a group the view lacks.
        if (!list.empty()) {
            keys_.push_back(spec.key);
            list.front()->setCheck(true);
        }
    }
}

void Groups::select(const std::string& key, const std::string& label) {
    // find() is used because operator[] would add an empty list for an unknown key.
    auto it = buttons_.find(key);
    if (it == buttons_.end()) return;
    for (auto& b : it->second)
        if (b->text() == label) b->setCheck(true);
}

std::shared_ptr<practice::Button> Groups::selected(const std::string& key) const {
    auto it = groups_.find(key);
    return it == groups_.end() ? nullptr : it->second->target();
}

nlohmann::json Groups::choice() const {
    nlohmann::json out = nlohmann::json::object();
    // The braces make a two-element array, label then code, the shape showChoice() expects.
    for (const auto& key : keys_)
        if (auto b = selected(key)) out[key] = {b->text(), b->code};
    return out;
}

void makeDisplayButtons(const tq::DisplayObjectContainer& view, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        auto b = view.getChild<practice::ButtonStyle_1>(key + "0");
        if (!b) continue;
        // The label starts empty and showChoice() fills it in later.
        b->setData("", [](practice::Button&) {});
        b->setStyle(1);
        b->setCheck(true);
    }
}

void showChoice(const tq::DisplayObjectContainer& view, const nlohmann::json& choice) {
    if (!choice.is_object()) return;
    for (const auto& [key, entry] : choice.items()) {
        if (!entry.is_array() || entry.size() < 2) continue;
        if (auto b = view.getChild<practice::ButtonStyle_1>(key + "0"); b && entry[0].is_string())
            b->setText(entry[0].get<std::string>());
        // Both records are offered the value even when no button shows it; MyData::set refuses a
        // key it lacks, so the results are not checked.
        practice::Data::set(key, entry[1]);
        practice::MyData::set(key, entry[1]);
    }
}

std::string choiceLabel(const nlohmann::json& choice, const std::string& key) {
    // find() on JSON that is not an object gives end(), so a null choice also yields the empty
    // label.
    auto it = choice.find(key);
    if (it == choice.end() || !it->is_array() || it->empty() || !(*it)[0].is_string()) return "";
    return (*it)[0].get<std::string>();
}

double choiceValue(const nlohmann::json& choice, const std::string& key) {
    auto it = choice.find(key);
    // A missing entry and a stored 0 look the same to the caller.
    if (it == choice.end() || !it->is_array() || it->size() < 2 || !(*it)[1].is_number()) return 0;
    return (*it)[1].get<double>();
}

}  // namespace calc
