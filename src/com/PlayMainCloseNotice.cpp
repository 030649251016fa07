#include "src/com/PlayMain.h"

// The player that handles the shell's close notice and logs its start and loads.
const lesson::PlayMain::Version lesson::PlayMain::version = {
    .logs = true,
    .closeNotice = true,
    .closesLoader = true,
    .logsPointer = false,
};
