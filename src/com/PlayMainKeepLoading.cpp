#include "src/com/PlayMain.h"

// The quiet player: no log lines, no close notice; its removal keeps the loads going.
const lesson::PlayMain::Version lesson::PlayMain::version = {
    .logs = false,
    .closeNotice = false,
    .closesLoader = false,
    .logsPointer = false,
};
