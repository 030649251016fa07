/*
 * Builds the module's flash::Main from the context it receives.
 */
#include "platform/module/ModuleEntry.h"
#include "src/student/flash/Main.h"

TQ_MODULE_ENTRY(context) { return std::make_shared<flash::Main>(context); }
