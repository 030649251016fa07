#pragma once
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/module/ModuleContext.h"

namespace tq {
class DisplayObject;
}

// The one symbol a module file's code exports: it builds the module's root. The loader calls it
// inside the module's ModuleScope, once per load. It never throws: a failure comes back as
// false with a description, and the loader reports it as a load error.
#define TQ_MODULE_ENTRY_SYMBOL "tq_module_entry"

namespace tq {
using ModuleEntryFunction = bool (*)(const std::shared_ptr<ModuleContext>& context,
                                     std::shared_ptr<DisplayObject>& root, std::string& error) noexcept;
}

// Defines a module's entry point. Write it once per module, followed by the body that builds
// and returns the root (a null root is a failed load):
//
//   TQ_MODULE_ENTRY(context) {
//       return std::make_shared<PlayMain>(context);
//   }
//
// `context` names the module's ModuleContext (launch parameters, own address, art library);
// the module may keep it for as long as it runs.
#define TQ_MODULE_ENTRY(context)                                                                  \
    static std::shared_ptr<::tq::DisplayObject> tqBuildModuleRoot(                                \
        const std::shared_ptr<::tq::ModuleContext>& context);                                     \
    extern "C" __attribute__((visibility("default"))) bool tq_module_entry(                       \
        const std::shared_ptr<::tq::ModuleContext>& ctx, std::shared_ptr<::tq::DisplayObject>& root, \
        std::string& error) noexcept {                                                            \
        static_assert(std::is_same_v<decltype(&tq_module_entry), ::tq::ModuleEntryFunction>);     \
        try {                                                                                     \
            root = tqBuildModuleRoot(ctx);                                                        \
            if (!root) error = "the module built no root";                                        \
            return root != nullptr;                                                               \
        } catch (const std::exception& e) {                                                       \
            error = e.what();                                                                     \
        } catch (...) {                                                                           \
            error = "the module's entry point failed";                                            \
        }                                                                                         \
        root = nullptr;                                                                           \
        return false;                                                                             \
    }                                                                                             \
    static std::shared_ptr<::tq::DisplayObject> tqBuildModuleRoot(                                \
        const std::shared_ptr<::tq::ModuleContext>& context)
