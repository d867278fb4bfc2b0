# orvik_add_engine_library(<name> SOURCES ... [LIBS ...] [EXCLUDE_FROM_ALL])
# orvik_add_widgets_library(<name> SOURCES ... [LIBS ...])
# One folder of the framework as a static library, linked into every
# deliverable. The folder holds the headers its users may include (its only
# public include directory); headers that only its own sources use sit in
# interno/ beside those sources. LIBS are the libraries below it.
#
# An engine library links Qt Core (Qt Gui for the report layout) and
# libcurl, never Qt Widgets: a Qt Widgets header reached from its sources
# stops the build, and orvik_check_layers() refuses a link to Qt Widgets.
# A widgets library sits above the engine.
function(_orvik_framework_library name)
    cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "SOURCES;LIBS" ${ARGN})
    set(excluir)
    if(ARG_EXCLUDE_FROM_ALL)
        set(excluir EXCLUDE_FROM_ALL)
    endif()
    add_library(${name} STATIC ${excluir} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/interno)
        target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/interno)
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

function(orvik_add_engine_library name)
    _orvik_framework_library(${name} ${ARGN})
    target_include_directories(${name} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/cmake/motor-sem-widgets)
    set_property(GLOBAL APPEND PROPERTY ORVIK_ENGINE_LIBRARIES ${name})
endfunction()

function(orvik_add_widgets_library name)
    _orvik_framework_library(${name} ${ARGN})
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
endfunction()

# _orvik_ligacoes(<var> <target>)
# Every library <target> links, directly or not.
function(_orvik_ligacoes var alvo)
    set(vistos)
    set(pendentes ${alvo})
    while(pendentes)
        list(POP_FRONT pendentes atual)
        if(atual IN_LIST vistos)
            continue()
        endif()
        list(APPEND vistos ${atual})
        if(NOT TARGET ${atual})
            continue()
        endif()
        get_target_property(aliased ${atual} ALIASED_TARGET)
        if(aliased)
            list(APPEND pendentes ${aliased})
            continue()
        endif()
        get_target_property(tipo ${atual} TYPE)
        set(propriedades INTERFACE_LINK_LIBRARIES)
        if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
            list(APPEND propriedades LINK_LIBRARIES)
        endif()
        foreach(propriedade IN LISTS propriedades)
            get_target_property(ligacoes ${atual} ${propriedade})
            if(NOT ligacoes)
                continue()
            endif()
            foreach(ligacao IN LISTS ligacoes)
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" ligacao "${ligacao}")
                string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.*)>$" "\\1" ligacao "${ligacao}")
                list(APPEND pendentes "${ligacao}")
            endforeach()
        endforeach()
    endwhile()
    list(REMOVE_ITEM vistos ${alvo})
    set(${var} ${vistos} PARENT_SCOPE)
endfunction()

# Run once every target exists: fails the configuration when an engine
# library reaches Qt Widgets through any of its links, direct or not.
function(orvik_check_layers)
    get_property(motor GLOBAL PROPERTY ORVIK_ENGINE_LIBRARIES)
    foreach(biblioteca IN LISTS motor)
        _orvik_ligacoes(ligacoes ${biblioteca})
        foreach(ligacao IN LISTS ligacoes)
            if(ligacao MATCHES "Qt[0-9]*::Widgets|Qt[0-9]*Widgets")
                message(FATAL_ERROR "${biblioteca} is engine code but links ${ligacao}")
            endif()
        endforeach()
    endforeach()
endfunction()

# orvik_add_module(<Name> SOURCES ...)
# A module library: a real shared library named <Name>.so beside the launcher,
# with the framework linked in statically and nothing exported but `metodos`.
# The target orvik_modules stands for all of them.
#
# Only the file of the entry record (umetodos*.cpp) is compiled for the library
# itself; the other sources are compiled once, into the archive <Name>_arquivo,
# which the library takes whole and the tests naming some of them link instead
# of compiling them again (see orvik_add_test).
add_custom_target(orvik_modules)
function(orvik_add_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(entradas ${ARG_SOURCES})
    list(FILTER entradas INCLUDE REGEX "(^|/)umetodos[a-z]*\\.cpp$")
    set(fontes ${ARG_SOURCES})
    list(FILTER fontes EXCLUDE REGEX "(^|/)umetodos[a-z]*\\.cpp$")
    if(NOT entradas)
        message(FATAL_ERROR "${name}: no umetodos*.cpp among the sources")
    endif()

    add_library(${name}_arquivo STATIC ${fontes})
    # Every library carries the report templates (reports/).
    target_link_libraries(${name}_arquivo PUBLIC orvik_widgets orvik_modelos_relatorios ${ARG_LIBS})
    target_include_directories(${name}_arquivo PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    _orvik_registrar_fontes(${name}_arquivo ${fontes})

    add_library(${name} MODULE ${entradas})
    add_dependencies(orvik_modules ${name})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" AUTOMOC OFF AUTOUIC OFF)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_arquivo>")
    # Inline members of Qt's classes can still come out with default
    # visibility; the version script keeps them (and all else) private.
    target_link_options(${name} PRIVATE "-Wl,--no-undefined" "-Wl,--exclude-libs,ALL"
        "-Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exportacoes.map")
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/exportacoes.map)
endfunction()

# Remembers which archive holds each source of a module, with the header and
# form of the same name, so that a test naming them links that archive.
function(_orvik_registrar_fontes arquivo)
    foreach(fonte IN LISTS ARGN)
        get_filename_component(caminho "${fonte}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        set_property(GLOBAL PROPERTY "ORVIK_FONTE:${caminho}" ${arquivo})
        if(caminho MATCHES "^(.*)\\.cpp$")
            set_property(GLOBAL PROPERTY "ORVIK_FONTE:${CMAKE_MATCH_1}.h" ${arquivo})
            set_property(GLOBAL PROPERTY "ORVIK_FONTE:${CMAKE_MATCH_1}.ui" ${arquivo})
        endif()
    endforeach()
endfunction()

# Splits a test's sources into those it compiles itself (<var>_fontes) and the
# module archives already holding the others (<var>_arquivos).
function(_orvik_separar_fontes var)
    set(fontes)
    set(arquivos)
    foreach(fonte IN LISTS ARGN)
        get_filename_component(caminho "${fonte}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        get_property(arquivo GLOBAL PROPERTY "ORVIK_FONTE:${caminho}")
        if(arquivo)
            list(APPEND arquivos ${arquivo})
        else()
            list(APPEND fontes ${fonte})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES arquivos)
    set(${var}_fontes ${fontes} PARENT_SCOPE)
    set(${var}_arquivos ${arquivos} PARENT_SCOPE)
endfunction()

# orvik_add_test(<name> SOURCES ... [LIBS ...] [GUI] [LAUNCHER] [MODULES <Name>... | ALL]
#                [INCLUDES ...] [TIMEOUT <s>] [NOT_A_TEST])
# A QtTest program in the common output folder, registered with CTest; tests
# run on the offscreen platform, on one 1366x768 screen (the smallest the
# forms are made for), in the C.UTF-8 locale.
# LAUNCHER: the program acts as the launcher, with the launcher linked whole
#   and handleDLL exported, so module libraries loaded into it bind to it.
# MODULES: the module libraries it loads (ALL: every one), built before it.
# NOT_A_TEST: built with the tests but not run (screenshot programs).
# Sources of a module named in SOURCES come from that module's archive, already
# compiled, rather than being compiled again for each test.
function(orvik_add_test name)
    cmake_parse_arguments(ARG "GUI;LAUNCHER;NOT_A_TEST" "TIMEOUT" "SOURCES;LIBS;MODULES;INCLUDES" ${ARGN})
    # With tests off the program is still a target, so that a folder may set
    # its properties, but it is neither built nor registered.
    set(excluir)
    if(NOT ORVIK_BUILD_TESTS)
        set(excluir EXCLUDE_FROM_ALL)
    endif()
    _orvik_separar_fontes(separadas ${ARG_SOURCES})
    add_executable(${name} ${excluir} ${separadas_fontes})
    target_link_libraries(${name} PRIVATE Qt6::Test ${separadas_arquivos} ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
    if(ARG_LAUNCHER)
        target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,orvik_launcher>")
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/launcher/tests/apoio)
        target_link_options(${name} PRIVATE "-Wl,--export-dynamic-symbol=handleDLL")
    endif()
    if(ARG_MODULES STREQUAL "ALL")
        add_dependencies(${name} orvik_modules)
    elseif(ARG_MODULES)
        add_dependencies(${name} ${ARG_MODULES})
    endif()
    if(NOT ORVIK_BUILD_TESTS OR ARG_NOT_A_TEST)
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/vaga-postgres $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/cmake/tela1366x768.json;LC_ALL=C.UTF-8"
        TIMEOUT ${ARG_TIMEOUT})
    # Once its folder is read, a lock on orvik_postgres set there becomes a slot.
    # (A deferred call reads its arguments when it runs: the name goes in as text.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _orvik_vaga_postgres [[${name}]])")
endfunction()

# A test that empties the PostgreSQL test database locks orvik_postgres. It
# takes instead one of ORVIK_VAGAS_POSTGRES slots, each a database of its own
# (cmake/vaga-postgres), so that up to that many such tests run at once.
# Such a test runs its cases twice (SQLite, then PostgreSQL) and is among the
# longest: until CTest has timed a run (a fresh build), it starts first.
# scripts/postgres-local creates as many databases.
set(ORVIK_VAGAS_POSTGRES 8)
function(_orvik_vaga_postgres name)
    get_test_property(${name} RESOURCE_LOCK travas)
    if(NOT travas OR NOT "orvik_postgres" IN_LIST travas)
        return()
    endif()
    list(REMOVE_ITEM travas orvik_postgres)
    set_property(TEST ${name} PROPERTY RESOURCE_LOCK ${travas})
    set_property(TEST ${name} PROPERTY RESOURCE_GROUPS postgres:1)
    get_test_property(${name} COST custo)
    if(NOT custo)
        set_property(TEST ${name} PROPERTY COST 10)
    endif()
endfunction()
if(ORVIK_BUILD_TESTS)
    set(vagas)
    math(EXPR ultima "${ORVIK_VAGAS_POSTGRES} - 1")
    foreach(vaga RANGE ${ultima})
        list(APPEND vagas "{\"id\": \"${vaga}\", \"slots\": 1}")
    endforeach()
    list(JOIN vagas ", " vagas)
    file(WRITE ${CMAKE_BINARY_DIR}/postgres-vagas.json
        "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"postgres\": [${vagas}]}]}\n")
    # CTest reads it from the top folder without being told.
    set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/postgres-vagas.json)
endif()

# orvik_soname(<var> <library file>)
# The name the dynamic loader finds a library by ("libcurl.so.4" for
# /usr/lib/.../libcurl.so), for libraries the program opens only when it
# first needs them.
function(orvik_soname var arquivo)
    get_filename_component(real "${arquivo}" REALPATH)
    get_filename_component(nome "${real}" NAME)
    if(NOT nome MATCHES "^(lib.+\\.so\\.[0-9]+)")
        message(FATAL_ERROR "no soname can be told from ${real}")
    endif()
    set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
