// The benchmark: times every side of every workload, checks that they agree, and prints the table.
#include "bench/peer_pass.h"
#include "bench/table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

// Google Benchmark calls this instead of its own help, so the library's flags have to be printed
// from here as well.
void print_help() {
    std::puts("bench [--brief] [--passes=N] [--benchmark_filter=WORKLOAD/SIDE] ...\n"
              "  --brief     draw everything once, to see that it works\n"
              "  --passes=N  timed passes in each repetition; raise it to profile\n");
    benchmark::PrintDefaultHelp();
}

// The table is the report.
struct Silent_Reporter : benchmark::BenchmarkReporter {
    // Returning false would keep the benchmarks from running.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

// Skips the colon and the space after it. Where the file cannot be opened, the loop ends at once
// and the answer is "unknown".
std::string processor_name() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);)
        if (line.starts_with("model name")) return line.substr(line.find(':') + 2);
    return "unknown";
}

// The two renderers round differently, which moves 7% of the pixels of the short lines. Coverage
// alone would not show a layer missing from a mesh, but the sum of the depths does.
bool about_the_same(const Depths& a, const Depths& b) {
    // The sums need more than 32 bits: 2,073,600 pixels of up to 65,535 each come to about 1.4e11.
    long covered = 0, covered_by_one = 0, nearness_a = 0, nearness_b = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        covered += a[i] != cleared_depth || b[i] != cleared_depth;
        covered_by_one += (a[i] != cleared_depth) != (b[i] != cleared_depth);
        // An untouched pixel adds nothing, because its depth is `cleared_depth` itself.
        nearness_a += cleared_depth - a[i];
        nearness_b += cleared_depth - b[i];
    }
    // `covered` counts pixels drawn by either side. If that is 1,000,000, up to 100,000 may be
    // drawn by one side alone, and the sums of nearness may differ by 4% of the first. Two empty
    // pictures agree.
    return covered_by_one <= covered / 10 && std::abs(nearness_a - nearness_b) <= nearness_a / 25;
}

class Runner {
public:
    explicit Runner(bool warm_up) : warm_up_(warm_up) {}

    // Called once for each repetition, so every repetition sets up a new pass, warms it up and
    // then times it. The pass lives until its depths have been read.
    void run(benchmark::State& state, const Workload& workload, const Side& side) {
        const std::unique_ptr<Pass> pass = side.set_up();
        if (warm_up_) time(*pass);
        while (state.KeepRunning()) {
            const double seconds = time(*pass);
            state.SetIterationTime(seconds);
            table.record(workload, side.column, 1000 * seconds);
        }
        if (side.column == Column::yardstick) return;
        const Depths depths = pass->depths();
        // `try_emplace` leaves an existing entry alone, so the first side to finish is compared
        // with itself and each later one, repetitions included, with that first picture.
        const Depths& first = first_depths_.try_emplace(workload.name, depths).first->second;
        if (!about_the_same(first, depths))
            throw std::runtime_error("the sides of " + workload.name + " cover different pixels");
    }

    Table table;

private:
    // Clearing stays outside the measured span. The result is in seconds.
    static double time(Pass& pass) {
        pass.clear();
        const auto start = std::chrono::steady_clock::now();
        pass.draw();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    bool warm_up_;
    std::map<std::string, Depths> first_depths_; // of whichever side of a workload ran first
};

int run(std::vector<std::string> arguments) {
    const bool brief = std::erase(arguments, "--brief") > 0;
    // Three passes in each of the four repetitions below give 12 timed passes of a side, of which
    // the table keeps the fastest.
    int passes = brief ? 1 : 3;
    // `sscanf` stores the number even if it is then refused: `--passes=0` stays in the list, and
    // the check for unrecognized arguments ends the program.
    std::erase_if(arguments, [&](const std::string& argument) {
        return std::sscanf(argument.c_str(), "--passes=%d", &passes) == 1 && passes > 0;
    });
    // Scattered over the whole run, the repetitions of a side do not all meet the same noise.
    if (!brief)
        arguments.insert(arguments.begin() + 1, {"--benchmark_repetitions=4",
                                                 "--benchmark_enable_random_interleaving=true"});
    // These pointers lead into the strings of `arguments`, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    int argc = static_cast<int>(argv.size());
    benchmark::Initialize(&argc, argv.data(), print_help);
    if (benchmark::ReportUnrecognizedArguments(argc, argv.data())) return EXIT_FAILURE;

    // The registered lambdas hold references to these workloads and their sides, so the vector
    // must stay as it is until the benchmarks have run.
    const std::vector<Workload> workloads = all_workloads();
    Runner runner(!brief);
    for (const Workload& workload : workloads)
        for (const Side& side : workload.sides)
            benchmark::RegisterBenchmark(
                (workload.name + "/" + side.name).c_str(),
                [&](benchmark::State& state) { runner.run(state, workload, side); })
                ->Iterations(passes)
                ->UseManualTime();
    Silent_Reporter reporter;
    // Zero means that no benchmark ran, as when the filter matches none.
    if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) return EXIT_FAILURE;

    runner.table.print(workloads);
    std::printf("\n%d x %d, %s.\nProcessor: %s.\n", width, height,
                brief ? "without a warm-up: the times mean little"
                      : "the fastest pass of each side",
                processor_name().c_str());
    // Without a peer the call is discarded at compile time, so the undefined `peer_version` is not
    // needed by the linker.
    if constexpr (has_peer) std::printf("Peer: %s, on one thread.\n", peer_version().c_str());
    return EXIT_SUCCESS;
}

} // namespace
} // namespace bench

int main(int argc, char** argv) try {
    return bench::run({argv, argv + argc});
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    return EXIT_FAILURE;
}
