#pragma once

// The parts every admin card is built of: the card itself, its muted texts,
// the thin allowance bar and the spend sparkline.

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/text/kit_text.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

// A card of the dashboard: the kit's card look (radius 12, no shadow) around a column.
class AdminCard final : public DecoratedBox {
    Q_OBJECT
public:
    explicit AdminCard(QWidget *parent = nullptr);
    [[nodiscard]] QVBoxLayout *column() const { return _column; }

private:
    QVBoxLayout *_column;
};

[[nodiscard]] KitText *adminMutedText(const QString &text, double size = 12);
[[nodiscard]] KitText *adminBoldText(const QString &text, double size = 15);

// A thin pill filled to a fraction: the warning colour above the warning share, else the primary colour.
class AdminFractionBar final : public QWidget {
    Q_OBJECT
public:
    explicit AdminFractionBar(double fraction, QWidget *parent = nullptr);
    [[nodiscard]] double fraction() const { return _fraction; }
    [[nodiscard]] QColor fillColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _fraction;
};

// The points of a sparkline within a box: x evenly spread, y from the bottom
// (the base) to the top at the largest value; none unless a value is above 0.
[[nodiscard]] QList<QPointF> adminSparklinePoints(const QList<double> &values, const QSizeF &size);

// A day-by-day line in a colour over its base line; values of 0 or below lie on the base.
class AdminBillingSparkline final : public QWidget {
    Q_OBJECT
public:
    explicit AdminBillingSparkline(QList<double> values, QWidget *parent = nullptr);
    [[nodiscard]] const QList<double> &values() const { return _values; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> _values;
};

} // namespace lectorio
