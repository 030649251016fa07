#pragma once
#include <cstdint>
#include <functional>

namespace tq {

// Which loaded module a piece of running code belongs to. 0 is the shell.
using ModuleId = std::uint32_t;
inline constexpr ModuleId kShellModule = 0;

// Every timer, timeout, listener, sound channel, web request and load records
// ModuleScope::current() when it is created, and runs its callbacks inside a
// ModuleScope of that id. So the loader can stop everything a module started.
class ModuleScope {
public:
    explicit ModuleScope(ModuleId id);
    ~ModuleScope();
    ModuleScope(const ModuleScope&) = delete;
    ModuleScope& operator=(const ModuleScope&) = delete;

    static ModuleId current();
    // A fresh id for a module being loaded; never the shell's, never one given out before.
    static ModuleId newModule();

    // A registry of module-owned things adds a stopper once; stopModule(id) calls them all,
    // and each cancels what it holds for that module.
    using Stopper = std::function<void(ModuleId)>;
    static int addStopper(Stopper stopper);
    static void removeStopper(int handle);
    static void stopModule(ModuleId id);

    // A module that has been stopped never runs again: registries check this before calling back.
    static bool isStopped(ModuleId id);

private:
    ModuleId previous_;
};

}  // namespace tq
