// The entry point of every lesson module: the lesson player, whose version is the
// PlayMain<Version>.cpp the module links.
#include "platform/module/ModuleEntry.h"
#include "src/com/PlayMain.h"

TQ_MODULE_ENTRY(context) { return std::make_shared<lesson::PlayMain>(context); }
