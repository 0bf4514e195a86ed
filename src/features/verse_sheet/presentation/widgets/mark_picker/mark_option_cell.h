#pragma once

// One cell of the style grid or the fill toggle: a painted sample over the
// name; the surface colour and a primary border while selected.

#include "shared/widgets/gestures/tap_surface.h"

#include <functional>

class QPainter;

namespace lectorio {

class MarkOptionCell final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 60;
    using Sample = std::function<void(QPainter &painter, const QRectF &box)>;

    MarkOptionCell(QString name, bool selected, Sample sample, std::function<void()> onTap,
                   QWidget *parent = nullptr);
    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] bool isSelected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    bool _selected;
    Sample _sample;
};

} // namespace lectorio
