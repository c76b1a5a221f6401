// The rows of the table, and who draws each.
#pragma once

#include "bench/pass.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

enum class Column { ours, baseline, peer, yardstick };

// One way to draw a workload. Where two have the same column, the faster counts.
struct Side {
    std::string name;
    Column column;
    std::function<std::unique_ptr<Pass>()> set_up;
};

struct Workload {
    std::string name;
    std::string yardstick; // what a workload that the peer does not draw is measured against
    std::vector<Side> sides;
};

std::vector<Workload> all_workloads();

} // namespace bench
