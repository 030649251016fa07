/*
 * Drives a single reusable Loader and passes its events on to the caller's callbacks. The
 * listeners are added on first need and stay across loads; they read the callback members when an
 * event fires, so a later load() only has to replace those.
 */
#include "src/com/LoadOneFile.h"

#include "platform/module/IOErrorEvent.h"
#include "platform/module/ModuleContext.h"
#include "platform/module/ProgressEvent.h"

namespace lesson {

LoadOneFile::LoadOneFile() : loade(std::make_shared<tq::Loader>()) {}

LoadOneFile::~LoadOneFile() { close(); }

void LoadOneFile::load(const std::string& url, Complete complete, Progress progress, Error error) {
    unload();
    loade->load(url);
    complete_ = std::move(complete);
    if (!listeners_[0]) {
        listeners_[0] = loade->addEventListener(
            tq::Event::COMPLETE,
            [this](tq::Event&) {
                if (!complete_) return;
                // Without a content context the size is reported as 0 by 0.
                auto ctx = loade->contentContext();
                complete_(loade->content(), ctx ? ctx->width() : 0, ctx ? ctx->height() : 0);
            },
            alive_);
    }
    // A load without a progress callback leaves the earlier one in force; the error callback below
    // works the same way.
    if (progress) {
        progress_ = std::move(progress);
        if (!listeners_[1]) {
            listeners_[1] = loade->addEventListener(
                tq::ProgressEvent::PROGRESS,
                [this](tq::Event& e) {
                    auto* p = e.as<tq::ProgressEvent>();
                    // An unknown total of 0 is skipped, which also avoids dividing by zero.
                    if (!p || !progress_ || p->bytesTotal() == 0) return;
                    progress_("LoadOneFile", static_cast<double>(p->bytesLoaded()) / p->bytesTotal());
                },
                alive_);
        }
    }
    if (error) {
        error_ = std::move(error);
        if (!listeners_[2]) {
            listeners_[2] = loade->addEventListener(
                tq::IOErrorEvent::IO_ERROR,
                [this](tq::Event& e) {
                    auto* err = e.as<tq::IOErrorEvent>();
                    if (error_) error_(err ? err->text() : std::string());
                },
                alive_);
        }
    }
}

void LoadOneFile::unload() { loade->unload(); }

void LoadOneFile::close() {
    loade->close();
    loade->unload();
    for (auto& id : listeners_) {
        if (id) loade->removeEventListener(id);
        // Clearing the id lets the next load() add its listener again.
        id = 0;
    }
}

}  // namespace lesson
