#pragma once

// The Scripture tab of a topic's page: its verses grouped by where they come
// from (at most 14 chips a group until expanded), or counted per book.

#include "models/topics/topic_scripture.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class InsightsToggle;
class Router;
class TopicVerseChip;

class TopicScriptureSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedChips = 14;
    static inline const QString kEmpty = QStringLiteral("No Scripture is grounded in this topic yet.");

    TopicScriptureSection(TopicScriptureSources sources, QColor color, QString topicId, QPointer<Router> router,
                          QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] bool isByBook() const { return _byBook; }
    // None when the section shows its empty text.
    [[nodiscard]] InsightsToggle *toggle() const { return _toggle; }
    [[nodiscard]] QList<TopicVerseChip *> chips() const;
    // The "+N more" items shown now.
    [[nodiscard]] QList<QWidget *> moreButtons() const;

    void setByBook(bool byBook);
    void expand();

Q_SIGNALS:
    // The groups or the per-book view were built again: the section's height changed.
    void contentChanged();

private:
    void _rebuild();
    QWidget *_group(const QString &title, const QString &icon, const QColor &colour, const QList<TopicVerseRef> &verses,
                    const QString &caption, bool muted, bool showCited);

    TopicScriptureSources _sources;
    QColor _color;
    QString _topicId;
    QPointer<Router> _router;
    bool _expanded = false;
    bool _byBook = false;
    InsightsToggle *_toggle = nullptr;
    QWidget *_body = nullptr;
};

} // namespace lectorio
