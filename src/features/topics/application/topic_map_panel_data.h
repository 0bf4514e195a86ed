#pragma once

// What the desktop topic map's side panel shows of a topic beyond the cloud:
// the sizes of its three verse buckets, its verses per book, up to three key
// verses in the KJV wording and how many letters and hymns are tagged with
// it. Loaded once per topic and kept while the study store lives.

#include "models/topics/topic_scripture.h"
#include "utils/memo_cell.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleStudyStore;

struct TopicMapKeyVerse {
    TopicVerseRef ref;
    QString text;           // "" when the verse could not be read
    bool confessional = false;

    // "Confession proof-text ×3", "Cited by 2 authors".
    [[nodiscard]] QString kindLabel() const;

    friend bool operator==(const TopicMapKeyVerse &, const TopicMapKeyVerse &) = default;
};

struct TopicMapPanelData {
    int confessionalCount = 0;
    int citationCount = 0;
    int otherCount = 0;
    QHash<QString, int> versesByBook;
    QList<TopicMapKeyVerse> keyVerses; // at most three
    int letterCount = 0;
    int hymnCount = 0;
};

inline constexpr int kTopicMapKeyVerses = 3;

// The key verses' references, text not yet read: the confession proof-texts by
// confession count, then the cited verses in the bucket's order; never an AI-only one.
[[nodiscard]] QList<TopicMapKeyVerse> topicMapKeyVerseCandidates(const TopicScriptureSources &sources);
// The verses of all three buckets per book id.
[[nodiscard]] QHash<QString, int> topicMapVersesByBook(const TopicScriptureSources &sources);

// The KJV text of a verse cleaned for display; "" on any failure.
QCoro::Task<QString> topicMapVerseText(TopicVerseRef ref);
// Fails when the topic's verses or the association counts fail to load.
QCoro::Task<TopicMapPanelData> loadTopicMapPanelData(QString topicId);

// The panel data of a topic, loaded on first use and kept as long as the store.
[[nodiscard]] MemoCell<TopicMapPanelData> &topicMapPanelDataProvider(BibleStudyStore &store, const QString &topicId);

} // namespace lectorio
