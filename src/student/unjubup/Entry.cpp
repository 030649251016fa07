/*
 * Hands the module loader a shared Main7 built on its context.
 */
#include "platform/module/ModuleEntry.h"
#include "src/student/unjubup/Main7.h"

TQ_MODULE_ENTRY(context) { return std::make_shared<unjubup::Main7>(context); }
