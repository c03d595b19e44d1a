# SPDX-License-Identifier: MIT
# Qt's headers are most of what each of our files compiles. They are compiled once, into a
# precompiled header that every target of ours that uses Qt Widgets shares. The list holds only
# headers that no module's own macros change, so that every target can use it.
set(KROMALO_PCH_HEADERS
  <QAction> <QApplication> <QLabel> <QLineEdit> <QMenu> <QMenuBar> <QPainter> <QPointer>
  <QProcess> <QPushButton> <QScrollBar> <QTimer> <QWidget> <functional> <memory> <string> <vector>)
add_library(kromalo_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(kromalo_pch PRIVATE Qt6::Widgets kromalo_warnings)
target_precompile_headers(kromalo_pch PRIVATE ${KROMALO_PCH_HEADERS})

# The tests' own, made in tests/support: Qt Test's header alone takes a test as long to
# compile as the rest of it. Every target in a folder of tests shares it, and links what it
# is made with (kromalo_test_support), so that the same Qt modules' macros hold for all. A
# test's moc output is part of its own file: the file that AUTOMOC makes beside it is empty,
# and is compiled without the header, which would take longer to load than it. Outside the
# sanitizer build, a test's own code is optimized less than the program it tests (-O1 keeps
# the header's macros and takes a quarter less time to compile).
function(kromalo_share_test_pch)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "EXECUTABLE|STATIC_LIBRARY" AND NOT target STREQUAL kromalo_test_pch)
        target_link_libraries(${target} PRIVATE kromalo_test_support)
        target_precompile_headers(${target} REUSE_FROM kromalo_test_pch)
        if(type STREQUAL EXECUTABLE)
          target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
        endif()
        get_target_property(binary_dir ${target} BINARY_DIR)
        set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp DIRECTORY ${dir}
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()

function(kromalo_share_pch)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if(type MATCHES "EXECUTABLE|STATIC_LIBRARY" AND NOT target STREQUAL kromalo_pch
         AND libraries MATCHES "Qt6::Widgets|kromalo_(frame|main_window|about_window|eyedropper|colour_in|colour_out|recent_colours|contrast_window)")
        target_precompile_headers(${target} REUSE_FROM kromalo_pch)
      endif()
    endforeach()
  endforeach()
endfunction()
