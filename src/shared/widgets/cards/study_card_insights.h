#pragma once

// The digest under a study card's header: a strip of counts and recency,
// topic chips, the reference-type bar and the topic weights or ribbon.

#include "models/analysis/topic_verse_weight.h"
#include "models/study/reference_link.h"
#include "models/study/topic.h"

#include <QWidget>

#include <optional>

namespace lectorio {

// How long ago a time was: "just now", "5m ago", "3h ago", "6d ago", "2w ago", "3mo ago".
[[nodiscard]] QString _relativeTime(qint64 time, qint64 now);
[[nodiscard]] QString _relativeTime(qint64 time);

class StatsStrip final : public QWidget {
    Q_OBJECT
public:
    StatsStrip(int noteCount, std::optional<qint64> lastActivity, int referenceCount, int topicCount,
               QWidget *parent = nullptr);

    // "updated …", "N ref(s)", "N topic(s)", each only when it applies.
    [[nodiscard]] static QStringList partsFor(std::optional<qint64> lastActivity, int referenceCount, int topicCount,
                                              qint64 now);
    [[nodiscard]] bool showsNoteIcon() const { return _noteCount > 0; }
    // The texts of the strip in order: the note count, the separator, the parts.
    [[nodiscard]] QStringList texts() const;

private:
    int _noteCount;
    QStringList _texts;
};

class TopicChips final : public QWidget {
    Q_OBJECT
public:
    explicit TopicChips(const QList<Topic> &topics, QWidget *parent = nullptr);

    // The chips' labels: the first three topics and "+N" for the rest.
    [[nodiscard]] QStringList labels() const { return _labels; }

private:
    QStringList _labels;
};

class StudyCardBody final : public QWidget {
    Q_OBJECT
public:
    StudyCardBody(const QList<Topic> &topics, const QList<ReferenceLink> &references, int referenceCount,
                  int noteCount, std::optional<qint64> lastActivity, const std::optional<TopicVerseWeight> &topicWeight,
                  QWidget *parent = nullptr);
};

} // namespace lectorio
