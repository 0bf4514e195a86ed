/*
 * Finds a day's hymn, a quote from a day's letter and a commentary on a verse, returning nothing
 * when a stage comes up empty. Each lookup first fills unset loaders with the process's services,
 * then awaits them in turn. Hymns and commentaries try the installed material first and turn to
 * the catalogue only if that has no match. Only the online commentary lookup catches exceptions;
 * those from other loaders reach the caller.
 */
#include "features/devotional/application/devotional_walk_providers.h"

#include "services/study/bible_study_store.h"
#include "services/bible/bible_canon.h"
#include "services/daily/hymn_of_the_day_service.h"
#include "services/daily/letter_of_the_day_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/commentary_catalog_service.h"

#include <QDebug>
#include <QPointer>

namespace lectorio {
namespace {

QCoro::Task<HymnLibrary> walkInstalledHymns() { co_return co_await HymnDataService::instance().load(); }
QCoro::Task<HymnLibrary> walkCatalogHymns() { co_return co_await HymnDataService::instance().loadCatalog(); }
QCoro::Task<LetterLibrary> walkInstalledLetters() { co_return co_await LetterDataService::instance().loadCatalog(); }
// The letter is taken by value, so the coroutine's frame owns it while the body loads.
QCoro::Task<std::optional<LetterBody>> walkLetterBody(Letter letter)
{
    co_return co_await LetterDataService::instance().loadBody(std::move(letter));
}
QCoro::Task<QList<CommentaryEntry>> walkOnlineCommentaries(QString bookName, QString bookId, int chapter, int verse)
{
    co_return co_await CommentaryCatalogService::instance().catalogCommentariesForVerse(
        std::move(bookName), std::move(bookId), chapter, verse);
}

// Replaces only the loaders left empty, so a caller can supply one of its own and keep the
// defaults for the rest.
DevotionalWalkLoaders resolvedWalkLoaders(DevotionalWalkLoaders loaders)
{
    if (!loaders.installedHymns)
        loaders.installedHymns = walkInstalledHymns;
    if (!loaders.catalogHymns)
        loaders.catalogHymns = walkCatalogHymns;
    if (!loaders.installedLetters)
        loaders.installedLetters = walkInstalledLetters;
    if (!loaders.letterBody)
        loaders.letterBody = walkLetterBody;
    if (!loaders.onlineCommentaries)
        loaders.onlineCommentaries = walkOnlineCommentaries;
    return loaders;
}

// Noon keeps the date steady: midnight could slip to the day before in a time zone conversion, and
// does not exist in some zones on the day the clocks change.
QDateTime walkNoonOf(const QDate &day) { return QDateTime(day, QTime(12, 0)); }

} // namespace

QCoro::Task<std::optional<DevotionalDayHymn>> devotionalDayHymnFor(QDate day, DevotionalWalkLoaders loaders)
{
    // The loaders live in the coroutine's frame, so whatever they capture stays alive while their
    // tasks are awaited.
    loaders = resolvedWalkLoaders(std::move(loaders));
    QCoro::Task<HymnLibrary> installedTask = loaders.installedHymns();
    const HymnLibrary installed = co_await std::move(installedTask);
    // The traditions come from the same library as the hymn, so its id is looked up where it was
    // found.
    if (auto hymn = HymnOfTheDayService::instance().hymnForDay(installed.hymns, walkNoonOf(day)))
        co_return DevotionalDayHymn{*hymn, installed.traditionsFor(hymn->id)};
    // Reached only when the installed hymns offer none for the day, so the catalogue is not loaded
    // without need.
    QCoro::Task<HymnLibrary> catalogTask = loaders.catalogHymns();
    const HymnLibrary catalog = co_await std::move(catalogTask);
    if (auto hymn = HymnOfTheDayService::instance().hymnForDay(catalog.hymns, walkNoonOf(day)))
        co_return DevotionalDayHymn{*hymn, catalog.traditionsFor(hymn->id)};
    co_return std::nullopt;
}

QCoro::Task<std::optional<DevotionalQuote>> devotionalQuoteFor(QDate day, std::optional<LetterLibrary> fullCatalog,
                                                               DevotionalWalkLoaders loaders)
{
    loaders = resolvedWalkLoaders(std::move(loaders));
    LetterLibrary library;
    // A catalogue handed in is used as it is and the loader is not called, even if that catalogue
    // is empty.
    if (fullCatalog) {
        library = std::move(*fullCatalog);
    } else {
        QCoro::Task<LetterLibrary> installed = loaders.installedLetters();
        library = co_await std::move(installed);
    }
    const std::optional<Letter> letter = LetterOfTheDayService::instance().letterForDay(library.letters, walkNoonOf(day));
    if (!letter)
        co_return std::nullopt;
    // Only the chosen letter's body is loaded. A missing letter, a missing body or a body with no
    // fitting paragraph each end without a quote; no other letter is tried.
    QCoro::Task<std::optional<LetterBody>> bodyTask = loaders.letterBody(*letter);
    const std::optional<LetterBody> body = co_await std::move(bodyTask);
    if (!body)
        co_return std::nullopt;
    QStringList paragraphs;
    // Sections are joined in reading order, so the quote is the first fitting paragraph of the
    // whole letter.
    for (const LetterSection &section : body->sections)
        paragraphs << section.paragraphs;
    const std::optional<QString> quote = devotionalPullQuote(paragraphs);
    if (!quote)
        co_return std::nullopt;
    co_return DevotionalQuote{*letter, library.portraitPathForLetter(letter->id), *quote};
}

// A book named John with chapter 3 and verse 16 gives "John 3:16". The name comes from the canon,
// which devotionalCommentaryFor() awaits before calling this.
QString devotionalCitationOf(const DevotionalAnchor &anchor)
{
    return QStringLiteral("%1 %2:%3")
        .arg(BibleCanon::instance().nameOf(anchor.bookId))
        .arg(anchor.chapter)
        .arg(anchor.verse);
}

QCoro::Task<std::optional<DevotionalCommentary>> devotionalCommentaryFor(DevotionalAnchor anchor,
                                                                         QPointer<BibleStudyStore> study,
                                                                         DevotionalWalkLoaders loaders)
{
    loaders = resolvedWalkLoaders(std::move(loaders));
    // The list itself is dropped; the wait is there so that the canon's books are loaded before
    // the names are looked up.
    QCoro::Task<QList<CanonBook>> canon = BibleCanon::instance().books();
    (void)co_await std::move(canon);
    const QString bookName = BibleCanon::instance().nameOf(anchor.bookId);
    const QString citation = devotionalCitationOf(anchor);
    // Checked after the wait above, since the store may be destroyed meanwhile and the QPointer
    // then reads null.
    if (!study)
        co_return std::nullopt;
    const QList<CommentaryEntry> installed = study->getCommentariesForVerse(bookName, anchor.chapter, anchor.verse);
    // A remark on a run of verses is cited by its run.
    if (!installed.isEmpty())
        co_return DevotionalCommentary{commentaryEntryReference(installed.first()), installed.first()};
    // Until the store is hydrated, an empty result may only mean that its commentaries are not
    // read yet, so no online lookup is made on the strength of it.
    if (!study->commentariesHydrated())
        co_return std::nullopt;
    // Stays empty when the lookup throws, so a failure is logged and then ends like a search
    // without results.
    QList<CommentaryEntry> online;
    bool failed = false;
    try {
        QCoro::Task<QList<CommentaryEntry>> lookup =
            loaders.onlineCommentaries(bookName, anchor.bookId, anchor.chapter, anchor.verse);
        // The study store is not used after this wait, so it may go away while the lookup runs.
        online = co_await std::move(lookup);
    } catch (...) {
        failed = true;
    }
    if (failed)
        qWarning().noquote() << "[devotional] online commentary lookup failed";
    if (online.isEmpty())
        co_return std::nullopt;
    // Cited by the requested verse, unlike an installed entry, whose citation is built from the
    // entry itself.
    co_return DevotionalCommentary{citation, online.first()};
}

} // namespace lectorio
