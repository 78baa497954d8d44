# Writes the translation unit that names this build: its version and a digest of the files
# listed in LIST (paths relative to ROOT, one a line), so two builds of different code or data
# never take each other for the same even when the version number is unchanged. The digest
# reads only the files' paths and bytes: a clone anywhere, with or without git, gets the same.
#
#   cmake -DROOT=<checkout> -DLIST=<file list> -DVERSION=<x.y.z> -DOUT=<file.cpp> -P build_identity.cmake

foreach(required ROOT LIST VERSION OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "build_identity.cmake needs -D${required}=...")
  endif()
endforeach()

file(STRINGS "${LIST}" files)
set(all "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${ROOT}/${file}")
    message(FATAL_ERROR "build_identity.cmake: ${ROOT}/${file} is listed but missing")
  endif()
  file(SHA256 "${ROOT}/${file}" digest)
  string(APPEND all "${file} ${digest}\n")
endforeach()
string(SHA256 identity "${all}")
string(SUBSTRING "${identity}" 0 12 identity)

string(CONCAT text "// Made by cmake/build_identity.cmake; do not edit.\n#include \"app/build_identity.hpp\"\n\n"
         "namespace app {\nconst char* BuildIdentity() { return \"${VERSION}+${identity}\"; }\n}  // namespace app\n")
# Written only when it changes, so an unchanged tree compiles nothing again.
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
