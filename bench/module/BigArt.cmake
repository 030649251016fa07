# Writes an art file of about 1 MB to OUT: 2700 shape symbols of four rectangles each, and a
# root clip that places the first hundred of them.
if(NOT OUT)
  message(FATAL_ERROR "BigArt.cmake: pass -DOUT=file.json")
endif()
set(symbols "")
foreach(i RANGE 0 2699)
  math(EXPR a "${i} % 97")
  math(EXPR b "${i} % 89 + 10")
  string(APPEND symbols "    \"S${i}\": {\"type\": \"shape\", \"shapes\": [\n"
    "      {\"rect\": [${a}, ${a}, ${b}, ${b}], \"fill\": {\"color\": \"#336699\"}},\n"
    "      {\"rect\": [${b}, ${a}, ${b}, ${a}], \"fill\": {\"color\": \"#CC6633\"}, \"stroke\": {\"width\": 2, \"color\": \"#000000\"}},\n"
    "      {\"roundRect\": [${a}, ${b}, ${b}, ${b}, 6], \"fill\": {\"color\": \"#66AA33\"}},\n"
    "      {\"ellipse\": [${b}, ${b}, ${a}, ${b}], \"fill\": {\"color\": \"#AA3366\", \"alpha\": 0.5}}\n"
    "    ]},\n")
endforeach()
set(keys "")
foreach(i RANGE 0 99)
  math(EXPR x "(${i} % 10) * 80")
  math(EXPR y "(${i} / 10) * 60")
  if(i GREATER 0)
    string(APPEND keys ",\n")
  endif()
  string(APPEND keys "        {\"name\": \"L${i}\", \"keys\": [{\"frame\": 1, \"symbol\": \"S${i}\", \"name\": \"s${i}\", \"x\": ${x}, \"y\": ${y}}]}")
endforeach()
file(WRITE ${OUT} "{\n  \"stage\": {\"width\": 800, \"height\": 600, \"frameRate\": 30},\n  \"root\": \"Main\",\n  \"symbols\": {\n"
  "${symbols}"
  "    \"Main\": {\"type\": \"clip\", \"frames\": 60, \"layers\": [\n${keys}\n    ]}\n  }\n}\n")
