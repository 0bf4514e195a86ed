#pragma once

// A letter's built-in topics as a wrap of small pills bordered in each
// topic's colour, up to a limit, optionally ending in a "+N" pill for the
// topics left out. Nothing shows when no id names a built-in topic.

#include "models/study/topic.h"
#include "shared/widgets/text/kit_text.h"

#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPainter;

namespace lectorio {

// The pills as a value: laid out at a width and painted where a widget wants them.
class LetterTopicPills final {
public:
    LetterTopicPills(const QStringList &topicIds, int maxChips, bool showOverflow);

    // The pill texts in order, the count pill last.
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] bool isEmpty() const { return _topics.isEmpty(); }
    [[nodiscard]] int overflow() const { return _overflow; }
    [[nodiscard]] int heightForWidth(double width) const;
    // All the pills on one line.
    [[nodiscard]] QSize naturalSize() const;
    // Paints the pills wrapped at the width, from the top left given.
    void paint(QPainter &painter, const QPointF &topLeft, double width) const;

private:
    [[nodiscard]] QList<QRectF> boxes(double width) const;
    [[nodiscard]] const QList<double> &pillWidths() const;
    [[nodiscard]] const QList<std::shared_ptr<const KitTextLine>> &shownLabels(const QList<QRectF> &placed,
                                                                             const QFont &font) const;

    QList<Topic> _topics;
    int _overflow = 0;
    mutable QFont _measuredFont;
    mutable QList<double> _pillWidths;
    mutable QList<double> _shownWidths;
    mutable QFont _shownFont;
    mutable QList<std::shared_ptr<const KitTextLine>> _shownLabels;
};

class LetterTopicChips final : public QWidget {
    Q_OBJECT
public:
    LetterTopicChips(const QStringList &topicIds, int maxChips, bool showOverflow, QWidget *parent = nullptr);

    [[nodiscard]] QStringList labels() const { return _pills.labels(); }
    [[nodiscard]] bool isEmpty() const { return _pills.isEmpty(); }
    [[nodiscard]] int overflow() const { return _pills.overflow(); }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LetterTopicPills _pills;
};

} // namespace lectorio
