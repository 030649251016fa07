/*
 * Hands the module loader a shared six-step frame built on its context.
 */
#include "platform/module/ModuleEntry.h"
#include "src/student/sixstep/Main.h"

TQ_MODULE_ENTRY(context) { return std::make_shared<sixstep::Main>(context); }
