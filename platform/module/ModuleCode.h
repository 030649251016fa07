#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/module/ModuleEntry.h"
#include "platform/module/ModuleHeap.h"

namespace tq {

// One load's copy of a module's code. The bytes of module.so are written to an anonymous memory
// file of their own (memfd_create) and opened through /proc/self/fd with
// dlopen(RTLD_NOW | RTLD_LOCAL): the dynamic linker shares a library by file, so a fresh file
// per load gives every load its own statics, and nothing is ever written to disk, so a run
// that is killed leaves nothing behind.
//
// The library is closed only once the load has been stopped and nothing its code made can
// still run: every block its code allocated has been freed (each module carries its own
// operator new, ModuleHeap.cpp, which counts them) and every callback it handed to the host
// (keep()) is gone; its memory file goes with it. See docs/modules.md.
class ModuleCode {
public:
    // Nothing (and the reason in *error) when the memory file cannot be made, the bytes are no
    // library the process can open, or the library has no entry point.
    // The module's ModuleScope id is `module`: stopping it lets the code close.
    static std::unique_ptr<ModuleCode> open(std::string_view libraryBytes, ModuleId module,
                                            std::string* error = nullptr);
    ~ModuleCode() = default;
    ModuleCode(const ModuleCode&) = delete;
    ModuleCode& operator=(const ModuleCode&) = delete;

    ModuleEntryFunction entry() const { return entry_; }

    using Mapping = moduleheap::Heap;
    // Holds a load's code open while it lives. Empty for code outside every load.
    class Use {
    public:
        Use() = default;
        explicit Use(std::shared_ptr<Mapping> mapping);
        Use(const Use& other) : Use(other.mapping_) {}
        Use(Use&& other) noexcept : mapping_(std::move(other.mapping_)) {}
        Use& operator=(Use other) noexcept {
            std::swap(mapping_, other.mapping_);
            return *this;
        }
        ~Use();
        explicit operator bool() const { return mapping_ != nullptr; }
        // The module's statics have been destroyed (it is stopped and about to close): its
        // code must not run any more.
        bool ended() const;

    private:
        std::shared_ptr<Mapping> mapping_;
    };

    // A callback whose code may live in a module, made safe to keep: when it does, the result
    // holds that module's code open for as long as it (or a copy) lives. Every host function
    // that stores a callback from a caller passes it through here first.
    template <class R, class... A>
    static std::function<R(A...)> keep(std::function<R(A...)> fn) {
        static_assert(sizeof(fn) == kFunctionSize, "std::function of an unknown layout");
        if (!fn) return fn;
        Use use = useOf(&fn, fn.target_type());
        if (!use) return fn;
        return Kept<R, A...>{std::move(use), std::move(fn)};
    }

    // Closes the code of every stopped load that nothing refers to any more. Called only where
    // no module code can be on the stack: between turns of the event loop.
    static void closeUnused();
    // Loads whose code is open.
    static std::size_t openCount();
    // What holds a module's code open: blocks its code allocated and has not freed, and the
    // callbacks kept for it; -1 once the code is closed (or for an unknown id). For tests and
    // measurements.
    static long liveCount(ModuleId module);

private:
    static constexpr std::size_t kFunctionSize = 32;
    template <class R, class... A>
    struct Kept {
        Use use;  // declared first: the callback is destroyed while its code is still there
        std::function<R(A...)> fn;
        R operator()(A... args) const {
            if (use.ended()) {
                if constexpr (std::is_void_v<R>) {
                    return;
                } else {
                    return R{};
                }
            }
            return fn(std::forward<A>(args)...);
        }
    };
    // The load whose code a std::function's handlers or target type belong to.
    static Use useOf(const void* function, const std::type_info& target);

    ModuleCode(std::shared_ptr<Mapping> mapping, ModuleEntryFunction entry)
        : mapping_(std::move(mapping)), entry_(entry) {}
    std::shared_ptr<Mapping> mapping_;
    ModuleEntryFunction entry_;
};

// A callback member of a type that modules share, which one module's code sets on an object of
// another: kept (ModuleCode::keep) as it is set, so the setter's code stays open while it lives.
template <class Signature>
class KeptFunction;

template <class R, class... A>
class KeptFunction<R(A...)> {
public:
    KeptFunction() = default;
    KeptFunction(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, KeptFunction>>>
    KeptFunction(F&& fn) : fn_(ModuleCode::keep(std::function<R(A...)>(std::forward<F>(fn)))) {}

    explicit operator bool() const noexcept { return static_cast<bool>(fn_); }
    R operator()(A... args) const { return fn_(std::forward<A>(args)...); }

private:
    std::function<R(A...)> fn_;
};

}  // namespace tq
