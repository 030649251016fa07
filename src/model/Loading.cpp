/*
 * Drives one loader through up to five addresses and turns its events into the bar, the percentage
 * and the final notice. Each failure leads back into init() with the next folder, so the listeners
 * are attached once, and failures_ decides both the next folder and when to give up. Only success
 * calls complete.
 */
#include "src/model/Loading.h"

#include <algorithm>
#include <cmath>

#include "platform/module/IOErrorEvent.h"
#include "platform/module/ProgressEvent.h"
#include "shell/CDebug.h"

namespace practice {

Loading::Loading() {
    loadbar = getChild<tq::MovieClip>("loadbar");
    txt = getChild<tq::TextField>("txt");
    txt2 = getChild<tq::TextField>("txt2");
    if (loadbar) {
        try {
            loadbar->gotoAndStop("green");
        } catch (const std::exception&) {
            // Art without the label: the bar keeps its first frame.
        }
    }
    loader_->addEventListener(tq::Event::COMPLETE, [this](tq::Event&) { arrived(); });
    loader_->addEventListener(tq::ProgressEvent::PROGRESS, [this](tq::Event& e) {
        if (auto* p = e.as<tq::ProgressEvent>()) progress(static_cast<double>(p->bytesLoaded()), static_cast<double>(p->bytesTotal()));
    });
    loader_->addEventListener(tq::IOErrorEvent::IO_ERROR, [this](tq::Event& e) {
        if (auto* err = e.as<tq::IOErrorEvent>()) failed(err->errorID(), err->text());
    });
    // Draws the empty state before any event: scale 0.1 and 0 percent.
    progress(0, 1);
}

Loading::~Loading() = default;

double Loading::barScale(double fraction) { return std::max(0.1, 5 * fraction); }

void Loading::init(const std::string& address, std::function<void(std::shared_ptr<tq::DisplayObject>)> done) {
    // failures_ is not reset here, because failed() retries through this method.
    complete = std::move(done);
    const auto slash = address.find_last_of('/');
    requested_ = (slash == std::string::npos ? std::string() : address.substr(0, slash + 1)) + file;
    if (version.logs)
        CDebug::out("ziru6zu.Loading.init.0  url: " + address + "  complete: " + (complete ? "function" : "null"));
    loader_->load(requested_);
}

void Loading::progress(double loaded, double total) {
    // An unknown or zero total would make the division below meaningless, so the display stays as
    // it was.
    if (total <= 0) return;
    const double p = loaded / total;
    if (loadbar) loadbar->setScaleX(barScale(p));
    if (!txt) return;
    // Read after the scaling, so the text field follows the bar's new width.
    const double barWidth = loadbar ? loadbar->width() : txt->width();
    txt->setWidth(barWidth);
    const std::string number = std::to_string(static_cast<long long>(std::floor(p * 100)));
    txt->setText(number + "%");
    // On a bar still too narrow for the text plus 8, the percent sign is dropped.
    if (txt->textWidth() + 8 > barWidth) txt->setText(number);
}

void Loading::failed(int errorID, const std::string& text) {
    ++failures_;
    if (failures_ < ATTEMPTS) {
        // Failures 1 to 4 use entries 0 to 3; the fifth ends the search. Shortening fallbacks
        // requires lowering ATTEMPTS too.
        init(fallbacks[static_cast<std::size_t>(failures_ - 1)], complete);
        return;
    }
    // Found nowhere: only the frame, the notice and the error text stay.
    while (numChildren() > 3) removeChildAt(1);
    if (loadbar) loadbar->setScaleX(0);
    const auto at = text.find("URL:");
    const std::string address = at == std::string::npos ? std::string() : text.substr(at + 4);
    if (txt2) txt2->setText("Error: " + std::to_string(errorID) + " \n음성 파일을 찾을수 없습니다.\n" + address);
}

void Loading::arrived() {
    if (auto* p = parent()) p->removeChild(this);
    if (complete) complete(loader_->content());
}

}  // namespace practice
