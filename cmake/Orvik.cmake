# orvik_add_module(<Name> SOURCES ...)
# A module library: a real shared library named <Name>.so beside the launcher,
# with the framework linked in statically and nothing exported but `metodos`.
function(orvik_add_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
    target_link_libraries(${name} PRIVATE orvik_framework ${ARG_LIBS})
    # Inline members of Qt's classes can still come out with default
    # visibility; the version script keeps them (and all else) private.
    target_link_options(${name} PRIVATE "-Wl,--no-undefined" "-Wl,--exclude-libs,ALL"
        "-Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exportacoes.map")
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/exportacoes.map)
endfunction()

# orvik_add_test(<name> SOURCES ... [LIBS ...] [GUI])
# A QtTest program in the common output folder, registered with CTest.
# GUI tests run on the offscreen platform.
function(orvik_add_test name)
    if(NOT ORVIK_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()
