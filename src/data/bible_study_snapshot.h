#pragma once

// The user's whole study data as one value, handed between the study store,
// the local and remote repositories and the sync service.

#include "models/study/bible_passage.h"
#include "models/commentary/commentary.h"
#include "models/study/markup.h"
#include "models/study/reference_link.h"
#include "models/study/study_note.h"
#include "models/study/topic.h"
#include "models/study/verse_note.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace lectorio {

// Passage id -> the ids of the topics linked to it.
using PassageTopicMap = QMap<QString, QStringList>;

// The user's own work among the topics: those the user made and those tagged
// on the user's passages, not the built-in catalogue's other definitions.
[[nodiscard]] inline QList<Topic> usersOwnTopics(const QList<Topic> &topics, const PassageTopicMap &passageTopics)
{
    QSet<QString> tagged;
    for (const QStringList &ids : passageTopics)
        for (const QString &id : ids)
            tagged.insert(id);
    QList<Topic> own;
    for (const Topic &topic : topics)
        if (topic.isCustom || tagged.contains(topic.id))
            own << topic;
    return own;
}

struct BibleStudySnapshot final {
    QList<BiblePassage> passages;
    QList<Topic> topics;
    QList<ReferenceLink> references;
    QList<StudyNote> notes;
    QList<Markup> markups;
    PassageTopicMap passageTopics;
    // Installed commentary indexes: held in memory only, never stored or sent.
    QList<CommentaryCompactIndex> commentaries;
    QList<VerseNote> verseNotes;
    QList<VerseNoteAppearance> verseNoteAppearances;
    // Topics the user deleted; local only.
    QStringList deletedTopicIds;
};

} // namespace lectorio
