# The widget side of the toolkit: every .cpp/.h in this folder that is not
# part of toolkit_core (listed in CMakeLists.txt) belongs here.
file(GLOB toolkit_widget_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
get_target_property(toolkit_core_sources toolkit_core SOURCES)
list(TRANSFORM toolkit_core_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
list(REMOVE_ITEM toolkit_widget_sources ${toolkit_core_sources})
if(toolkit_widget_sources)
  add_library(toolkit STATIC ${toolkit_widget_sources})
  set_target_properties(toolkit PROPERTIES AUTOMOC ON)
  target_include_directories(toolkit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(toolkit PUBLIC toolkit_core Qt6::Widgets)
endif()
# The print and page setup dialogs of the dialog driver.
if(TARGET toolkit)
  target_link_libraries(toolkit PUBLIC Qt6::PrintSupport)
endif()
