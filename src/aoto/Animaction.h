#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/time/Timer.h"
#include "src/aoto/Ani.h"

// Moves numeric display properties of one target toward end values on its own timer, one
// `Ani` per property. The lesson player shows and hides its bar with it.
class Animaction {
public:
    using Target = std::shared_ptr<tq::DisplayObject>;
    using Complete = std::function<void(const Target&)>;
    using Progress = std::function<void(const Target&, const std::string& name, double value)>;

    explicit Animaction(double intervalMs = 20);
    ~Animaction();

    // Stops any tween under way, re-bases each named property on its current value and runs
    // the first step at once. Names: "x", "y", "alpha", "scaleX", "scaleY", "rotation".
    void start(Target target, const std::map<std::string, Ani::Spec>& props,
               Complete complete = {}, Progress progress = {});
    // Stops where it stands; the moving set is kept.
    void close();

    bool running() const { return timer_.running(); }

private:
    void step();

    tq::Timer timer_;
    Target target_;
    std::map<std::string, Ani> anis_;
    std::set<std::string> moving_;
    Complete complete_;
    Progress progress_;
};

// Reads and writes a tweenable property by name; false for an unknown name.
bool readProperty(const tq::DisplayObject& object, const std::string& name, double& value);
bool writeProperty(tq::DisplayObject& object, const std::string& name, double value);
