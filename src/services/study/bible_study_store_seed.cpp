/*
 * Fills a store without study content from a ready-made pack, gives the records new ids, recounts
 * the topics and saves.
 */
#include "services/study/bible_study_store.h"

#include <QDateTime>
#include <QHash>

namespace lectorio {

QCoro::Task<> BibleStudyStore::seedStudyPack(StudyPack pack)
{
    // Any passage, reference, note or markup blocks seeding, so existing work is not overwritten;
    // topics and verse notes do not.
    if (pack.isEmpty() || !_data.passages.isEmpty() || !_data.references.isEmpty() || !_data.notes.isEmpty()
        || !_data.markups.isEmpty())
        co_return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // One counter runs through all three kinds: from 1000, two references and a note get ref-1000,
    // ref-1001 and note-1002. Passages keep their ids, because the other records name them.
    qint64 counter = now;
    _data.passages = pack.passages;
    QList<ReferenceLink> references = pack.references;
    for (ReferenceLink &link : references)
        link.id = QStringLiteral("ref-") + QString::number(counter++);
    _data.references = references;
    QList<StudyNote> notes = pack.notes;
    for (StudyNote &note : notes)
        note.id = QStringLiteral("note-") + QString::number(counter++);
    _data.notes = notes;
    QList<Markup> markups = pack.markups;
    for (Markup &markup : markups)
        markup.id = QStringLiteral("markup-") + QString::number(counter++);
    _data.markups = markups;
    _data.passageTopics = pack.passageTopics;
    QHash<QString, int> counts;
    for (auto it = _data.passageTopics.cbegin(); it != _data.passageTopics.cend(); ++it)
        for (const QString &topicId : it.value())
            ++counts[topicId];
    QList<Topic> topics = _data.topics;
    for (Topic &topic : topics) {
        // A topic without assignments gets 0. updatedAt moves only where the count really changed.
        const int count = counts.value(topic.id);
        if (topic.passageCount != count)
            topic = topic.copyWith({.passageCount = count, .updatedAt = now});
    }
    _data.topics = topics;
    co_await _persist();
}

} // namespace lectorio
