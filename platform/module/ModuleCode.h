#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/module/ModuleEntry.h"

namespace tq {

// One load's copy of a module's code. The bytes of module.so are written to a file of their
// own in the process's private code folder (mode 0700) and opened with
// dlopen(RTLD_NOW | RTLD_LOCAL): the dynamic linker shares a library by file, so a fresh file
// per load gives every load its own statics.
//
// The copy is removed when this object goes (or at release()), but the library stays open for
// the life of the process: objects, callbacks and destructors whose code lives in the module
// may outlive its loader anywhere in the tree, and none of them may ever point into unmapped
// code.
class ModuleCode {
public:
    // Nothing (and the reason in *error) when the copy cannot be written, the bytes are no
    // library the process can open, or the library has no entry point.
    static std::unique_ptr<ModuleCode> open(std::string_view libraryBytes, std::string* error = nullptr);
    ~ModuleCode();
    ModuleCode(const ModuleCode&) = delete;
    ModuleCode& operator=(const ModuleCode&) = delete;

    ModuleEntryFunction entry() const { return entry_; }
    // The private copy ("" once released).
    const std::filesystem::path& file() const { return file_; }
    // Removes the private copy now; the code stays mapped.
    void release();

    // The process's private code folder, made on first use under the temporary folder and
    // removed when the process ends.
    static std::filesystem::path folder();

private:
    ModuleCode(std::filesystem::path file, void* handle, ModuleEntryFunction entry)
        : file_(std::move(file)), handle_(handle), entry_(entry) {}
    std::filesystem::path file_;
    void* handle_;
    ModuleEntryFunction entry_;
};

}  // namespace tq
