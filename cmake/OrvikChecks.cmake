# The compiler's and the run time's checks, for every target the project
# builds. Headers of Qt and the other libraries come in as system headers,
# so only our own code is judged.

# ORVIK_WERROR makes every warning an error (scripts/build and CI turn it on).
option(ORVIK_WERROR "Treat compiler warnings as errors" OFF)
# ORVIK_SANITIZERS builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test runs the suite once more in such a build).
option(ORVIK_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# A record filled in part keeps its members' default initialisers on
# purpose, so -Wmissing-field-initializers (part of -Wextra) is left out.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wno-missing-field-initializers)
if(ORVIK_WERROR)
    add_compile_options(-Werror)
endif()

if(ORVIK_SANITIZERS)
    # Undefined behaviour stops the program, so that a test sees it fail.
    set(_orvik_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${_orvik_sanitizers})
    add_link_options(${_orvik_sanitizers})
endif()
