/*
 * Gives translations their display names and formats counts for the search panel. The four name
 * functions look the id up in the catalogue and fall back to the id, as it is or in upper case,
 * when the lookup gives null.
 */
#include "features/bible_search/presentation/widgets/bible_search_states.h"

#include "constants/bible_translations.h"

namespace lectorio {

QString searchAbbreviation(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation ? translation->abbreviation : translationId;
}

QString searchLabel(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation ? translation->abbreviation : translationId.toUpper();
}

QString searchName(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation ? translation->name : translationId.toUpper();
}

QString searchFullNameOrId(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation ? translation->name : translationId;
}

// Only exactly 1 takes the singular, so 0 gives "0 verses".
QString countedVerses(qint64 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" verse") : QStringLiteral(" verses"));
}

QString countedBooks(qint64 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" book") : QStringLiteral(" books"));
}

QString withThousandsSeparators(qint64 value)
{
    // The sign is taken off first so that it does not count as a digit below.
    const QString digits = QString::number(value < 0 ? -value : value);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come. In 31102, three remain at index 2, which gives
        // "31,102". The test for i > 0 keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

} // namespace lectorio
