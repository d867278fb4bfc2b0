# Builds the two engine probes: the plain one must build, the one that
# includes a Qt Widgets header must stop at the engine's guard.
# cmake -DBUILD_DIR=... -P verificarsonda.cmake
foreach(sonda orvik_sonda_motor orvik_sonda_motor_widgets)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${sonda}
        RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    set(${sonda}_resultado ${resultado})
    set(${sonda}_saida "${saida}")
endforeach()
if(NOT orvik_sonda_motor_resultado EQUAL 0)
    message(FATAL_ERROR "engine code that uses no widget did not build:\n${orvik_sonda_motor_saida}")
endif()
if(orvik_sonda_motor_widgets_resultado EQUAL 0)
    message(FATAL_ERROR "engine code that includes a Qt Widgets header built")
endif()
if(NOT orvik_sonda_motor_widgets_saida MATCHES "Engine code must not use Qt Widgets")
    message(FATAL_ERROR "engine code with a Qt Widgets header failed, but not at the guard:\n${orvik_sonda_motor_widgets_saida}")
endif()
message(STATUS "engine probes: plain code builds, a Qt Widgets header stops the build")
