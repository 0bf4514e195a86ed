#pragma once

// The related-material block of a topic's page: the counted tab segments
// (one row from 560 pixels, else rows of two, the last alone) and the card grid (3 columns
// from 1100 pixels, 2 from 720, else 1).

#include "features/topics/application/topic_detail_model.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace lectorio {

class TopicTabSegment final : public TapSurface {
    Q_OBJECT
public:
    // Without a count the segment shows its icon before the label instead of a badge.
    TopicTabSegment(QString label, std::optional<int> count, bool selected, std::function<void()> onTap,
                    QWidget *parent = nullptr, QString icon = {});

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] std::optional<int> count() const { return _count; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    std::optional<int> _count;
    bool _selected;
    QString _icon;
};

class TopicRelatedTabs final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 6;

    TopicRelatedTabs(TopicRelatedTab selected, std::array<int, 4> counts, std::function<void(TopicRelatedTab)> onSelect,
                     QWidget *parent = nullptr);

    [[nodiscard]] QList<TopicTabSegment *> segments() const { return _segments; }
    [[nodiscard]] int rowCount() const { return topicTabRowsAt(width()); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<TopicTabSegment *> _segments;
};

class TopicRelatedGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12;

    explicit TopicRelatedGrid(QList<QWidget *> cards, QWidget *parent = nullptr);

    [[nodiscard]] const QList<QWidget *> &cards() const { return _cards; }
    // More cards after those shown, which keep their places.
    void append(const QList<QWidget *> &cards);
    [[nodiscard]] int columnCount() const { return topicGridColumnsAt(width()); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the cards out at a width; returns the height they take.
    int _arrange(int width, bool apply) const;

    QList<QWidget *> _cards;
};

} // namespace lectorio
