# The console kit's terminal device, through the probe program.
add_executable(terminal_device_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/terminal_device_e2e_test.cpp)
target_link_libraries(terminal_device_e2e_test PRIVATE tmux_session GTest::gtest_main)
add_dependencies(terminal_device_e2e_test kit_probe)
gtest_discover_tests(terminal_device_e2e_test PROPERTIES LABELS e2e)
