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

// εἰμί, "to be", and every form of it the dictionary numbers apart (ἦν, εἶ, εἶναι, ...).
[[nodiscard]] const QSet<QString> &formsOfToBeNumbers();

// The function words above, the forms of "to be" and every other pronoun ("me", "my", "this"),
// conjunction, particle and preposition: no terms to count or rank where the
// words carry no part of speech.
[[nodiscard]] const QSet<QString> &minorWordNumbers();
[[nodiscard]] inline bool isMinorWordNumber(const QString &strong) { return minorWordNumbers().contains(strong); }

} // namespace lectorio
