# mirtz in a real terminal.
add_executable(mines_e2e_test
  ${CMAKE_CURRENT_SOURCE_DIR}/mines_e2e_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/mines_small_window_e2e_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/mines_narrow_window_e2e_test.cpp)
target_link_libraries(mines_e2e_test PRIVATE tmux_session GTest::gtest_main)
add_dependencies(mines_e2e_test mirtz)
gtest_discover_tests(mines_e2e_test PROPERTIES LABELS e2e)
