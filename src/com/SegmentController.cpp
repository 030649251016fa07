/*
 * Defining the destructor here gives the interface one vtable and type information.
 */
#include "src/com/SegmentController.h"

SegmentController::~SegmentController() = default;
