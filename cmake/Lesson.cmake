# add_lesson(NAME
#            FILE 004.mod                         # the lesson module's file name
#            DEST extern_resource/lecture_movies/05  # its folder in the install tree
#            PLAYER CloseNotice                   # CloseNotice, KeepLoading, RemovalClose or PointerLog
#            PLAN lessons/NAME/lesson.txt         # the lesson's plan, from which this build's tables and
#                                                 #   descriptions are written (tools/lesson/lessonplan.py)
#            DIR <lesson folder>                  # instead of PLAN: Tables.cpp and segment1.json, ...
#            [TABLES file.cpp ...]                # the build's cue tables, instead of DIR/Tables.cpp
#            [FORM TableListMain]                 # every segment's controller form, whatever its description says
#            [VARIANT ten-first]                  # picks the descriptions' "byVariant" values
#            [TRACE_SCENES]                       # every segment writes its scene name to the console
#            [ALSO 0001.mod ...]                  # more file names of the same lesson, in DEST beside FILE
#            [SHARED <folder>]                    # segmentK.json missing from DIR are taken from here
#            [NO_INSTALL])                        # build it, but leave it out of `cmake --install`
#
# Builds a lesson: the lesson module NAME (the player, FILE) and one segment module per
# segmentK.json, named as the player asks for them (004_1.mod, 004_2.mod, ... beside 004.mod).
# Each segment's art (with its frame actions) and narration are made from its description; its
# code is built once per controller form of the build (NAME_code_FORM, with the cue tables) and
# shared by those segments. The cue tables are checked first and a fault fails the build. See
# docs/lessons.md.
set(TQ_LESSON_TOOLS ${PROJECT_SOURCE_DIR}/tools/lesson)
set(TQ_LESSON_ART ${PROJECT_SOURCE_DIR}/lessons/art/segment.json)
set(TQ_LESSON_GROUPS ${PROJECT_SOURCE_DIR}/lessons/art/groups.json)
set(TQ_PLAYER_ART ${PROJECT_SOURCE_DIR}/src/com/art/player.json)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(add_lesson name)
  cmake_parse_arguments(L "NO_INSTALL;TRACE_SCENES" "FILE;DEST;PLAYER;DIR;PLAN;FORM;VARIANT;SHARED" "ALSO;TABLES" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_lesson(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required FILE DEST PLAYER)
    if(NOT L_${required})
      message(FATAL_ERROR "add_lesson(${name}): ${required} is required")
    endif()
  endforeach()
  if(NOT L_PLAN AND NOT L_DIR OR L_PLAN AND (L_DIR OR L_TABLES OR L_SHARED))
    message(FATAL_ERROR "add_lesson(${name}): give PLAN, or DIR with its TABLES and SHARED")
  endif()
  if(NOT L_PLAYER MATCHES "^(CloseNotice|KeepLoading|RemovalClose|PointerLog)$")
    message(FATAL_ERROR "add_lesson(${name}): PLAYER is CloseNotice, KeepLoading, RemovalClose or PointerLog")
  endif()
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${name}.lesson)
  file(MAKE_DIRECTORY ${gen})
  if(L_PLAN)
    # The build's tables and descriptions are written from the plan when the build is configured,
    # and again whenever the plan or the tool changes (files rewritten only when they change).
    get_filename_component(plan ${L_PLAN} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(L_DIR ${gen}/plan)
    set(plan_flags)
    if(L_VARIANT)
      list(APPEND plan_flags --variant ${L_VARIANT})
    endif()
    if(L_FORM)
      list(APPEND plan_flags --form ${L_FORM})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${plan} ${TQ_LESSON_TOOLS}/lessonplan.py ${TQ_LESSON_GROUPS})
    execute_process(
      COMMAND ${Python3_EXECUTABLE} ${TQ_LESSON_TOOLS}/lessonplan.py ${plan} --out ${L_DIR} --lesson ${name} ${plan_flags}
      RESULT_VARIABLE planned
      ERROR_VARIABLE plan_error)
    if(NOT planned EQUAL 0)
      message(FATAL_ERROR "add_lesson(${name}): ${plan_error}")
    endif()
  endif()
  get_filename_component(dir ${L_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  # The cue tables: one source, or several that share one lesson's tables between its builds.
  set(table)
  if(L_TABLES)
    foreach(source ${L_TABLES})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND table ${source})
    endforeach()
  else()
    set(table ${dir}/Tables.cpp)
  endif()
  foreach(source ${table})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "add_lesson(${name}): no cue tables at ${source}")
    endif()
  endforeach()
  set(form_flag)
  if(L_FORM)
    if(NOT L_FORM MATCHES "^(TableListMain|InlineListMain|SubtitleMain)$")
      message(FATAL_ERROR "add_lesson(${name}): FORM is TableListMain, InlineListMain or SubtitleMain")
    endif()
    set(form_flag --form ${L_FORM})
  endif()
  set(variant_flag)
  if(L_VARIANT)
    set(variant_flag --variant ${L_VARIANT})
    list(APPEND form_flag ${variant_flag})
  endif()
  if(L_TRACE_SCENES)
    list(APPEND form_flag --trace-scenes)
  endif()
  foreach(file ${L_FILE} ${L_ALSO})
    # The player asks for the lesson's file name up to its last "." plus "_" + k + ".mod".
    string(FIND ${file} "." dot REVERSE)
    if(dot LESS 1)
      message(FATAL_ERROR "add_lesson(${name}): ${file} is not a name with an extension, such as 004.mod")
    endif()
  endforeach()
  set(install_flag)
  if(L_NO_INSTALL)
    set(install_flag NO_INSTALL)
  endif()

  # The segments: segment1.json, segment2.json, ... without gaps, each from DIR or else from the
  # SHARED folder of descriptions that several builds have in common.
  file(GLOB descriptions CONFIGURE_DEPENDS ${dir}/segment*.json)
  set(shared_dir)
  if(L_SHARED)
    get_filename_component(shared_dir ${L_SHARED} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB shared_descriptions CONFIGURE_DEPENDS ${shared_dir}/segment*.json)
    foreach(d IN LISTS shared_descriptions)
      get_filename_component(d_name ${d} NAME)
      if(NOT EXISTS ${dir}/${d_name})
        list(APPEND descriptions ${d})
      endif()
    endforeach()
  endif()
  list(LENGTH descriptions count)
  if(count EQUAL 0)
    message(FATAL_ERROR "add_lesson(${name}): ${dir} has no segment1.json")
  endif()
  set(frames)
  set(forms)
  set(narrated)
  set(skips)
  set(paths)
  foreach(k RANGE 1 ${count})
    set(description ${dir}/segment${k}.json)
    if(NOT EXISTS ${description} AND shared_dir)
      set(description ${shared_dir}/segment${k}.json)
    endif()
    list(APPEND paths ${description})
    if(NOT EXISTS ${description})
      message(FATAL_ERROR "add_lesson(${name}): segments are numbered from 1 without gaps; ${description} is missing")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${description})
    file(READ ${description} text)
    string(JSON n ERROR_VARIABLE bad GET ${text} frames)
    string(JSON frames_type ERROR_VARIABLE no_type TYPE ${text} frames)
    if(NOT bad AND frames_type STREQUAL "OBJECT")
      if(NOT L_VARIANT)
        message(FATAL_ERROR "add_lesson(${name}): ${description} gives its frames by variant; name the build's VARIANT")
      endif()
      string(JSON n ERROR_VARIABLE bad GET ${text} frames byVariant ${L_VARIANT})
    endif()
    if(bad)
      message(FATAL_ERROR "add_lesson(${name}): ${description}: ${bad}")
    endif()
    string(JSON form ERROR_VARIABLE bad GET ${text} form)
    if(bad)
      set(form "?")
    endif()
    string(JSON lines ERROR_VARIABLE no_lines LENGTH ${text} subtitles)
    if(no_lines)
      set(lines 0)
    endif()
    if(L_FORM)
      set(form ${L_FORM})
    endif()
    # The skips, which the content check holds the tables against.
    string(JSON actions ERROR_VARIABLE no_actions LENGTH ${text} actions)
    if(NOT no_actions AND actions GREATER 0)
      math(EXPR last "${actions} - 1")
      foreach(a RANGE ${last})
        # An action given by variant is the build's choice (null: none).
        set(action actions ${a})
        string(JSON choice ERROR_VARIABLE plain GET ${text} actions ${a} byVariant)
        if(NOT plain AND L_VARIANT)
          set(action actions ${a} byVariant ${L_VARIANT})
        endif()
        string(JSON kind ERROR_VARIABLE bad GET ${text} ${action} do)
        if(NOT bad AND kind STREQUAL "skip")
          string(JSON from GET ${text} ${action} frame)
          string(JSON to GET ${text} ${action} to)
          list(APPEND skips ${k}:${from}:${to})
        endif()
      endforeach()
    endif()
    list(APPEND frames ${n})
    list(APPEND forms ${form})
    list(APPEND narrated ${lines})
  endforeach()

  # The content check, linked with the lesson's own tables. It writes the subtitle cue frames the
  # narration is placed by (rewritten only when they change).
  add_executable(${name}_check ${TQ_LESSON_TOOLS}/lessoncheck.cpp ${table})
  target_link_libraries(${name}_check PRIVATE lessonbuild_check)
  set_target_properties(${name}_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${gen})
  set(cues ${gen}/subtitles.json)
  set(skip_flag)
  if(skips)
    set(skip_flag --skips ${skips})
  endif()
  add_custom_command(
    OUTPUT ${cues}
    COMMAND ${name}_check --lesson ${name} --frames ${frames} ${skip_flag} --cues ${cues}
    DEPENDS ${name}_check
    COMMENT "Checking the cue tables of lesson ${name}"
    VERBATIM)

  # The code, once per controller form: segments differ only in their art and sounds.
  list(GET paths 0 first)
  set(build_forms ${forms})
  list(REMOVE_DUPLICATES build_forms)
  foreach(form IN LISTS build_forms)
    set(entry ${gen}/${form}.cpp)
    add_custom_command(
      OUTPUT ${entry}
      COMMAND lessongen --entry ${entry} --form ${form} --segment ${first} --frames ${frames} ${variant_flag}
      DEPENDS lessongen ${first}
      COMMENT "Making the ${form} code of lesson ${name}"
      VERBATIM)
    add_module_code(${name}_code_${form} SOURCES ${entry} ${table} LIBS lesson_segment)
  endforeach()

  foreach(k RANGE 1 ${count})
    math(EXPR at "${k} - 1")
    list(GET narrated ${at} lines)
    list(GET paths ${at} description)
    set(out ${gen}/${k})
    file(MAKE_DIRECTORY ${out})
    add_custom_command(
      OUTPUT ${out}/art.json ${out}/narration.txt
      COMMAND lessongen --segment ${description} --number ${k} --frames ${frames}
              --shared ${TQ_LESSON_ART} --groups ${TQ_LESSON_GROUPS} --abacus ${ZUPAN_ART} --cues ${cues}
              --art ${out}/art.json --narration ${out}/narration.txt ${form_flag}
      DEPENDS lessongen ${description} ${TQ_LESSON_ART} ${TQ_LESSON_GROUPS} ${ZUPAN_ART} ${cues}
      COMMENT "Making segment ${k} of lesson ${name}"
      VERBATIM)
    if(lines GREATER 0)
      # Spoken again only when the narration text changes; a line another build (or segment)
      # speaks alike is taken from the build's speech cache.
      add_custom_command(
        OUTPUT ${out}/narration.ogg ${out}/narration.cues
        COMMAND speechtool ${out}/narration.txt ${out}/narration.ogg ${out}/narration.cues
                --cache ${PROJECT_BINARY_DIR}/speech-cache --label "lesson ${name}, scene ${k}"
        DEPENDS speechtool ${out}/narration.txt
        COMMENT "Speaking the narration of segment ${k} of lesson ${name}"
        VERBATIM)
    endif()
  endforeach()

  # The player's code, built once for every lesson that carries that version.
  set(player_code tq_lesson_player_${L_PLAYER})
  if(NOT TARGET ${player_code})
    add_module_code(${player_code}
      SOURCES ${TQ_LESSON_TOOLS}/LessonEntry.cpp ${PROJECT_SOURCE_DIR}/src/com/PlayMain${L_PLAYER}.cpp
      LIBS lesson_player)
  endif()

  # The lesson's files under its first name: the player and its segments.
  string(FIND ${L_FILE} "." dot REVERSE)
  string(SUBSTRING ${L_FILE} 0 ${dot} first_stem)
  set(all_mods)
  foreach(k RANGE 1 ${count})
    math(EXPR at "${k} - 1")
    list(GET forms ${at} form)
    list(GET narrated ${at} lines)
    set(out ${gen}/${k})
    set(sounds)
    set(depends)
    if(lines GREATER 0)
      list(APPEND sounds ${out}/narration.ogg)
    endif()
    if(NOT form STREQUAL "SubtitleMain")
      list(APPEND sounds ${ZUPAN_SOUNDS})
      list(APPEND depends zupan_sounds)
    endif()
    add_content_module(${name}_${k}
      CODE ${name}_code_${form}
      ART ${out}/art.json
      SOUNDS ${sounds}
      DEPENDS ${depends}
      DEST ${L_DEST}
      FILE ${first_stem}_${k}.mod
      ${install_flag})
    list(APPEND all_mods ${name}_${k}_mod)
  endforeach()
  # The lesson module itself: the player in its version.
  add_content_module(${name}
    CODE ${player_code}
    ART ${TQ_PLAYER_ART}
    DEST ${L_DEST}
    FILE ${L_FILE}
    ${install_flag})
  list(APPEND all_mods ${name}_mod)

  # Under every further name the same archives, linked rather than packed again: a file's
  # content does not depend on its name.
  set(dest_dir ${TQ_INSTALL_TREE}/${L_DEST})
  foreach(file IN LISTS L_ALSO)
    string(FIND ${file} "." dot REVERSE)
    string(SUBSTRING ${file} 0 ${dot} stem)
    set(pairs ${L_FILE}:${file})
    foreach(k RANGE 1 ${count})
      list(APPEND pairs ${first_stem}_${k}.mod:${stem}_${k}.mod)
    endforeach()
    foreach(pair IN LISTS pairs)
      string(REPLACE ":" ";" pair ${pair})
      list(GET pair 0 from)
      list(GET pair 1 to)
      add_custom_command(
        OUTPUT ${dest_dir}/${to}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${dest_dir}/${to}
        COMMAND ${CMAKE_COMMAND} -E create_hardlink ${dest_dir}/${from} ${dest_dir}/${to}
        DEPENDS ${dest_dir}/${from}
        COMMENT "Linking module file ${L_DEST}/${to}"
        VERBATIM)
      string(REPLACE "." "_" target ${name}_${to})
      add_custom_target(${target} ALL DEPENDS ${dest_dir}/${to})
      set_target_properties(${target} PROPERTIES TQ_MODULE_FILE ${dest_dir}/${to})
      list(APPEND all_mods ${target})
      if(NOT L_NO_INSTALL)
        # Installed as a hard link too: the loader refuses symlinked modules, and a copy costs
        # the lesson's size again.
        tq_install_hardlink(${L_DEST}/${from} ${L_DEST}/${to})
        set_property(GLOBAL APPEND PROPERTY TQ_APP_CONTENT ${target})
      endif()
    endforeach()
  endforeach()
  add_custom_target(${name}_lesson ALL DEPENDS ${all_mods})
endfunction()
