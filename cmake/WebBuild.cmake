# The browser build (emscripten, configured by scripts/web): the same sources as the desktop,
# with the web back end of src/platform/web/ in place of the desktop's curl requests and
# fontconfig look-ups, linked against the SDL2, SDL2_ttf, SDL2_image, FreeType and HarfBuzz
# that scripts/web builds into KORVEL_WEB_PREFIX. The output is korvel.js, korvel.wasm and
# korvel.data (the assets and fonts), which the page in web/ loads.

set(KORVEL_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the five libraries")
set(KORVEL_WEB_FONTS "" CACHE PATH "The font files the page packages under /fonts")
if(NOT KORVEL_WEB_PREFIX OR NOT EXISTS "${KORVEL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "KORVEL_WEB_PREFIX must name the libraries scripts/web builds")
endif()

# nlohmann/json is header-only: the desktop's copy, seen alone (not the rest of /usr/include).
find_path(KORVEL_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT KORVEL_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian's nlohmann-json3-dev)")
endif()
set(KORVEL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${KORVEL_WEB_INCLUDE})
file(CREATE_LINK ${KORVEL_JSON_INCLUDE}/nlohmann ${KORVEL_WEB_INCLUDE}/nlohmann SYMBOLIC)

file(GLOB_RECURSE KORVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER KORVEL_SOURCES EXCLUDE REGEX ".*/src/main\\.cpp$")
# The desktop's requests (curl) and font look-ups (fontconfig); the web back end has its own.
list(FILTER KORVEL_SOURCES EXCLUDE REGEX ".*/src/platform/(Web|FontLocator)\\.cpp$")

set(KORVEL_WEB_FLAGS -fwasm-exceptions)
add_library(korvel_lib STATIC ${KORVEL_SOURCES})
target_compile_options(korvel_lib PUBLIC ${KORVEL_WEB_FLAGS})
target_include_directories(korvel_lib PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(korvel_lib SYSTEM PUBLIC ${KORVEL_WEB_PREFIX}/include/SDL2 ${KORVEL_WEB_PREFIX}/include
                           ${KORVEL_WEB_PREFIX}/include/freetype2 ${KORVEL_WEB_INCLUDE}
                           ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
# Paths inside the page's file system: the packaged assets, and the pattern tables kept
# beside the data folder in the browser's storage once made.
target_compile_definitions(korvel_lib PUBLIC KORVEL_SOURCE_ASSETS="/assets"
                                             KORVEL_VERSION="${PROJECT_VERSION}"
                                             KORVEL_PATTERN_TABLES="/korvel/patterns"
                                             KORVEL_THREADS=0)
target_link_libraries(korvel_lib PUBLIC ${KORVEL_WEB_PREFIX}/lib/libSDL2_ttf.a ${KORVEL_WEB_PREFIX}/lib/libSDL2_image.a
                                        ${KORVEL_WEB_PREFIX}/lib/libharfbuzz.a ${KORVEL_WEB_PREFIX}/lib/libfreetype.a
                                        ${KORVEL_WEB_PREFIX}/lib/libSDL2.a)

add_executable(korvel ${CMAKE_SOURCE_DIR}/web/main.cpp)
target_link_libraries(korvel PRIVATE korvel_lib)
# The stack is the desktop's 8 MB: a reload after a sign-in builds the next app from inside
# a frame, deeper down the stack than the first.
set(KORVEL_WEB_LINK
    ${KORVEL_WEB_FLAGS} -O2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=8MB
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -lGL
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[FS,ENV,IDBFS,ccall,UTF8ToString]
    "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
    # SDL2 comes from scripts/web, not emscripten's port: the helpers its JavaScript calls
    # are named in a file (their names start with a dollar, which no build tool leaves alone).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
if(KORVEL_WEB_FONTS)
  list(APPEND KORVEL_WEB_LINK "SHELL:--preload-file ${KORVEL_WEB_FONTS}@/fonts")
endif()
target_link_options(korvel PRIVATE ${KORVEL_WEB_LINK})

# The pattern tables of the 4 x 4 fewest-move search, made by the same tool as on the desktop,
# run under node at build time (scripts/web): the page fetches them after start-up, so no
# browser ever builds them on its one thread.
add_executable(patterntables ${CMAKE_SOURCE_DIR}/tools/patterntables/main.cpp)
target_link_libraries(patterntables PRIVATE korvel_lib)
target_link_options(patterntables PRIVATE ${KORVEL_WEB_FLAGS} -O2 -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1
                    -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
                    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json)
set_target_properties(patterntables PROPERTIES EXCLUDE_FROM_ALL ON)
