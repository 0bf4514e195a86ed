/*
 * Folds each UTF-16 unit into a running hash, so the order of units matters.
 */
#include "utils/stable_text_hash.h"

namespace lectorio {

quint32 stableTextHash(const QString &text)
{
    quint32 hash = 0x811C9DC5u;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash = (hash * 16777619u) & 0x7FFFFFFFu;
    }
    return hash;
}

} // namespace lectorio
