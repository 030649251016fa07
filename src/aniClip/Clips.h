#pragma once
#include <cmath>
#include <memory>

#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"

namespace lesson {

// Small clips of the segment art that keep the picture alive while the lesson plays, and
// clips that place the abacus or hide authoring marks. The moving ones stand still while
// their segment is paused (Main::isPlay).
class MovingClip : public tq::MovieClip {
protected:
    MovingClip();
    virtual void move() = 0;

private:
    tq::ListenerId handler_ = 0;
};

// Bobs 10 units up and down about where it was placed (qiqiu: balloon).
class Qiqiu : public MovingClip {
public:
    Qiqiu();
    double i = 0;
    double isY = 0;  // taken from its placement before the first move
    double end = 6.283185307179586;
    double speed = 0.05;

protected:
    void move() override;

private:
    bool placed_ = false;
};

// Sways the hair pieces `a` and `b` (toufa: hair); all Toufa clips of a segment share a phase.
class Toufa : public MovingClip {
public:
    static inline double i = 0;
    double speed = 1;

protected:
    void move() override;
};

class ToufaA : public MovingClip {
public:
    double i = 0;
    double speed = 1;

protected:
    void move() override;
};

class ToufaB : public MovingClip {
public:
    double i = 0;
    double speed = 1;

protected:
    void move() override;
};

// The abacus placeholder (zusan): on its first frame its picture gives way to the segment's
// abacus.
class ZusanHolder : public tq::MovieClip {
public:
    ZusanHolder();
};

// An eye (ll, rr): rests open at frame 1; frame 90 begins a blink that plays back to rest,
// frame 100 is the held pose.
class Eye : public tq::MovieClip {
public:
    Eye();
};

// An authoring mark: hides itself on its first frame.
class Marker : public tq::MovieClip {
public:
    Marker();
};

// Registers the clip classes a segment's art names: "ZusanHolder", "Qiqiu", "Toufa", "ToufaA",
// "ToufaB", "Eye" and "Marker".
void registerSegmentClasses(tq::Library& library);

}  // namespace lesson
