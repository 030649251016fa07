// The cue tables of the ten-first table-list build.
#define BASIC4_TEN_FIRST 1
#define BASIC4_SCENE_LIST 1
#include "Tables.inc"
