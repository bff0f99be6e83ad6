# The console kit's terminal device, through the probe program.
add_executable(terminal_device_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/terminal_device_e2e_test.cpp)
target_link_libraries(terminal_device_e2e_test PRIVATE tmux_session GTest::gtest_main)
add_dependencies(terminal_device_e2e_test kit_probe)
gtest_discover_tests(terminal_device_e2e_test PROPERTIES LABELS e2e)

# The window size request on a pseudo-terminal the test drives itself.
add_executable(window_size_test ${CMAKE_CURRENT_SOURCE_DIR}/window_size_test.cpp)
target_link_libraries(window_size_test PRIVATE tmux_session GTest::gtest_main util)
add_dependencies(window_size_test kit_probe)
gtest_discover_tests(window_size_test PROPERTIES LABELS e2e)
