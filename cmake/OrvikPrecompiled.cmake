# Qt's headers are most of what every source compiles: they are compiled
# once per build into two precompiled headers that every target shares,
# Qt Core for the engine (hosted by orvik_core) and Qt Widgets for the
# rest (hosted by orvik_forms). A target takes the precompiled header only
# when it is compiled the same way as its host, which GCC checks
# (-Winvalid-pch, an error here): the hosts define no more than the Qt
# libraries they link, which every target reaching them defines too.
# ORVIK_PRECOMPILED_HEADERS=OFF builds without them, to see that every source
# includes what it uses.
option(ORVIK_PRECOMPILED_HEADERS "Share precompiled Qt headers among all targets" ON)

# Every target defined in <folder> and the folders below it.
function(_orvik_alvos var pasta)
    get_property(alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subpastas DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
    foreach(subpasta IN LISTS subpastas)
        _orvik_alvos(abaixo ${subpasta})
        list(APPEND alvos ${abaixo})
    endforeach()
    set(${var} ${alvos} PARENT_SCOPE)
endfunction()

# Run once every target exists.
function(orvik_precompiled_headers)
    if(NOT ORVIK_PRECOMPILED_HEADERS)
        return()
    endif()
    target_precompile_headers(orvik_core PRIVATE <QtCore>)
    target_precompile_headers(orvik_forms PRIVATE <QtWidgets>)
    _orvik_alvos(alvos ${PROJECT_SOURCE_DIR})
    list(REMOVE_ITEM alvos orvik_core orvik_forms)
    foreach(alvo IN LISTS alvos)
        get_target_property(tipo ${alvo} TYPE)
        if(NOT tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        _orvik_ligacoes(ligacoes ${alvo})
        if(ligacoes MATCHES "(^|;)Qt[0-9]*::Widgets(;|$)")
            set_property(TARGET ${alvo} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM orvik_forms)
        elseif(ligacoes MATCHES "(^|;)Qt[0-9]*::Core(;|$)")
            set_property(TARGET ${alvo} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM orvik_core)
        endif()
    endforeach()
endfunction()
