# The libraries of the browser build: built by scripts/web-libraries into PARLOR_WEB_PREFIX, found through
# the pkg-config files there only (never the host's). The header-only libraries are the host's own headers,
# copied into PARLOR_WEB_HEADERS so that no host include folder reaches the compiler.
if(NOT PARLOR_WEB_PREFIX OR NOT EXISTS "${PARLOR_WEB_PREFIX}/lib/pkgconfig")
  message(FATAL_ERROR "PARLOR_WEB_PREFIX must name the libraries scripts/web-libraries built (scripts/web build does)")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${PARLOR_WEB_PREFIX}/lib/pkgconfig")
# The prefix lies outside emscripten's own root, where its toolchain would look for libraries only.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(ENV{PKG_CONFIG_PATH} "")
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(WEB_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
add_library(parlor_web_sqlite INTERFACE)
target_link_libraries(parlor_web_sqlite INTERFACE PkgConfig::WEB_SQLITE)
add_library(SQLite::SQLite3 ALIAS parlor_web_sqlite)
add_library(parlor_web_headers INTERFACE)
target_include_directories(parlor_web_headers SYSTEM INTERFACE "${PARLOR_WEB_HEADERS}")
add_library(nlohmann_json::nlohmann_json ALIAS parlor_web_headers)
add_library(CLI11::CLI11 ALIAS parlor_web_headers)

# Exceptions as WebAssembly's own; the x86 vector kernels compile to WebAssembly SIMD.
add_compile_options(-fwasm-exceptions -msimd128 -msse2 -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# The standard headers the browser's C++ library lacks.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/platform/host/web/include")
