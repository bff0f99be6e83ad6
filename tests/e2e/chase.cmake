# pelmindo in a real terminal.
add_executable(chase_e2e_test
  ${CMAKE_CURRENT_SOURCE_DIR}/chase_e2e_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chase_small_window_e2e_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chase_narrow_window_e2e_test.cpp)
target_link_libraries(chase_e2e_test PRIVATE tmux_session GTest::gtest_main)
add_dependencies(chase_e2e_test pelmindo)
gtest_discover_tests(chase_e2e_test PROPERTIES LABELS e2e)
