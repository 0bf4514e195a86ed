/*
 * Decides whether the search text names a passage, a whole book, or a chapter its book lacks. Both
 * entry points trim the text, choose a loaded book index and ask BibleReferenceParser; the check
 * against the book's chapter count then separates a reference from a missing chapter, so the two
 * never both return a value for the same text and index.
 */
#include "features/bible_search/application/bible_search_reference.h"

#include "models/bible/bible_index.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"

namespace lectorio {
namespace {

// A book has to be named in ASCII letters: "3:16" fails this test, and so does a name wholly in
// another script.
bool hasAsciiLetter(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            return true;
    }
    return false;
}

// Makes spacing, case and punctuation irrelevant: "1 John" and "1john" both become "1john".
// Accented letters are dropped, not folded.
QString bookMatchForm(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower()) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            out.append(c);
    }
    return out;
}

// The requested translation comes first, so its own book names and chapter counts decide whenever
// it is loaded. The pointer is borrowed, not owned.
const BibleIndex *indexToCheck(const BibleJsonService &text, const QString &translationId)
{
    for (const QString &id : {translationId, QStringLiteral("kjv")})
        if (text.isBibleLoaded(id))
            return &text.getBibleIndex(id);
    return nullptr;
}

std::optional<BibleSearchReference> passageReference(const BibleIndex &index, const ParsedBibleReference &parsed,
                                                     const QString &text)
{
    for (const BibleBookMeta &book : index.books) {
        if (book.id != parsed.bookId)
            continue;
        if (parsed.chapter < 1 || parsed.chapter > book.chapterCount)
            return std::nullopt;
        BibleSearchReference reference{.bookId = book.id, .bookName = book.name, .chapter = parsed.chapter};
        // Verses are taken over only if the text has a colon or the book has a single chapter,
        // where a verse can be written without one. Otherwise "John 3" stays a chapter reference,
        // whatever verses the parser filled in.
        if (text.contains(QLatin1Char(':')) || book.chapterCount == 1) {
            reference.verseStart = parsed.verseStart;
            reference.verseEnd = parsed.verseEnd;
        }
        return reference;
    }
    return std::nullopt;
}

std::optional<BibleSearchReference> wholeBookReference(const BibleIndex &index, const QString &text)
{
    const QString form = bookMatchForm(text);
    // Forms of five characters or fewer are left to the word search: "James" stops here, "Genesis"
    // goes on.
    if (form.size() <= 5)
        return std::nullopt;
    const QString plural = form + QLatin1Char('s');
    for (const BibleBookMeta &book : index.books) {
        const QString name = bookMatchForm(book.name);
        // One final "s" may be missing or extra: "Proverb" finds "Proverbs", and "Revelations"
        // finds "Revelation".
        if (name == form || name == plural || name + QLatin1Char('s') == form)
            return BibleSearchReference{.bookId = book.id, .bookName = book.name, .wholeBook = true};
    }
    return std::nullopt;
}

} // namespace

QString BibleSearchMissingChapter::title() const
{
    return QStringLiteral("%1 has no chapter %2").arg(bookName).arg(chapter);
}

QString BibleSearchMissingChapter::detail() const
{
    return chapterCount == 1 ? QStringLiteral("%1 has one chapter.").arg(bookName)
                             : QStringLiteral("%1 has %2 chapters.").arg(bookName).arg(chapterCount);
}

QString BibleSearchReference::label() const
{
    if (wholeBook)
        return bookName;
    QString out = bookName + QLatin1Char(' ') + QString::number(chapter);
    if (!verseStart)
        return out;
    out += QLatin1Char(':') + QString::number(*verseStart);
    // An end equal to the start is not shown, so verses 16 to 16 read "John 3:16".
    if (verseEnd && *verseEnd != *verseStart)
        out += QChar(0x2013) + QString::number(*verseEnd);
    return out;
}

std::optional<BibleSearchReference> parseBibleSearchReference(const BibleJsonService &books, const QString &text,
                                                              const QString &translationId)
{
    const QString trimmed = text.trimmed();
    if (!hasAsciiLetter(trimmed))
        return std::nullopt;
    const BibleIndex *index = indexToCheck(books, translationId);
    if (!index)
        return std::nullopt;
    // Once the parser accepts the text, whole book names are not tried, even if the chapter is out
    // of range; that case belongs to missingBibleSearchChapter.
    if (const auto parsed = BibleReferenceParser::parse(trimmed))
        return passageReference(*index, *parsed, trimmed);
    return wholeBookReference(*index, trimmed);
}

std::optional<BibleSearchMissingChapter> missingBibleSearchChapter(const BibleJsonService &books, const QString &text,
                                                                   const QString &translationId)
{
    const QString trimmed = text.trimmed();
    if (!hasAsciiLetter(trimmed))
        return std::nullopt;
    const BibleIndex *index = indexToCheck(books, translationId);
    // Without an index nothing is parsed, so the one test below covers both cases and index is not
    // null after it.
    const auto parsed = index ? BibleReferenceParser::parse(trimmed) : std::nullopt;
    if (!parsed)
        return std::nullopt;
    // For a book of 50 chapters, 50 gives none, while 51 and 0 are both reported as missing.
    for (const BibleBookMeta &book : index->books)
        if (book.id == parsed->bookId)
            return parsed->chapter >= 1 && parsed->chapter <= book.chapterCount
                       ? std::nullopt
                       : std::optional(BibleSearchMissingChapter{book.name, parsed->chapter, book.chapterCount});
    return std::nullopt;
}

} // namespace lectorio
