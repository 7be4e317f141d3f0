# Turns a binary file into a C++ source holding its bytes (the built-in workbook).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT} "// Generated at build time from the workbook; do not edit.\n#include <cstddef>\n#include <cstdint>\nnamespace pf {\nextern const std::uint8_t kEmbeddedWorkbook[];\nextern const std::size_t kEmbeddedWorkbookSize;\nconst std::uint8_t kEmbeddedWorkbook[] = {${bytes}};\nconst std::size_t kEmbeddedWorkbookSize = ${size};\n}\n")
