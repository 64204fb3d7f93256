# The browser build (make web): the game alone, for WebAssembly, linked against the prefix that
# tools/web/build-deps.sh made (CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH name it). No tests,
# benchmarks, server or host tools: the desktop build runs those.
set(ICERUB_WEB_ASSETS "" CACHE PATH "The generated asset folder of a host build, packaged into the page")
if(NOT EXISTS "${ICERUB_WEB_ASSETS}/manifest.txt")
  message(FATAL_ERROR "ICERUB_WEB_ASSETS must name a host build's generated asset folder (tools/web/build.sh makes one)")
endif()
set(ICERUB_FONT_DIR /usr/share/fonts/truetype/nanum CACHE PATH "Where the NanumGothic faces are (package fonts-nanum)")
set(ICERUB_ASSET_DIR ${ICERUB_WEB_ASSETS})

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
# The browser has no sockets: the HTTP client library has nothing to give.
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED)

# What the browser's C++ library lacks (coroutine, jthread, floating charconv) comes first.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
# The game throws and catches (PlatformError among others); emscripten's SDL1 stays out of sight.
# The coroutine shim's old names warn at every co_await.
add_compile_options(-fexceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine)

# Built in every CI run: each library compiles as a few large files (see src/CMakeLists.txt).
set(ICERUB_UNITY_BUILD ON)
add_subdirectory(src)

set(ICERUB_WEB_DIR ${CMAKE_SOURCE_DIR}/tools/web)
# The tables' sources: the host build copies them into the asset folder on every run.
file(GLOB_RECURSE ICERUB_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*)
target_link_options(icerub PRIVATE
  -fexceptions -sUSE_SDL=0
  # The main thread only: a plain static host gives no SharedArrayBuffer.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  -lidbfs.js
  # SDL's JS needs helpers that only emscripten's own SDL port would pull in; a file, because
  # Makefile link lines double the '$' in their names.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${ICERUB_WEB_DIR}/sdl2-js-funcs.json"
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall
  "SHELL:--pre-js ${ICERUB_WEB_DIR}/storage.js"
  # The packaged assets and the two faces, at the paths the desktop reads them from (SHELL: keeps
  # CMake from merging the repeated option).
  "SHELL:--preload-file ${ICERUB_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file '*.assetgen*'"
  "SHELL:--exclude-file '*IceRub_*'"  # the page's home-screen icons lie beside it, not in the game's files
  "SHELL:--preload-file ${ICERUB_FONT_DIR}/NanumGothic.ttf@/usr/share/fonts/truetype/nanum/NanumGothic.ttf"
  "SHELL:--preload-file ${ICERUB_FONT_DIR}/NanumGothicBold.ttf@/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf")
set_target_properties(icerub PROPERTIES
  SUFFIX .js
  LINK_DEPENDS "${ICERUB_WEB_DIR}/storage.js;${ICERUB_WEB_ASSETS}/.assetgen.stamp;${ICERUB_WEB_DATA}")

# The static folder any host serves as it is.
install(FILES ${ICERUB_WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/icerub.js ${CMAKE_BINARY_DIR}/icerub.wasm
  ${CMAKE_BINARY_DIR}/icerub.data DESTINATION .)
