/*
 * Computes the values shown on a devotional walk and keeps each in a memo cell, keyed by day, by
 * day and level, or by anchor verse. An accessor creates its cell on first use and attaches the
 * watches there, so later calls return the same cell. The cell's function holds only a weak
 * pointer to the providers and starts one of the coroutines above, which reads the stores and
 * hands the work to the plan builder or a walk loader. The full letter catalogue is a cell shared
 * by plans and quotes.
 */
#include "features/devotional/application/devotional_providers.h"

#include "constants/bible_translations.h"
#include "services/bible/reader/translation_store.h"
#include "features/devotional/application/devotional_plan_builder.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_modes.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/bible/bible_canon.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"

#include <QDebug>

namespace lectorio {
namespace {

// A store that has been destroyed is treated as an empty translation id, which goes through the
// same rule as any other.
QCoro::Task<QString> devotionalTranslationValue(QPointer<TranslationStore> translations)
{
    co_return devotionalTranslationIdFor(translations ? translations->translationId() : QString());
}

QCoro::Task<LetterLibrary> devotionalFullLetterCatalog()
{
    co_return co_await LetterDataService::instance().loadCatalogFull();
}

// Whatever comes from the stores is read before the first co_await. The weak pointer is checked
// only once, so after a suspension the code works on local copies and must not touch providers or
// sources again.
QCoro::Task<QList<DevotionalStep>> devotionalPlanValue(QPointer<DevotionalProviders> providers, QString dayKey,
                                                       int level)
{
    if (!providers)
        throw std::runtime_error("devotional providers gone");
    const DevotionalProviders::Sources &sources = providers->sources();
    const QString translationId = devotionalTranslationIdFor(sources.translations->translationId());
    const QString catechismSourceId = sources.widgetPreferences->catechismSourceId();
    const DevotionalProfile profile = sources.profile->profile();
    // Tells the warm-up whether the letters are already in memory, so that it can leave out the
    // smaller catalogue.
    const bool lettersLoaded = providers->letterFullCatalog().value().has_value();

    // QCoro tasks start running when they are created, so the chapter lookup and the warm-up below
    // overlap. Awaiting the first before creating the second would make the plan wait for them in
    // turn.
    QCoro::Task<std::optional<DevotionalChapter>> chapterTask =
        resolveCanonicalChapter(dayKey, level, profile.mcheynePlanStartDate(), profile.readingMode,
                                profile.weeklyPlanStartDate(), sources.plan);
    QCoro::Task<> warmUpTask = sources.warmUp ? sources.warmUp(lettersLoaded) : devotionalWarmUpLibraries(lettersLoaded);
    const std::optional<DevotionalChapter> chapter = co_await std::move(chapterTask);
    co_await std::move(warmUpTask);

    // A key that does not parse falls back to the current date here, while the chapter lookup
    // above received the key as it was.
    const QDate day = devotionalParseDateKey(dayKey).value_or(QDate::currentDate());
    QCoro::Task<QList<DevotionalStep>> steps = DevotionalPlanBuilder::instance().build(
        chapter, catechismSourceId, level, day, profile, translationId);
    co_return co_await std::move(steps);
}

// Used as a watched selection for the plan cells: a change of either the catechism or the
// confession source makes the list differ.
QStringList devotionalSourceIds(const WidgetPreferencesStore *prefs)
{
    return {prefs->catechismSourceId(), prefs->confessionSourceId()};
}

// Empty outside the canonical reading mode, so that a change of the active book leaves the plan's
// watched selection as it was in the other modes. A missing active book also gives an empty
// string.
QString devotionalCanonicalBook(const DevotionalProfileStore *profile, const DevotionalReadingPlanStore *plan)
{
    if (profile->profile().readingMode != ScriptureReadingMode::canonical)
        return {};
    return plan->activeBookId().value_or(QString());
}

QDate devotionalWalkDay(const QString &dateKey)
{
    return devotionalParseDateKey(dateKey).value_or(QDate::currentDate());
}

// The throw happens inside the coroutine, so it reaches whoever awaits the task and not the code
// that creates it. The quote and commentary coroutines report a destroyed provider the same way.
QCoro::Task<std::optional<DevotionalDayHymn>> devotionalDayHymnValue(QPointer<DevotionalProviders> providers,
                                                                    QString dateKey)
{
    if (!providers)
        throw std::runtime_error("devotional providers gone");
    QCoro::Task<std::optional<DevotionalDayHymn>> hymn =
        devotionalDayHymnFor(devotionalWalkDay(dateKey), providers->sources().walkLoaders);
    co_return co_await std::move(hymn);
}

QCoro::Task<std::optional<DevotionalQuote>> devotionalQuoteValue(QPointer<DevotionalProviders> providers,
                                                                QString dateKey)
{
    if (!providers)
        throw std::runtime_error("devotional providers gone");
    // Takes the full catalogue as it stands now, possibly still without a value, instead of
    // waiting for it. The watch set in quote() makes up for that later.
    QCoro::Task<std::optional<DevotionalQuote>> quote = devotionalQuoteFor(
        devotionalWalkDay(dateKey), providers->letterFullCatalog().value(), providers->sources().walkLoaders);
    co_return co_await std::move(quote);
}

QCoro::Task<std::optional<DevotionalCommentary>> devotionalCommentaryValue(QPointer<DevotionalProviders> providers,
                                                                          DevotionalAnchor anchor)
{
    if (!providers)
        throw std::runtime_error("devotional providers gone");
    // The study store may be null in the sources; it is passed on as a weak pointer because the
    // store can also go away while the task is suspended.
    QCoro::Task<std::optional<DevotionalCommentary>> commentary = devotionalCommentaryFor(
        anchor, QPointer<BibleStudyStore>(providers->sources().study), providers->sources().walkLoaders);
    co_return co_await std::move(commentary);
}

} // namespace

// Three conditions must hold: the id is in the table, the translation covers the whole canon, and
// it is not an edition-only one. The result is the table's own id, not the argument.
QString devotionalTranslationIdFor(const QString &readerTranslationId)
{
    const BibleTranslation *translation = translationById(readerTranslationId);
    if (translation && translation->coversWholeCanon && !isEditionOnlyTranslation(readerTranslationId))
        return translation->id;
    return QStringLiteral("kjv");
}

// Both loads are started before either is awaited, so they overlap. The optional stays empty when
// the full catalogue is already there. The catch takes any exception, so that a failed library
// cannot fail the plan waiting on this task.
QCoro::Task<> devotionalWarmUpLibraries(bool fullLetterCatalogLoaded)
{
    try {
        QCoro::Task<HymnLibrary> hymns = HymnDataService::instance().load();
        std::optional<QCoro::Task<LetterLibrary>> letters;
        if (!fullLetterCatalogLoaded)
            letters.emplace(LetterDataService::instance().loadCatalog());
        co_await std::move(hymns);
        if (letters)
            co_await std::move(*letters);
    } catch (...) {
        qWarning().noquote() << "[devotional] library warm-up failed: " + describeException(std::current_exception());
    }
}

DevotionalProviders::DevotionalProviders(Sources sources, QObject *parent)
    : QObject(parent), _sources(std::move(sources))
{
    // The cell's function uses a weak pointer because it may run after the store is gone. The
    // watch below selects the resolved id, so a switch between two translations that both resolve
    // to "kjv" leaves the selection unchanged.
    _translationId = std::make_unique<MemoCell<QString>>(
        [translations = QPointer<TranslationStore>(_sources.translations)] {
            return devotionalTranslationValue(translations);
        });
    _translationId->watchSelected(_sources.translations, &TranslationStore::changed,
                                  [store = _sources.translations] { return devotionalTranslationIdFor(store->translationId()); });
    _letterFullCatalog = std::make_unique<MemoCell<LetterLibrary>>(devotionalFullLetterCatalog);
}

// Members are destroyed in reverse order of declaration, so the quote cells go before the
// catalogue cell they watch.
DevotionalProviders::~DevotionalProviders() = default;

MemoCell<QList<DevotionalStep>> &DevotionalProviders::plan(const QString &dayKey, int level)
{
    // The map creates an empty slot for a new key. Map nodes do not move and the cell sits behind
    // a pointer, so references handed out earlier stay valid as more days are added.
    auto &slot = _plans[qMakePair(dayKey, level)];
    if (slot)
        return *slot;
    slot = std::make_unique<MemoCell<QList<DevotionalStep>>>(
        [self = QPointer<DevotionalProviders>(this), dayKey, level] { return devotionalPlanValue(self, dayKey, level); });
    MemoCell<QList<DevotionalStep>> &cell = *slot;
    // The store itself rather than the translation cell, whose first answer would count as a change.
    cell.watchSelected(_sources.translations, &TranslationStore::changed,
                       [store = _sources.translations] { return devotionalTranslationIdFor(store->translationId()); });
    cell.watchSelected(_sources.widgetPreferences, &WidgetPreferencesStore::changed,
                       [prefs = _sources.widgetPreferences] { return devotionalSourceIds(prefs); });
    // The whole profile is the selection, since the plan depends on its reading mode, plan start
    // dates, depth, faith stage and verse pool.
    cell.watchSelected(_sources.profile, &DevotionalProfileStore::changed,
                       [profile = _sources.profile] { return profile->profile(); });
    cell.watchSelected(_sources.plan, &DevotionalReadingPlanStore::changed,
                       [profile = _sources.profile, plan = _sources.plan] {
                           return devotionalCanonicalBook(profile, plan);
                       });
    return cell;
}

MemoCell<std::optional<DevotionalDayHymn>> &DevotionalProviders::dayHymn(const QString &dateKey)
{
    // No watch is attached here, unlike in the neighbouring accessors: the hymn is worked out from
    // the date and the loaders alone.
    auto &slot = _dayHymns[dateKey];
    if (!slot)
        slot = std::make_unique<MemoCell<std::optional<DevotionalDayHymn>>>(
            [self = QPointer<DevotionalProviders>(this), dateKey] { return devotionalDayHymnValue(self, dateKey); });
    return *slot;
}

MemoCell<std::optional<DevotionalQuote>> &DevotionalProviders::quote(const QString &dateKey)
{
    auto &slot = _quotes[dateKey];
    if (slot)
        return *slot;
    slot = std::make_unique<MemoCell<std::optional<DevotionalQuote>>>(
        [self = QPointer<DevotionalProviders>(this), dateKey] { return devotionalQuoteValue(self, dateKey); });
    // Rebuilt once the full catalogue arrives.
    slot->watch(_letterFullCatalog.get(), &MemoCellSignals::changed);
    return *slot;
}

MemoCell<std::optional<DevotionalCommentary>> &DevotionalProviders::commentary(const DevotionalAnchor &anchor)
{
    auto &slot = _commentaries[anchor];
    if (slot)
        return *slot;
    slot = std::make_unique<MemoCell<std::optional<DevotionalCommentary>>>(
        [self = QPointer<DevotionalProviders>(this), anchor] { return devotionalCommentaryValue(self, anchor); });
    // The hydrated flag is part of the selection besides the count, so that finishing hydration
    // with no commentary, from (false, 0) to (true, 0), still counts as a change. The name is
    // looked up because this query takes a book name where the anchor has an id.
    if (BibleStudyStore *study = _sources.study)
        slot->watchSelected(study, &BibleStudyStore::changed, [study, anchor] {
            const QString book = BibleCanon::instance().nameOf(anchor.bookId);
            return qMakePair(study->commentariesHydrated(),
                             study->getCommentariesForVerse(book, anchor.chapter, anchor.verse).size());
        });
    return *slot;
}

} // namespace lectorio
