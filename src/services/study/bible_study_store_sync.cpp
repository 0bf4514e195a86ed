/*
 * Takes over pulled study data, builds the passages it mentions but does not contain, then saves
 * and notifies. The work spans several suspensions, so the store's existence and generation are
 * checked again before its members are used for the save.
 */
#include "services/study/bible_study_store.h"

#include "data/local_bible_study_repository.h"

#include <QPointer>
#include <QSet>

namespace lectorio {

QCoro::Task<> BibleStudyStore::refreshFromSync(BibleStudySnapshot snapshot)
{
    QPointer<BibleStudyStore> self(this);
    const quint64 generation = _generation;
    // Fixed before the first suspension so that the save goes to the namespace the pull was merged
    // into.
    const QString ns = loadedNamespace();
    if (ns.isEmpty())
        co_return;
    // Commentaries and deletedTopicIds are not taken from the pull and keep their local values.
    _data.topics = std::move(snapshot.topics);
    _data.notes = std::move(snapshot.notes);
    _data.markups = std::move(snapshot.markups);
    _data.references = std::move(snapshot.references);
    _data.verseNotes = std::move(snapshot.verseNotes);
    _data.verseNoteAppearances = std::move(snapshot.verseNoteAppearances);
    _data.passages = dedupePassagesById(snapshot.passages);
    _data.passageTopics = std::move(snapshot.passageTopics);
    co_await _materializeMissingPassages();
    // A reload meanwhile replaced the data this pull was merged with.
    if (!self || self->_generation != generation)
        co_return;
    // Saves through the repository and not through _persist, which would push the data just pulled
    // back out.
    co_await _repository->save(currentSnapshot(), ns);
    if (self)
        Q_EMIT changed();
}

// Gathers the passage ids named by references, notes, markups and topic assignments, then builds
// those that are absent.
QCoro::Task<> BibleStudyStore::_materializeMissingPassages()
{
    QPointer<BibleStudyStore> self(this);
    QStringList wanted;
    QSet<QString> listed;
    // Keeps each id once, in order of first mention, so no passage is built twice.
    const auto want = [&](const QString &id) {
        if (!id.isEmpty() && !listed.contains(id)) {
            listed.insert(id);
            wanted.push_back(id);
        }
    };
    for (const ReferenceLink &link : std::as_const(_data.references)) {
        want(link.fromPassageId);
        want(link.toPassageId);
    }
    for (const StudyNote &note : std::as_const(_data.notes))
        want(note.passageId);
    for (const Markup &markup : std::as_const(_data.markups))
        if (markup.passageId)
            want(*markup.passageId);
    for (auto it = _data.passageTopics.cbegin(); it != _data.passageTopics.cend(); ++it)
        want(it.key());
    // Like `wanted`, a local copy of the ids: the loop below suspends, and an iterator into _data
    // might not survive a change made meanwhile.
    QSet<QString> present;
    for (const BiblePassage &passage : std::as_const(_data.passages))
        present.insert(passage.id);
    QList<BiblePassage> built;
    for (const QString &id : std::as_const(wanted)) {
        if (present.contains(id))
            continue;
        std::optional<BiblePassage> passage = co_await getDynamicPassageById(id, QStringLiteral("kjv"));
        if (!self)
            co_return;
        // An id for which no passage can be built is passed over, and the records naming it stay.
        if (passage)
            built.push_back(std::move(*passage));
    }
    if (built.isEmpty())
        co_return;
    _data.passages = dedupePassagesById(_data.passages + built);
}

} // namespace lectorio
