#pragma once

// The median, minimum and maximum of a benchmark's runs, printed alike by the
// harnesses that time whole programs.

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

struct Summary {
    double median, min, max;
};

inline Summary summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

inline void print(const char *what, const Summary &s, const char *unit)
{
    std::printf("  %-14s median %8.1f %s   min %8.1f   max %8.1f\n", what, s.median, unit, s.min, s.max);
}

} // namespace bench
