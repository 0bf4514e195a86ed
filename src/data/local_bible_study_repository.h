#pragma once

// The study data on this device: each list of the snapshot as one JSON text
// under the current user's key. Saves run one at a time; a snapshot handed
// over while one is written waits in one slot (the newest wins), and each
// snapshot's nine keys land in one batch. The nine keys decode side by side. A load skips what it cannot read,
// keeps the unreadable text under a backup key and says so.

#include "data/bible_study_repository.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class PreferenceStore;

class LocalBibleStudyRepository final : public QObject, public BibleStudyRepository {
    Q_OBJECT
public:
    using DefaultTopics = std::function<QList<Topic>()>;

    // `store` null means the process's store; `defaults` gives the built-in topics.
    LocalBibleStudyRepository(PreferenceStore *store, DefaultTopics defaults, QObject *parent = nullptr);
    ~LocalBibleStudyRepository() override;

    QCoro::Task<BibleStudySnapshot> load(QString ns) override;
    // Returns when this snapshot, or a newer one that replaced it, is written
    // under `ns`'s keys. The database write runs off the event loop.
    QCoro::Task<> save(BibleStudySnapshot snapshot, QString ns) override;
    // The same for the namespace current now.
    QCoro::Task<BibleStudySnapshot> load();
    QCoro::Task<> save(BibleStudySnapshot snapshot);

    // Where the unreadable stored text of a base key is kept, per user.
    [[nodiscard]] static QString backupBaseKey(const QString &baseKey);

    // The stored topics merged with the built-in ones.
    [[nodiscard]] static QList<Topic> mergeWithDefaults(const std::optional<QList<Topic>> &stored,
                                                        const QList<Topic> &defaults, const QStringList &deletedIds);

private:
    struct Job;
    [[nodiscard]] PreferenceStore &store() const;
    QCoro::Task<> _runSaves();

    PreferenceStore *_store;
    DefaultTopics _defaults;
    std::unique_ptr<Job> _pending;
    bool _saving = false;
};

} // namespace lectorio
