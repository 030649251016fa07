#include "src/com/PlayMain.h"

// The player that also logs every pointer move.
const lesson::PlayMain::Version lesson::PlayMain::version = {
    .logs = true,
    .closeNotice = false,
    .closesLoader = true,
    .logsPointer = true,
};
