/*
 * Carries a sermon entry through upload and ingest to a stored outcome, for first runs and
 * retries. Both entry points hold a run mark for their whole length and hand the work to
 * ingestAndFinish, which calls the service, passes progress to JournalIngestProgressStore and
 * records success or failure. The store may vanish and the entry may change during any wait, so
 * writes go through writeOnLatest, which fetches the entry anew. Exceptions become a status and a
 * reason on the entry.
 */
#include "features/journal/application/journal_ingest_launcher.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_content_doc.h"
#include "features/journal/application/journal_ingest_progress_store.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/domain/journal_reference.h"
#include "services/app_review/app_review_service.h"
#include "services/downloads/unavailable_reason.h"
#include "utils/state_error.h"

#include <QSet>

#include <exception>

namespace lectorio {
namespace {

const QString kJournalIngestGenericFailure = QStringLiteral("Something went wrong processing this. Please try again.");

QSet<QString> &runningJournalIngests()
{
    static QSet<QString> running;
    return running;
}

// Marks the entry as running for as long as the launcher works on it.
class JournalIngestRunMark final {
public:
    explicit JournalIngestRunMark(QString id) : _id(std::move(id)) { runningJournalIngests().insert(_id); }
    // Also runs when the coroutine ends by an exception, so a failed ingest doesn't stay marked as
    // running.
    ~JournalIngestRunMark() { runningJournalIngests().remove(_id); }
    JournalIngestRunMark(const JournalIngestRunMark &) = delete;
    JournalIngestRunMark &operator=(const JournalIngestRunMark &) = delete;

private:
    QString _id;
};

// Tries three texts in order: the one for a server function that could not be reached, a
// StateError's own message, then the generic sentence. An exception of an unknown type therefore
// never puts its raw text on the entry.
QString failureText(std::exception_ptr error)
{
    if (const std::optional<QString> unreached = serverFunctionUnavailable(error, QStringLiteral("Journal AI")))
        return *unreached;
    try {
        std::rethrow_exception(error);
    } catch (const StateError &state) {
        return state.message();
    } catch (...) {
        return kJournalIngestGenericFailure;
    }
}

// Every awaited call below is built first: g++ 12 destroys a temporary
// argument of an awaited call twice.

// Each write starts from the entry as it is now, so a pin, label, lock or
// note made during a long ingest stays; a removed entry is left alone.
QCoro::Task<> writeOnLatest(QPointer<JournalStore> store, QString id, JournalEntry::Changes changes,
                            bool clearTimedTranscript = false)
{
    if (!store)
        co_return;
    std::optional<JournalEntry> latest = store->byId(id);
    if (!latest)
        co_return;
    // chooseJournalDetailView measures idle time from this stamp, so each write here restarts its
    // two-minute limit.
    changes.updatedAt = MicroDateTime::now();
    JournalEntry next = latest->copyWith(changes);
    // A field left unset in the changes keeps its old value, so dropping the timed transcript
    // takes a step of its own.
    if (clearTimedTranscript)
        next.timedTranscript.reset();
    QCoro::Task<> updating = store->updateEntry(std::move(next));
    co_await std::move(updating);
}

// A refusal keeps the backend's reason as `rejected`; anything else is `failed`.
JournalEntry::Changes outcomeOfFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const JournalContentRejected &rejected) {
        return {.status = JournalIngestStatus::rejected, .moderationReason = rejected.reason()};
    } catch (...) {
        return {.status = JournalIngestStatus::failed, .moderationReason = failureText(error)};
    }
}

QCoro::Task<> failJournalEntry(QPointer<JournalStore> store, QString id, QString reason)
{
    QCoro::Task<> writing = writeOnLatest(store, std::move(id),
                                          {.status = JournalIngestStatus::failed, .moderationReason = std::move(reason)});
    co_await std::move(writing);
}

QCoro::Task<> storeIngestResult(QPointer<JournalStore> store, QString id, JournalIngestResult result)
{
    // The summary is copied into the call, not moved, because its title and references are read
    // again below.
    QCoro::Task<QString> building = buildJournalContentDoc(result.summary);
    const QString content = co_await std::move(building);
    const JournalSummary &summary = result.summary;
    const std::optional<QString> references = JournalReference::encodeEnvelope(
        summary.mainText, summary.references, summary.citations, summary.topics, summary.words);
    JournalEntry::Changes changes{.content = content,
                                  .transcript = result.transcript,
                                  .references = references,
                                  .status = JournalIngestStatus::ready};
    // A blank title in the summary leaves the entry's own title in place.
    if (!summary.title.trimmed().isEmpty())
        changes.title = summary.title;
    // A retry may bring no timed transcript while an earlier one is still stored; clearing it
    // keeps old timings from standing beside the new transcript.
    const bool noTimed = result.timedTranscript.isEmpty();
    if (!noTimed)
        changes.timedTranscript = result.timedTranscript;
    QCoro::Task<> writing = writeOnLatest(store, id, std::move(changes), noTimed);
    co_await std::move(writing);
    AppReviewService::instance().recordDelight(AppReviewTrigger::journalSermonReady);
}

QCoro::Task<> ingestAndFinish(QPointer<JournalStore> store, QString id, QString source,
                              std::optional<QString> storagePath, std::optional<QString> youtubeUrl)
{
    // Read only for its title; the ingest goes ahead with an empty one when the store or the entry
    // is gone.
    const std::optional<JournalEntry> entry = store ? store->byId(id) : std::nullopt;
    std::exception_ptr error;
    try {
        JournalIngestRequest request{.source = std::move(source),
                                     .storagePath = std::move(storagePath),
                                     .title = entry ? entry->title : QString(),
                                     .youtubeUrl = std::move(youtubeUrl)};
        QCoro::Task<JournalIngestResult> ingesting = JournalIngestService::instance().ingest(
            std::move(request), [id](const JournalIngestProgress &progress) {
                JournalIngestProgressStore::instance().update(id, progress);
            });
        JournalIngestResult result = co_await std::move(ingesting);
        QCoro::Task<> storing = storeIngestResult(store, id, std::move(result));
        co_await std::move(storing);
    } catch (...) {
        // co_await is not allowed inside a catch handler, so the exception is kept and dealt with
        // after the block.
        error = std::current_exception();
    }
    std::exception_ptr recordError;
    if (error) {
        try {
            // An error thrown while storing a good result ends up here too, not only one from the
            // ingest itself.
            QCoro::Task<> writing = writeOnLatest(store, id, outcomeOfFailure(error));
            co_await std::move(writing);
        } catch (...) {
            recordError = std::current_exception();
        }
    }
    // Cleared after the outcome is written, so progress stays available until the status changes,
    // and before the rethrow, so a failed write leaves no progress behind.
    JournalIngestProgressStore::instance().clear(id);
    if (recordError)
        std::rethrow_exception(recordError);
}

QCoro::Task<std::optional<QString>> uploadForIngest(QPointer<JournalStore> store, QString id,
                                                    std::optional<QByteArray> audioBytes)
{
    // A StateError, so that failureText can pass this sentence on to the entry.
    if (!audioBytes)
        throw StateError(QStringLiteral("No audio to process."));
    QCoro::Task<QString> uploading = JournalAudioService::instance().uploadAudioBytes(std::move(*audioBytes), id);
    QString path = co_await std::move(uploading);
    // The path is saved before the ingest starts; if the ingest then fails, retryJournalIngest can
    // work from the stored object without the audio bytes.
    QCoro::Task<> writing = writeOnLatest(store, id, {.sourceUrl = path});
    co_await std::move(writing);
    co_return path;
}

} // namespace

bool isJournalIngestRunning(const QString &entryId) { return runningJournalIngests().contains(entryId); }

QCoro::Task<> runJournalIngest(JournalEntry entry, QPointer<JournalStore> store, std::optional<QByteArray> audioBytes,
                               std::optional<QString> youtubeUrl)
{
    // Lives in the coroutine's frame, so the mark spans every wait until the task ends.
    const JournalIngestRunMark running(entry.id);
    if (entry.kind == JournalEntryKind::youtube) {
        // A link given by the caller wins over the one stored on the entry.
        QCoro::Task<> finishing = ingestAndFinish(store, entry.id, QStringLiteral("youtube"), std::nullopt,
                                                  youtubeUrl ? youtubeUrl : entry.sourceUrl);
        co_await std::move(finishing);
        co_return;
    }
    std::optional<QString> path;
    std::exception_ptr error;
    try {
        QCoro::Task<std::optional<QString>> uploading = uploadForIngest(store, entry.id, std::move(audioBytes));
        path = co_await std::move(uploading);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        QCoro::Task<> failing = failJournalEntry(store, entry.id, failureText(error));
        co_await std::move(failing);
        co_return;
    }
    QCoro::Task<> finishing = ingestAndFinish(store, entry.id, QStringLiteral("audio"), path, std::nullopt);
    co_await std::move(finishing);
}

QCoro::Task<> retryJournalIngest(JournalEntry entry, QPointer<JournalStore> store)
{
    // Marked before the status returns to `processing`, so a view that reacts to that status finds
    // the ingest running.
    const JournalIngestRunMark running(entry.id);
    QCoro::Task<> reopening = writeOnLatest(store, entry.id, {.status = JournalIngestStatus::processing});
    co_await std::move(reopening);
    const bool video = entry.kind == JournalEntryKind::youtube;
    // The one stored source goes to a different argument by kind: a video's fills the link and
    // leaves the storage path empty, a recording's does the reverse.
    QCoro::Task<> finishing = ingestAndFinish(store, entry.id, video ? QStringLiteral("youtube") : QStringLiteral("audio"),
                                              video ? std::nullopt : entry.sourceUrl, video ? entry.sourceUrl : std::nullopt);
    co_await std::move(finishing);
}

} // namespace lectorio
