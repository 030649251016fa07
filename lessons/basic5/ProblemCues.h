#pragma once
#include <memory>

#include "src/SceneZupanData.h"

// The problem scene's abacus list, which each build of the lesson presses in its own bead order.
std::shared_ptr<SceneZupanData> problemCues();
