# The key decoder and the presenter. The presenter's bytes are fed to a
# terminal emulator (libvterm) and what it shows is compared with the model.
add_executable(kit_renderer_tests
  ${CMAKE_CURRENT_LIST_DIR}/blink_palette_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/small_window_presenter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/narrow_transcript_test.cpp
)
target_link_libraries(kit_renderer_tests PRIVATE test_support GTest::gtest_main)
gtest_discover_tests(kit_renderer_tests)
