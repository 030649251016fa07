/*
 * Builds a cue list and collects the positions a seek may restore from.
 */
#include "src/SceneZupanData.h"

SceneZupanData::SceneZupanData(std::vector<int> frame_, std::vector<ZupanCue> data_)
    : frame(std::move(frame_)), data(std::move(data_)), num{0} {
    for (int i = 0; i < static_cast<int>(data.size()); ++i) {
        if (data[i].letter == NOGI || data[i].letter == TERGINEGIR) num.push_back(i);
    }
    // An empty list adds -1, which resyncZupan never reaches.
    num.push_back(static_cast<int>(data.size()) - 1);
}
