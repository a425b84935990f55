# krvn_windows_resources(TARGET NAME DESCRIPTION): gives a Windows executable the project's
# version (file and product version), the program icon and its manifest. Does nothing elsewhere.
function(krvn_windows_resources target name description)
    if(NOT WIN32)
        return()
    endif()
    enable_language(RC)
    set(KRVN_NAME ${name})
    set(KRVN_DESCRIPTION ${description})
    set(KRVN_ICON ${PROJECT_SOURCE_DIR}/resources/krvn-ie.ico)
    set(KRVN_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/krvn.manifest.in ${KRVN_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}-version.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}-version.rc)
endfunction()
