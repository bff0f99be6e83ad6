# The tmux session helper itself, proven against ordinary system programs.
add_executable(tmux_session_test ${CMAKE_CURRENT_SOURCE_DIR}/tmux_session_test.cpp)
target_link_libraries(tmux_session_test PRIVATE tmux_session GTest::gtest_main)
gtest_discover_tests(tmux_session_test PROPERTIES LABELS e2e)
