# How the build is layered: libraries per folder, linked whole where they hold components, and
# folder lists that refuse to skip anything. The top CMakeLists.txt includes it; the layering tests
# include it alone to check its refusals.

# Components register themselves from static initialisers, so every library that holds components
# is linked whole; otherwise the linker drops the registrations nobody references by name. Users
# link the alias brimhollow::NAME, which carries that.
function(brimhollow_component_library name)
  add_library(${name}_whole INTERFACE)
  target_link_libraries(${name}_whole INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  add_library(brimhollow::${name} ALIAS ${name}_whole)
endfunction()

# Adds the listed subfolders of the calling directory. A listed folder that is missing, or a folder
# with a CMakeLists.txt that is not listed, stops the configure: a silent skip hides lost code.
function(brimhollow_add_folders)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry IN LISTS entries)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt AND NOT entry IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${entry} has a CMakeLists.txt, "
        "but it is not in the list of folders to build")
    endif()
  endforeach()
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt is missing, but the folder is listed")
    endif()
    add_subdirectory(${folder})
  endforeach()
endfunction()

# A game folder (src/<folder>/, namespace bh::<folder>): the library brimhollow_game_<folder> from
# SOURCES in the calling directory, linked whole so its components register, used as
# brimhollow::brimhollow_game_<folder>. The prefix keeps it apart from a platform folder of the same
# name (the game's ads/ and platform/ads/).
# It sees the engine through brimhollow::platform, or only the brimhollow:: libraries DEPENDS names
# (platform folders or other game folders); never an outside library directly.
function(brimhollow_game_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "brimhollow_game_folder(${folder}): no SOURCES")
  endif()
  if(NOT arg_DEPENDS)
    set(arg_DEPENDS brimhollow::platform)
  endif()
  foreach(dependency IN LISTS arg_DEPENDS)
    if(NOT dependency MATCHES "^brimhollow::")
      message(FATAL_ERROR "brimhollow_game_folder(${folder}): ${dependency} is not an engine or game library; "
        "game code reaches SDL, Bullet, Detour, GL and ImGui only through platform/")
    endif()
  endforeach()
  add_library(brimhollow_game_${folder} STATIC ${arg_SOURCES})
  target_link_libraries(brimhollow_game_${folder} PUBLIC ${arg_DEPENDS})
  brimhollow_component_library(brimhollow_game_${folder})
endfunction()

# A platform folder's library, in the order of BRIMHOLLOW_PLATFORM_FOLDERS (set by the caller):
# brimhollow_platform_library(folder [COMPONENTS] SOURCES ... [USES folders...] [PUBLIC libs...] [PRIVATE libs...])
# USES names the platform folders below this one that it includes. PRIVATE holds the outside library
# the folder wraps, so nothing above it gets that library's headers. COMPONENTS: the folder registers
# components, so it is linked whole. Everyone links it as brimhollow::brimhollow_<folder>.
function(brimhollow_platform_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COMPONENTS" "" "SOURCES;USES;PUBLIC;PRIVATE")
  list(FIND BRIMHOLLOW_PLATFORM_FOLDERS ${folder} level)
  foreach(used IN LISTS arg_USES)
    list(FIND BRIMHOLLOW_PLATFORM_FOLDERS ${used} usedLevel)
    if(usedLevel EQUAL -1 OR NOT usedLevel LESS level)
      message(FATAL_ERROR "platform/${folder} may not use platform/${used}: "
        "it is not below it in BRIMHOLLOW_PLATFORM_FOLDERS")
    endif()
    list(APPEND arg_PUBLIC brimhollow::brimhollow_${used})
  endforeach()
  add_library(brimhollow_${folder} STATIC ${arg_SOURCES})
  target_link_libraries(brimhollow_${folder} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  if(arg_COMPONENTS)
    brimhollow_component_library(brimhollow_${folder})
  else()
    add_library(brimhollow::brimhollow_${folder} ALIAS brimhollow_${folder})
  endif()
endfunction()
