/*
 * Looks up the lesson's cue tables by number and builds the scene list that scene "1" alone
 * reports. An index past the end gives null or an empty list, so callers need no range check.
 */
#include "src/SceneText.h"

#include "platform/app/Console.h"

namespace {
template <class T>
T at(const std::vector<T>& list, unsigned i) {
    return i < list.size() ? list[i] : T{};
}
}  // namespace

SceneList makeSceneList(const std::vector<SceneEntry>& scenes) {
    SceneList list;
    list.scenes = scenes;
    for (const auto& s : scenes) list.totalFrames += s.numFrames;
    tq::trace("SceneText.datas totalFrames: " + std::to_string(list.totalFrames));
    return list;
}

std::optional<SceneList> SceneText::datas(const std::string& sceneName) {
    if (sceneName != "1" || !sceneList) return std::nullopt;
    return makeSceneList(*sceneList);
}

const std::vector<int>* SceneText::textAt(unsigned scene) {
    // Static, so the pointer stays valid and equal between calls; the controller compares
    // addresses to detect a new table.
    static const std::vector<int> empty;
    return scene < text.size() ? &text[scene] : &empty;
}

std::shared_ptr<SceneTextData> SceneText::numberAt(unsigned scene) { return at(number, scene); }
std::shared_ptr<SceneTextData> SceneText::wentiAt(unsigned index) { return at(wenti, index); }
std::shared_ptr<SceneZupanData> SceneText::zupanAt(unsigned scene) { return at(zupan, scene); }
