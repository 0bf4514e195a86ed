#pragma once

// Figures a benchmark names, printed as "<name>: <value> <unit>" after the table.

#include <string>

namespace lectorio::bench {

void reportFigure(const std::string &name, double value, const std::string &unit);

} // namespace lectorio::bench
