#pragma once

// The pieces of the verse sheet's topics tab: one study's topics, the topics
// the confessions cite ("CITED BY THE REFORMERS"), the selectable topic card
// both use, the empty state, the "SUGGESTIONS" label, an AI suggestion's chip
// and the suggestion card's message with its action.

#include "models/analysis/analysis_suggestions.h"
#include "models/study/bible_passage.h"
#include "models/study/topic.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class MrSelectCheckbox;

using TopicIdAction = std::function<void(const QString &topicId)>;

// A tap anywhere but the close icon toggles the topic; the close icon shows
// only with a remove callback.
class BackboneTopicCard final : public TapSurface {
    Q_OBJECT
public:
    BackboneTopicCard(Topic topic, bool selected, std::function<void()> onToggle, std::function<void()> onRemove,
                      QWidget *parent = nullptr);

    [[nodiscard]] const Topic &topic() const { return _topic; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] MrSelectCheckbox *checkbox() const { return _checkbox; }
    // Null without a remove callback.
    [[nodiscard]] TapSurface *removeButton() const { return _remove; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
    bool _selected;
    MrSelectCheckbox *_checkbox;
    TapSurface *_remove = nullptr;
};

class StudyTopicsGroup final : public QWidget {
    Q_OBJECT
public:
    StudyTopicsGroup(BiblePassage passage, const QList<Topic> &topics, const QSet<QString> &selected,
                     TopicIdAction onToggle, TopicIdAction onRemove, QWidget *parent = nullptr);

    [[nodiscard]] const BiblePassage &passage() const { return _passage; }
    [[nodiscard]] QList<BackboneTopicCard *> cards() const;

private:
    BiblePassage _passage;
};

class BackboneTopicsSection final : public QWidget {
    Q_OBJECT
public:
    BackboneTopicsSection(const QList<Topic> &topics, const QSet<QString> &selected, TopicIdAction onToggle,
                          QWidget *parent = nullptr);

    [[nodiscard]] QList<BackboneTopicCard *> cards() const;
};

class TopicsEmptyState final : public QWidget {
    Q_OBJECT
public:
    explicit TopicsEmptyState(const QString &verseLabel, QWidget *parent = nullptr);
    [[nodiscard]] static QString messageFor(const QString &verseLabel);
};

class SuggestionsSectionLabel final : public QWidget {
    Q_OBJECT
public:
    explicit SuggestionsSectionLabel(QWidget *parent = nullptr);
};

class SuggestionChip final : public TapSurface {
    Q_OBJECT
public:
    SuggestionChip(TopicSuggestion suggestion, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const TopicSuggestion &suggestion() const { return _suggestion; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicSuggestion _suggestion;
};

// The message, muted, over a primary pill holding the action.
class TopicAiMessage final : public QWidget {
    Q_OBJECT
public:
    TopicAiMessage(const QString &message, const QString &actionLabel, std::function<void()> onAction,
                   QWidget *parent = nullptr);

    [[nodiscard]] TapSurface *actionButton() const { return _action; }

private:
    TapSurface *_action;
};

} // namespace lectorio
