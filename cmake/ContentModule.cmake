# add_content_module(NAME
#                    SOURCES a.cpp ... | CODE target
#                    [LIBS lib ...]
#                    ART art.json
#                    [SOUNDS a.ogg b.wav ...]
#                    [DEPENDS target ...]
#                    DEST resource/images/...
#                    [FILE name.mod]
#                    [NO_INSTALL])
#
# Builds one module file: a ZIP archive holding module.so (the code), art.json and sounds/.
# The code target is NAME (a MODULE library, so target_link_libraries(NAME ...) adds more);
# NAME_mod packs the archive into <build>/app/<DEST>/<FILE> (FILE defaults to NAME.mod).
# With CODE, the archive packs the code of a target made by add_module_code instead, so modules
# that differ only in art and sounds share one build of their code. See docs/modules.md.
set(TQ_CONTENT_MODULE_DIR ${CMAKE_CURRENT_LIST_DIR})
# Info-ZIP writes plain archives (no data descriptors, matching local and central headers),
# which the loader's strict ZIP check accepts. Recordings are stored as they are (-n): Ogg Vorbis
# is compressed already, and a WAV (tests' fixtures) is decoded where it lies in the archive.
find_program(TQ_ZIP_PROGRAM zip REQUIRED)

# add_module_code(NAME SOURCES a.cpp ... [LIBS lib ...]): the code of a module file as a MODULE
# library target NAME, for add_content_module to pack.
function(add_module_code name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  # Hidden visibility and no GNU-unique symbols, so that inline and template statics
  # are the module's own: each load (a fresh copy of module.so) gets a fresh set. The version
  # script leaves the entry point as the only exported symbol, which also hides what the
  # static system libraries in LIBS bring along. The entry name is fixed in ModuleEntry.h.
  # ModuleHeap.cpp counts what the code allocates, so the loader knows when it can be closed.
  add_library(${name} MODULE ${M_SOURCES} ${PROJECT_SOURCE_DIR}/platform/module/ModuleHeap.cpp)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME module
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name}.code
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    # The loader runs a private copy from elsewhere; shared libraries resolve by SONAME to
    # those the host already has.
    BUILD_RPATH "${TQ_INSTALL_TREE}/lib"
    INSTALL_RPATH "")
  target_compile_options(${name} PRIVATE -fno-gnu-unique)
  target_link_options(${name} PRIVATE
    "LINKER:--version-script=${TQ_CONTENT_MODULE_DIR}/ContentModule.map"
    "LINKER:--exclude-libs,ALL")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${TQ_CONTENT_MODULE_DIR}/ContentModule.map)
  target_link_libraries(${name} PRIVATE tqplatform $<TARGET_NAME_IF_EXISTS:tqcommon> ${M_LIBS})
endfunction()

function(add_content_module name)
  cmake_parse_arguments(M "NO_INSTALL" "ART;DEST;FILE;CODE" "SOURCES;LIBS;SOUNDS;DEPENDS" ${ARGN})
  if(M_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_content_module(${name}): unknown arguments ${M_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT M_SOURCES AND NOT M_CODE)
    message(FATAL_ERROR "add_content_module(${name}): SOURCES or CODE is required")
  endif()
  foreach(required ART DEST)
    if(NOT M_${required})
      message(FATAL_ERROR "add_content_module(${name}): ${required} is required")
    endif()
  endforeach()
  if(NOT M_FILE)
    set(M_FILE ${name}.mod)
  endif()
  if(NOT M_FILE MATCHES "\\.mod$")
    message(FATAL_ERROR "add_content_module(${name}): FILE must end in .mod")
  endif()
  if(IS_ABSOLUTE "${M_DEST}" OR M_DEST MATCHES "(^|/)\\.\\.(/|$)")
    message(FATAL_ERROR "add_content_module(${name}): DEST must be a folder inside the install tree")
  endif()

  if(M_CODE)
    set(code ${M_CODE})
  else()
    add_module_code(${name} SOURCES ${M_SOURCES} LIBS ${M_LIBS})
    set(code ${name})
  endif()

  # The archive. Files are staged under the archive's plain names, what the build made as hard
  # links: a lesson's segments share one build of their code, and a copy each costs gigabytes.
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${name}.stage)
  file(MAKE_DIRECTORY ${stage})
  get_filename_component(art ${M_ART} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(copy_sounds)
  set(sound_files)
  set(sound_names)
  foreach(sound IN LISTS M_SOUNDS)
    get_filename_component(sound_path ${sound} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(sound_name ${sound} NAME)
    if(NOT sound_name MATCHES "\\.(ogg|wav)$")
      message(FATAL_ERROR "add_content_module(${name}): sound ${sound} is neither an .ogg nor a .wav file")
    endif()
    if(sound_name IN_LIST sound_names)
      message(FATAL_ERROR "add_content_module(${name}): two sounds named ${sound_name}")
    endif()
    list(APPEND sound_names ${sound_name})
    list(APPEND sound_files ${sound_path})
    string(FIND "${sound_path}" "${CMAKE_BINARY_DIR}/" in_build)
    if(in_build EQUAL 0)
      list(APPEND copy_sounds COMMAND ${CMAKE_COMMAND} -E create_hardlink ${sound_path} ${stage}/sounds/${sound_name})
    else()
      # A source file may be on another file system than the build.
      list(APPEND copy_sounds COMMAND ${CMAKE_COMMAND} -E copy ${sound_path} ${stage}/sounds/${sound_name})
    endif()
  endforeach()

  set(out_dir ${TQ_INSTALL_TREE}/${M_DEST})
  set(out ${out_dir}/${M_FILE})
  set(entries module.so art.json)
  if(M_SOUNDS)
    list(APPEND entries sounds)
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${stage}/module.so
    COMMAND ${CMAKE_COMMAND} -E create_hardlink $<TARGET_FILE:${code}> ${stage}/module.so
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}/sounds
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/sounds
    COMMAND ${CMAKE_COMMAND} -E copy ${art} ${stage}/art.json
    ${copy_sounds}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${out}
    COMMAND ${TQ_ZIP_PROGRAM} -q -X -D -n .ogg:.wav -r ${out} ${entries}
    WORKING_DIRECTORY ${stage}
    DEPENDS ${code} $<TARGET_FILE:${code}> ${art} ${sound_files} ${TQ_CONTENT_MODULE_DIR}/ContentModule.cmake
    COMMENT "Packing module file ${M_DEST}/${M_FILE}"
    VERBATIM)
  add_custom_target(${name}_mod ALL DEPENDS ${out})
  if(M_DEPENDS)
    add_dependencies(${name}_mod ${M_DEPENDS})
  endif()
  set_target_properties(${name}_mod PROPERTIES TQ_MODULE_FILE ${out})

  if(NOT M_NO_INSTALL)
    install(FILES ${out} DESTINATION ${TQ_INSTALL_DATADIR}/${M_DEST})
    # Content the application opens: part of what running it needs (the target tq_app).
    set_property(GLOBAL APPEND PROPERTY TQ_APP_CONTENT ${name}_mod)
  endif()
endfunction()
