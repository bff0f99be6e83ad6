# trakorama in a real terminal.
add_executable(contest_e2e_test
  ${CMAKE_CURRENT_SOURCE_DIR}/contest_e2e_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/contest_narrow_e2e_test.cpp)
target_link_libraries(contest_e2e_test PRIVATE tmux_session GTest::gtest_main)
add_dependencies(contest_e2e_test trakorama)
gtest_discover_tests(contest_e2e_test PROPERTIES LABELS e2e)
