/*
 * Turns a digest into an answer while keeping a single run per digest. start returns the run
 * already in the table or launches generateConsensus wrapped in settleConsensusRun: the first uses
 * a stored answer or asks over the stream and stores the reply, the second takes the run out of
 * the table at the end. Runs, answers and refreshes share one key, the hash from keyOf.
 * refreshUncited works beside the runs and can replace a stored answer. The tables have no lock,
 * so calls belong on one thread.
 */
#include "features/consensus/application/commentary_consensus_service.h"

#include "platform/preference_store.h"
#include "services/analysis/analysis_device_cache.h"
#include "services/analysis/analysis_stream_client.h"
#include "utils/state_error.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPointer>
#include <QSet>

namespace lectorio {
namespace {

const QString kConsensusKind = QStringLiteral("commentary_consensus");

QHash<QString, std::shared_ptr<ConsensusRun>> &consensusRuns()
{
    static QHash<QString, std::shared_ptr<ConsensusRun>> runs;
    return runs;
}

QHash<QString, CommentaryConsensus> &consensusAnswers()
{
    static QHash<QString, CommentaryConsensus> answers;
    return answers;
}

// A key stays here after its refresh ends, so a digest gets at most one attempt until the process
// restarts or memory is cleared.
QSet<QString> &consensusRefreshing()
{
    static QSet<QString> keys;
    return keys;
}

QCoro::Task<CommentaryConsensus> generateConsensus(ConsensusDigest digest, QString reference, QPointer<ConsensusRun> run)
{
    if (std::optional<CommentaryConsensus> cached = CommentaryConsensusService::cachedFor(digest))
        co_return std::move(*cached);
    const int n = int(digest.voices.size());
    AnalysisStreamOptions options;
    options.signedOutMessage = kConsensusSignedOut;
    options.fallbackError = kConsensusFailed;
    // run is a QPointer because the stream may outlast the object; previews are then dropped,
    // while the answer is still stored and returned.
    options.onPartial = [run, n](const Json &partial) {
        try {
            if (run)
                run->setPreview(CommentaryConsensus::fromJson(partial, n));
        } catch (const std::exception &) {
            // A preview that cannot be read or shown leaves the stream going.
        }
    };
    QCoro::Task<Json> fetching = fetchAnalysisOutput(kConsensusKind, Json(reference), digest.text, std::move(options));
    const Json answer = co_await std::move(fetching);
    CommentaryConsensus consensus = CommentaryConsensus::fromJson(answer, n);
    // Checked before anything is stored: a reply with no readable voice ends as a failure, and a
    // later start can ask again.
    if (consensus.voices.isEmpty())
        throw StateError(kConsensusFailed);
    const QString key = CommentaryConsensusService::keyOf(digest);
    consensusAnswers().insert(key, consensus);
    // The reply is stored as received, not as parsed, so cachedFor puts it through fromJson again
    // after a restart.
    co_await analysis_device_cache::writeObject(CommentaryConsensusService::cacheKey(key), answer);
    co_return consensus;
}

// The run leaves the map when its result completes, whichever way.
QCoro::Task<CommentaryConsensus> settleConsensusRun(QString key, QCoro::Task<CommentaryConsensus> generating,
                                                    ConsensusRun *run)
{
    // The pointer is only compared, never followed. The test matters when the table was cleared
    // and another run took the same key: removing by key alone would drop that newer run.
    const auto forget = [&key, run] {
        const auto it = consensusRuns().constFind(key);
        if (it != consensusRuns().constEnd() && it->get() == run)
            consensusRuns().remove(key);
    };
    try {
        CommentaryConsensus consensus = co_await std::move(generating);
        forget();
        co_return consensus;
    } catch (...) {
        forget();
        throw;
    }
}

} // namespace

void ConsensusRun::setPreview(CommentaryConsensus preview)
{
    // Stored before the signal, so a slot that calls preview() sees the new value.
    _preview = std::move(preview);
    Q_EMIT previewChanged();
}

QString CommentaryConsensusService::keyOf(const ConsensusDigest &digest)
{
    // The hash covers the text alone, so a change in voice order, labels or cutting makes a new
    // key, and equal texts share one run and one answer.
    return QString::fromLatin1(QCryptographicHash::hash(digest.text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString CommentaryConsensusService::cacheKey(const QString &key) { return QStringLiteral("cc_cache_v1:") + key; }

QString CommentaryConsensusService::refreshTriedKey(const QString &key)
{
    return QStringLiteral("cc_cache_v1:refresh-tried:") + key;
}

std::shared_ptr<ConsensusRun> CommentaryConsensusService::runFor(const ConsensusDigest &digest)
{
    return consensusRuns().value(keyOf(digest));
}

std::shared_ptr<ConsensusRun> CommentaryConsensusService::start(const ConsensusDigest &digest, const QString &reference)
{
    const QString key = keyOf(digest);
    if (std::shared_ptr<ConsensusRun> running = consensusRuns().value(key))
        return running;
    auto run = std::make_shared<ConsensusRun>();
    // Must come before the task is made. A QCoro task runs at once up to its first real wait, so
    // with a stored answer settleConsensusRun finishes inside the next statement; inserting
    // afterwards would leave a finished run in the table for later starts to return.
    consensusRuns().insert(key, run);
    run->setResult(std::make_shared<SharedTask<CommentaryConsensus>>(
        settleConsensusRun(key, generateConsensus(digest, reference, run.get()), run.get())));
    // Announced after setResult, since result() follows a pointer that is null until then.
    runsStarted().increment();
    return run;
}

std::optional<CommentaryConsensus> CommentaryConsensusService::cachedFor(const ConsensusDigest &digest)
{
    const QString key = keyOf(digest);
    if (const auto it = consensusAnswers().constFind(key); it != consensusAnswers().constEnd())
        return *it;
    const std::optional<Json> stored = analysis_device_cache::readObject(cacheKey(key));
    if (!stored)
        return std::nullopt;
    try {
        CommentaryConsensus consensus = CommentaryConsensus::fromJson(*stored, int(digest.voices.size()));
        // An entry that parses to no voices counts as absent, so generateConsensus asks anew.
        if (consensus.voices.isEmpty())
            return std::nullopt;
        consensusAnswers().insert(key, consensus);
        return consensus;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<CommentaryConsensus>> CommentaryConsensusService::refreshUncited(QString reference,
                                                                                           ConsensusDigest digest,
                                                                                           CommentaryConsensus answer)
{
    if (answer.citesGrounds() || answer.agreements.isEmpty())
        co_return std::nullopt;
    const QString key = keyOf(digest);
    if (consensusRefreshing().contains(key))
        co_return std::nullopt;
    consensusRefreshing().insert(key);
    try {
        PreferenceStore &prefs = PreferenceStore::instance();
        if (prefs.getBool(refreshTriedKey(key)).value_or(false))
            co_return std::nullopt;
        // Written first: a refresh that fails is not tried again.
        prefs.setBool(refreshTriedKey(key), true);
        // No onPartial is set, so a refresh gives no preview while the caller still holds its
        // earlier answer.
        AnalysisStreamOptions options;
        options.extraFields = Json{{"refresh", true}};
        QCoro::Task<Json> fetching = fetchAnalysisOutput(kConsensusKind, Json(reference), digest.text, std::move(options));
        const Json fresh = co_await std::move(fetching);
        CommentaryConsensus consensus = CommentaryConsensus::fromJson(fresh, int(digest.voices.size()));
        // Leaving here keeps the earlier answer in memory and on the device as it was.
        if (consensus.voices.isEmpty())
            co_return std::nullopt;
        consensusAnswers().insert(key, consensus);
        co_await analysis_device_cache::writeObject(cacheKey(key), fresh);
        co_return consensus;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

ConsensusRunCounter &CommentaryConsensusService::runsStarted()
{
    static ConsensusRunCounter counter;
    return counter;
}

void CommentaryConsensusService::clearMemoryForTesting()
{
    // Device entries and the refresh marks in the preferences stay, so a digest already tried is
    // still not refreshed again.
    consensusRuns().clear();
    consensusAnswers().clear();
    consensusRefreshing().clear();
}

} // namespace lectorio
