#pragma once
#include "src/zupan/MoveData.h"

namespace speech {

// The voice reader names the abacus engine's bead moves as its own.
using MoveData = zupan::MoveData;

}  // namespace speech
