#pragma once

// The cards of a topic's letters and hymns tabs, with the "Matched by AI"
// tag on what the stored scan found.

#include "models/hymns/hymn.h"
#include "models/topics/topic_summaries.h"
#include "shared/widgets/cards/hymn_card_hooks.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class TopicAiMatchedTag final : public QWidget {
    Q_OBJECT
public:
    explicit TopicAiMatchedTag(const std::optional<QString> &attestationKind, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return _text; }

private:
    QString _text;
};

class TopicLetterCard final : public QWidget {
    Q_OBJECT
public:
    TopicLetterCard(const TopicLetterSummary &letter, const std::optional<QString> &portrait, bool aiMatched,
                    std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &letterId() const { return _letterId; }
    [[nodiscard]] TopicAiMatchedTag *aiTag() const { return _aiTag; }

private:
    QString _letterId;
    TopicAiMatchedTag *_aiTag = nullptr;
};

class TopicHymnCard final : public QWidget {
    Q_OBJECT
public:
    // With a catalogue hymn, the hymn list card that plays it; without one, a
    // row that navigates.
    TopicHymnCard(const TopicHymnSummary &hymn, const std::optional<Hymn> &full, const QStringList &traditions,
                  const QStringList &topicIds, bool aiMatched, const HymnCardServices &services,
                  std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &hymnId() const { return _hymnId; }
    [[nodiscard]] bool isPlayable() const { return _playable; }
    [[nodiscard]] TopicAiMatchedTag *aiTag() const { return _aiTag; }

private:
    QString _hymnId;
    bool _playable;
    TopicAiMatchedTag *_aiTag = nullptr;
};

} // namespace lectorio
