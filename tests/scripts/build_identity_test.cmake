# The build's name follows its files' bytes and paths, not the folder it was built in:
# run with -DSCRIPT=<cmake/build_identity.cmake> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")

function(tree root config_text source_name)
  file(WRITE "${root}/data/config.json" "${config_text}")
  file(WRITE "${root}/app/${source_name}" "int main() { return 0; }\n")
  file(WRITE "${root}/files.txt" "app/${source_name}\ndata/config.json\n")
endfunction()

function(identity root out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DLIST=${root}/files.txt -DVERSION=0.1.0
                          -DOUT=${root}/identity.cpp -P ${SCRIPT} RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "the identity step failed for ${root}: ${error}")
  endif()
  file(READ "${root}/identity.cpp" text)
  if(NOT text MATCHES "return \"(0\\.1\\.0\\+[0-9a-f]+)\";")
    message(FATAL_ERROR "no VERSION+ID name in ${root}/identity.cpp:\n${text}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

tree("${WORK}/one" "{\"speed\": 1}" main.cpp)
tree("${WORK}/elsewhere" "{\"speed\": 1}" main.cpp)
tree("${WORK}/other-data" "{\"speed\": 2}" main.cpp)
tree("${WORK}/renamed" "{\"speed\": 1}" start.cpp)
identity("${WORK}/one" one)
identity("${WORK}/elsewhere" elsewhere)
identity("${WORK}/other-data" other_data)
identity("${WORK}/renamed" renamed)
if(NOT one STREQUAL elsewhere)
  message(FATAL_ERROR "the same files in another folder named the build ${elsewhere}, not ${one}")
endif()
foreach(changed other_data renamed)
  if(one STREQUAL ${changed})
    message(FATAL_ERROR "a build with ${changed} kept the name ${one}")
  endif()
endforeach()

# A listed file that is gone fails the build rather than naming it without the file.
file(REMOVE "${WORK}/one/data/config.json")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/one -DLIST=${WORK}/one/files.txt -DVERSION=0.1.0
                        -DOUT=${WORK}/one/identity.cpp -P ${SCRIPT} RESULT_VARIABLE failed ERROR_QUIET)
if(NOT failed)
  message(FATAL_ERROR "a missing listed file still made a build name")
endif()
file(REMOVE_RECURSE "${WORK}")
