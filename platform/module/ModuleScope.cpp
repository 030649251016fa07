#include "platform/module/ModuleScope.h"

#include <map>
#include <set>

namespace tq {
namespace {

ModuleId g_current = kShellModule;

// Never destroyed: a loaded module's code stays mapped to the end of the process, and its
// statics may unregister while the process winds down.
std::map<int, ModuleScope::Stopper>& stoppers() {
    static auto* s = new std::map<int, ModuleScope::Stopper>();
    return *s;
}

std::set<ModuleId>& stopped() {
    static auto* s = new std::set<ModuleId>();
    return *s;
}

}  // namespace

ModuleScope::ModuleScope(ModuleId id) : previous_(g_current) { g_current = id; }
ModuleScope::~ModuleScope() { g_current = previous_; }

ModuleId ModuleScope::current() { return g_current; }

ModuleId ModuleScope::newModule() {
    static ModuleId last = kShellModule;
    do {
        ++last;
    } while (stopped().count(last) > 0);
    return last;
}

int ModuleScope::addStopper(Stopper stopper) {
    static int next = 1;
    stoppers().emplace(next, std::move(stopper));
    return next++;
}

void ModuleScope::removeStopper(int handle) { stoppers().erase(handle); }

void ModuleScope::stopModule(ModuleId id) {
    if (id == kShellModule) return;
    stopped().insert(id);
    // A stopper may add or remove stoppers; walk a copy.
    auto copy = stoppers();
    for (auto& [handle, stop] : copy) {
        if (stop) stop(id);
    }
}

bool ModuleScope::isStopped(ModuleId id) { return id != kShellModule && stopped().count(id) > 0; }

}  // namespace tq
