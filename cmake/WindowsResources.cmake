# krvn_windows_resources(TARGET NAME DESCRIPTION): gives a Windows executable the project's
# version (file and product version) and the program icon. Does nothing elsewhere.
function(krvn_windows_resources target name description)
    if(NOT WIN32)
        return()
    endif()
    enable_language(RC)
    set(KRVN_NAME ${name})
    set(KRVN_DESCRIPTION ${description})
    set(KRVN_ICON ${PROJECT_SOURCE_DIR}/resources/krvn-ie.ico)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}-version.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}-version.rc)
endfunction()
