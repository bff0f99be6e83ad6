add_executable(chase_bench chase_bench.cpp)
target_link_libraries(chase_bench PRIVATE chase_game benchmark::benchmark_main)
