// The cue tables of the complement-first inline-list build.
#define BASIC4_TEN_FIRST 0
#define BASIC4_SCENE_LIST 0
#include "Tables.inc"
