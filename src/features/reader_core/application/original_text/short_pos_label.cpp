/*
 * Maps a code to its short label by searching the upper-cased code for marker fragments. The order
 * of the tests matters, because one code can contain several fragments and the first match wins.
 */
#include "features/reader_core/application/original_text/short_pos_label.h"

namespace lectorio {

QString shortPosLabel(const std::optional<QString> &code)
{
    if (!code || code->isEmpty())
        return {};
    const QString upper = code->toUpper();
    const auto has = [&upper](const char *part) { return upper.contains(QLatin1String(part)); };
    if (has("N-"))
        return QStringLiteral("n.");
    if (has(":V"))
        return QStringLiteral("v.");
    // ":ADV" also contains ":A", so adverbs are kept out here and reach the next test.
    if (has(":A") && !has("ADV"))
        return QStringLiteral("adj.");
    if (has("ADV"))
        return QStringLiteral("adv.");
    if (has(":PREP"))
        return QStringLiteral("prep.");
    if (has("CONJ"))
        return QStringLiteral("conj.");
    return {};
}

} // namespace lectorio
