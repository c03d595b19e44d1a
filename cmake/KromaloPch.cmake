# SPDX-License-Identifier: MIT
# Qt's headers are most of what each of our files compiles. They are compiled once, into a
# precompiled header that every target of ours that uses Qt Widgets shares. The list holds only
# headers that no module's own macros change, so that every target can use it.
add_library(kromalo_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(kromalo_pch PRIVATE Qt6::Widgets kromalo_warnings)
target_precompile_headers(kromalo_pch PRIVATE
  <QAction> <QApplication> <QLabel> <QLineEdit> <QMenu> <QMenuBar> <QPainter> <QPointer>
  <QProcess> <QPushButton> <QScrollBar> <QTimer> <QWidget> <functional> <memory> <string> <vector>)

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
