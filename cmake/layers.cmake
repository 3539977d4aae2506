# The game's layers, lowest first, above the platform. A folder of src/ may use
# only itself and the folders before it (tools/check_layers.sh prints the map
# of includes); the build holds the same order for calls.
set(QUENTARISO_LAYERS core arena music effects fighters panel items bombs actions computer play
  hazards scenes app)

# Each layer's link check is made with the rest of the build; this target
# gathers them so that a program of the game waits for them.
add_custom_target(game_layer_links)

# quentariso_layer(<folder> <sources>...): the static library game_<folder>,
# called from src/<folder>/CMakeLists.txt with that folder's sources. It links
# the layer just below it (and so, in turn, every lower one), down to the
# platform's headers: never a backend, which each program picks when it links.
#
# A static library only pulls what is asked for, so a call up the house could
# hide until some program happened to need it. Hence the check beside each
# layer: a program holding every object of the layer and only the layers
# below it plus the headless backend. A call to a higher layer is an undefined reference
# there and the build stops.
function(quentariso_layer name)
  list(FIND QUENTARISO_LAYERS ${name} rank)
  if(rank LESS 0)
    message(FATAL_ERROR "src/${name} is not in QUENTARISO_LAYERS (cmake/layers.cmake)")
  endif()
  # The lists are written by hand; a file left off one is named here rather
  # than found missing at some later link. (app/main.cpp is the game's program.)
  file(GLOB present CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  list(REMOVE_ITEM present ${ARGN})
  if(name STREQUAL "app")
    list(REMOVE_ITEM present main.cpp)
  endif()
  if(present)
    message(FATAL_ERROR "src/${name}/CMakeLists.txt does not list: ${present}")
  endif()

  set(layer game_${name})
  add_library(${layer} STATIC ${ARGN})
  # A replay must play the same match on every machine: no multiply-add may be
  # fused on one build and not on another, whatever flags a packager adds.
  target_compile_options(${layer} PRIVATE -ffp-contract=off)
  if(rank EQUAL 0)
    target_link_libraries(${layer} PUBLIC platform_api)
  else()
    math(EXPR below "${rank} - 1")
    list(GET QUENTARISO_LAYERS ${below} lower)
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
