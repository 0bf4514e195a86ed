#pragma once

// A topic's verses counted per book: one bar a book, in canon order; a tap
// opens the book's Insights with the topic plotted.

#include "features/topics/application/topic_scripture_books.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class Router;

class TopicBookRow final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kNameWidth = 104;
    static constexpr int kCountWidth = 30;

    TopicBookRow(TopicBookCount book, QColor color, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const TopicBookCount &book() const { return _book; }
    // The filled part of the bar, in pixels at the current width.
    [[nodiscard]] QRectF fillRect() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QRectF _trackRect() const;

    TopicBookCount _book;
    QColor _color;
};

class TopicScriptureByBook final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEmpty = QStringLiteral("No Scripture is grounded in this topic yet.");

    TopicScriptureByBook(const TopicScriptureSources &sources, QString topicId, QColor color, QPointer<Router> router,
                         QWidget *parent = nullptr);

    [[nodiscard]] QList<TopicBookRow *> rows() const { return _rows; }
    [[nodiscard]] QString summary() const { return _summary; }

private:
    QList<TopicBookRow *> _rows;
    QString _summary;
};

} // namespace lectorio
