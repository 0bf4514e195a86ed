/*
 * Sorts a letter into one of two kinds, first by a vote of its topics and then, on a tie, by words
 * in its subcategory and title.
 */
#include "models/letters/letter_kind.h"

#include "models/letters/letter.h"

#include <QSet>

namespace lectorio {

QString toString(LetterKind kind)
{
    return kind == LetterKind::devotional ? QStringLiteral("LetterKind.devotional")
                                          : QStringLiteral("LetterKind.theology");
}

LetterKind letterKindFor(const Letter &letter, const QStringList &topicIds)
{
    static const QSet<QString> devotionalTopics{
        QStringLiteral("prayer"),      QStringLiteral("pastoral-care"), QStringLiteral("suffering"),
        QStringLiteral("affliction"),  QStringLiteral("persecution"),   QStringLiteral("martyrdom"),
        QStringLiteral("consolation"), QStringLiteral("humility"),      QStringLiteral("assurance"),
        QStringLiteral("repentance"),  QStringLiteral("mortification"), QStringLiteral("asceticism"),
        QStringLiteral("marriage")};
    static const QStringList devotionalWords{
        QStringLiteral("devotion"),      QStringLiteral("prayer"),   QStringLiteral("consolation"),
        QStringLiteral("comfort"),       QStringLiteral("encouragement"), QStringLiteral("pastoral"),
        QStringLiteral("meditation")};

    int devotional = 0;
    int other = 0;
    // Each id casts one vote, repeats included, and an id not in the set counts against
    // devotional. The match is exact, case included. "prayer", "marriage" and one unlisted id give
    // 2 to 1, so devotional.
    for (const QString &id : topicIds)
        devotionalTopics.contains(id) ? ++devotional : ++other;
    if (devotional != other)
        return devotional > other ? LetterKind::devotional : LetterKind::theology;

    // Reached on a tie, which includes having no topics at all. The text is lowered to match the
    // lower-case words, which are found inside longer words too: "Discomfort" matches "comfort".
    const QString text = (letter.subcategory.value_or(QString()) + QLatin1Char(' ') + letter.title).toLower();
    for (const QString &word : devotionalWords) {
        if (text.contains(word))
            return LetterKind::devotional;
    }
    return LetterKind::theology;
}

} // namespace lectorio
