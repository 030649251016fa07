// The benchmarks' module: its root is the art's root clip.
#include "platform/art/Library.h"
#include "platform/display/DisplayObject.h"
#include "platform/module/ModuleEntry.h"

TQ_MODULE_ENTRY(context) {
    return context->library()->create(context->library()->rootSymbol());
}
