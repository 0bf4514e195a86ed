/*
 * Holds the study snapshot in memory, swaps in the lists a sync delivers and announces changes
 * through changed(). A refresh updates memory first, then saves, then notifies, so its listeners
 * run after the save.
 */
#include "features/study/application/bible_study_store.h"

#include "data/repository_factory.h"

#include <QPointer>

namespace lectorio {

BibleStudyStore::BibleStudyStore(QObject *parent) : BibleStudyStoreSync(parent), _repository(createRepository({})) {}

BibleStudyStore::~BibleStudyStore() = default;

QCoro::Task<> BibleStudyStore::refreshFromSync(BibleStudySnapshot snapshot)
{
    QPointer<BibleStudyStore> self(this);
    _snapshot.passages = std::move(snapshot.passages);
    _snapshot.topics = std::move(snapshot.topics);
    _snapshot.references = std::move(snapshot.references);
    _snapshot.notes = std::move(snapshot.notes);
    _snapshot.markups = std::move(snapshot.markups);
    _snapshot.passageTopics = std::move(snapshot.passageTopics);
    _snapshot.verseNotes = std::move(snapshot.verseNotes);
    _snapshot.verseNoteAppearances = std::move(snapshot.verseNoteAppearances);
    // This copy lives in the coroutine frame, so a change to _snapshot during the await cannot
    // alter what is being saved.
    const BibleStudySnapshot saved = _snapshot;
    co_await _repository->save(saved);
    // The store may be destroyed while the save is suspended; no signal is then emitted.
    if (self)
        Q_EMIT changed();
}

void BibleStudyStore::setSyncing(bool syncing)
{
    if (_syncing == syncing)
        return;
    _syncing = syncing;
    Q_EMIT changed();
}

} // namespace lectorio
