#include "features/bible/presentation/screens/reader_translation_picker.h"

#include "features/listening/application/bible_audio_availability.h"
#include "features/reader_core/application/translation_selection.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_availability.h"
#include "services/bible/versification.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <exception>

namespace lectorio {
namespace {

// The reader's place as the chosen translation numbers it: the Hebrew's
// Malachi 3:19 is the KJV's 4:1.
QueryItems inTranslationNumbering(QueryItems query, const QString &from, const QString &to)
{
    QString book;
    int chapter = 0;
    int verse = 0;
    for (const auto &[key, value] : std::as_const(query)) {
        if (key == QLatin1String("book"))
            book = value;
        else if (key == QLatin1String("chapter"))
            chapter = value.toInt();
        else if (key == QLatin1String("verse"))
            verse = value.toInt();
    }
    // Without a book and a positive chapter there is no place to convert, and the query goes back
    // unchanged.
    if (book.isEmpty() || chapter <= 0)
        return query;
    // A query without a verse is looked up by verse 1, just to find the chapter; the loop below
    // then changes the chapter alone. Malachi 3:19 turns into chapter 4, verse 1.
    const QList<VersePlace> there = Versification::counterparts(from, to, book, {chapter, verse > 0 ? verse : 1});
    if (there.isEmpty())
        return query;
    for (auto &[key, value] : query) {
        if (key == QLatin1String("chapter"))
            value = QString::number(there.front().chapter);
        else if (key == QLatin1String("verse") && verse > 0)
            value = QString::number(there.front().verse);
    }
    return query;
}

// A text that cannot be read here is never switched to, whichever way it was
// chosen (a row, a second text, a remembered pair); false after saying so.
bool readableHere(const QString &id, const ReaderTranslationPick &pick)
{
    const TranslationAvailability availability = translationAvailability(id, pick.textDownloads);
    if (isReadable(availability))
        return true;
    const BibleTranslation *translation = translationById(id);
    // The message needs a widget to appear on; without one the answer is still false.
    if (pick.context)
        startDetached(showSnackBar(pick.context, (translation ? translation->abbreviation : id) +
                                                     QStringLiteral(" is not available here: ") +
                                                     unavailableReason(availability).toLower() + QLatin1Char('.')));
    return false;
}

} // namespace

// The arguments are taken by value because the coroutine can outlive its caller's variables. No
// choice, the current translation chosen again, or a missing store ends it before anything
// changes.
QCoro::Task<> applyReaderTranslationSelection(std::optional<QString> selection, QString currentId,
                                              ReaderTranslationPick pick)
{
    if (!selection || *selection == currentId || !pick.store)
        co_return;
    const QString value = *selection;
    const auto count = [&pick](const QString &action) {
        if (pick.telemetry)
            pick.telemetry(action);
    };
    if (value == kCopyrightsSelection) {
        if (pick.context && pick.router)
            pick.router->push(QStringLiteral("/about"));
        co_return;
    }
    // The prefix marks a choice of the second text alone, which is stored without loading the
    // primary or touching the route.
    if (value.startsWith(kSecondSelectionPrefix)) {
        const QString second = value.mid(kSecondSelectionPrefix.size());
        if (!readableHere(second, pick))
            co_return;
        count(QStringLiteral("parallel"));
        co_await pick.store->setSecondTranslationId(second);
        co_return;
    }
    if (!pick.context)
        co_return;
    // Read before the store changes, as these are the values a failed load goes back to.
    const QString rememberedPrimary = pick.store->translationId();
    const QString rememberedSecond = pick.store->secondTranslationId();
    const std::optional<TranslationPair> pair = parseTranslationPairSelection(value);
    // Both halves of a pair must be readable before either is stored, so that no half-applied pair
    // remains.
    if (!readableHere(pair ? pair->primary : value, pick) || (pair && !readableHere(pair->second, pick)))
        co_return;
    count(pair ? QStringLiteral("parallel") : QStringLiteral("translation_switch"));
    if (pair) {
        // When the primary stays the same, ignoring case, the loaded text and the route are still
        // right and the work ends here.
        co_await pick.store->setPair(pair->primary, pair->second);
        // Only the second changed.
        if (pair->primary.toLower() == currentId.toLower())
            co_return;
    } else {
        co_await pick.store->setTranslationId(value.toLower());
    }
    if (!pick.store)
        co_return;
    // Read back from the store after the change, to tell later whether another choice was made
    // while the text was loading.
    const QString chosen = pick.store->translationId();
    const QString chosenSecond = pick.store->secondTranslationId();
    const QString translationId = pair ? pair->primary : value.toLower();
    bool failed = false;
    try {
        auto load = pick.loader(translationId);
        co_await std::move(load);
    } catch (const std::exception &) {
        // C++ allows no co_await inside a catch handler, so the failure is only noted here and the
        // rollback waits until after it.
        failed = true;
    }
    if (!pick.context || !pick.store)
        co_return;
    if (failed) {
        // A newer choice owns the store now: it is not rolled back.
        if (pick.store->translationId() != chosen || pick.store->secondTranslationId() != chosenSecond)
            co_return;
        co_await pick.store->setPair(rememberedPrimary, rememberedSecond);
        if (pick.context)
            startDetached(showSnackBar(pick.context, QString::fromUtf8(kTranslationNeedsConnectionMessage)));
        co_return;
    }
    if (!pick.router || pick.router->matches().isEmpty())
        co_return;
    // Nothing is awaited between reading the route and go, so the place being rewritten is the
    // current one.
    const RouteState &route = pick.router->top().state;
    QueryItems query = inTranslationNumbering(route.query, currentId, translationId);
    bool set = false;
    for (auto &item : query)
        if (item.first == QStringLiteral("translation")) {
            item.second = translationId;
            set = true;
        }
    // An existing translation item is overwritten where it stands, and one is appended only if
    // none was found; chapter=3&verse=19 gains a translation item at its end.
    if (!set)
        query.append({QStringLiteral("translation"), translationId});
    pick.router->go(route.matchedLocation + QLatin1Char('?') + encodeQuery(query));
}

QCoro::Task<> openTranslationPicker(QPointer<QWidget> pill, QString currentId, ReaderTranslationPick pick)
{
    if (!pick.store)
        co_return;
    TranslationStore *store = pick.store;
    // The dropdown's callback can fire after the store is gone, so it holds this guarded pointer
    // rather than the plain one.
    QPointer<TranslationStore> guarded = store;
    TranslationDropdownOptions options{.audio = pick.audio,
                                       .textDownloads = pick.textDownloads,
                                       .audioDownloads = pick.audioDownloads};
    options.parallel = TranslationParallelConfig{
        .parallelOn = store->parallel(),
        .secondId = store->secondFor(currentId).value_or(store->secondTranslationId()),
        .recentPairs = store->recentPairs(),
        .onParallelChanged =
            [guarded](bool on) {
                if (guarded)
                    startDetached(guarded->setParallel(on));
            }};
    auto shown = showTranslationDropdown(pill, currentId, std::move(options));
    const std::optional<QString> selection = co_await std::move(shown);
    // The pick is moved only now, after the options have copied what they need from it. A dropdown
    // closed without a choice gives an empty selection, which the apply step drops.
    auto apply = applyReaderTranslationSelection(selection, currentId, std::move(pick));
    co_await std::move(apply);
}

void installReaderTranslationPicker(BibleScreenHooks &hooks, Router &router, AppServices &services)
{
    QPointer<Router> guardedRouter = &router;
    QPointer<TranslationStore> store = &services.translationStore();
    AppServices *app = &services;
    // The reader is looked up at each opening, and its translation id is copied then as the one to
    // compare the choice with. The services are held as a plain pointer and must outlive the
    // hooks.
    hooks.openTranslationPicker = [guardedRouter, store, app](QWidget *pill) {
        BibleScreen *reader = BibleScreen::activeReader();
        if (!reader || !store)
            return;
        QPointer<BibleScreen> context = reader;
        const QString current = reader->translationId();
        startDetached(openTranslationPicker(
            pill, current,
            {.context = reader,
             .store = store,
             .router = guardedRouter,
             .telemetry =
                 [context](const QString &action) {
                     // The reader may close while the dropdown is open or a text loads; the action
                     // then goes uncounted.
                     if (context)
                         context->countAction(action);
                 },
             .loader = [app](QString id) { return app->bibleText().loadBibleData(std::move(id)); },
             .audio = &app->featureStore<BibleAudioAvailability>(),
             .textDownloads = &app->bibleDownloadStore(),
             .audioDownloads = &app->bibleAudioDownloadStore()}));
    };
}

} // namespace lectorio
