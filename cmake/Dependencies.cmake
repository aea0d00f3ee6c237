# Every third-party library comes from Debian's packages (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
find_package(benchmark REQUIRED)
find_package(meshoptimizer REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL IMPORTED_TARGET openal)

# stb is header-only; Debian puts it under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(vossary_stb INTERFACE)
target_include_directories(vossary_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

find_file(VOSSARY_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
find_file(VOSSARY_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
