// The results, as one Markdown table.
#pragma once

#include "bench/workloads.h"

#include <map>
#include <optional>
#include <span>
#include <string>

namespace bench {

class Table {
public:
    // Keeps the fastest time of each cell: noise only ever adds.
    void record(const Workload& workload, Column column, double milliseconds);
    // Leaves out a workload that was not run, and leaves blank a side that was not.
    void print(std::span<const Workload> workloads) const;

private:
    std::optional<double> time(const Workload& workload, Column column) const;

    std::map<std::string, std::map<Column, double>> times_;
};

} // namespace bench
