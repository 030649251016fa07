/*
 * Tweens named properties of one display object: start() builds an Ani for each from the current
 * value, and every timer tick runs step(), which writes the next values and drops finished names
 * from moving_. Once that set is found empty, the timer stops and the completion callback runs.
 */
#include "src/aoto/Animaction.h"

#include <cmath>

#include "platform/display/Stage.h"

bool readProperty(const tq::DisplayObject& o, const std::string& name, double& v) {
    if (name == "x") v = o.x();
    else if (name == "y") v = o.y();
    else if (name == "alpha") v = o.alpha();
    else if (name == "scaleX") v = o.scaleX();
    else if (name == "scaleY") v = o.scaleY();
    else if (name == "rotation") v = o.rotation();
    else return false;
    return true;
}

bool writeProperty(tq::DisplayObject& o, const std::string& name, double v) {
    if (name == "x") o.setX(v);
    else if (name == "y") o.setY(v);
    else if (name == "alpha") o.setAlpha(v);
    else if (name == "scaleX") o.setScaleX(v);
    else if (name == "scaleY") o.setScaleY(v);
    else if (name == "rotation") o.setRotation(v);
    else return false;
    return true;
}

Animaction::Animaction(double intervalMs) : timer_(intervalMs) {
    timer_.addEventListener(tq::Timer::TIMER, [this](tq::Event&) { step(); });
}

Animaction::~Animaction() { timer_.stop(); }

void Animaction::start(Target target, const std::map<std::string, Ani::Spec>& props,
                       Complete complete, Progress progress) {
    close();
    target_ = std::move(target);
    complete_ = std::move(complete);
    progress_ = std::move(progress);
    if (!target_) return;
    for (const auto& [name, spec] : props) {
        double current = 0;
        // An unknown name is skipped, so it never enters moving_ and cannot hold up completion.
        if (!readProperty(*target_, name, current)) continue;
        anis_[name].Set(current, spec.end, spec.mode, spec);
        moving_.insert(name);
    }
    timer_.start();
    step();
}

void Animaction::close() { timer_.reset(); }

void Animaction::step() {
    if (!target_) return;
    // Sampled before the loop, so completion comes one tick after the last property lands. With
    // nothing to move, start() completes within its own first step.
    const bool wasEmpty = moving_.empty();
    for (auto it = moving_.begin(); it != moving_.end();) {
        Ani& ani = anis_[*it];
        double value = ani.resize();
        writeProperty(*target_, *it, value);
        if (progress_) progress_(target_, *it, value);
        double p = ani.progress();
        // NaN means zero distance, which counts as finished. A "kmm" tween with step 0.2 passes
        // 0.995 on its 24th step, as 0.8^24 is about 0.0047, and then snaps to the exact end.
        if (std::isnan(p) || p > 0.995) {
            writeProperty(*target_, *it, ani.end());
            if (progress_) progress_(target_, *it, ani.end());
            it = moving_.erase(it);
        } else {
            ++it;
        }
    }
    if (wasEmpty) {
        close();
        if (complete_) complete_(target_);
    }
    tq::Stage::requestRedraw();
}
