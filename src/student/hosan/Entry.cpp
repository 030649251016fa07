/*
 * Makes hosan::Main the object this module starts with.
 */
#include "platform/module/ModuleEntry.h"
#include "src/student/hosan/Main.h"

TQ_MODULE_ENTRY(context) { return std::make_shared<hosan::Main>(context); }
