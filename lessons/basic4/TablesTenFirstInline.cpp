// The cue tables of the ten-first inline-list build.
#define BASIC4_TEN_FIRST 1
#define BASIC4_SCENE_LIST 0
#include "Tables.inc"
