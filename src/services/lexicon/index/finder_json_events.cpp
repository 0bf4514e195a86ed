/*
 * Reduces each JSON scalar to its text and, where it has one, an int, and hands both to the
 * subclass's scalar(), whose answer the parser takes as whether to go on.
 */
#include "services/lexicon/index/finder_json_events.h"

#include <cmath>
#include <limits>

namespace lectorio {

bool FinderJsonEvents::boolean(bool value)
{
    return scalar({value ? QStringLiteral("true") : QStringLiteral("false"), {}});
}

bool FinderJsonEvents::number_integer(number_integer_t value)
{
    // A count beyond int keeps its digits as text but carries no integer: 3000000000 gives
    // "3000000000" and none.
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return scalar({QString::number(qint64(value)), fits ? std::optional<int>(int(value)) : std::nullopt});
}

bool FinderJsonEvents::number_unsigned(number_unsigned_t value)
{
    const bool fits = value <= number_unsigned_t(std::numeric_limits<int>::max());
    return scalar({QString::number(quint64(value)), fits ? std::optional<int>(int(value)) : std::nullopt});
}

bool FinderJsonEvents::number_float(number_float_t value, const string_t &)
{
    // The fraction is cut toward zero, so 3.9 counts as 3 and -3.9 as -3. NaN and infinity fail
    // the test below and so miss the cast, which is undefined for them.
    const double whole = std::trunc(value);
    const bool fits = std::isfinite(whole) && whole >= double(std::numeric_limits<int>::min()) &&
                      whole <= double(std::numeric_limits<int>::max());
    return scalar({QString::number(double(value)), fits ? std::optional<int>(int(whole)) : std::nullopt});
}

bool FinderJsonEvents::leaveContainer()
{
    if (_skipping > 0)
        --_skipping;
    else if (_depth > 0)
        --_depth;
    return true;
}

} // namespace lectorio
