# cmake -DOUTPUT=catalogues.cpp -DMO_DIR=dir -DLANGUAGES=de,fr -P embed_catalogues.cmake
# Writes the compiled catalogues MO_DIR/<language>.mo into a C++ source as byte arrays.
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
set(arrays "")
set(lookups "")
foreach(language IN LISTS LANGUAGES)
  file(READ ${MO_DIR}/${language}.mo hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(MAKE_C_IDENTIFIER "${language}" name)
  string(APPEND arrays "const unsigned char catalogue_${name}[] = {${bytes}};\n")
  string(APPEND lookups "    if (language == \"${language}\") return catalogue_${name};\n")
endforeach()
file(WRITE ${OUTPUT}.new
"// Made by the build from po/*.po: the compiled catalogues of the program's texts.
#include \"platform/translation.h\"

namespace {
${arrays}}  // namespace

std::span<const unsigned char> embeddedCatalogue([[maybe_unused]] std::string_view language)
{
${lookups}    return {};
}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
