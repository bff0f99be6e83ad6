# The key decoder and the presenter. The presenter's bytes are fed to a
# terminal emulator (libvterm) and what it shows is compared with the model.
find_path(VTERM_INCLUDE_DIR vterm.h REQUIRED)
find_library(VTERM_LIBRARY vterm REQUIRED)

add_executable(kit_renderer_tests
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vterm_screen.cpp
)
target_include_directories(kit_renderer_tests PRIVATE ${VTERM_INCLUDE_DIR})
target_link_libraries(kit_renderer_tests PRIVATE console_kit ${VTERM_LIBRARY} GTest::gtest_main)
gtest_discover_tests(kit_renderer_tests)
