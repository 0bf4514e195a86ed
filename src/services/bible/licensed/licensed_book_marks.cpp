/*
 * Reads the layout marks out of a licensed book's JSON and hands them to the store of online
 * chapter marks. parseLicensedBook yields the text and the marks from the same document;
 * recordLicensedBookMarks then files the marks chapter by chapter. Badly shaped items are mostly
 * skipped, but a missing chapter list or a line level that is no number fails the whole book.
 */
#include "services/bible/licensed/licensed_book_marks.h"

#include "services/bible/sidecars/bible_small_caps_service.h"
#include "services/bible/sidecars/json_wire.h"
#include "services/bible/online/online_chapter_marks.h"

namespace lectorio {
namespace {

// The input maps a verse key to pairs of word and level, and the result holds them the other way
// round: "3": [[0, 1], [5, 2]] gives verse 3 the lines {1, 0} and {2, 5}.
VerseMarks<PoeticLine> parseLines(const Json &lines, int chapterNumber)
{
    VerseMarks<PoeticLine> out;
    if (!lines.is_object())
        return out;
    for (const auto &[key, pairs] : lines.items()) {
        const auto verse = wire::intKey(key);
        if (!verse || !pairs.is_array())
            continue;
        // Creates the verse's entry at once, so a verse whose pairs are all skipped still appears
        // with an empty list.
        QList<PoeticLine> &list = out[*verse];
        for (const Json &pair : pairs) {
            if (!pair.is_array() || pair.size() < 2)
                continue;
            const auto word = wire::integer(pair[0]);
            // A bad word position drops the pair, whereas a bad level below throws.
            if (!word)
                continue;
            const auto level = wire::truncated(pair[1]);
            if (!level)
                throw JsonError("line level of chapter " + std::to_string(chapterNumber) + " verse " + key
                                + " is not a number");
            list.push_back({*level, *word});
        }
    }
    return out;
}

} // namespace

VerseMarks<QString> parseHeadingLines(const Json &headings)
{
    // Returning no value makes the item drop out of the verse's list.
    return wire::verseMarks<QString>(headings, [](const Json &line) -> std::optional<QString> {
        if (!line.is_string())
            return std::nullopt;
        const QString text = QString::fromStdString(line.get<std::string>()).trimmed();
        return text.isEmpty() ? std::nullopt : std::optional(text);
    });
}

QList<LicensedChapterMarks> LicensedChapterMarks::parseBook(const Json &book)
{
    const Json &chapters = json::requireArray(book, "chapters");
    QList<LicensedChapterMarks> out;
    for (const Json &chapter : chapters) {
        if (!chapter.is_object())
            continue;
        // The key is tested first because reading an absent key of a constant object with [] is
        // not allowed. A chapter without a whole number has nothing to be filed under and is
        // skipped.
        const auto number = chapter.contains("number") ? wire::integer(chapter["number"]) : std::nullopt;
        if (!number)
            continue;
        LicensedChapterMarks marks;
        marks.number = *number;
        marks.paragraphs = wire::intList(chapter, "paragraphs", wire::integer);
        marks.poetry = wire::intList(chapter, "poetry", wire::integer);
        // Lines, small caps and headings are optional; an absent key leaves the empty default.
        if (const auto lines = chapter.find("lines"); lines != chapter.end())
            marks.lines = parseLines(*lines, *number);
        if (const auto smallCaps = chapter.find("smallCaps"); smallCaps != chapter.end())
            marks.smallCaps = BibleSmallCapsService::parseWire(*smallCaps);
        if (const auto headings = chapter.find("headings"); headings != chapter.end())
            marks.headings = parseHeadingLines(*headings);
        out.push_back(std::move(marks));
    }
    return out;
}

std::pair<BibleBookData, QList<LicensedChapterMarks>> parseLicensedBook(const Json &book)
{
    // Braces evaluate left to right, so a fault in the book's text is thrown before one in its
    // marks.
    return {BibleBookData::fromJson(book), LicensedChapterMarks::parseBook(book)};
}

void recordLicensedBookMarks(const QString &bookId, const QList<LicensedChapterMarks> &marks,
                             const QString &translationId)
{
    // A chapter without marks is recorded too, with empty lists.
    for (const LicensedChapterMarks &chapter : marks)
        recordOnlineChapterMarks(bookId, chapter.number, true, chapter.headings, chapter.lines, chapter.paragraphs,
                                 chapter.poetry, {}, chapter.smallCaps, translationId);
}

} // namespace lectorio
