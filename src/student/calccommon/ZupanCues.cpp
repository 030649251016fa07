/*
 * Feeds queued cue texts to the abacus one at a time. push() and the end of a press both enter
 * run(), which starts one cue and returns.
 */
#include "src/student/calccommon/ZupanCues.h"

#include <cstdlib>

#include "shell/CDebug.h"

namespace calc {

void ZupanCues::run() {
    while (zupan && !zupan->isMove && !queue.empty()) {
        const std::string cue = queue.front();
        // Taken off before it is carried out, so a nested run() cannot repeat it.
        queue.pop_front();
        if (cue == "+") {
            zupan->negi();
        } else if (cue == "=") {
            zupan->hui = true;
            zupan->huiwei();
            if (onEquals) onEquals();
        } else {
            char* end = nullptr;
            const long long v = std::strtoll(cue.c_str(), &end, 10);
            // Text with anything after the digits is logged and skipped, and the loop tries the
            // next cue.
            if (end == cue.c_str() || *end != '\0') {
                CDebug::out("Game.zupanRun.0  not a cue: " + cue);
                continue;
            }
            // The length of the zeros is the rod: "000" gives 3.
            if (v == 0) zupan->handInt(static_cast<int>(cue.size()));
            else zupan->press(v, false);
        }
        // Only the end of a press calls the runner again.
        return;
    }
}

void ZupanCues::reset() {
    queue.clear();
    if (!zupan) return;
    zupan->tergi(false);
    zupan->isMove = false;
}

}  // namespace calc
