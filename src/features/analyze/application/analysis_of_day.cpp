/*
 * Picks the verse for a date and presents it alone, paired with one cross reference, or grouped
 * with three. resolveAnalysisOfDay first awaits resolveAnalyzeVerseOfDay, then derives the kind
 * from the same date and the profile's salt, and looks up companions only if that kind needs them.
 * When too few turn up, the kind is lowered to fit. Failures of the canon or the cross references
 * are logged and worked around here, while a failure to select the verse reaches the caller.
 */
#include "features/analyze/application/analysis_of_day.h"

#include "services/bible/bible_canon.h"
#include "services/bible/cross_reference_service.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_verse_resolver.h"
#include "services/daily/daily_verse_selection.h"
#include "services/daily/daily_verse_shuffle.h"

#include <QSet>

#include <array>

namespace lectorio {
namespace {

// The shuffled index points into this array, so reordering it changes which kind a given date
// gets.
constexpr std::array<FeaturedAnalysisKind, 3> kAnalysisOfDayKinds{
    FeaturedAnalysisKind::verse, FeaturedAnalysisKind::reference, FeaturedAnalysisKind::multiReference};

// The count includes the verse itself, so a multi-reference analysis needs 4 - 1 = 3 companions.
int passagesOfKind(FeaturedAnalysisKind kind)
{
    switch (kind) {
    case FeaturedAnalysisKind::verse:
        return 1;
    case FeaturedAnalysisKind::reference:
        return 2;
    case FeaturedAnalysisKind::multiReference:
        return 4;
    }
    return 1;
}

std::optional<QString> labelOfKind(FeaturedAnalysisKind kind)
{
    switch (kind) {
    case FeaturedAnalysisKind::verse:
        return QStringLiteral("Interpretive Analysis");
    case FeaturedAnalysisKind::reference:
        return QStringLiteral("Reference Weight");
    case FeaturedAnalysisKind::multiReference:
        return QStringLiteral("Multi-Reference Analysis");
    }
    return std::nullopt;
}

QString companionKey(const QString &bookId, int chapter, int verse)
{
    // The separators keep chapter 1 verse 11 ("john.1.11") apart from chapter 11 verse 1
    // ("john.11.1").
    return bookId + QLatin1Char('.') + QString::number(chapter) + QLatin1Char('.') + QString::number(verse);
}

// The canon's name of a book id, the id itself when the canon has none.
QCoro::Task<QString> canonNameOf(QString bookId)
{
    try {
        // The returned list is dropped: the await is there to have the canon loaded before
        // nameOf() is asked.
        QCoro::Task<QList<CanonBook>> load = BibleCanon::instance().books();
        (void)co_await std::move(load);
    } catch (const std::exception &error) {
        qWarning("AnalysisOfDay: canon failed: %s", error.what());
    }
    co_return BibleCanon::instance().nameOf(bookId);
}

} // namespace

FeaturedAnalysisKind analysisOfDayKind(const QDate &date, qint64 salt)
{
    return kAnalysisOfDayKinds[shuffledIndexForStep(dailyRotationDayIndex(date), salt, kAnalysisOfDayKinds.size())];
}

QString _bookName(const DailyVerseRef &ref)
{
    const QString name = BibleCanon::instance().nameOf(ref.bookId);
    // Getting the id back means the canon has no name for it, so the name is cut from the
    // citation: "1 John 4:8" has its last blank at 6, which leaves "1 John".
    if (name != ref.bookId)
        return name;
    const qsizetype blank = ref.citation.lastIndexOf(QLatin1Char(' '));
    // A blank at position 0 would leave an empty name, so it is treated like no blank at all.
    return blank >= 1 ? ref.citation.left(blank) : ref.citation;
}

FeaturedVerse _asKind(const FeaturedVerse &verse, FeaturedAnalysisKind kind, const QList<PassageRef> &companions)
{
    FeaturedVerse result;
    result.ref = verse.ref;
    result.hook = verse.hook;
    result.kindLabel = labelOfKind(kind).value_or(verse.kindLabel);
    // The shares describe the single verse, so the other kinds leave the distribution empty.
    if (kind == FeaturedAnalysisKind::verse)
        result.distribution = verse.distribution;
    result.kind = kind;
    result.companions = companions;
    return result;
}

QCoro::Task<QList<PassageRef>> _companionsFor(PassageRef passage, int wanted)
{
    QList<PassageRef> companions;
    if (wanted < 1)
        co_return companions;
    QList<CrossReference> rows;
    try {
        QCoro::Task<QList<CrossReference>> lookup =
            CrossReferenceService::instance().lookup(passage.bookId, passage.chapter, passage.verseStart);
        rows = co_await std::move(lookup);
    } catch (const std::exception &error) {
        qWarning("AnalysisOfDay: cross references failed: %s", error.what());
        // A failed lookup looks like a verse without cross references, and resolveAnalysisOfDay
        // then lowers the kind.
        co_return companions;
    }
    // Starting with the passage's own key makes a row that points back to it count as a duplicate.
    // Target ids are lowered before comparing but this one is not, so it has to be in lower case
    // already.
    QSet<QString> seen{companionKey(passage.bookId, passage.chapter, passage.verseStart)};
    for (const CrossReference &row : std::as_const(rows)) {
        if (companions.size() >= wanted)
            break;
        const QString bookId = row.targetBook.toLower();
        const QString key = companionKey(bookId, row.targetChapter, row.targetVerseStart);
        if (seen.contains(key))
            continue;
        // The key holds only the first verse: of two rows for 1:1 and 1:1-3 in the same book, the
        // earlier one wins.
        seen.insert(key);
        QCoro::Task<QString> naming = canonNameOf(bookId);
        PassageRef companion;
        companion.bookId = bookId;
        companion.book = co_await std::move(naming);
        companion.chapter = row.targetChapter;
        companion.verseStart = row.targetVerseStart;
        // A single verse keeps verseEnd empty; only an end past the start makes a range.
        if (row.targetVerseEnd > row.targetVerseStart)
            companion.verseEnd = row.targetVerseEnd;
        companions.push_back(companion);
    }
    co_return companions;
}

QCoro::Task<FeaturedVerse> resolveAnalyzeVerseOfDay(BibleJsonService *bible, QList<FeaturedVerse> curated,
                                                    QDateTime moment, QString translationId,
                                                    std::shared_ptr<const AnalyzeVotdProfile> profile)
{
    const QDate date = moment.toLocalTime().date();
    QCoro::Task<AnalyzeVotdSettings> asking = profile->settings(date);
    const AnalyzeVotdSettings settings = co_await std::move(asking);
    std::optional<DailyChapter> chapter;
    // The chapter callback is optional; without it the selection gets no chapter.
    if (settings.chapterOfDay)
        chapter = settings.chapterOfDay(date);
    QCoro::Task<DailyVerseRef> selecting = selectDailyVerseRef(chapter, date, DailyContentService::dayOrdinal(date),
                                                               settings.pool, settings.shuffleSalt);
    const DailyVerseRef daily = co_await std::move(selecting);
    // The verse end is not compared, so a curated entry matches even if its range is longer or
    // shorter than the day's.
    for (const FeaturedVerse &entry : std::as_const(curated))
        if (entry.ref.bookId == daily.bookId && entry.ref.chapter == daily.chapter &&
            entry.ref.verseStart == daily.verseStart)
            co_return entry;
    // Awaited only to load the canon, since _bookName() below asks it without loading it. The name
    // itself is dropped because _bookName() can also fall back to the citation.
    QCoro::Task<QString> naming = canonNameOf(daily.bookId);
    (void)co_await std::move(naming);
    QCoro::Task<QString> text = resolveDailyVerse(bible, daily, translationId);
    FeaturedVerse built;
    built.ref.bookId = daily.bookId;
    built.ref.book = _bookName(daily);
    built.ref.chapter = daily.chapter;
    built.ref.verseStart = daily.verseStart;
    if (daily.verseEnd > daily.verseStart)
        built.ref.verseEnd = daily.verseEnd;
    built.kindLabel = QStringLiteral("Interpretive Analysis");
    built.hook = co_await std::move(text);
    built.kind = FeaturedAnalysisKind::verse;
    co_return built;
}

QCoro::Task<FeaturedVerse> resolveAnalysisOfDay(BibleJsonService *text, QList<FeaturedVerse> curated,
                                                QString translationId,
                                                std::shared_ptr<const AnalyzeVotdProfile> profile,
                                                std::optional<QDateTime> now)
{
    // The moment is fixed once, so the verse and the kind belong to the same local date even if
    // midnight passes during the awaits.
    const QDateTime moment = now.value_or(QDateTime::currentDateTime()).toLocalTime();
    QCoro::Task<FeaturedVerse> picking =
        resolveAnalyzeVerseOfDay(text, std::move(curated), moment, translationId, profile);
    const FeaturedVerse verse = co_await std::move(picking);
    QCoro::Task<AnalyzeVotdSettings> reading = profile->settings(moment.date());
    const AnalyzeVotdSettings settings = co_await std::move(reading);
    const FeaturedAnalysisKind kind = analysisOfDayKind(moment.date(), settings.shuffleSalt.value_or(0));
    if (kind == FeaturedAnalysisKind::verse)
        co_return _asKind(verse, kind, {});
    const int needed = passagesOfKind(kind) - 1;
    QCoro::Task<QList<PassageRef>> finding = _companionsFor(verse.ref, needed);
    const QList<PassageRef> companions = co_await std::move(finding);
    // _companionsFor() stops at the wanted number, so the list is never longer than needed here.
    if (companions.size() >= needed)
        co_return _asKind(verse, kind, companions);
    // Reached when a multi-reference day finds one or two companions: with two, the first is kept
    // and the second dropped.
    if (!companions.isEmpty())
        co_return _asKind(verse, FeaturedAnalysisKind::reference, {companions.first()});
    // Without companions the verse stands alone and keeps its shares.
    co_return _asKind(verse, FeaturedAnalysisKind::verse, {});
}

} // namespace lectorio
