# Helpers that keep the layers honest.
#
# orvik_library(NAME LOGIC|GUI SOURCES ... DEPENDS ... [PUBLIC ...])
#   DEPENDS are what the library's own files include; those its public headers include too stand
#   after PUBLIC, so that whoever includes the headers gets them. LOGIC libraries hold code that is tested without a display: they may use QtCore and QtGui
#   data types but never QtWidgets, QtWebEngine or GStreamer. The check runs at configure time
#   over the whole link closure, and no include directory is global, so <QWidget> does not even
#   resolve inside them.

set(ORVIK_FORBIDDEN_IN_LOGIC Qt6::Widgets Qt6::WebEngineWidgets Qt6::WebEngineCore Qt6::PrintSupport
    PkgConfig::GST Qt6::Test)
set_property(GLOBAL PROPERTY ORVIK_LOGIC_LIBRARIES "")

# Warnings fail the build (CMAKE_COMPILE_WARNING_AS_ERROR), unless a packager's newer compiler finds
# new ones: cmake --compile-no-warning-as-error, or -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF.
if(NOT DEFINED CMAKE_COMPILE_WARNING_AS_ERROR)
  set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()

function(orvik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 reports std::string concatenation at -O2 and above as overlapping copies (a known
  # false positive of -Wrestrict, GCC bug 105329); it would fail every optimised build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

function(orvik_library name kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  orvik_warnings(${name})
  if(kind STREQUAL "LOGIC")
    set_property(GLOBAL APPEND PROPERTY ORVIK_LOGIC_LIBRARIES ${name})
  elseif(NOT kind STREQUAL "GUI")
    message(FATAL_ERROR "orvik_library: kind must be LOGIC or GUI, not ${kind}")
  endif()
endfunction()

function(_orvik_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(TARGET ${t})
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(libs ${t} LINK_LIBRARIES)
      endif()
      if(libs)
        list(APPEND todo ${libs})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(orvik_check_logic_libraries)
  get_property(logic GLOBAL PROPERTY ORVIK_LOGIC_LIBRARIES)
  foreach(lib ${logic})
    _orvik_link_closure(${lib} closure)
    foreach(bad ${ORVIK_FORBIDDEN_IN_LOGIC})
      if(bad IN_LIST closure)
        message(FATAL_ERROR "${lib} is a logic library and must not link ${bad}")
      endif()
    endforeach()
  endforeach()
endfunction()
