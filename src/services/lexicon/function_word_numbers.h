#pragma once

#include <QSet>
#include <QString>

namespace lectorio {

// The Strong's numbers of the commonest Greek and Hebrew function words (the
// article, "and", the chief prepositions, "that", the negations, the
// pronouns "he", "I", "you"): a word under one opens no study, and they are
// no terms to count. Each padded and unpadded, as the texts write them.
[[nodiscard]] const QSet<QString> &functionWordNumbers();
[[nodiscard]] inline bool isFunctionWordNumber(const QString &strong)
{
    return functionWordNumbers().contains(strong);
}

} // namespace lectorio
