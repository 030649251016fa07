#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "src/zupan/Robot.h"

// A million random addends planned one after another, as a long drill would, in each order.
static void RobotGetDataMillion(benchmark::State& state) {
    std::mt19937 rng(1);
    std::uniform_int_distribution<long long> pick(-99999, 99999);
    std::vector<long long> addends(1'000'000);
    for (long long& a : addends) a = pick(rng);
    for (auto _ : state) {
        zupan::Robot robot;
        robot.setMent(state.range(0) != 0);
        robot.setNum(100000);
        std::size_t moves = 0;
        for (long long a : addends) {
            if (auto plan = robot.getData(a)) moves += plan->size();
        }
        benchmark::DoNotOptimize(moves);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(addends.size()));
}
BENCHMARK(RobotGetDataMillion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
