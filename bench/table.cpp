// Works out the ratios and their means, and prints them.
#include "bench/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {
namespace {

using Number = std::optional<double>;

// A missing number gives an empty cell.
std::string cell(Number number, int decimals = 2) {
    char text[32] = "";
    if (number) std::snprintf(text, sizeof text, "%.*f", decimals, *number);
    return text;
}

std::string time_cell(Number time) {
    // Times below a millisecond get a third decimal. An empty optional compares as less than any
    // number, which does no harm, because `cell` prints nothing for it.
    return cell(time, time < 1.0 ? 3 : 2);
}

Number ratio(Number numerator, Number denominator) {
    return numerator && denominator ? Number(*numerator / *denominator) : std::nullopt;
}

// Sums logarithms, so that ratios of 2 and 8 average to 4. Missing ratios are left out of the
// count, and with none at all there is no mean. The ratios must be positive.
class Geometric_Mean {
public:
    void add(Number number) {
        if (!number) return;
        logarithms_ += std::log(*number);
        ++count_;
    }
    Number value() const { return count_ ? Number(std::exp(logarithms_ / count_)) : std::nullopt; }

private:
    double logarithms_ = 0;
    int count_ = 0;
};

void print_row(const std::vector<std::string>& cells) {
    // A negative width makes `printf` align to the left. The eight widths decide the number of
    // columns, and a shorter row, such as that of the means, is filled up with empty cells.
    constexpr int widths[] = {-22, 7, 11, 7, 11, 15, 23, 16};
    for (std::size_t i = 0; i < std::size(widths); ++i)
        std::printf("| %*s ", widths[i], i < cells.size() ? cells[i].c_str() : "");
    std::puts("|");
}

} // namespace

void Table::record(const Workload& workload, Column column, double milliseconds) {
    // The first time of a side is inserted as it is, and later ones can only lower it: 5, 4 and 6
    // ms leave 4.
    double& fastest = times_[workload.name].try_emplace(column, milliseconds).first->second;
    fastest = std::min(fastest, milliseconds);
}

// `at` throws for a workload that has no times at all, so `print` checks for that first. A column
// that was not run gives an empty result.
Number Table::time(const Workload& workload, Column column) const {
    const auto& row = times_.at(workload.name);
    return row.contains(column) ? Number(row.at(column)) : std::nullopt;
}

void Table::print(std::span<const Workload> workloads) const {
    print_row({"Workload", "Ours ms", "Baseline ms", "Peer ms", "Peer / ours", "Peer / baseline",
               "Yardstick ms", "Ours / yardstick"});
    // The row that makes this a Markdown table; its colons set the alignment.
    print_row({":--", "--:", "--:", "--:", "--:", "--:", "--:", "--:"});
    Geometric_Mean our_mean, baseline_mean;
    for (const Workload& workload : workloads) {
        // Workloads that the filter left out get no row.
        if (!times_.contains(workload.name)) continue;
        const Number ours = time(workload, Column::ours);
        const Number baseline = time(workload, Column::baseline);
        const Number peer = time(workload, Column::peer);
        const Number yardstick = time(workload, Column::yardstick);
        // The peer's time is on top, so a ratio above 1 means that our side is faster.
        our_mean.add(ratio(peer, ours));
        baseline_mean.add(ratio(peer, baseline));
        print_row({workload.name, time_cell(ours), time_cell(baseline), time_cell(peer),
                   cell(ratio(peer, ours)), cell(ratio(peer, baseline)),
                   yardstick ? "(" + workload.yardstick + ") " + time_cell(yardstick) : "",
                   cell(ratio(ours, yardstick))});
    }
    print_row(
        {"**geometric mean**", "", "", "", cell(our_mean.value()), cell(baseline_mean.value())});
}

} // namespace bench
