/*
 * Works out which picker a half-typed Bible reference should open next: book, chapter or verse.
 * The text loses a trailing colon, is split into a book part and an optional chapter, and the book
 * part is matched against the given books. A single settled book leads on to its chapters or
 * verses, while several matches lead to a choice of book. Everything else gives no step.
 */
#include "features/lexicon/application/finder_reference_step.h"

#include "services/bible/bible_reference_parser.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

QString bookKeyOf(const QString &text)
{
    // "1 Samuel" becomes "1samuel". Letters outside a to z are dropped, so a name in another
    // script yields an empty key.
    QString key = text.toLower();
    key.removeIf([](QChar c) { return !((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')); });
    return key;
}

bool hasLatinLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

bool bookNameMatches(const CanonBook &book, const QString &key)
{
    const QString name = bookKeyOf(book.name);
    if (name.startsWith(key))
        return true;
    // Skipping the leading number lets "sam" find "1samuel" as well as "1sam" does.
    qsizetype digits = 0;
    while (digits < name.size() && name.at(digits).isDigit())
        ++digits;
    return digits > 0 && name.mid(digits).startsWith(key);
}

struct TypedBookAndChapter {
    QString book;
    std::optional<QString> chapter; // the digits as typed
};

TypedBookAndChapter splitTrailingChapter(const QString &text)
{
    // The chapter must be separated by a space and follow a non-digit, so "1 John 3" splits into
    // "1 John" and "3", while "1 John" stays whole.
    static const QRegularExpression trailingChapter(QStringLiteral("^(.*\\D)\\s+(\\d+)\\s*:?\\s*$"));
    const QRegularExpressionMatch match = trailingChapter.match(text);
    if (match.hasMatch() && hasLatinLetter(match.captured(1)))
        return {match.captured(1).trimmed(), match.captured(2)};
    return {text, std::nullopt};
}

std::optional<CanonBook> chosenBook(const QString &bookPart, const QList<CanonBook> &books,
                                    const QList<CanonBook> &candidates)
{
    // A name the parser recognises wins even when several books share the prefix. If its id is not
    // among `books`, the candidates decide.
    if (const std::optional<QString> id = BibleReferenceParser::bookIdFromName(bookPart))
        for (const CanonBook &book : books)
            if (book.id == *id)
                return book;
    if (candidates.size() == 1)
        return candidates.front();
    return std::nullopt;
}

} // namespace

std::optional<FinderReferenceStep> finderReferenceStep(const QString &text, const QList<CanonBook> &books)
{
    static const QRegularExpression holdsVerse(QStringLiteral(":\\s*\\d"));
    static const QRegularExpression trailingColon(QStringLiteral("\\s*:\\s*$"));
    QString typed = text.trimmed();
    // "John 3:16" stops here because a digit follows the colon; "John 3:" goes on and loses its
    // colon below.
    if (typed.isEmpty() || books.isEmpty() || typed.contains(holdsVerse))
        return std::nullopt;
    typed.remove(trailingColon);

    const TypedBookAndChapter parts = splitTrailingChapter(typed);
    const QString key = bookKeyOf(parts.book);
    // A bare "1" would otherwise match every numbered book.
    if (key.isEmpty() || !hasLatinLetter(key))
        return std::nullopt;
    QList<CanonBook> candidates;
    for (const CanonBook &book : books)
        if (bookNameMatches(book, key))
            candidates.push_back(book);

    const std::optional<CanonBook> book = chosenBook(parts.book, books, candidates);
    if (!book) {
        // With a chapter typed, an ambiguous book gives no step, as the book choice has no place
        // to carry the chapter.
        if (!parts.chapter && !candidates.isEmpty())
            return FinderPickBook{.candidates = candidates};
        return std::nullopt;
    }
    QList<CanonBook> others = candidates;
    others.removeAll(*book);
    if (!parts.chapter) {
        // A one-chapter book skips the chapter choice and goes straight to the verses of chapter
        // 1.
        if (book->chapterCount == 1)
            return FinderPickVerse{.book = *book, .chapter = 1, .others = others};
        return FinderPickChapter{.book = *book, .others = others};
    }
    // Digits too many for a count are past the end.
    bool fits = false;
    const int chapter = parts.chapter->toInt(&fits);
    // A number typed after a one-chapter book gives no step, not even 1.
    if (book->chapterCount > 1 && fits && chapter >= 1 && chapter <= book->chapterCount)
        return FinderPickVerse{.book = *book, .chapter = chapter, .others = others};
    return std::nullopt;
}

} // namespace lectorio
