# add_game(SOURCES file.cpp ...)
# Called from a game's folder (one named in the games file): builds the
# game's rules as the library <folder>_game, which sees only the kit's
# public header, and its program from main.cpp, named as the games file
# names it, on the terminal device (in the web build, on the page's).
#
# A game is written against the console alone. The compiler enforces it:
# the library and the program see one folder of the kit's, kit/include,
# which holds console_kit.h alone, so a header of the kit's layers is not
# found (tests/kit/game_includes_test.sh tries it). Configuring fails too,
# with a message that says so, when one of a game's files includes by
# quotes any header but its own and console_kit.h.
function(add_game)
  cmake_parse_arguments(PARSE_ARGV 0 GAME "" "" SOURCES)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  list(FIND GAMES ${folder} index)
  if(index LESS 0)
    message(FATAL_ERROR "${folder} is not named in the games file")
  endif()
  list(GET GAME_PROGRAMS ${index} program)

  file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB files ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(NOT header STREQUAL "console_kit.h" AND NOT header IN_LIST headers)
        message(FATAL_ERROR "${file} includes \"${header}\": a game includes "
          "only its own headers and console_kit.h")
      endif()
    endforeach()
  endforeach()

  set(library ${folder}_game)
  add_library(${library} STATIC ${GAME_SOURCES})
  target_link_libraries(${library} PUBLIC console_kit)
  target_include_directories(${library} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  # Every narrowing of a number in the game is written out.
  target_compile_options(${library} PRIVATE -Wconversion -Wsign-conversion)

  # The program is linked with its device, whose include folders it does
  # not take: main.cpp sees what the game's library sees.
  add_executable(${program} main.cpp)
  if(EMSCRIPTEN)
    # In the web build the same main runs on the page's browser terminal.
    target_link_libraries(${program} PRIVATE ${library} console_page_link_only)
    web_program(${program})
  else()
    target_link_libraries(${program} PRIVATE ${library} console_posix_link_only)
    # With the C++ runtime built in, the dynamic loader no longer maps and
    # binds libstdc++ and libgcc_s at every start: the first screen shows
    # about half a millisecond sooner (a quarter of the whole start), for
    # some 200 KB more program. A distribution that wants the shared
    # runtime turns it off (-DSTATIC_CXX_RUNTIME=OFF); the sanitizers want
    # it shared, and where the static runtime is not installed it stays so.
    if(STATIC_CXX_RUNTIME AND NOT SANITIZE)
      include(CheckLinkerFlag)
      check_linker_flag(CXX "-static-libstdc++;-static-libgcc"
        GAMES_LINK_STATIC_CXX_RUNTIME)
      if(GAMES_LINK_STATIC_CXX_RUNTIME)
        target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc)
      endif()
    endif()
  endif()
endfunction()
