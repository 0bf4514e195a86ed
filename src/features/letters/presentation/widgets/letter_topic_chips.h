#pragma once

// A letter's built-in topics as a wrap of small pills bordered in each
// topic's colour, up to a limit, optionally ending in a "+N" pill for the
// topics left out. Nothing shows when no id names a built-in topic.

#include "models/study/topic.h"

#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace lectorio {

class LetterTopicChips final : public QWidget {
    Q_OBJECT
public:
    LetterTopicChips(const QStringList &topicIds, int maxChips, bool showOverflow, QWidget *parent = nullptr);

    // The pill texts in order, the count pill last.
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] bool isEmpty() const { return _topics.isEmpty(); }
    [[nodiscard]] int overflow() const { return _overflow; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QList<QRectF> _boxes(double width) const;
    [[nodiscard]] const QList<double> &pillWidths() const;

    QList<Topic> _topics;
    int _overflow = 0;
    mutable QFont _measuredFont;
    mutable QList<double> _pillWidths;
};

} // namespace lectorio
