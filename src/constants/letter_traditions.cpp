/*
 * Turns a tradition's name into a colour and sorts lists of names for display. orderedTraditions()
 * picks out the leading names, appends the rest and hands the result to catholicTraditionsLast(),
 * which splits it with isCatholicTradition(). The colour lookup and the catholic test ignore case,
 * while the leading names must match exactly.
 */
#include "constants/letter_traditions.h"

#include <array>
#include <utility>

namespace lectorio {
namespace {

constexpr quint32 kOtherTraditionArgb = 0xFF2DA66F;

const std::array<QLatin1StringView, 4> &leadingTraditions()
{
    static const std::array<QLatin1StringView, 4> names{QLatin1StringView("Patristic"), QLatin1StringView("Reformed"),
                                                        QLatin1StringView("Lutheran"), QLatin1StringView("Anglican")};
    return names;
}

} // namespace

quint32 traditionColorArgb(const QString &tradition)
{
    // Whole names are compared, so each spelling needs its own row: "Eastern Catholic" passes
    // isCatholicTradition() but gets the fallback colour here. Keys must be lower case, or the
    // lowered input can't match them.
    static const std::array<std::pair<QLatin1StringView, quint32>, 9> colours{{
        {QLatin1StringView("reformed"), 0xFF3B7DD8},
        {QLatin1StringView("lutheran"), 0xFFC97A2F},
        {QLatin1StringView("anglican"), 0xFF0D7377},
        {QLatin1StringView("catholic"), 0xFFA0344B},
        {QLatin1StringView("roman catholic"), 0xFFA0344B},
        {QLatin1StringView("patristic"), 0xFF9A6B2D},
        {QLatin1StringView("african american"), 0xFF7A3FC9},
        {QLatin1StringView("african_american"), 0xFF7A3FC9},
        {QLatin1StringView("orthodox"), 0xFF5A5FA8},
    }};
    const QString lower = tradition.toLower();
    for (const auto &[name, argb] : colours)
        if (lower == name)
            return argb;
    return kOtherTraditionArgb;
}

bool isCatholicTradition(const QString &tradition)
{
    return tradition.toLower().contains(QLatin1String("catholic"));
}

QStringList catholicTraditionsLast(const QStringList &traditions)
{
    QStringList others;
    QStringList catholic;
    for (const QString &name : traditions)
        (isCatholicTradition(name) ? catholic : others).push_back(name);
    return others + catholic;
}

QStringList orderedTraditions(const QStringList &traditions)
{
    QStringList ordered;
    // Looping over the fixed names, not the input, sets their order and adds each once at most.
    for (const QLatin1StringView leading : leadingTraditions())
        if (traditions.contains(leading))
            ordered.push_back(leading);
    // The contains() check drops repeats as well as the names already placed. Catholic, Lutheran,
    // Baptist, Patristic becomes Patristic, Lutheran, Catholic, Baptist here, and the last step
    // then moves Catholic to the end.
    for (const QString &name : traditions)
        if (!ordered.contains(name))
            ordered.push_back(name);
    return catholicTraditionsLast(ordered);
}

} // namespace lectorio
