# mirtz: the flood, bomb placement and the terminal output of a key.
add_executable(mines_board_bench ${CMAKE_CURRENT_SOURCE_DIR}/mines_board_bench.cpp)
target_link_libraries(mines_board_bench PRIVATE mines_game console_kit_testing benchmark::benchmark_main)
add_executable(mines_output_bench ${CMAKE_CURRENT_SOURCE_DIR}/mines_output_bench.cpp)
target_link_libraries(mines_output_bench PRIVATE mines_game console_kit_testing benchmark::benchmark_main)
