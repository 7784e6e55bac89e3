# tevorin_add_window(<target> <unit> [<more sources>...])
#
# A window of the program as a library: <unit>.ui, its description, becomes
# ui_<unit>.h in the build folder, and the window class in <unit>.h/.cpp
# inherits the generated class, so the components are declared once, by the
# description, and code that uses the window sees them.
function(tevorin_add_window target unit)
    qt_wrap_ui(_ui_header ${unit}.ui)
    add_library(${target} STATIC ${unit}.cpp ${unit}.h ${unit}.ui ${_ui_header} ${ARGN})
    set_target_properties(${target} PROPERTIES AUTOUIC OFF)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
