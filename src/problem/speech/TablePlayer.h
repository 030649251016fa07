#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "src/problem/speech/Level.h"
#include "src/problem/speech/SlicePlayer.h"

namespace speech {

// The lengths of the pause cues time[1] to time[3] of a build's tables, one list each, indexed
// by column: a table's index, or the guide's column.
template <std::size_t Columns>
struct PauseLists {
    std::array<double, Columns> time1;
    std::array<double, Columns> time2;
    std::array<double, Columns> time3;

    void apply(Level& table, std::size_t column) const {
        table.time[1]->length = time1[column];
        table.time[2]->length = time2[column];
        table.time[3]->length = time3[column];
    }
};

// A build's slice player with its phrase tables by index and its guide table `GuideTable`.
// The build's constructor fills them from its recordings.
template <typename GuideTable>
class TablePlayer : public SlicePlayer {
public:
    using SlicePlayer::SlicePlayer;

    // One entry per index; none where the build has no table.
    std::vector<std::shared_ptr<Level>> level;
    std::shared_ptr<GuideTable> guide;

    // The table at an index, or an empty table where the build has none.
    const Level& table(int index) const {
        static const Level empty;
        if (index < 0 || index >= static_cast<int>(level.size()) || !level[static_cast<std::size_t>(index)]) return empty;
        return *level[static_cast<std::size_t>(index)];
    }
};

}  // namespace speech
