#pragma once

// A book's verse–topic links, with where each link comes from, and the
// summary of which commentators wrote on which verses: the built-in
// "assets/insights/<book>.json" (an installed pack's copy first), else the
// topic links of the backend's `topic_verse_sources`.

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>

namespace lectorio {

enum class TopicProvenance { confessional, citation, inferred };

// "Confessional proof-texts", "Cited by the Reformers", "AI-suggested".
[[nodiscard]] QString topicProvenanceLabel(TopicProvenance provenance);
// 1.0, 0.7 and 0.3.
[[nodiscard]] double topicProvenanceWeight(TopicProvenance provenance);

struct VerseTopicLink final {
    QString topicId;
    // "c" confessional, "r" corpus citation, anything else inferred.
    QString source;

    [[nodiscard]] TopicProvenance provenance() const;
    [[nodiscard]] double weight() const { return topicProvenanceWeight(provenance()); }
    friend bool operator==(const VerseTopicLink &, const VerseTopicLink &) = default;
};

struct CommentatorNotes final {
    QString id;
    int notes = 0;
    friend bool operator==(const CommentatorNotes &, const CommentatorNotes &) = default;
};

// chapter -> verse -> value
template <typename T> using ByVerse = std::map<int, std::map<int, T>>;

struct BookCommentary final {
    int total = 0;
    // A commentator's position is its bit in `authorBits`.
    QList<CommentatorNotes> byAuthor;
    // chapter -> verse -> century -> commentators
    ByVerse<std::map<int, int>> byVerse;
    ByVerse<qint64> authorBits;

    // Chapters with masks, ascending.
    [[nodiscard]] QList<int> chaptersWithCommentary() const;
    // The chapter's verses with masks, ascending.
    [[nodiscard]] QList<int> versesWithCommentary(int chapter) const;
    // 0 where no one comments.
    [[nodiscard]] qint64 maskAt(int chapter, int verse) const;
    // century -> commentators; empty where no one comments.
    [[nodiscard]] std::map<int, int> centuriesIn(int chapter, int verse) const;
    [[nodiscard]] int commentatorsIn(int chapter, int verse) const;

    friend bool operator==(const BookCommentary &, const BookCommentary &) = default;
};

struct ChapterVerse final {
    int chapter = 0;
    int verse = 0;
    friend auto operator<=>(const ChapterVerse &, const ChapterVerse &) = default;
};

class BookInsightsIndex final {
public:
    ByVerse<QList<VerseTopicLink>> topics;
    BookCommentary commentary;

    [[nodiscard]] QList<VerseTopicLink> linksFor(int chapter, int verse) const;
    // Chapters ascending (only `chapter` when given), verses ascending,
    // empty link lists included.
    [[nodiscard]] QList<ChapterVerse> verses(std::optional<int> chapter = std::nullopt) const;
    [[nodiscard]] bool isEmpty() const { return topics.empty(); }

    // One load per canon book id for the run, shared by every caller; an
    // empty online answer is asked again by the next load. Other ids read
    // nothing and give the empty index. Never throws.
    static QCoro::Task<BookInsightsIndex> load(QString bookId);
    // Tolerant at every level; a root that is no object gives the empty index.
    // Throws on text that is no JSON.
    [[nodiscard]] static BookInsightsIndex parse(const QByteArray &json);
    // Forgets every load of the run.
    static void resetLoadsForTesting();

    friend bool operator==(const BookInsightsIndex &, const BookInsightsIndex &) = default;
};

} // namespace lectorio
