#pragma once

// The user's saved AI topic scans, one per topic, kept under the user's
// namespace and mirrored to user_topic_scans (a header per topic) and
// user_topic_scan_items (a row per match). A save merges the new run over the
// stored one: what the run covered replaces the old findings, the rest stays.
// The remote work of one topic runs one step after another.

#include "features/topics/application/topic_scan_match_map.h"
#include "features/topics/application/topic_scan_result.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

class BackendClient;

class TopicScanResultsStore final : public QObject {
    Q_OBJECT
public:
    using Results = InsertionOrderedMap<TopicScanResult>;
    static inline const QString kKey = QStringLiteral("topic_scan_results_v1");
    // Topics removed locally whose remote delete has not succeeded yet.
    static inline const QString kRemovedKey = QStringLiteral("topic_scan_results_removed_v1");
    static constexpr int kInsertBatch = 500;
    static constexpr int kPullPage = 1000;

    explicit TopicScanResultsStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // A copy that later changes never touch.
    [[nodiscard]] Results results() const { return _results; }
    [[nodiscard]] std::optional<TopicScanResult> resultFor(const QString &topicId) const;
    [[nodiscard]] QStringList pendingRemovals() const { return _removed; }

    // Once (until reload): reads the user's results, notifies, then retries
    // the pending remote deletes and pulls, without waiting.
    QCoro::Task<> initialize();
    // For a new user namespace: drops what is held before reading.
    QCoro::Task<> reload();
    // Merges over the stored result, persists, notifies, then pushes.
    QCoro::Task<> save(TopicScanResult result, TopicScanCoverage coverage);
    // Nothing without a stored result; else drops it, persists, notifies and
    // deletes it remotely, remembering the topic until that succeeds.
    QCoro::Task<> removeForTopic(QString topicId);

    [[nodiscard]] TopicScanResult _mergedOverPrior(const TopicScanResult &result, const TopicScanCoverage &coverage) const;
    [[nodiscard]] static QList<TopicScanContentMatch> _unionById(const QList<TopicScanContentMatch> &prior,
                                                                 const QList<TopicScanContentMatch> &next);
    // Negative, zero or positive as a comes before, with or after b.
    [[nodiscard]] static int _canonicalOrder(const TopicScanVerse &a, const TopicScanVerse &b);
    [[nodiscard]] static TopicScanResult _resultFromRows(const Json &header, const QList<Json> &items);

    // Pulls, pushes and deletes started without waiting and not yet ended.
    [[nodiscard]] bool hasPendingRemoteWork() const { return _remoteWork > 0; }

Q_SIGNALS:
    void changed();
    // The last pending remote work has ended.
    void remoteWorkSettled();

private:
    struct RemoteUser {
        QString userId;
        QString ns;
    };

    [[nodiscard]] QString _keyFor(const QString &base) const { return base + QLatin1Char('_') + _loadedNamespace; }
    void _readLocal();
    QCoro::Task<> _persist();
    // The client and signed-in user whose namespace is the loaded one, or none.
    [[nodiscard]] std::optional<RemoteUser> _remoteUser() const;
    [[nodiscard]] static BackendClient *_supabaseOrNull();
    [[nodiscard]] static bool _stillSignedIn(const RemoteUser &user);

    enum class RemoteOp { push, remove };
    // Runs op after the topic's previous remote work has ended.
    void _startTopicWork(const QString &topicId, RemoteOp op, std::optional<TopicScanResult> result);
    static QCoro::Task<> _chainedTopicWork(std::shared_ptr<SharedTask<void>> previous, QPointer<TopicScanResultsStore> self,
                                           RemoteUser user, QString topicId, RemoteOp op, std::optional<TopicScanResult> result);
    void _startPull();
    static QCoro::Task<> _pullRemote(QPointer<TopicScanResultsStore> self, RemoteUser user);
    static QCoro::Task<> _pushRemote(RemoteUser user, TopicScanResult result);
    static QCoro::Task<> _deleteRemote(QPointer<TopicScanResultsStore> self, RemoteUser user, QString topicId);
    static QCoro::Task<> _awaitRemote(QPointer<TopicScanResultsStore> self, QString topicId,
                                      std::shared_ptr<SharedTask<void>> work);
    void _remoteEnded();

    bool _loaded = false;
    QString _loadedNamespace;
    Results _results;
    // Stored entries that did not read, written back as they were.
    Json _unreadableEntries = Json::object();
    QStringList _removed;
    int _remoteWork = 0;
    QHash<QString, std::shared_ptr<SharedTask<void>>> _topicWork;
};

} // namespace lectorio
