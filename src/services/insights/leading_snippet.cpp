/*
 * Shortens a text to a one-line preview.
 */
#include "services/insights/leading_snippet.h"

namespace lectorio {

QString leadingSnippet(const QString &text, int max)
{
    const QString folded = text.simplified();
    if (folded.size() <= max)
        return folded;
    const qsizetype space = folded.lastIndexOf(QLatin1Char(' '), max);
    // With max 10, a space at 8 cuts there; one at 4 gives 10.
    const qsizetype cut = space > max / 2 ? space : max;
    return folded.left(cut) + QChar(0x2026);
}

} // namespace lectorio
