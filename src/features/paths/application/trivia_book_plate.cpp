/*
 * Picks one plate for a book or for a level by trying sources in falling order of fit. Both entry
 * points start with the reader's current chapter, then walk chapters in order, and leave the
 * choice within a chapter to one shared ranking that passes over maps and diagrams. Only the book
 * search goes further, to chapters borrowed from other books and at last to a plate the ranking
 * refused. A level that finds nothing takes the fallback its caller hands in.
 */
#include "features/paths/application/trivia_book_plate.h"

#include "features/paths/application/trivia_plate_source.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>

namespace lectorio {

namespace {

// The last year that counts as early: 1499 is early, 1500 is not.
constexpr int kTriviaPlateLateYear = 1499;
// Matters for museum pieces of 1500 to 1549, since older ones are already ranked as early.
constexpr int kTriviaMuseumEarlyYear = 1549;

using BorrowedChapter = QPair<const char *, int>;

// Chapters of other books whose plates stand in for books with few of their own.
const QHash<QString, QList<BorrowedChapter>> &borrowedTriviaChapters()
{
    // The order within a row is the order of preference, as the search stops at the first chapter
    // with a usable plate. Keys and chapter books must be spelled as the plate source spells its
    // book ids, or the lookup finds nothing.
    static const QHash<QString, QList<BorrowedChapter>> table = {
        {QStringLiteral("ecclesiastes"), {{"1-kings", 3}, {"1-kings", 10}, {"1-kings", 11}}},
        {QStringLiteral("song-of-solomon"), {{"1-kings", 10}, {"1-kings", 3}, {"1-kings", 11}}},
        {QStringLiteral("hosea"), {{"1-kings", 18}, {"1-kings", 12}, {"2-kings", 17}}},
        {QStringLiteral("joel"), {{"exodus", 10}, {"exodus", 8}, {"2-chronicles", 7}}},
        {QStringLiteral("amos"), {{"1-kings", 12}, {"2-kings", 14}, {"2-kings", 17}}},
        {QStringLiteral("obadiah"), {{"genesis", 25}, {"genesis", 27}, {"genesis", 33}}},
        {QStringLiteral("micah"), {{"2-chronicles", 32}, {"2-kings", 19}, {"2-kings", 18}}},
        {QStringLiteral("nahum"), {{"2-kings", 19}, {"jonah", 1}, {"jonah", 3}}},
        {QStringLiteral("haggai"), {{"ezra", 3}, {"ezra", 1}, {"ezra", 6}}},
        {QStringLiteral("romans"), {{"acts", 9}, {"acts", 28}, {"acts", 27}}},
        {QStringLiteral("1-corinthians"), {{"acts", 18}, {"acts", 17}, {"acts", 19}}},
        {QStringLiteral("2-corinthians"), {{"acts", 20}, {"acts", 18}, {"acts", 9}}},
        {QStringLiteral("galatians"), {{"acts", 14}, {"acts", 13}, {"acts", 9}}},
        {QStringLiteral("ephesians"), {{"acts", 19}, {"acts", 20}, {"acts", 18}}},
        {QStringLiteral("philippians"), {{"acts", 16}, {"acts", 20}, {"acts", 28}}},
        {QStringLiteral("colossians"), {{"acts", 28}, {"acts", 19}, {"acts", 20}}},
        {QStringLiteral("1-thessalonians"), {{"acts", 17}, {"acts", 18}, {"acts", 16}}},
        {QStringLiteral("2-thessalonians"), {{"acts", 18}, {"acts", 17}, {"acts", 16}}},
        {QStringLiteral("1-timothy"), {{"acts", 16}, {"acts", 20}, {"acts", 19}}},
        {QStringLiteral("titus"), {{"acts", 27}, {"acts", 28}, {"acts", 20}}},
        {QStringLiteral("hebrews"), {{"exodus", 25}, {"leviticus", 16}, {"genesis", 22}}},
        {QStringLiteral("james"), {{"acts", 2}, {"acts", 12}, {"acts", 15}}},
        {QStringLiteral("1-peter"), {{"acts", 10}, {"acts", 12}, {"acts", 3}}},
        {QStringLiteral("2-peter"), {{"acts", 5}, {"acts", 10}, {"acts", 12}}},
        {QStringLiteral("1-john"), {{"revelation", 1}, {"acts", 3}, {"acts", 4}}},
        {QStringLiteral("2-john"), {{"acts", 3}, {"revelation", 1}, {"acts", 4}}},
        {QStringLiteral("3-john"), {{"acts", 4}, {"revelation", 1}, {"acts", 3}}},
        {QStringLiteral("jude"), {{"numbers", 22}, {"numbers", 16}, {"genesis", 4}}},
    };
    return table;
}

// A title that shows an object (a page, a binding, a cloth) rather than a scene.
const QRegularExpression &objectTitlePattern()
{
    // The words match anywhere in a title and in any case. The escaped dot lets "fol. 12" match
    // while "Followers" does not.
    static const QRegularExpression pattern(
            QStringLiteral("title page|initial|leaf|folio|fol\\.|missal|psalter|manuscript|book of hours|bifolium|"
                           "page from|antiphonary|capital|reliquary|plaque|fragment|tapestry|textile"),
            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isMapOrDiagram(const PlateEntry &plate)
{
    // The whole medium must equal the word once trimmed and lowercased: " Map " is a map, "map
    // print" is not.
    const QString medium = plate.medium.trimmed().toLower();
    return medium == QLatin1String("map") || medium == QLatin1String("diagram");
}

std::optional<PlateEntry> figurativeOfChapter(const TriviaPlateSource &plates, const QString &bookId, int chapter)
{
    return _figurative(plates.forChapter(bookId, chapter));
}

} // namespace

// An undated plate is never early here, whichever collection it comes from.
bool _isEarlyMuseumWork(const PlateEntry &plate)
{
    static const QStringList museums = {QStringLiteral("aic"), QStringLiteral("met"), QStringLiteral("cleveland")};
    return museums.contains(plate.source) && plate.year && *plate.year <= kTriviaMuseumEarlyYear;
}

// Ranks in one pass: a later or undated scene returns at once, otherwise the first object or
// museum piece is kept, and behind it the first early plate. Order in the list decides only within
// a rank. An empty list gives none, as does one of maps and diagrams alone.
std::optional<PlateEntry> _figurative(const QList<PlateEntry> &plates)
{
    std::optional<PlateEntry> objectOrMuseum;
    std::optional<PlateEntry> early;
    for (const PlateEntry &plate : plates) {
        if (isMapOrDiagram(plate))
            continue;
        // A plate without a year is treated as a later one, so it can still win outright.
        if (!plate.year || *plate.year > kTriviaPlateLateYear) {
            // A "met" plate of 1530 is held back here, while one of 1550 with a plain title is
            // returned at once.
            const bool object = objectTitlePattern().match(plate.title).hasMatch() || _isEarlyMuseumWork(plate);
            if (!object)
                return plate;
            if (!objectOrMuseum)
                objectOrMuseum = plate;
        } else if (!early) {
            early = plate;
        }
    }
    // The object or museum piece wins even when the early plate stood before it in the list.
    return objectOrMuseum ? objectOrMuseum : early;
}

std::optional<PlateEntry> triviaBookPlate(const TriviaPlateSource *plates, const QString &bookId, int chapterCount,
                                          std::optional<int> currentChapter)
{
    if (!plates || !plates->holdsPlates())
        return std::nullopt;
    // The current chapter is not held to the range 1 to chapterCount; it simply falls through when
    // it has no usable plate.
    if (currentChapter)
        if (auto plate = figurativeOfChapter(*plates, bookId, *currentChapter))
            return plate;
    std::optional<PlateEntry> lastResort;
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        const QList<PlateEntry> chapterPlates = plates->forChapter(bookId, chapter);
        if (chapterPlates.isEmpty())
            continue;
        if (auto plate = _figurative(chapterPlates))
            return plate;
        // Reached only when the chapter holds nothing but maps and diagrams. The first of these is
        // remembered, yet the borrowed chapters are still tried before it is used.
        if (!lastResort)
            lastResort = chapterPlates.first();
    }
    for (const auto &[book, chapter] : borrowedTriviaChapters().value(bookId))
        if (auto plate = figurativeOfChapter(*plates, QString::fromLatin1(book), chapter))
            return plate;
    return lastResort;
}

std::optional<PlateEntry> triviaLevelPlate(const TriviaPlateSource *plates, const QString &bookId,
                                           const QList<int> &levelChapters, std::optional<int> currentChapter,
                                           std::optional<PlateEntry> fallback)
{
    if (!plates || !plates->holdsPlates())
        return fallback;
    // A current chapter outside this level is ignored, so that the band does not show a plate from
    // another level's chapters.
    if (currentChapter && levelChapters.contains(*currentChapter))
        if (auto plate = figurativeOfChapter(*plates, bookId, *currentChapter))
            return plate;
    for (int chapter : levelChapters)
        if (auto plate = figurativeOfChapter(*plates, bookId, chapter))
            return plate;
    return fallback;
}

} // namespace lectorio
