# The compiler's and the run time's checks, for every target the project
# builds. Headers of Qt and the other libraries come in as system headers,
# so only our own code is judged.

# ORVIK_WERROR makes every warning an error (scripts/build and CI turn it on).
option(ORVIK_WERROR "Treat compiler warnings as errors" OFF)
# ORVIK_SANITIZERS builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test runs the suite once more in such a build).
option(ORVIK_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# ORVIK_LINE_TABLES keeps only line tables as debug information: enough for
# the sanitizers' and a crash's stack traces, and builds a fifth faster with
# objects a fifth the size (scripts/test turns it on).
option(ORVIK_LINE_TABLES "Keep only line tables as debug information" OFF)

# A record filled in part keeps its members' default initialisers on
# purpose, so -Wmissing-field-initializers (part of -Wextra) is left out.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wno-missing-field-initializers)
if(ORVIK_WERROR)
    add_compile_options(-Werror)
endif()

if(ORVIK_SANITIZERS)
    # Undefined behaviour stops the program, so that a test sees it fail.
    set(_orvik_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    # -O1, the level the sanitizers are tuned for, compiles in half the time
    # of -O2 with the instrumentation and keeps the reports exact.
    add_compile_options(${_orvik_sanitizers} -O1)
    add_link_options(${_orvik_sanitizers})
endif()

if(ORVIK_LINE_TABLES)
    add_compile_options(-g1)
endif()
