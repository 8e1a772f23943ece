# How programs link the engine and the game. Component types register themselves from static
# initialisers, so a program must take every object of the archives: it links `engine_whole`
# (the engine alone) or `game_whole` (the game and the engine), never `engine` or `game`.
# A program that named the archives itself would mix a plain and a whole-archive link of the
# same library, which CMake refuses with an obscure message; knife_check_program_links says
# what to do instead.

function(knife_whole_archive_targets)
  add_library(engine_whole INTERFACE)
  target_link_libraries(engine_whole INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>")
  add_library(game_whole INTERFACE)
  target_link_libraries(game_whole INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,game>" engine_whole)
endfunction()

# Every executable below `dir` that links the engine or the game must do so through the
# interface targets above.
function(knife_check_program_links dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(NOT libs)
      continue()
    endif()
    foreach(lib IN LISTS libs)
      if(lib MATCHES "^(engine|game)$" OR lib MATCHES "LINK_LIBRARY:[A-Z_]+,(engine|game)>")
        message(FATAL_ERROR "${target} links `${lib}`: programs link `game_whole` (the game and the engine) "
                            "or `engine_whole` (the engine alone), which take every registered type "
                            "(cmake/KnifeLinking.cmake)")
      endif()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    knife_check_program_links(${subdir})
  endforeach()
endfunction()
