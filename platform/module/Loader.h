#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/module/ModuleContext.h"

namespace tq {

// Loads a module file into the display tree. The module's root becomes the loader's one
// child; the loader sends, always from the event loop and never inside load():
//   "progress" (ProgressEvent) as the file is read, bytes loaded and total;
//   "complete" when the root is attached (content() and contentContext() are set), or
//   "ioError" (IOErrorEvent) when the file is missing, unreadable, refused or malformed;
//   then nothing is attached.
//
// Every load runs the module's code from a fresh copy in memory, inside a ModuleScope of a new
// id, so two loads of one file share no state. Relative addresses resolve against the own
// address of the code that calls load(): the module's, or the install folder for the shell.
// Only files in the content folders ("resource", "extern_resource") or in private storage
// are opened.
class Loader : public DisplayObjectContainer {
public:
    Loader();
    ~Loader() override;

    // Starts loading the module at an address ("resource/books/b1.mod", "004_2.mod",
    // "app:/resource/..."). A load under way is abandoned and loaded content unloaded first.
    void load(std::string_view address, LaunchParameters parameters = {});
    // Loads a module from the bytes of its file. Its own address is that of the code calling.
    void loadBytes(std::string bytes, LaunchParameters parameters = {});

    // Abandons a load under way: nothing more is reported for it. Does nothing when idle.
    void close();
    // Detaches the content and lets go of it, nothing more: a root kept elsewhere, and its
    // code, stay alive and may be shown and played again.
    void unload();
    // Abandons a load under way, detaches the content, then stops everything the module
    // started (timelines, sounds, timers, listeners also on the stage, web requests, its own
    // loads and the modules they loaded). Nothing of the module runs again; the objects it gave
    // out stay safe to keep and destroy, and its code is closed once the last of them is gone.
    void unloadAndStop();

    // The loaded module's root and context; null until "complete".
    const std::shared_ptr<DisplayObject>& content() const { return content_; }
    const std::shared_ptr<ModuleContext>& contentContext() const { return context_; }

    // The address of the last load requested, resolved ("" for bytes).
    const std::string& url() const { return url_; }
    std::uint64_t bytesLoaded() const { return bytesLoaded_; }
    std::uint64_t bytesTotal() const { return bytesTotal_; }
    // Whether a load is under way.
    bool loading() const { return pending_ != nullptr; }

private:
    struct Pending;
    void start(std::shared_ptr<Pending> pending);
    void step(const std::shared_ptr<Pending>& pending);
    void finish(std::shared_ptr<Pending> pending);
    void fail(const std::shared_ptr<Pending>& pending, int errorID, const std::string& what);
    friend struct LoaderRegistry;

    std::shared_ptr<Pending> pending_;
    std::shared_ptr<DisplayObject> content_;
    std::shared_ptr<ModuleContext> context_;
    std::string url_;
    std::uint64_t bytesLoaded_ = 0;
    std::uint64_t bytesTotal_ = 0;
};

}  // namespace tq
