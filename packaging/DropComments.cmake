# Run by CPack on the installed files, before it splits off the debugging data: takes the
# .comment section (the compilers' version strings, of no use at run time) out of each program.
find_program(objcopy objcopy REQUIRED)
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/*")
if(NOT programs)
    message(FATAL_ERROR "no programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin")
endif()
foreach(program IN LISTS programs)
    execute_process(COMMAND ${objcopy} --remove-section=.comment ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
