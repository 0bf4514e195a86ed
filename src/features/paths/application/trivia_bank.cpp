/*
 * Turns the parsed JSON of the bank's index and headings into lookups by book id, then chapter
 * number. Both parsers share one key test and one number conversion: a key that is no chapter
 * number is passed over, while a value of the wrong kind throws JsonError and abandons the whole
 * parse. Title lookup for a level is built on the lookup for one chapter.
 */
#include "features/paths/application/trivia_bank.h"

#include <cmath>

namespace lectorio {
namespace {

// Drops the fraction toward zero: 3.9 gives 3 and -3.9 gives -3.
int truncatedNumber(const Json &value)
{
    if (!value.is_number())
        throw JsonError(QStringLiteral("expected a number"));
    return int(std::trunc(value.get<double>()));
}

} // namespace

std::optional<int> triviaChapterKey(const std::string &key)
{
    bool ok = false;
    const int chapter = QString::fromStdString(key).toInt(&ok);
    return ok ? std::optional<int>(chapter) : std::nullopt;
}

TriviaIndex TriviaIndex::fromJson(const Json &object)
{
    json::requireObject(object, "trivia index");
    TriviaIndex out;
    const Json *books = json::optionalObjectAt(object, "books");
    if (!books)
        return out;
    for (auto book = books->begin(); book != books->end(); ++book) {
        json::requireObject(book.value(), "trivia index book");
        QMap<int, int> chapters;
        // The key is tested first, so the value under a skipped key is never converted and cannot
        // throw. Keys such as "7" and "07" give one number, and the later entry replaces the
        // earlier.
        for (auto chapter = book->begin(); chapter != book->end(); ++chapter)
            if (const auto number = triviaChapterKey(chapter.key()))
                chapters.insert(*number, truncatedNumber(chapter.value()));
        out.books.insert(QString::fromStdString(book.key()), chapters);
    }
    return out;
}

int TriviaIndex::chapterCount() const
{
    int count = 0;
    for (const QMap<int, int> &chapters : books)
        count += int(chapters.size());
    return count;
}

TriviaHeadings TriviaHeadings::fromJson(const Json &object)
{
    json::requireObject(object, "trivia headings");
    TriviaHeadings out;
    const Json *books = json::optionalObjectAt(object, "books");
    if (!books)
        return out;
    for (auto book = books->begin(); book != books->end(); ++book) {
        json::requireObject(book.value(), "trivia headings book");
        QList<QPair<int, TriviaChapterHeading>> chapters;
        for (auto chapter = book->begin(); chapter != book->end(); ++chapter) {
            // Checked before the key, unlike in the index: even a member whose key is then skipped
            // must be an object.
            json::requireObject(chapter.value(), "trivia heading");
            const auto number = triviaChapterKey(chapter.key());
            if (!number)
                continue;
            // A missing or null "v" becomes verse 0, which levelTitle never takes for a chapter
            // opening.
            const Json *verse = chapter->contains("v") && !chapter->at("v").is_null() ? &chapter->at("v") : nullptr;
            chapters.append({*number, {json::stringOr(chapter.value(), "t").trimmed(), verse ? truncatedNumber(*verse) : 0}});
        }
        out.books.append({QString::fromStdString(book.key()), chapters});
    }
    return out;
}

std::optional<TriviaChapterHeading> TriviaHeadings::headingOf(const QString &bookId, int chapter) const
{
    for (const auto &[book, chapters] : books) {
        if (book != bookId)
            continue;
        for (const auto &[number, heading] : chapters)
            if (number == chapter)
                return heading;
    }
    return std::nullopt;
}

std::optional<QString> TriviaHeadings::levelTitle(const QString &bookId, const QList<int> &chapters) const
{
    std::optional<QString> first;
    for (const int chapter : chapters) {
        const std::optional<TriviaChapterHeading> heading = headingOf(bookId, chapter);
        if (!heading)
            continue;
        // An opening heading wins even after others were found: with chapters 5 and 7 at verses 3
        // and 1, the title is that of 7; without the 1 it would be that of 5.
        if (heading->verse == 1)
            return heading->title;
        if (!first)
            first = heading->title;
    }
    return first;
}

} // namespace lectorio
