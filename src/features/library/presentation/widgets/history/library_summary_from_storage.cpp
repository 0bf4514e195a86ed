/*
 * Turns what the storages, stores and history hold into one LibraryShelfGridData snapshot and
 * keeps a shelf grid fed with it. The constructor builds the grid from a first gather() and then
 * subscribes to the sources; a later change runs refresh(), which gathers the whole snapshot
 * afresh and hands it to setData(). Callbacks in the snapshot hold guarded pointers, because the
 * grid keeps them long after gather() has returned. illustrationsShelfCaption() needs no widget
 * and only words the state of the asset packs.
 */
#include "features/library/presentation/widgets/history/library_summary_from_storage.h"

#include "services/bible/downloads/bible_download_store.h"
#include "services/downloads/unavailable_reason.h"
#include "services/library/history/library_history_service.h"
#include "features/library/application/illustrations_offline_status.h"
#include "features/library/application/lexicon_offline_status.h"
#include "features/library/application/library_installed_rows.h"
#include "features/library/application/library_restore_store.h"
#include "shared/widgets/catalog/history_style.h"
#include "features/library/presentation/widgets/history/library_shelf_grid.h"
#include "features/library/presentation/widgets/library_restore_prompt.h"
#include "shared/navigation/router.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "shared/state/asset_pack_store.h"
#include "utils/async.h"

#include <QSet>
#include <QVBoxLayout>

namespace lectorio {

// The first match wins, so the order of the tests decides the wording: a download running while a
// failure is still flagged reads "downloading for offline use", and artwork already on the device
// hides a failure. A null store reads like one that has not loaded yet.
QString illustrationsShelfCaption(const AssetPackStore *store)
{
    if (!store || !store->loaded())
        return QStringLiteral("checking this device");
    const IllustrationsOfflineStatus status = IllustrationsOfflineStatus::of(*store);
    if (status.downloading)
        return QStringLiteral("downloading for offline use");
    if (status.offline)
        return QStringLiteral("artwork on this device");
    if (status.failed)
        return QStringLiteral("download didn't finish · tap to retry");
    if (!status.downloadable)
        return unavailableLabel(UnavailableReason::noAccountServer).toLower();
    return QStringLiteral("streams while online");
}

// The inputs are plain pointers that gather() dereferences on each refresh, so a store passed here
// has to outlive this widget. Only the router is guarded.
LibrarySummaryFromStorage::LibrarySummaryFromStorage(LibrarySummaryInputs inputs, Router *router, QWidget *parent)
    : QWidget(parent), _inputs(inputs), _router(router)
{
    setObjectName(QStringLiteral("LibrarySummaryFromStorage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Asked for before gather(), so history that is there at once is in the first drawing; what
    // arrives later comes through the changed signal connected below.
    LibraryHistoryProvider::instance().ensureLoading();
    // No layout pass has run yet, so width() is still Qt's initial size for a new widget, which is
    // below kWideFrom (860).
    _grid = new LibraryShelfGrid(gather(), width());
    layout->addWidget(_grid);
    // Skips a null source, since the stores in the inputs are optional. With this widget as the
    // receiver, Qt drops the connection when either end is destroyed.
    const auto follow = [this](auto *source, auto signal) {
        if (source)
            connect(source, signal, this, &LibrarySummaryFromStorage::refresh);
    };
    follow(_inputs.translations, &BibleDownloadStore::changed);
    follow(_inputs.restore, &LibraryRestoreStore::changed);
    follow(_inputs.assetPacks, &AssetPackStore::changed);
    follow(&LibraryHistoryProvider::instance(), &LibraryHistoryProvider::changed);
    follow(&CommentaryStorageService::instance(), &CommentaryStorageService::changed);
    follow(&ConfessionStorageService::instance(), &ConfessionStorageService::changed);
    follow(&LetterStorageService::instance(), &LetterStorageService::changed);
    follow(&HymnStorageService::instance(), &HymnStorageService::changed);
    follow(&BibleAudioStorageService::instance(), &BibleAudioStorageService::changed);
}

// Missing stores are allowed: without translations the count is 0, without a restore store both
// restorableByType and onRestore stay empty, and without asset packs the two status chips start
// from default statuses.
LibraryShelfGridData LibrarySummaryFromStorage::gather() const
{
    LibraryShelfGridData data;
    data.commentaryCount = int(CommentaryStorageService::instance().manifest().size());
    // Counts the rows made from the manifest, while the commentary, letter and hymnal counts take
    // the manifest's own entries.
    data.confessionCount = int(confessionsOnDeviceRows(ConfessionStorageService::instance().manifest()).size());
    data.letterCount = int(LetterStorageService::instance().manifest().size());
    data.hymnalCount = int(HymnStorageService::instance().manifest().size());
    data.translationCount = _inputs.translations ? _inputs.translations->downloadedCount() : 0;
    // One translation can have several audio entries, and the set counts it once: two entries for
    // one translation and one for another give 2.
    QSet<QString> audioTranslations;
    for (const BibleAudioManifestEntry &entry : BibleAudioStorageService::instance().manifest())
        audioTranslations.insert(entry.translation);
    data.bibleAudioCount = int(audioTranslations.size());
    if (_inputs.restore)
        data.restorableByType = _inputs.restore->restorableByType();

    QPointer<Router> router = _router;
    // The returned callback owns a QString copy of the location and a guarded router, so it
    // depends neither on this widget nor on the pointer passed in.
    const auto pusher = [router](const char *location) {
        return [router, target = QString::fromLatin1(location)] { pushHistoryRoute(router, target); };
    };
    data.onCommentaries = pusher("/commentaries/catalog");
    data.onConfessions = pusher("/confessions/catalog");
    data.onLetters = pusher("/letters/catalog");
    data.onHymns = pusher("/hymns/catalog");
    data.onTranslations = pusher("/bible-translations/catalog");
    data.onBibleAudio = pusher("/bible-audio/catalog");
    if (_inputs.restore) {
        // gather() is const while the prompt wants a mutable widget, hence the cast. The guards
        // turn null if the widget or the store goes before the callback runs.
        QPointer<QWidget> context(const_cast<LibrarySummaryFromStorage *>(this));
        QPointer<LibraryRestoreStore> restore(_inputs.restore);
        data.onRestore = [context, restore] {
            // The prompt's task is passed as a parameter, not captured: parameters move into the
            // coroutine's frame, whereas captures would die with this temporary lambda while the
            // coroutine is still suspended. The outcome is dropped on purpose, as a restore shows
            // up through the stores' own signals.
            startDetached([](QCoro::Task<LibraryRestorePrompt::Outcome> showing) -> QCoro::Task<> {
                (void)co_await std::move(showing);
            }(LibraryRestorePrompt::maybeShow(context, restore)));
        };
    }
    const LexiconOfflineStatus lexicon =
        _inputs.assetPacks ? LexiconOfflineStatus::of(*_inputs.assetPacks) : LexiconOfflineStatus{};
    data.lexicon = {.value = lexicon.value(), .caption = lexicon.subtitle(), .onTap = pusher("/library/lexicon")};
    const IllustrationsOfflineStatus illustrations =
        _inputs.assetPacks ? IllustrationsOfflineStatus::of(*_inputs.assetPacks) : IllustrationsOfflineStatus{};
    data.illustrations = {.value = illustrations.value(),
                          .caption = illustrationsShelfCaption(_inputs.assetPacks),
                          .onTap = pusher("/library/illustrations")};

    QList<HistoryEntry> commentators;
    QList<HistoryEntry> letterWriters;
    // Each person lands on one shelf at most. Someone with both commentary and letters counts as a
    // commentator, and someone with neither is left out.
    for (const HistoryEntry &person : LibraryHistoryProvider::instance().current().peopleShelf) {
        if (person.commentary)
            commentators.push_back(person);
        else if (person.letters)
            letterWriters.push_back(person);
    }
    data.commentaryFaces = spreadFaces(commentators);
    data.letterFaces = spreadFaces(letterWriters);
    return data;
}

// Takes no arguments, so it can serve signals of different senders, and gathers everything
// whichever of them fired.
void LibrarySummaryFromStorage::refresh()
{
    // The shelves are always the same ones: a change redraws only those it touches.
    _grid->setData(gather());
}

} // namespace lectorio
