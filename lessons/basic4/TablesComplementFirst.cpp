// The cue tables of the complement-first table-list build.
#define BASIC4_TEN_FIRST 0
#define BASIC4_SCENE_LIST 1
#include "Tables.inc"
