# cmake -DIN=levels.txt -DOUT=levels_text.cpp -DNAME=sixstep::levelsText -P EmbedText.cmake
# Writes a source that defines `const char* const NAME` holding the file's text, so a module
# carries its tables without reading a file at run time.
file(READ ${IN} text)
string(FIND "${text}" ")tq\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} contains the raw-string delimiter )tq\"")
endif()
string(REGEX REPLACE "::[^:]*$" "" ns "${NAME}")
string(REGEX REPLACE "^.*::" "" var "${NAME}")
file(WRITE ${OUT}.tmp "// Made from ${IN} at build time; edit that file.\nnamespace ${ns} {\nextern const char* const ${var};\nconst char* const ${var} = R\"tq(${text})tq\";\n}\n")
file(RENAME ${OUT}.tmp ${OUT})
