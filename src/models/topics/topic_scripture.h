#pragma once

// Bible verses tied to a topic, merged per verse and sorted into the buckets
// the topic screens show.

#include <QList>
#include <QString>

namespace lectorio {

struct TopicVerseRef {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    int letterCount = 0;
    int authorCount = 0;
    int confessionCount = 0;

    // "song-of-solomon" -> "Song of Solomon", "1-kings" -> "1 Kings".
    [[nodiscard]] QString bookLabel() const;
    // "John 3:16".
    [[nodiscard]] QString citation() const;

    friend bool operator==(const TopicVerseRef &, const TopicVerseRef &) = default;
};

// The order of the cited lists: more authors first, then more letters.
[[nodiscard]] inline bool citedMoreWidely(const TopicVerseRef &a, const TopicVerseRef &b)
{
    return a.authorCount != b.authorCount ? a.authorCount > b.authorCount : a.letterCount > b.letterCount;
}

struct TopicScriptureSources {
    // Verses with a confession's proof-text row.
    QList<TopicVerseRef> confessional;
    // Verses cited in the letters' corpus and by no confession.
    QList<TopicVerseRef> cited;
    // Verses cited by letters an AI topic scan matched; filled by the scan merge.
    QList<TopicVerseRef> scanCited;
    // Every other verse (AI-tagged or of an unknown source).
    QList<TopicVerseRef> aiTagged;

    [[nodiscard]] bool isEmpty() const
    {
        return confessional.isEmpty() && cited.isEmpty() && scanCited.isEmpty() && aiTagged.isEmpty();
    }

    friend bool operator==(const TopicScriptureSources &, const TopicScriptureSources &) = default;
};

} // namespace lectorio
