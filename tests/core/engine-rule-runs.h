// Rule tables whose rows run once per value of the setter: each value has a
// run of its own, in which a row has an order number or is missing. A table
// of RunRow mirrors such a table (one order column per run); ExpandRuns
// turns it into one RuleCase per row of every run, named after the run, the
// row's order in it and the row.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "constraint-test-support.h"

namespace engine_runs {

using namespace constraint_test;

// One run: its name in the case names and the value the setter is called
// with.
struct Run {
    const char* name;
    long long value;
};

// One row of the table: the precondition, the field the row sets and the
// value it sets, the change that makes the row's own condition fail (a field,
// or "value" for another setter value), and the row's order in each run (0
// where the run has no such row), in the order of the runs.
struct RunRow {
    const char* name;
    FieldValues given;
    const char* target;
    long long expected;
    FieldValue guardOff;
    std::vector<int> order;
};

inline std::vector<RuleCase> ExpandRuns(const char* setter, const std::vector<Run>& runs,
                                        const std::vector<RunRow>& rows)
{
    std::vector<RuleCase> cases;
    for (size_t r = 0; r < runs.size(); ++r) {
        for (const RunRow& row : rows) {
            if (r >= row.order.size() || row.order[r] == 0)
                continue;
            char order[8];
            std::snprintf(order, sizeof order, "%02d", row.order[r]);
            // The case names live as long as the test program (a deque keeps
            // its elements in place as it grows).
            static std::deque<std::string> names;
            names.push_back(std::string(runs[r].name) + "_" + order + "_" + row.name);
            cases.push_back(RuleCase{nullptr, row.given, setter, runs[r].value, row.target, row.expected,
                                     row.guardOff, {}});
            cases.back().name = names.back().c_str();
        }
    }
    return cases;
}

// The order numbers of one run, as the table gives them: every number from
// 1 up to the run's length exactly once.
inline bool OrdersAreComplete(const std::vector<RunRow>& rows, size_t run)
{
    std::vector<int> seen;
    for (const RunRow& row : rows) {
        if (run < row.order.size() && row.order[run] != 0)
            seen.push_back(row.order[run]);
    }
    std::vector<bool> hit(seen.size() + 1, false);
    for (int n : seen) {
        if (n < 1 || static_cast<size_t>(n) > seen.size() || hit[n])
            return false;
        hit[n] = true;
    }
    return true;
}

}  // namespace engine_runs
