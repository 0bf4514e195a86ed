/*
 * Picks one author's letters from a library, tests them against a search, sorts them in place and
 * words the count lines. The functions hold no state between calls apart from a compiled pattern,
 * and the caller combines them. Sorting by number relies on letterNumberOf, which reads the number
 * out of the title.
 */
#include "features/letters/application/letters_by_author.h"

#include "models/letters/letter_author_slug.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {

int letterNumberOf(const QString &title)
{
    static const QRegularExpression pattern(QStringLiteral("(?:Letter|Epistle)\\s+(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    constexpr int kUnnumbered = 999999;
    const QRegularExpressionMatch match = pattern.match(title);
    if (!match.hasMatch())
        return kUnnumbered;
    bool ok = false;
    const int number = match.captured(1).toInt(&ok);
    // Digits too large for an int fail to convert, and the title then counts as unnumbered.
    return ok ? number : kUnnumbered;
}

QList<Letter> lettersOfAuthor(const LetterLibrary &library, const QString &authorSlug)
{
    QList<Letter> letters;
    // Slugs are compared, not names, so authors whose names give the same slug are listed
    // together.
    for (const Letter &letter : library.letters)
        if (letterAuthorSlug(letter.author) == authorSlug)
            letters.append(letter);
    return letters;
}

bool letterMatchesAuthorSearch(const Letter &letter, const QString &query)
{
    if (query.isEmpty())
        return true;
    // Only the fields are lowered here, so the query must arrive lower-cased: "Rome" would match
    // nothing, "rome" finds "Rome". An absent recipient or description is searched as empty text.
    return letter.title.toLower().contains(query) || letter.recipient.value_or(QString()).toLower().contains(query)
        || letter.description.value_or(QString()).toLower().contains(query);
}

void sortLettersOfAuthor(QList<Letter> &letters, LettersByAuthorSort mode)
{
    switch (mode) {
    case LettersByAuthorSort::letterNumber:
        // The titles are parsed anew at each comparison. Equal numbers, unnumbered titles among
        // them, keep their order.
        std::stable_sort(letters.begin(), letters.end(), [](const Letter &a, const Letter &b) {
            return letterNumberOf(a.title) < letterNumberOf(b.title);
        });
        break;
    case LettersByAuthorSort::recipient:
        std::stable_sort(letters.begin(), letters.end(), [](const Letter &a, const Letter &b) {
            // A letter without a recipient compares as empty text and comes first.
            return QString::compare(a.recipient.value_or(QString()).toLower(), b.recipient.value_or(QString()).toLower(),
                                    Qt::CaseSensitive)
                < 0;
        });
        break;
    case LettersByAuthorSort::year:
        // A letter without a year counts as year 0, ahead of those with positive years.
        std::stable_sort(letters.begin(), letters.end(),
                         [](const Letter &a, const Letter &b) { return a.yearWritten.value_or(0) < b.yearWritten.value_or(0); });
        break;
    }
}

QString lettersByAuthorCountLine(int matching, int total)
{
    // 5 of 5 reads "5 letters", 3 of 5 reads "3 of 5 letters".
    if (matching == total)
        return QStringLiteral("%1 letters").arg(total);
    return QStringLiteral("%1 of %2 letters").arg(matching).arg(total);
}

QString lettersInCatalogLine(int count)
{
    return QStringLiteral("%1 %2 in catalog").arg(count).arg(count == 1 ? QStringLiteral("letter") : QStringLiteral("letters"));
}

} // namespace lectorio
