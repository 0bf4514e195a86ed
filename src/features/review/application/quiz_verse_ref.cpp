/*
 * Turns an in-app Bible link into a verse reference and a reference into verse numbers or display
 * text. Parsing yields a single verse, with endVerse equal to verse, while ranges come from
 * callers that fill in endVerse themselves.
 */
#include "features/review/application/quiz_verse_ref.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace lectorio {

// With verse 16 and endVerse 30, last is min(30, 20), so the result is 16 to 20. An endVerse below
// verse gives an empty list.
QList<int> QuizVerseRef::numbers() const
{
    // 64-bit, so that a verse near the top of int never wraps.
    const qint64 last = std::min<qint64>(endVerse, qint64(verse) + kMaxNumbers - 1);
    QList<int> out;
    for (qint64 v = verse; v <= last; ++v)
        out.append(int(v));
    return out;
}

// Prints the real endVerse, even where numbers() stops earlier at its cap.
QString QuizVerseRef::reference(const QString &bookLabel) const
{
    QString out = bookLabel + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    if (verse < endVerse)
        out += QChar(0x2013) + QString::number(endVerse);
    return out;
}

QString QuizVerseRef::toString() const { return QStringLiteral("QuizVerseRef(") + reference(book) + QLatin1Char(')'); }

std::optional<QuizVerseRef> QuizVerseRef::parseBibleLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.path() != QLatin1String("/bible"))
        return std::nullopt;
    const QUrlQuery query(url);
    const QString book = query.queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded).trimmed();
    bool chapterOk = false;
    bool verseOk = false;
    // toInt refuses a number outside int, so an overlong one gives none.
    const int chapter = query.queryItemValue(QStringLiteral("chapter"), QUrl::FullyDecoded).toInt(&chapterOk);
    const int verse = query.queryItemValue(QStringLiteral("verse"), QUrl::FullyDecoded).toInt(&verseOk);
    // An absent parameter reads as an empty string, which toInt refuses, so it is rejected here
    // like a malformed one.
    if (book.isEmpty() || !chapterOk || !verseOk)
        return std::nullopt;
    return QuizVerseRef{book, chapter, verse, verse};
}

// Hashes the same four fields that equality compares, so equal references get equal hashes; a new
// field must not be hashed unless it is compared too.
size_t qHash(const QuizVerseRef &ref, size_t seed)
{
    return qHashMulti(seed, ref.book, ref.chapter, ref.verse, ref.endVerse);
}

} // namespace lectorio
