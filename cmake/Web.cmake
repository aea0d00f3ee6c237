# Libraries of the browser build. The header-only ones are Debian's, seen through a folder of links so
# that the host's C library headers stay out of the way of emscripten's; Bullet and meshoptimizer come
# built for wasm from scripts/build-wasm-library.sh (VOSSARY_BULLET_WASM, VOSSARY_MESHOPTIMIZER_WASM:
# the folders it printed).
set(VOSSARY_BULLET_WASM "" CACHE PATH "Bullet built for wasm (include/ and lib/)")
if(NOT EXISTS "${VOSSARY_BULLET_WASM}/lib/libBullet.a")
  message(FATAL_ERROR "VOSSARY_BULLET_WASM does not hold Bullet for wasm; build with ./web.sh")
endif()
set(VOSSARY_MESHOPTIMIZER_WASM "" CACHE PATH "meshoptimizer built for wasm (include/ and lib/)")
if(NOT EXISTS "${VOSSARY_MESHOPTIMIZER_WASM}/lib/libmeshoptimizer.a")
  message(FATAL_ERROR "VOSSARY_MESHOPTIMIZER_WASM does not hold meshoptimizer for wasm; build with ./web.sh")
endif()

set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(dir glm nlohmann)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_include}/${dir}" SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${host_include}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_include}")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${VOSSARY_BULLET_WASM}/include")
target_link_libraries(PkgConfig::BULLET INTERFACE "${VOSSARY_BULLET_WASM}/lib/libBullet.a")

add_library(meshoptimizer::meshoptimizer INTERFACE IMPORTED)
target_include_directories(meshoptimizer::meshoptimizer SYSTEM INTERFACE "${VOSSARY_MESHOPTIMIZER_WASM}/include")
target_link_libraries(meshoptimizer::meshoptimizer INTERFACE "${VOSSARY_MESHOPTIMIZER_WASM}/lib/libmeshoptimizer.a")

# stb's folder holds only stb's headers.
add_library(vossary_stb INTERFACE)
target_include_directories(vossary_stb SYSTEM INTERFACE /usr/include/stb)

# The fonts are packed into the page at the paths the UI layer opens them by.
set(VOSSARY_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(VOSSARY_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# nlohmann/json reports malformed documents by throwing. Wasm's own exceptions cost nothing until one
# is thrown; emscripten's JavaScript ones send every call that may unwind through a JavaScript wrapper.
# The wasm libraries are built with the same flag (scripts/build-wasm-library.sh).
add_compile_options(-fwasm-exceptions)
# libc++ 14 has only <experimental/coroutine>; clang 14 warns about its types on every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# A profile of the page names the engine's functions instead of wasm-function[N].
option(VOSSARY_PROFILING_FUNCS "Keep function names in the browser build for profiling" OFF)
if(VOSSARY_PROFILING_FUNCS)
  add_link_options(--profiling-funcs)
endif()
