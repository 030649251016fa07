# add_practice_module(NAME
#                     SOURCES a.cpp ...              # the drill's code: its Main, views, entry point
#                     [LIBS lib ...]                 # more static libraries (an abacus controller, a clock)
#                     ART art.json                   # the drill's own art
#                     [ABACUS]                       # adds the abacus art and its two sounds
#                     [END 10|20]                    # the end view's copy (10 rows by default)
#                     [DATA Course|Kind|KindWholeSpeed|file.cpp]   # Data's version (Course by default)
#                     [MYDATA Speed1|Speed0|file.cpp]              # MyData's version (Speed1 by default)
#                     [LOADING Logged|Quiet]         # the loading clip's version (Logged by default)
#                     [SOUNDS a.ogg ...] [DEPENDS target ...]
#                     DEST resource/images/...  [FILE name.mod]  [NO_INSTALL])
#
# Builds one practice module file with add_content_module: the drill's code linked with its own
# private copy of the practice frame (practice_frame) and kit (practice_kit), and its art merged
# with the frame's and the kit's art (and the abacus's). Call it once per file name the catalog
# gives the drill. See docs/practice.md.
set(TQ_PRACTICE_FRAME_ART ${PROJECT_SOURCE_DIR}/src/student/art/practice.json)
set(TQ_PRACTICE_KIT_ART ${PROJECT_SOURCE_DIR}/src/student/kit/art/kit.json)
set(TQ_PRACTICE_MERGE ${PROJECT_SOURCE_DIR}/src/zupan/art/MergeArt.cmake)

function(add_practice_module name)
  cmake_parse_arguments(P "ABACUS;NO_INSTALL" "ART;END;DATA;MYDATA;LOADING;DEST;FILE" "SOURCES;LIBS;SOUNDS;DEPENDS" ${ARGN})
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_practice_module(${name}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required SOURCES ART DEST)
    if(NOT P_${required})
      message(FATAL_ERROR "add_practice_module(${name}): ${required} is required")
    endif()
  endforeach()
  if(NOT P_END)
    set(P_END 10)
  endif()
  if(NOT P_END MATCHES "^(10|20)$")
    message(FATAL_ERROR "add_practice_module(${name}): END is 10 or 20")
  endif()
  if(NOT P_LOADING)
    set(P_LOADING Logged)
  endif()
  if(NOT P_LOADING MATCHES "^(Logged|Quiet)$")
    message(FATAL_ERROR "add_practice_module(${name}): LOADING is Logged or Quiet")
  endif()
  # A version named by the frame, or a drill's own source of it.
  set(src ${PROJECT_SOURCE_DIR}/src)
  set(versions ${src}/student/MenuEnd${P_END}.cpp ${src}/model/Loading${P_LOADING}.cpp)
  foreach(pair "DATA;Course;problem/Data" "MYDATA;Speed1;student/MyData")
    list(GET pair 0 key)
    list(GET pair 1 default)
    list(GET pair 2 stem)
    set(value ${P_${key}})
    if(NOT value)
      set(value ${default})
    endif()
    if(EXISTS ${src}/${stem}${value}.cpp)
      list(APPEND versions ${src}/${stem}${value}.cpp)
    elseif(value MATCHES "\\.cpp$")
      get_filename_component(own ${value} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND versions ${own})
    else()
      message(FATAL_ERROR "add_practice_module(${name}): no version ${value} of ${stem}")
    endif()
  endforeach()

  # The art: the drill's own, then the frame's, the kit's and the abacus's symbols. A symbol
  # defined twice stops the build (MergeArt.cmake).
  get_filename_component(own_art ${P_ART} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(parts ${TQ_PRACTICE_FRAME_ART} ${TQ_PRACTICE_KIT_ART})
  set(sounds ${P_SOUNDS})
  set(depends ${P_DEPENDS})
  if(P_ABACUS)
    list(APPEND parts ${PROJECT_SOURCE_DIR}/src/zupan/art/zupan.json)
    list(APPEND sounds ${PROJECT_BINARY_DIR}/src/zupan/sounds/sound0.ogg ${PROJECT_BINARY_DIR}/src/zupan/sounds/sound1.ogg)
    list(APPEND depends zupan_sounds)
  endif()
  set(art ${CMAKE_CURRENT_BINARY_DIR}/${name}.art.json)
  set(merge)
  set(base ${own_art})
  foreach(part IN LISTS parts)
    list(APPEND merge COMMAND ${CMAKE_COMMAND} -DABACUS=${part} -DBASE=${base} -DOUT=${art} -P ${TQ_PRACTICE_MERGE})
    set(base ${art})
  endforeach()
  add_custom_command(
    OUTPUT ${art}
    ${merge}
    DEPENDS ${own_art} ${parts} ${TQ_PRACTICE_MERGE}
    COMMENT "Merging the practice art of ${name}"
    VERBATIM)
  add_custom_target(${name}_art DEPENDS ${art})
  list(APPEND depends ${name}_art)

  set(install_flag)
  if(P_NO_INSTALL)
    set(install_flag NO_INSTALL)
  endif()
  set(file_flag)
  if(P_FILE)
    set(file_flag FILE ${P_FILE})
  endif()
  add_content_module(${name}
    SOURCES ${P_SOURCES} ${versions}
    LIBS ${P_LIBS} practice_frame practice_kit global
    ART ${art}
    SOUNDS ${sounds}
    DEPENDS ${depends}
    DEST ${P_DEST}
    ${file_flag}
    ${install_flag})
endfunction()
