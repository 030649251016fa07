#pragma once
#include "src/problem/speech/robot/MoveData.h"
#include "src/zupan/Robot.h"

namespace speech {

// The voice reader plans with the abacus engine's bead-move planner, so it speaks exactly the
// moves a hand makes. The voice module links its own compiled copy (speech_robot).
using Robot = zupan::Robot;

}  // namespace speech
