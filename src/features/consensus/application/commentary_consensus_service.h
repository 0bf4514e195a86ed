#pragma once

// The commentator comparison's runs: at most one request per digest at a
// time, a preview while the answer streams, every answer kept in memory and
// on the device under "cc_cache_v1:<sha1 of the digest>".

#include "features/consensus/application/commentary_consensus_model.h"
#include "utils/async.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// One request in flight: the latest partial answer, and the result.
class ConsensusRun final : public QObject {
    Q_OBJECT
public:
    explicit ConsensusRun(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] const std::optional<CommentaryConsensus> &preview() const { return _preview; }
    void setPreview(CommentaryConsensus preview);
    // Fails with a StateError whose message is for the user.
    [[nodiscard]] QCoro::Task<CommentaryConsensus> result() const { return _result->get(); }
    [[nodiscard]] bool isSettled() const { return _result && _result->isSettled(); }
    void setResult(std::shared_ptr<SharedTask<CommentaryConsensus>> result) { _result = std::move(result); }

Q_SIGNALS:
    void previewChanged();

private:
    std::optional<CommentaryConsensus> _preview;
    std::shared_ptr<SharedTask<CommentaryConsensus>> _result;
};

// Counts the runs started, so that views of one digest join a run begun elsewhere.
class ConsensusRunCounter final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] int value() const { return _value; }
    void increment()
    {
        ++_value;
        Q_EMIT changed(_value);
    }
Q_SIGNALS:
    void changed(int value);

private:
    int _value = 0;
};

inline const QString kConsensusFailed = QStringLiteral("Couldn't compare the commentators \u2014 try again.");
inline const QString kConsensusSignedOut = QStringLiteral("Sign in to compare the commentators.");

class CommentaryConsensusService final {
public:
    // SHA-1 of the digest's UTF-8 text, 40 lower-case hex digits.
    [[nodiscard]] static QString keyOf(const ConsensusDigest &digest);
    [[nodiscard]] static std::shared_ptr<ConsensusRun> runFor(const ConsensusDigest &digest);
    // The run in flight for the digest, or a new one.
    static std::shared_ptr<ConsensusRun> start(const ConsensusDigest &digest, const QString &reference);
    // From memory, else the device entry; none when absent or unreadable.
    [[nodiscard]] static std::optional<CommentaryConsensus> cachedFor(const ConsensusDigest &digest);
    // Once per device: the answer asked again when it has agreements and
    // quotes nobody; none when nothing was refreshed. Never fails.
    static QCoro::Task<std::optional<CommentaryConsensus>> refreshUncited(QString reference, ConsensusDigest digest,
                                                                          CommentaryConsensus answer);
    [[nodiscard]] static ConsensusRunCounter &runsStarted();

    [[nodiscard]] static QString cacheKey(const QString &key);
    [[nodiscard]] static QString refreshTriedKey(const QString &key);
    // Forgets runs, answers and refreshes kept in memory, as a restart would.
    static void clearMemoryForTesting();
};

} // namespace lectorio
