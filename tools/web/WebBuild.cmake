# The browser build (make web): the game alone, for WebAssembly, linked against the prefix that
# tools/web/build-deps.sh made (CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH name it). No tests,
# benchmarks, server or host tools: the desktop build runs those.
# The page fetches the assets and the faces in packs that tools/web/build.sh makes beside it.

find_package(SDL2 REQUIRED CONFIG)
# A static-only install of the satellites names its targets ...-static.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)  # libc's stubs: nothing is linked, no thread ever starts

# nlohmann_json is headers only; the host's copy is shared through a folder of its own, so that
# no other host header comes into sight of the wasm compiler.
set(ICERUB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ICERUB_HOST_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${ICERUB_HOST_HEADERS}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${ICERUB_HOST_HEADERS})

# What the browser's C++ library lacks (coroutine, jthread, floating charconv) comes first.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
# The game throws and catches (PlatformError among others); emscripten's SDL1 stays out of sight.
# The coroutine shim's old names warn at every co_await.
add_compile_options(-fexceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine)

# Built in every CI run: each library compiles as a few large files (see src/CMakeLists.txt).
set(ICERUB_UNITY_BUILD ON)
add_subdirectory(src)

set(ICERUB_WEB_DIR ${CMAKE_SOURCE_DIR}/tools/web)
target_link_options(icerub PRIVATE
  -fexceptions -sUSE_SDL=0
  # The main thread only: a plain static host gives no SharedArrayBuffer.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  -lidbfs.js
  # SDL's JS needs helpers that only emscripten's own SDL port would pull in; a file, because
  # Makefile link lines double the '$' in their names.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${ICERUB_WEB_DIR}/sdl2-js-funcs.json"
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall
  # SHELL: keeps CMake from merging the repeated option.
  "SHELL:--pre-js ${ICERUB_WEB_DIR}/storage.js"
  "SHELL:--pre-js ${ICERUB_WEB_DIR}/packs.js")
set_target_properties(icerub PROPERTIES
  SUFFIX .js
  LINK_DEPENDS "${ICERUB_WEB_DIR}/storage.js;${ICERUB_WEB_DIR}/packs.js")

# The static folder any host serves as it is (build.sh adds the packs).
install(FILES ${ICERUB_WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/icerub.js ${CMAKE_BINARY_DIR}/icerub.wasm DESTINATION .)
