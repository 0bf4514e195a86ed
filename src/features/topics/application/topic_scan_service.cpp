/*
 * Runs an AI topic scan as a series of server calls, one after another, and gathers the answers
 * into a single result. A scope is turned into a fixed list of requests: one per Bible division,
 * then the letter chunks, then the hymn chunks. runScan sends each through _invoke, lets the
 * request collect its output into shared match maps and mark its coverage, and reports progress
 * before and after. A failed part is counted and the run goes on, but a signed-out caller or an
 * unavailable server ends it with an error and no result. The canon must be loaded first, because
 * the feed lines and the final sort read it without waiting.
 */
#include "features/topics/application/topic_scan_service.h"

#include "services/backend/ai_signed_out_refused.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/bible/bible_canon.h"
#include "services/downloads/unavailable_reason.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/state_error.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lectorio {
namespace {

const QString kScanFunction = QStringLiteral("ai-generate");
const QString kNoOutput = QStringLiteral("Scan chunk returned no output.");
const QString kScanSignIn = QStringLiteral("Sign in to scan topics with AI.");
const QString kScanName = QStringLiteral("the topic scan");
constexpr int kRecentVerseLines = 3;
constexpr int kBookMissingPosition = 999;

int scanChunkCount(int inScope)
{
    if (inScope <= 0)
        return 0;
    // Rounds up, so a single item beyond a full chunk costs one more request, and an exact
    // multiple costs none.
    return std::max(1, (inScope + TopicScanService::kCatalogChunk - 1) / TopicScanService::kCatalogChunk);
}

bool scanCallerSignedIn(BackendClient &client) { return client.auth().currentSession().has_value(); }

QString scanFeedCountLine(qsizetype count, const QString &noun)
{
    return QStringLiteral("+") + QString::number(count) + QLatin1Char(' ') + noun + QLatin1Char(' ')
           + (count == 1 ? QStringLiteral("match") : QStringLiteral("matches"));
}

// The counts are sizes of the maps, so a match found again under the same key does not raise them.
TopicScanProgress scanSnapshot(int done, int total, const QString &label, const TopicScanMatchMaps &maps,
                               const QStringList &recent)
{
    return TopicScanProgress{.done = done, .total = total, .label = label, .verseCount = int(maps.verses.size()),
                             .letterCount = int(maps.letters.size()), .hymnCount = int(maps.hymns.size()),
                             .recent = recent};
}

} // namespace

TopicScanService &TopicScanService::instance()
{
    // Built on the first call and shared by all callers afterwards; the language makes this
    // initialisation happen once even across threads.
    static TopicScanService service;
    return service;
}

// Letters beyond the cap add no requests; hymns have no such limit.
int TopicScanService::letterChunkCount(int lettersInScope) { return scanChunkCount(std::min(lettersInScope, kLetterCap)); }

int TopicScanService::hymnChunkCount(int hymnsInScope) { return scanChunkCount(hymnsInScope); }

// Uses the same chunk helpers as _buildRequests, so for the same scope and catalog info the
// estimate equals the number of requests a run plans. Change the two together.
int TopicScanService::estimateRequests(const TopicScanScope &scope, const TopicScanCatalogInfo &info) const
{
    int total = scope.bibleRequestCount();
    if (scope.lettersEnabled)
        total += letterChunkCount(info.lettersInScope(scope.letterTraditions));
    if (scope.hymnsEnabled)
        total += hymnChunkCount(info.hymnsInScope(scope.hymnTraditions));
    return total;
}

QList<std::shared_ptr<const TopicScanRequest>> TopicScanService::_buildRequests(const TopicScanScope &scope,
                                                                               const TopicScanCatalogInfo &info)
{
    QList<std::shared_ptr<const TopicScanRequest>> requests;
    // The number of groups here is what bibleRequestCount reports, and each group becomes one
    // request carrying just the chosen books of its division.
    for (const auto &[division, bookIds] : scope.booksByDivision())
        requests.append(std::make_shared<TopicBibleScanRequest>(division, bookIds));
    if (scope.lettersEnabled) {
        const int chunks = letterChunkCount(info.lettersInScope(scope.letterTraditions));
        // Chunk numbers start at 0, and each request carries the same traditions, so the number
        // alone tells the parts of one catalog apart.
        for (int chunk = 0; chunk < chunks; ++chunk)
            requests.append(std::make_shared<TopicCatalogScanRequest>(TopicCatalogScanRequest::kLettersKind, chunk,
                                                                      scope.letterTraditions, QStringLiteral("Letters")));
    }
    if (scope.hymnsEnabled) {
        const int chunks = hymnChunkCount(info.hymnsInScope(scope.hymnTraditions));
        for (int chunk = 0; chunk < chunks; ++chunk)
            requests.append(std::make_shared<TopicCatalogScanRequest>(TopicCatalogScanRequest::kHymnsKind, chunk,
                                                                      scope.hymnTraditions, QStringLiteral("Hymns")));
    }
    return requests;
}

// The arguments are taken by value because the coroutine outlives the call expression; the shared
// pointer keeps the request alive while the answer is awaited.
QCoro::Task<Json> TopicScanService::_invoke(std::shared_ptr<const TopicScanRequest> request, QString name,
                                            QString definition, std::chrono::milliseconds limit)
{
    BackendClient &client = SupabaseService::instance().client();
    std::optional<BackendResponse> response;
    bool refusedSignedOut = false;
    try {
        QCoro::Task<BackendResponse> call = client.functions().invoke(kScanFunction, request->body(name, definition));
        QCoro::Task<std::optional<BackendResponse>> limited = withTimeout(std::move(call), limit);
        // An empty optional after this means the time limit passed, while errors from the call
        // itself arrive as exceptions.
        response = co_await std::move(limited);
    } catch (const BackendError &error) {
        // Other statuses go on unchanged to runScan, which decides whether they end the run or
        // count as one failed part.
        if (error.status() != 401)
            throw;
        // A 401 counts as signed out when the service is not initialised or holds no session. The
        // initialisation check comes first so that the client is not asked for when there is none.
        // With a session present, the original error is passed on.
        refusedSignedOut = !SupabaseService::instance().isInitialized() || !scanCallerSignedIn(SupabaseService::instance().client());
        if (!refusedSignedOut)
            throw;
    }
    if (refusedSignedOut)
        throw AiSignedOutRefused();
    // The division drops the remainder, so a limit of 90500 ms is reported as 90 s.
    if (!response)
        throw std::runtime_error("Scan request timed out after " + std::to_string(limit.count() / 1000) + " s.");
    const Json body = response->json();
    // A body that is not an object is mapped to end(), so it meets the same error as a missing
    // output field or an output that is not an object.
    const auto output = body.is_object() ? body.find("output") : body.end();
    if (output == body.end() || !output->is_object())
        throw StateError(kNoOutput);
    co_return *output;
}

QCoro::Task<TopicScanRun> TopicScanService::runScan(TopicScanRunArgs args)
{
    // Awaited before any request because _noteRecent and _sortedVerses look books up
    // synchronously.
    QCoro::Task<QList<CanonBook>> canon = BibleCanon::instance().books();
    co_await std::move(canon);
    (void)SupabaseService::instance().client();
    // Read once, so all requests of this run share one limit even if the setting changes while it
    // is waiting.
    const std::chrono::milliseconds limit = _requestTimeLimit;

    const QList<std::shared_ptr<const TopicScanRequest>> requests = _buildRequests(args.scope, args.catalogInfo);
    const int total = int(requests.size());
    TopicScanMatchMaps maps;
    QStringList recent;
    TopicScanCoverageTally tally;
    int done = 0;
    int failed = 0;
    bool cancelled = false;
    // Holds references to the locals of this coroutine, so it must not be stored beyond the run.
    // The callback is optional.
    const auto report = [&](const QString &label) {
        if (args.onProgress)
            args.onProgress(scanSnapshot(done, total, label, maps, recent));
    };

    for (const std::shared_ptr<const TopicScanRequest> &request : requests) {
        // Checked between requests only: a call already under way is awaited and its matches are
        // kept, and the run then returns what it has so far.
        if (args.cancelToken && args.cancelToken->isCancelled()) {
            cancelled = true;
            break;
        }
        report(request->label());
        // Separates a call that failed from one that answered, so collection is skipped after a
        // failure and a request adds at most one to the failed count.
        bool answered = false;
        Json output;
        try {
            QCoro::Task<Json> invoke = _invoke(request, args.name, args.definition, limit);
            output = co_await std::move(invoke);
            answered = true;
        } catch (const AiSignedOutRefused &) {
            // Leaves the whole run, since the remaining requests would need the same sign-in;
            // matches gathered so far are not returned.
            throw StateError(kScanSignIn);
        } catch (const std::exception &) {
            // A server missing, not reached or refused ends the run with its reason: every other part would meet it.
            if (const std::optional<QString> unreached = serverFunctionUnavailable(std::current_exception(), kScanName))
                throw StateError(*unreached);
            ++failed;
        }
        if (answered) {
            // Taken before collect, so that _noteRecent can tell this request's new verses from
            // the ones already found.
            const QStringList keysBefore = maps.verses.keys();
            const qsizetype lettersBefore = maps.letters.size();
            const qsizetype hymnsBefore = maps.hymns.size();
            try {
                request->collect(output, maps);
                // Reached only if collect did not throw, so a part whose output could not be read
                // is not marked as covered.
                request->markCovered(tally);
                _noteRecent(recent, maps.verses, keysBefore, maps.letters.size() - lettersBefore,
                            maps.hymns.size() - hymnsBefore);
            } catch (const std::exception &) {
                ++failed;
            }
        }
        // Counts failed parts as well, which lets progress reach the total. With 12 requests and 2
        // failures, done ends at 12 and the run is still not complete.
        ++done;
        report(request->label());
    }
    report(QStringLiteral("Done"));

    TopicScanRun run;
    run.result = TopicScanResult{.topicId = QString(),
                                 .topicName = args.name,
                                 .definition = args.definition,
                                 .scopeLabel = args.scope.label(),
                                 .scannedAt = QDateTime::currentMSecsSinceEpoch(),
                                 .verses = _sortedVerses(maps.verses.values()),
                                 .letters = maps.letters.values(),
                                 .hymns = maps.hymns.values()};
    // Coverage is worked out against the full plan, including requests that failed or were not
    // reached after a cancel.
    run.coverage = tally.resolve(requests);
    run.failedRequests = failed;
    // A run that planned nothing scanned nothing, so it is never complete.
    run.complete = !cancelled && failed == 0 && total > 0 && done == total;
    co_return run;
}

void TopicScanService::_noteRecent(QStringList &recent, const InsertionOrderedMap<TopicScanVerse> &verses,
                                   const QStringList &keysBefore, qsizetype lettersAdded, qsizetype hymnsAdded)
{
    const QSet<QString> before(keysBefore.cbegin(), keysBefore.cend());
    // Points into the map rather than copying; this holds because the map is not changed while the
    // lines are built.
    QList<const TopicScanVerse *> added;
    for (const QString &key : verses.keys())
        if (!before.contains(key))
            added.append(verses.find(key));
    QStringList lines;
    const BibleCanon &canon = BibleCanon::instance();
    // With 5 new verses this writes three lines and the next step adds "+2 more verses"; with 3 or
    // fewer there is no such line.
    for (qsizetype i = 0; i < std::min<qsizetype>(added.size(), kRecentVerseLines); ++i) {
        const TopicScanVerse &verse = *added.at(i);
        const std::optional<CanonBook> book = canon.byId(verse.bookId);
        // A book id the canon does not know is shown as it stands, so the verse still appears in
        // the feed.
        lines.append((book ? book->name : verse.bookId) + QLatin1Char(' ') + QString::number(verse.chapter)
                     + QLatin1Char(':') + QString::number(verse.verse));
    }
    if (added.size() > kRecentVerseLines)
        lines.append(QStringLiteral("+") + QString::number(added.size() - kRecentVerseLines) + QStringLiteral(" more verses"));
    // No line is written when nothing was added. One new letter reads "+1 letter match", four read
    // "+4 letter matches".
    if (lettersAdded > 0)
        lines.append(scanFeedCountLine(lettersAdded, QStringLiteral("letter")));
    if (hymnsAdded > 0)
        lines.append(scanFeedCountLine(hymnsAdded, QStringLiteral("hymn")));
    // The newest lines go on top, so the trim below drops the oldest ones.
    recent = lines + recent;
    if (recent.size() > kRecentLines)
        recent.resize(kRecentLines);
}

QList<TopicScanVerse> TopicScanService::_sortedVerses(const QList<TopicScanVerse> &verses)
{
    const BibleCanon &canon = BibleCanon::instance();
    QHash<QString, int> positions;
    // Gives the books loaded so far without waiting, which is why runScan awaits the canon first.
    const QList<CanonBook> books = canon.loadedBooks();
    for (int i = 0; i < books.size(); ++i)
        positions.insert(books.at(i).id, i);
    QList<TopicScanVerse> sorted = verses;
    std::stable_sort(sorted.begin(), sorted.end(), [&positions](const TopicScanVerse &a, const TopicScanVerse &b) {
        // Books without a position share one high value, so they follow the known books and are
        // ordered among themselves by chapter and verse alone.
        const int pa = positions.value(a.bookId, kBookMissingPosition);
        const int pb = positions.value(b.bookId, kBookMissingPosition);
        if (pa != pb)
            return pa < pb;
        // Numbers are compared field by field, so chapter 2 comes before chapter 10, which a
        // comparison of text would reverse.
        if (a.chapter != b.chapter)
            return a.chapter < b.chapter;
        return a.verse < b.verse;
    });
    return sorted;
}

} // namespace lectorio
