# The browser build (emcmake cmake, from scripts/web.sh): the same engine, game and app sources,
# with the page's pieces instead of libcurl, the link socket and the desktop's main(). The
# libraries come from NUMBLOOM_WEB_DEPS, built once by scripts/web.sh.
set(NUMBLOOM_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT NUMBLOOM_WEB_DEPS)
  message(FATAL_ERROR "The browser build needs -DNUMBLOOM_WEB_DEPS=<prefix>; scripts/web.sh sets it")
endif()

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp
     ${CMAKE_SOURCE_DIR}/game/*.cpp)
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
list(APPEND WEB_SOURCES ${WEB_APP_SOURCES} ${CMAKE_SOURCE_DIR}/app/web/WebMain.cpp)

add_executable(numbloom ${WEB_SOURCES})
target_include_directories(numbloom PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(numbloom SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/compat)
target_include_directories(numbloom SYSTEM PRIVATE ${NUMBLOOM_WEB_DEPS}/include
                           ${NUMBLOOM_WEB_DEPS}/include/SDL2 ${NUMBLOOM_WEB_DEPS}/include/freetype2)
target_compile_definitions(numbloom PRIVATE NUMBLOOM_VERSION="${PROJECT_VERSION}"
                           NUMBLOOM_DEFAULT_ASSETS="/assets")
# The driver's bad arguments and the JSON reader's type errors are exceptions.
target_compile_options(numbloom PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
set(WEB_LIBS SDL2_mixer SDL2_ttf SDL2_image SDL2 freetype png16 webpdemux webp sharpyuv vorbisfile
    vorbis ogg zip sqlite3 z)
foreach(lib ${WEB_LIBS})
  # sharpyuv is a library of its own only in newer WebP releases.
  if(EXISTS ${NUMBLOOM_WEB_DEPS}/lib/lib${lib}.a)
    target_link_libraries(numbloom PRIVATE ${NUMBLOOM_WEB_DEPS}/lib/lib${lib}.a)
  elseif(NOT lib STREQUAL "sharpyuv")
    message(FATAL_ERROR "${NUMBLOOM_WEB_DEPS}/lib/lib${lib}.a is missing; scripts/web.sh builds it")
  endif()
endforeach()
target_link_options(numbloom PRIVATE
  -fexceptions -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  --js-library ${CMAKE_SOURCE_DIR}/web/library.js
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_numbloom_driver"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString"
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_target_properties(numbloom PROPERTIES SUFFIX ".js" LINK_DEPENDS
                      "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library.js")
