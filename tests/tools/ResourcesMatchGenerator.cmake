# cmake -DFORMGEN=<krvn-formgen> -DRESOURCES=<resources folder> -DOUTPUT=<scratch folder>
#       -P ResourcesMatchGenerator.cmake
# Runs krvn-formgen into an empty scratch folder and compares each file it writes with the file
# of that name in the resources folder, byte for byte. The form files, their decoded pictures
# and the icons there are committed output of the generator; a change to the artwork, a layout
# or the version that was not followed by a new run of krvn-formgen fails here.
foreach(variable FORMGEN RESOURCES OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${FORMGEN} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${OUTPUT})
    message(FATAL_ERROR "krvn-formgen failed: ${status}")
endif()

file(GLOB written RELATIVE ${OUTPUT} ${OUTPUT}/*)
list(SORT written)
set(stale)
foreach(name IN LISTS written)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${RESOURCES}/${name}
                    RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
    if(different)
        list(APPEND stale ${name})
    endif()
endforeach()
file(REMOVE_RECURSE ${OUTPUT})

if(NOT written)
    message(FATAL_ERROR "krvn-formgen wrote nothing")
endif()
if(stale)
    list(JOIN stale ", " stale)
    message(FATAL_ERROR "Not what krvn-formgen writes now: ${stale}. Run krvn-formgen on \
resources/ and commit what it writes, or undo what changed it.")
endif()
list(JOIN written ", " written)
message(STATUS "Same bytes as krvn-formgen writes: ${written}")
