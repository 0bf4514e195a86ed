/*
 * Counts how many letters of each installed collection have their narration on the device, and
 * runs the narration download and removal of one collection as coroutines. Both mark the id, emit
 * changed, await the work, clear the mark and then recount through refreshAudioStatus.
 * audioStateFor looks at the marks before the counts, so a listener that redraws on changed shows
 * the collection as busy while the counts are still the old ones.
 */
#include "features/letters/presentation/screens/letter_collection_audio_half.h"

#include "features/letters/application/letter_collection_audio.h"
#include "services/downloads/unavailable_reason.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/library/letter_storage_service.h"
#include "shared/widgets/catalog/library_remove_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace lectorio {

namespace {

std::optional<LetterCollectionManifestEntry> installedLetterCollection(const QString &id)
{
    return LetterStorageService::instance().getEntry(id);
}

} // namespace

LetterCollectionAudioHalf::LetterCollectionAudioHalf(QWidget *context) : QObject(context), _context(context) {}

QHash<QString, LetterCollectionAudioStatus>
LetterCollectionAudioHalf::audioStatusOf(const QList<LetterCollectionManifestEntry> &manifest)
{
    const DownloadedLetterAudioStore &store = DownloadedLetterAudioStore::instance();
    QHash<QString, LetterCollectionAudioStatus> status;
    for (const LetterCollectionManifestEntry &entry : manifest) {
        // Without a record audioStateFor answers unavailable, the same as for a collection that
        // holds no letters.
        if (!QFileInfo::exists(entry.dataPath))
            continue;
        const QList<LetterBody> bodies = LetterCollectionAudio::_bodiesIn(entry.dataPath);
        // Counted letter by letter against the store: a file of 5 letters with 3 downloaded gives
        // {3, 5}.
        const int downloaded = int(std::count_if(bodies.cbegin(), bodies.cend(),
                                                 [&store](const LetterBody &body) { return store.isDownloaded(body.id); }));
        status.insert(entry.id, {.downloaded = downloaded, .total = int(bodies.size())});
    }
    return status;
}

LibraryPartState LetterCollectionAudioHalf::audioStateFor(const QString &id, bool installed) const
{
    // The presence of the id makes it busy, not the fraction, so a download still at 0.0 counts
    // too.
    if (_audioProgress.contains(id) || _audioBusy.contains(id))
        return LibraryPartState::busy;
    const auto status = _audioStatus.constFind(id);
    // The zero total has to be caught here: further down, 0 >= 0 would pass an empty collection
    // off as fully narrated.
    if (!installed || status == _audioStatus.constEnd() || status->total == 0)
        return LibraryPartState::unavailable;
    // 3 of 5 is still available, so the rest can be fetched; 5 of 5 is installed.
    return status->downloaded >= status->total ? LibraryPartState::installed : LibraryPartState::available;
}

QCoro::Task<> LetterCollectionAudioHalf::refreshAudioStatus()
{
    // This object can be destroyed while the coroutine is suspended. The guard lives in the
    // coroutine's own frame and is tested after the await, before any member is touched.
    QPointer<LetterCollectionAudioHalf> self(this);
    co_await DownloadedLetterAudioStore::instance().initialize();
    if (!self)
        co_return;
    _audioStatus = audioStatusOf(LetterStorageService::instance().manifest());
    Q_EMIT changed();
}

QCoro::Task<> LetterCollectionAudioHalf::downloadCollectionAudio(QString id)
{
    QPointer<LetterCollectionAudioHalf> self(this);
    const std::optional<LetterCollectionManifestEntry> entry = installedLetterCollection(id);
    if (!entry)
        co_return;
    // Marked before the first suspension, so the listeners see the download from the moment it is
    // asked for.
    _audioProgress.insert(id, 0.0);
    Q_EMIT changed();
    std::optional<QString> failure;
    LetterBundleReport report;
    try {
        // The entry and the report are locals of this coroutine, so the path and the report's
        // address stay valid until the bundling has ended.
        QCoro::Task<qint64> bundling =
            LetterCollectionAudio::bundleCollectionAudio(entry->dataPath,
                                                         [self, id](double fraction) {
                                                             if (!self)
                                                                 return;
                                                             self->_audioProgress.insert(id, fraction);
                                                             Q_EMIT self->changed();
                                                         },
                                                         {.report = &report});
        co_await std::move(bundling);
    } catch (...) {
        failure = failureSentence(std::current_exception(), QStringLiteral("the narration"));
    }
    if (!self)
        co_return;
    // A thrown error takes precedence; the report's sentence is used only when nothing was thrown,
    // so at most one notice is shown.
    if (!failure && !report.sentence().isEmpty())
        failure = report.sentence();
    if (failure && _context)
        startDetached(showSnackBar(_context.get(), *failure));
    // Cleared after success and failure alike, or the collection would stay busy. The recount that
    // follows emits changed once more with the new numbers.
    _audioProgress.remove(id);
    Q_EMIT changed();
    QCoro::Task<> refreshing = refreshAudioStatus();
    co_await std::move(refreshing);
}

QCoro::Task<> LetterCollectionAudioHalf::removeCollectionNarration(QString id, QString author)
{
    QPointer<LetterCollectionAudioHalf> self(this);
    const std::optional<LetterCollectionManifestEntry> entry = installedLetterCollection(id);
    if (!entry)
        co_return;
    const QString label = author + QStringLiteral(" narration");
    QCoro::Task<bool> asking = confirmRemoveFromDevice(
        _context, label,
        QStringLiteral("The narration for ") + author + QStringLiteral(" will be deleted from this device. The letters themselves stay."));
    const bool confirmed = co_await std::move(asking);
    // Nothing has been marked yet, so a declined dialog leaves the state as it was.
    if (!confirmed || !self)
        co_return;
    _audioBusy.insert(id);
    Q_EMIT changed();
    const QString dataPath = entry->dataPath;
    QCoro::Task<bool> removing = runRemovalWithFeedback(_context, label, [dataPath] {
        return LetterCollectionAudio::removeCollectionAudio(dataPath);
    });
    // The returned bool is not read: whatever the removal achieved, the recount below takes the
    // state from the store.
    co_await std::move(removing);
    if (!self)
        co_return;
    _audioBusy.remove(id);
    Q_EMIT changed();
    QCoro::Task<> refreshing = refreshAudioStatus();
    co_await std::move(refreshing);
}

} // namespace lectorio
