// Compiled with SceneText renamed, as the second build's table source is (tests/lessons/CMakeLists.txt).
#include "tests/lessons/OtherBuild.h"

#include "src/SceneText.h"

BuildTables otherBuild() {
    return {SceneText::text, SceneText::number, SceneText::wenti, SceneText::zupan, SceneText::sceneList};
}
