#include "src/com/PlayMain.h"

// The player that closes on removal from the stage and logs its start and loads.
const lesson::PlayMain::Version lesson::PlayMain::version = {
    .logs = true,
    .closeNotice = false,
    .closesLoader = true,
    .logsPointer = false,
};
