#pragma once

// Runs the AI topic scan: one "ai-generate" request per canon division with
// chosen books, then per chunk of letters and of hymns, strictly one after
// another, merging the matches and reporting progress after each. Keeps
// nothing between runs and writes nothing.

#include "features/topics/application/topic_scan_catalog_info.h"
#include "features/topics/application/topic_scan_requests.h"
#include "features/topics/application/topic_scan_result.h"
#include "features/topics/application/topic_scan_scope.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace lectorio {

// Set once by the sheet's "Stop"; the run reads it between requests.
class TopicScanCancelToken final {
public:
    void cancel() { _cancelled = true; }
    [[nodiscard]] bool isCancelled() const { return _cancelled; }

private:
    bool _cancelled = false;
};

struct TopicScanProgress {
    int done = 0;
    int total = 0;
    // The request being worked on, or "Done" at the end.
    QString label;
    int verseCount = 0;
    int letterCount = 0;
    int hymnCount = 0;
    // Newest first, at most eight lines.
    QStringList recent;
};

struct TopicScanRun {
    // Its topic id is empty until the sheet assigns one.
    TopicScanResult result;
    TopicScanCoverage coverage;
    // Not cancelled, at least one request, every one answered.
    bool complete = false;
    int failedRequests = 0;
};

struct TopicScanRunArgs {
    std::shared_ptr<const TopicScanCancelToken> cancelToken;
    TopicScanCatalogInfo catalogInfo;
    QString definition;
    QString name;
    std::function<void(const TopicScanProgress &)> onProgress;
    TopicScanScope scope;
};

class TopicScanService final {
public:
    static constexpr int kCatalogChunk = 150;
    static constexpr int kLetterCap = 450;
    static constexpr int kRecentLines = 8;
    static constexpr std::chrono::milliseconds kRequestTimeLimit{120000};

    [[nodiscard]] static TopicScanService &instance();

    // Fails with AiSignedOutRefused's sign-in message when the function
    // refuses a signed-out caller; any other failed request is counted.
    QCoro::Task<TopicScanRun> runScan(TopicScanRunArgs args);
    [[nodiscard]] int estimateRequests(const TopicScanScope &scope, const TopicScanCatalogInfo &info) const;
    [[nodiscard]] static int letterChunkCount(int lettersInScope);
    [[nodiscard]] static int hymnChunkCount(int hymnsInScope);

    void setRequestTimeLimitForTesting(std::chrono::milliseconds limit) { _requestTimeLimit = limit; }

    [[nodiscard]] static QList<std::shared_ptr<const TopicScanRequest>> _buildRequests(const TopicScanScope &scope,
                                                                                      const TopicScanCatalogInfo &info);
    // The reply's "output" object within the time limit.
    static QCoro::Task<Json> _invoke(std::shared_ptr<const TopicScanRequest> request, QString name, QString definition,
                                     std::chrono::milliseconds limit);
    static void _noteRecent(QStringList &recent, const InsertionOrderedMap<TopicScanVerse> &verses,
                            const QStringList &keysBefore, qsizetype lettersAdded, qsizetype hymnsAdded);
    [[nodiscard]] static QList<TopicScanVerse> _sortedVerses(const QList<TopicScanVerse> &verses);

private:
    TopicScanService() = default;
    std::chrono::milliseconds _requestTimeLimit = kRequestTimeLimit;
};

} // namespace lectorio
