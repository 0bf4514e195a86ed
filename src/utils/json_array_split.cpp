/*
 * Cuts array text into runs of elements in one pass, without parsing them. It tracks strings and
 * nesting so that it cuts only at commas of the outer array, and the views it returns point into
 * the caller's text, which must outlive them.
 */
#include "utils/json_array_split.h"

namespace lectorio {
namespace {

bool isJsonSpace(QChar c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; }

bool isBlank(QStringView run)
{
    for (QChar c : run)
        if (!isJsonSpace(c))
            return false;
    return true;
}

} // namespace

std::optional<QList<QStringView>> splitJsonArray(QStringView text, qsizetype pieceChars)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isJsonSpace(text[i]))
        ++i;
    if (i == n || text[i] != u'[')
        return std::nullopt;
    QList<QStringView> runs;
    qsizetype runStart = ++i;
    int depth = 0;
    bool inString = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (inString) {
            // Skips the escaped character; if the text ends here, i passes n and the check after
            // the loop refuses it.
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
        } else if (c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u']' || c == u'}') {
            if (depth == 0) {
                if (c != u']')
                    return std::nullopt;
                break;
            }
            --depth;
        } else if (c == u',' && depth == 0 && i - runStart >= pieceChars) {
            // A blank run would hide an empty element ("[1,,2]" cut at both commas).
            if (isBlank(text.sliced(runStart, i - runStart)))
                return std::nullopt;
            runs.append(text.sliced(runStart, i - runStart));
            runStart = i + 1;
        }
    }
    // The outer bracket was never closed.
    if (i >= n || inString)
        return std::nullopt;
    for (qsizetype after = i + 1; after < n; ++after)
        if (!isJsonSpace(text[after]))
            return std::nullopt;
    const QStringView last = text.sliced(runStart, i - runStart);
    if (isBlank(last)) {
        // "[]" is an empty array; "[1,]" has an empty last element.
        if (!runs.isEmpty())
            return std::nullopt;
        return runs;
    }
    runs.append(last);
    return runs;
}

} // namespace lectorio
