# The floors of src/, lowest first, from cmake/floors.txt (the list that
# tools/check_layers.sh reads too). The first is the platform, whose two
# backends src/platform/CMakeLists.txt makes; every other one is a game floor.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/floors.txt QUENTARISO_FLOORS REGEX "^[a-z_]+$")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/cmake/floors.txt)
list(GET QUENTARISO_FLOORS 0 bottom)
if(NOT bottom STREQUAL "platform")
  message(FATAL_ERROR "cmake/floors.txt must start with the platform")
endif()
# The game's floors alone, each made as the library game_<floor>.
set(QUENTARISO_LAYERS ${QUENTARISO_FLOORS})
list(REMOVE_AT QUENTARISO_LAYERS 0)

# Each layer's link check is made with the rest of the build; this target
# gathers them so that a program of the game waits for them.
add_custom_target(game_layer_links)

# quentariso_check_sources(<folder> <source>... [PROGRAMS <file>...]): stops
# the configure when a .cpp file anywhere under src/<folder> (its subfolders
# too) is on none of the lists given, called from that folder's
# CMakeLists.txt. The lists are written by hand; a file left off one is named
# here rather than found missing at some later link. PROGRAMS are the
# folder's files that some program at the top level makes its own.
function(quentariso_check_sources folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROGRAMS")
  file(GLOB_RECURSE present CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(arg_UNPARSED_ARGUMENTS OR arg_PROGRAMS)
    list(REMOVE_ITEM present ${arg_UNPARSED_ARGUMENTS} ${arg_PROGRAMS})
  endif()
  if(present)
    message(FATAL_ERROR "src/${folder}/CMakeLists.txt does not list: ${present}")
  endif()
endfunction()

# quentariso_layer(<folder> <sources>... [PROGRAMS <file>...]): the static
# library game_<folder>, called from src/<folder>/CMakeLists.txt with that
# folder's sources. It links the floor just below it (and so, in turn, every
# lower one), down to the platform's headers: never a backend, which each
# program picks when it links.
#
# A static library only pulls what is asked for, so a call up the house could
# hide until some program happened to need it. Hence the check beside each
# layer: a program holding every object of the layer and only the layers
# below it plus the headless backend. A call to a higher layer is an undefined reference
# there and the build stops.
function(quentariso_layer name)
  list(FIND QUENTARISO_FLOORS ${name} rank)
  if(rank LESS 1)
    message(FATAL_ERROR "src/${name} is not a game floor of cmake/floors.txt")
  endif()
  quentariso_check_sources(${ARGV})
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROGRAMS")

  set(layer game_${name})
  add_library(${layer} STATIC ${arg_UNPARSED_ARGUMENTS})
  # A replay must play the same match on every machine: no multiply-add may be
  # fused on one build and not on another, whatever flags a packager adds.
  target_compile_options(${layer} PRIVATE -ffp-contract=off)
  math(EXPR below "${rank} - 1")
  list(GET QUENTARISO_FLOORS ${below} lower)
  if(lower STREQUAL "platform")
    target_link_libraries(${layer} PUBLIC platform_api)
  else()
    target_link_libraries(${layer} PUBLIC game_${lower})
  endif()

  quentariso_link_check(${name} ${layer})
  set_property(TARGET layer_link_${name} PROPERTY QUENTARISO_PLATFORM platform_headless)
endfunction()

# quentariso_link_check(<name> <library>): the program
# layer_links/layer_link_<name>, made of every object of <library> and whatever
# they call of what it links. It is never run: linking it is the check.
function(quentariso_link_check name library)
  set(check layer_link_${name})
  add_executable(${check} ${PROJECT_SOURCE_DIR}/cmake/layer_link_main.cpp)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_links)
  add_dependencies(game_layer_links ${check})
endfunction()
