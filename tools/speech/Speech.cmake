# tq_speak_recordings(OUT_DIR dir TEXTS a.txt ... [RECORDINGS var] [INCS var]): runs the speech tool
# on each text file at build time (again only when that file or the tool changes), giving
# OUT_DIR/<name>.ogg (Ogg Vorbis), OUT_DIR/<name>.cues and OUT_DIR/<name>.cues.inc per text file
# <name>.txt.
function(tq_speak_recordings)
  cmake_parse_arguments(S "" "OUT_DIR;RECORDINGS;INCS" "TEXTS" ${ARGN})
  file(MAKE_DIRECTORY ${S_OUT_DIR})
  set(recordings)
  set(incs)
  foreach(text IN LISTS S_TEXTS)
    get_filename_component(name ${text} NAME_WE)
    get_filename_component(text_abs ${text} ABSOLUTE)
    set(recording ${S_OUT_DIR}/${name}.ogg)
    set(cues ${S_OUT_DIR}/${name}.cues)
    set(inc ${S_OUT_DIR}/${name}.cues.inc)
    add_custom_command(
      OUTPUT ${recording} ${cues} ${inc}
      COMMAND speechtool ${text_abs} ${recording} ${cues} --inc ${inc}
      DEPENDS speechtool ${text_abs}
      COMMENT "Speaking ${name}"
      VERBATIM)
    list(APPEND recordings ${recording})
    list(APPEND incs ${inc})
  endforeach()
  if(S_RECORDINGS)
    set(${S_RECORDINGS} ${recordings} PARENT_SCOPE)
  endif()
  if(S_INCS)
    set(${S_INCS} ${incs} PARENT_SCOPE)
  endif()
endfunction()
