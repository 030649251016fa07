# Read by ctest after the discovered tests: the whole play of the basic-4 lesson shares the lock
# the scenario runner's whole play holds.
set_tests_properties(Basic4Lesson.PlaysEverySceneInTurnToItsEndStopAndSeeksWhereThePointerSays
                     PROPERTIES RESOURCE_LOCK whole_lesson)
