/*
 * Turns side-car JSON into marks nested by book, chapter and verse, and separately fetches the
 * text that such JSON is parsed from. ParagraphSidecar::tryParse checks the format tag and "books"
 * first, then hands each section to its own parser and merges "mixed" into the lines last. The
 * parsers skip entries of the wrong shape; a poetic line's level is the exception, and its
 * JsonError passes straight through tryParse. readParagraphSidecar looks in the program's assets
 * before it downloads, and returns raw text, so parsing is left to its caller.
 */
#include "services/bible/sidecars/bible_paragraph_sidecar.h"

#include "config/app_paths.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/bible/sidecars/json_wire.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/bible/translation_catalogue_flags.h"
#include "services/bible/translation_ids.h"

#include <QFile>

namespace lectorio {
namespace {

constexpr std::string_view kParagraphsFormat = "bible-paragraphs-v1";

// Reads book id → chapter → verses, leaving the verse level to BibleSmallCapsService::parseWire. A
// chapter without one usable run is left out, but its book still gets an entry, which may be
// empty.
BookMarks<SmallCapsRun> parseSmallCaps(const Json &smallCaps)
{
    BookMarks<SmallCapsRun> out;
    if (!smallCaps.is_object())
        return out;
    for (const auto &[bookId, chapters] : smallCaps.items()) {
        if (!chapters.is_object())
            continue;
        ChapterMarks<SmallCapsRun> &book = out[QString::fromStdString(bookId)];
        for (const auto &[chapterKey, verses] : chapters.items()) {
            const auto chapter = wire::intKey(chapterKey);
            if (!chapter)
                continue;
            auto runs = BibleSmallCapsService::parseWire(verses);
            if (!runs.isEmpty())
                book.insert(*chapter, std::move(runs));
        }
    }
    return out;
}

// Lays the mixed lines over the plain ones verse by verse. insert replaces, so a verse found in
// both keeps only its mixed list: two plain lines and one mixed line leave one. Verses that mixed
// does not name keep what they had.
void mergeMixed(BookMarks<PoeticLine> &lines, const BookMarks<PoeticLine> &mixed)
{
    for (auto book = mixed.cbegin(); book != mixed.cend(); ++book)
        for (auto chapter = book->cbegin(); chapter != book->cend(); ++chapter) {
            VerseMarks<PoeticLine> &target = lines[book.key()][chapter.key()];
            for (auto verse = chapter->cbegin(); verse != chapter->cend(); ++verse)
                target.insert(verse.key(), verse.value());
        }
}

} // namespace

// Reads book id → chapter → array of verse numbers. {"john": {"3": [1, 16, "x", 16]}} gives john 3
// the set {1, 16}: the string is skipped and the repeat collapses.
BookVerseSets parseSidecarBooks(const Json &books)
{
    BookVerseSets out;
    if (!books.is_object())
        return out;
    for (const auto &[bookId, chapters] : books.items()) {
        if (!chapters.is_object())
            continue;
        ChapterVerseSets &book = out[QString::fromStdString(bookId)];
        for (const auto &[chapterKey, verses] : chapters.items()) {
            const auto chapter = wire::intKey(chapterKey);
            if (!chapter || !verses.is_array())
                continue;
            // Created before the verses are read, so an empty array still leaves the chapter
            // present with an empty set. Keys such as "3" and "03" both read as 3 and fill the
            // same set.
            QSet<int> &set = book[*chapter];
            for (const Json &verse : verses)
                if (const auto n = wire::integer(verse))
                    set.insert(*n);
        }
    }
    return out;
}

BookMarks<PoeticLine> parseSidecarLines(const Json &lines)
{
    BookMarks<PoeticLine> out;
    if (!lines.is_object())
        return out;
    for (const auto &[bookId, chapters] : lines.items()) {
        if (!chapters.is_object())
            continue;
        ChapterMarks<PoeticLine> &book = out[QString::fromStdString(bookId)];
        for (const auto &[chapterKey, verses] : chapters.items()) {
            const auto chapter = wire::intKey(chapterKey);
            if (!chapter || !verses.is_object())
                continue;
            VerseMarks<PoeticLine> &chapterLines = book[*chapter];
            for (const auto &[verseKey, entries] : verses.items()) {
                const auto verse = wire::intKey(verseKey);
                if (!verse || !entries.is_array())
                    continue;
                // Created before its entries are checked, so a verse with an empty array is kept
                // with an empty list. In "mixed" such a verse therefore replaces its plain lines
                // with none.
                QList<PoeticLine> &list = chapterLines[*verse];
                for (const Json &entry : entries) {
                    if (!entry.is_array() || entry.size() < 2)
                        continue;
                    // The word is checked before the level, so an entry with an unusable word is
                    // skipped and its level can no longer throw.
                    const auto word = wire::integer(entry[0]);
                    if (!word)
                        continue;
                    // A fractional level is cut toward zero, 1.9 to 1, while the word above must
                    // be a JSON integer. A level outside the range of int gives none too and so
                    // throws.
                    const auto level = wire::truncated(entry[1]);
                    if (!level)
                        throw JsonError("poetic line level of " + bookId + " " + chapterKey + ":" + verseKey
                                        + " is not a number");
                    // The wire puts the word first and PoeticLine the level first, so [5, 1]
                    // becomes {1, 5}.
                    list.push_back({*level, *word});
                }
            }
        }
    }
    return out;
}

std::optional<ParagraphSidecar> ParagraphSidecar::tryParse(const Json &document)
{
    if (!document.is_object())
        return std::nullopt;
    const auto format = document.find("format");
    const auto books = document.find("books");
    // is_string must come before get<std::string>, which throws on any other JSON type; a wrong
    // tag has to end in none, not in an exception.
    if (format == document.end() || !format->is_string() || format->get<std::string>() != kParagraphsFormat
        || books == document.end() || !books->is_object())
        return std::nullopt;
    ParagraphSidecar sidecar;
    sidecar.paragraphs = parseSidecarBooks(*books);
    if (const auto poetry = document.find("poetry"); poetry != document.end())
        sidecar.poetry = parseSidecarBooks(*poetry);
    if (const auto lines = document.find("lines"); lines != document.end())
        sidecar.lines = parseSidecarLines(*lines);
    const auto complete = document.find("complete");
    // Only a JSON true counts: a missing key, 1 or "true" leaves the side-car incomplete.
    sidecar.complete = complete != document.end() && complete->is_boolean() && complete->get<bool>();
    // "mixed" is parsed only for a complete side-car, so a bad level inside it raises nothing
    // otherwise. It must follow "lines", because the merge overwrites what is already there.
    if (sidecar.complete)
        if (const auto mixed = document.find("mixed"); mixed != document.end() && mixed->is_object())
            mergeMixed(sidecar.lines, parseSidecarLines(*mixed));
    if (const auto smallCaps = document.find("smallCaps"); smallCaps != document.end())
        sidecar.smallCaps = parseSmallCaps(*smallCaps);
    return sidecar;
}

// The id is taken by value because the coroutine can outlive the caller's string while it is
// suspended.
QCoro::Task<SidecarText> readParagraphSidecar(QString translationId)
{
    const QString id = resolveTextTranslationId(translationId);
    QFile builtIn(assetPath(QStringLiteral("bible/translations/") + id + QStringLiteral("/paragraphs.json")));
    if (builtIn.open(QIODevice::ReadOnly))
        co_return SidecarText{QString::fromUtf8(builtIn.readAll()), false};
    // No text and no transient failure: a settled answer that the translation has no side-car.
    if (!translationIsDownloadable(id))
        co_return SidecarText{};
    // Awaited into a local: g++ 12 destroys a co_await result twice inside a co_return's braces.
    QString text;
    try {
        text = co_await RemoteBibleService::instance().fetchParagraphsJson(id);
    } catch (...) {
        // Errors of the download end here and become part of the result. The exception must be
        // classified inside the handler, since std::current_exception is null once it is left.
        co_return SidecarText{std::nullopt, isTransientFailure(std::current_exception())};
    }
    co_return SidecarText{std::move(text), false};
}

} // namespace lectorio
