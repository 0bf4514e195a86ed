/*
 * Converts a card's state to and from JSON. Reading is strict about types but lenient about
 * missing keys, and one bad field rejects the whole state.
 */
#include "features/review/application/leitner_state.h"

#include <cmath>
#include <limits>

namespace lectorio {
namespace {

// The number truncated toward zero; none for anything but a finite number in range.
std::optional<qint64> leitnerTruncatedNumber(const Json &value)
{
    // An unsigned value above the signed maximum is refused, as converting it would turn it
    // negative.
    if (value.is_number_integer())
        return value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())
                ? std::nullopt
                : std::optional<qint64>(value.get<qint64>());
    if (!value.is_number_float())
        return std::nullopt;
    const double number = std::trunc(value.get<double>());
    // The bound lies just below 2^63, about 9.22e18, so the cast that follows stays in range. 2.9
    // gives 2 and -2.9 gives -2.
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
        return std::nullopt;
    return qint64(number);
}

// A key's number: the fallback when absent or null, none when not a number.
std::optional<qint64> leitnerNumberAt(const Json &object, const char *key, qint64 fallback)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return fallback;
    return leitnerTruncatedNumber(*it);
}

} // namespace

Json LeitnerState::toJson() const
{
    Json out = Json::object();
    out["box"] = box;
    out["due"] = due.toStdString();
    // A missing "g" reads back as 0, so leaving it out loses nothing for an ungraded card.
    if (g > 0)
        out["g"] = g;
    return out;
}

std::optional<LeitnerState> LeitnerState::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto box = leitnerNumberAt(value, "box", 1);
    const auto g = leitnerNumberAt(value, "g", 0);
    // Only the int range is checked here, not 1 to 5; Leitner::grade brings a stray box back into
    // range.
    if (!box || !g || *box < std::numeric_limits<int>::min() || *box > std::numeric_limits<int>::max())
        return std::nullopt;
    LeitnerState state;
    state.box = int(*box);
    state.g = *g;
    if (const auto due = value.find("due"); due != value.end() && !due->is_null()) {
        if (!due->is_string())
            return std::nullopt;
        state.due = json::toQString(*due);
    }
    return state;
}

} // namespace lectorio
