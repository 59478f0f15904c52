# Writes the bytes of INPUT into OUTPUT as a C++ character array named SYMBOL (no terminating
# zero), so that a data file is compiled into the library unchanged.
#   cmake -DINPUT=<file> -DOUTPUT=<file> -DSYMBOL=<name> -P embedtext.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
if(hexLength EQUAL 0)
    message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Sixteen bytes a line keep the generated file readable for a compiler error message.
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n" bytes "${bytes}")
get_filename_component(inputName "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${inputName}; edit that file instead.\n"
    "constexpr char ${SYMBOL}[] = {\n${bytes}\n};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
