# The console kit's terminal device, through the probe program.
add_executable(terminal_device_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/terminal_device_e2e_test.cpp)
target_link_libraries(terminal_device_e2e_test PRIVATE tmux_session pty_harness GTest::gtest_main)
add_dependencies(terminal_device_e2e_test kit_probe)
gtest_discover_tests(terminal_device_e2e_test PROPERTIES LABELS e2e)

# The window size request on a pseudo-terminal the test drives itself.
add_library(fake_terminal STATIC ${CMAKE_CURRENT_SOURCE_DIR}/fake_terminal.cpp)
target_include_directories(fake_terminal PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(fake_terminal PUBLIC tmux_session pty_harness)

add_executable(window_size_test ${CMAKE_CURRENT_SOURCE_DIR}/window_size_test.cpp)
target_link_libraries(window_size_test PRIVATE fake_terminal GTest::gtest_main)
add_dependencies(window_size_test kit_probe pelmindo)
gtest_discover_tests(window_size_test PROPERTIES LABELS e2e)

# The background question on a pseudo-terminal that answers it, or not.
add_executable(background_test ${CMAKE_CURRENT_SOURCE_DIR}/background_test.cpp)
target_link_libraries(background_test PRIVATE fake_terminal GTest::gtest_main)
add_dependencies(background_test kit_probe mirtz)
gtest_discover_tests(background_test PROPERTIES LABELS e2e)

# What each key of the board games costs on a pseudo-terminal, in write()
# calls and bytes, counted by tracing the programs.
add_executable(output_cost_test ${CMAKE_CURRENT_SOURCE_DIR}/output_cost_test.cpp)
target_link_libraries(output_cost_test PRIVATE fake_terminal GTest::gtest_main)
add_dependencies(output_cost_test mirtz pelmindo)
gtest_discover_tests(output_cost_test PROPERTIES LABELS e2e)

# The board games' Esc way for the function keys, in each family's
# environment.
add_executable(function_keys_taken_test ${CMAKE_CURRENT_SOURCE_DIR}/function_keys_taken_test.cpp)
target_link_libraries(function_keys_taken_test PRIVATE tmux_session GTest::gtest_main)
add_dependencies(function_keys_taken_test mirtz pelmindo)
gtest_discover_tests(function_keys_taken_test PROPERTIES LABELS e2e)

# Esc and a digit for the function keys, on a pseudo-terminal.
add_executable(escape_digits_test ${CMAKE_CURRENT_SOURCE_DIR}/escape_digits_test.cpp)
target_link_libraries(escape_digits_test PRIVATE fake_terminal GTest::gtest_main)
add_dependencies(escape_digits_test kit_probe)
gtest_discover_tests(escape_digits_test PROPERTIES LABELS e2e)

# The probe over a slow link, through the delay relay.
add_executable(slow_link_test ${CMAKE_CURRENT_SOURCE_DIR}/slow_link_test.cpp)
target_link_libraries(slow_link_test PRIVATE tmux_session pty_harness GTest::gtest_main)
add_dependencies(slow_link_test kit_probe delay_relay)
gtest_discover_tests(slow_link_test PROPERTIES LABELS e2e)

# Ctrl-C and Ctrl-Z before the terminal has answered its questions.
add_executable(answers_at_the_end_test ${CMAKE_CURRENT_SOURCE_DIR}/answers_at_the_end_test.cpp)
target_link_libraries(answers_at_the_end_test PRIVATE tmux_session pty_harness test_support GTest::gtest_main)
add_dependencies(answers_at_the_end_test kit_probe)
gtest_discover_tests(answers_at_the_end_test PROPERTIES LABELS e2e)

# The size notice on a pseudo-terminal, in mirtz.
add_executable(size_notice_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/size_notice_e2e_test.cpp)
target_link_libraries(size_notice_e2e_test PRIVATE fake_terminal GTest::gtest_main)
add_dependencies(size_notice_e2e_test mirtz)
gtest_discover_tests(size_notice_e2e_test PROPERTIES LABELS e2e)

# The ways out through the shell the probe runs under: zsh's job control,
# a piped output, keys typed ahead of an end.
add_executable(shell_ways_out_test ${CMAKE_CURRENT_SOURCE_DIR}/shell_ways_out_test.cpp)
target_link_libraries(shell_ways_out_test PRIVATE tmux_session pty_harness GTest::gtest_main)
add_dependencies(shell_ways_out_test kit_probe)
gtest_discover_tests(shell_ways_out_test PROPERTIES LABELS e2e)

# The blink by palette given back on every way out, on a pseudo-terminal
# that answers as kitty.
add_executable(blink_palette_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/blink_palette_e2e_test.cpp)
target_link_libraries(blink_palette_e2e_test PRIVATE tmux_session pty_harness test_support console_terminal GTest::gtest_main)
add_dependencies(blink_palette_e2e_test kit_probe)
gtest_discover_tests(blink_palette_e2e_test PROPERTIES LABELS e2e)
