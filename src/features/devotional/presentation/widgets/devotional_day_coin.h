#pragma once

// One day of the streak calendar: a green disc with a check on a banked
// day, else the day's number inside a progress ring.

#include "services/devotional/progress/devotional_streak_models.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace lectorio {

class DevotionalDayCoin final : public QWidget {
    Q_OBJECT
public:
    DevotionalDayCoin(DevotionalDayMark mark, double size, QWidget *parent = nullptr);

    [[nodiscard]] const DevotionalDayMark &mark() const { return _mark; }
    // 1 for a banked day, else the mark's own progress.
    [[nodiscard]] static double progressOf(const DevotionalDayMark &mark);
    [[nodiscard]] static QColor trackColourOf(const DevotionalDayMark &mark);
    static void paint(QPainter &painter, const QRectF &box, const DevotionalDayMark &mark);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalDayMark _mark;
    double _size;
};

// The ring under a coin: the full track, then the progress clockwise from the top.
void paintDevotionalDayRing(QPainter &painter, const QRectF &box, double progress, const QColor &track,
                            const QColor &progressColour);

} // namespace lectorio
