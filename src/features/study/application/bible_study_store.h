#pragma once

#include "services/sync/bible_study_store_sync.h"

#include <QString>

#include <memory>

namespace lectorio {

class LocalBibleStudyRepository;

// The user's study data: passages, topics, references, notes, marks and
// their links, for the current namespace.
class BibleStudyStore final : public BibleStudyStoreSync {
    Q_OBJECT
public:
    explicit BibleStudyStore(QObject *parent = nullptr);
    ~BibleStudyStore() override;

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] bool isSyncing() const { return _syncing; }
    // The namespace the loaded data belongs to.
    [[nodiscard]] QString loadedNamespace() const override { return _namespace; }

    [[nodiscard]] BibleStudySnapshot currentSnapshot() const override { return _snapshot; }
    // Takes the synced lists and links of `snapshot`, saves them locally (no
    // push) and notifies.
    QCoro::Task<> refreshFromSync(BibleStudySnapshot snapshot) override;
    void setSyncing(bool syncing) override;

Q_SIGNALS:
    void changed();

private:
    friend class BibleStudyStoreLifecycle;
    std::unique_ptr<LocalBibleStudyRepository> _repository;
    BibleStudySnapshot _snapshot;
    bool _loaded = false;
    bool _syncing = false;
    QString _namespace;
};

} // namespace lectorio
