#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "src/zupan/Robot.h"

namespace {

// A million random addends planned one after another, as a long drill would, in each order;
// `plan` gives one addend's moves and their number.
template <class PlanOne>
void planMillion(benchmark::State& state, PlanOne plan) {
    std::mt19937 rng(1);
    std::uniform_int_distribution<long long> pick(-99999, 99999);
    std::vector<long long> addends(1'000'000);
    for (long long& a : addends) a = pick(rng);
    for (auto _ : state) {
        zupan::Robot robot;
        robot.setMent(state.range(0) != 0);
        robot.setNum(100000);
        std::size_t moves = 0;
        for (long long a : addends) moves += plan(robot, a);
        benchmark::DoNotOptimize(moves);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(addends.size()));
}

}  // namespace

static void RobotGetDataMillion(benchmark::State& state) {
    planMillion(state, [](zupan::Robot& robot, long long a) -> std::size_t {
        auto plan = robot.getData(a);
        return plan ? plan->size() : 0;
    });
}
BENCHMARK(RobotGetDataMillion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the same plans into one buffer the caller keeps.
static void RobotGetDataMillionIntoCallersPlan(benchmark::State& state) {
    zupan::Robot::Plan plan;
    planMillion(state, [&plan](zupan::Robot& robot, long long a) -> std::size_t {
        return robot.getData(a, plan) ? plan.size() : 0;
    });
}
BENCHMARK(RobotGetDataMillionIntoCallersPlan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
