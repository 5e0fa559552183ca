# Adds every child folder of DIR that has a CMakeLists.txt, in name order, so that a new module
# is picked up by creating its folder and nothing else needs editing.
function(gb_add_subdirs dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt")
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Libraries whose register.cpp adds components through static initialisers; linked whole so that
# the registrations are not dropped by the linker. Every game and module library adds itself here.
set_property(GLOBAL PROPERTY GB_REGISTERED_LIBS "")
function(gb_registered_library name)
  set_property(GLOBAL APPEND PROPERTY GB_REGISTERED_LIBS ${name})
endfunction()

# Links libraries whole into TARGET, so that the static registrations of their register.cpp are
# kept: the library's object files go into TARGET itself (the archive is still linked for its usage
# requirements; the linker takes nothing twice from it), which works even when the same library also
# arrives as a plain dependency.
# A library linked whole also brings its companions whole (see gb_whole_companion), each once.
function(gb_link_whole target)
  foreach(lib IN LISTS ARGN)
    get_property(companions GLOBAL PROPERTY GB_COMPANIONS_${lib})
    foreach(one IN ITEMS ${lib} ${companions})
      get_property(done TARGET ${target} PROPERTY GB_LINKED_WHOLE)
      if(one IN_LIST done)
        continue()
      endif()
      set_property(TARGET ${target} APPEND PROPERTY GB_LINKED_WHOLE ${one})
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${one}>)
      target_link_libraries(${target} PRIVATE ${one})
    endforeach()
  endforeach()
endfunction()

# Makes LIB come whole wherever one of the libraries after it is linked whole: a module above them
# whose static registrations they need (the pointer module, which fills in the physics worlds'
# collider companions).
function(gb_whole_companion lib)
  foreach(of IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY GB_COMPANIONS_${of} ${lib})
  endforeach()
endfunction()

# Links every registered library whole into TARGET.
function(gb_link_registered target)
  get_property(libs GLOBAL PROPERTY GB_REGISTERED_LIBS)
  gb_link_whole(${target} ${libs})
endfunction()

# Gives TARGET's C++ sources GAMEBOX_CONTENT_DIR, the build tree's content folder, as a call into
# engine_core (engine::BuildTreeContentDir, declared in engine/core/ContentDir.h, which is included
# ahead of each source) rather than a path on the command line, so the objects are the same in every
# checkout and the compile cache serves them all.
function(gb_content_dir target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE engine_core)
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include engine/core/ContentDir.h>")
  target_compile_definitions(${target} PRIVATE "GAMEBOX_CONTENT_DIR=::engine::BuildTreeContentDir()")
endfunction()

# A GoogleTest executable registered with CTest. Tests run from the source tree root so that
# content/ is found the same way the program finds it.
function(gb_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  gb_content_dir(${name})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
