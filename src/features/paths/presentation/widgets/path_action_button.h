#pragma once

// A wide button of the path views: filled in a colour, or a text button in
// the primary colour.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

class PathActionButton final : public TapSurface {
    Q_OBJECT
public:
    // With a fill the label is drawn in `ink` on it; without one it is a text button.
    PathActionButton(QString label, std::optional<QColor> fill, std::function<void()> onTap,
                     QColor ink = Qt::white, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isFilled() const { return _fill.has_value(); }
    [[nodiscard]] std::optional<QColor> fill() const { return _fill; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    QString _label;
    std::optional<QColor> _fill;
    QColor _ink;
};

} // namespace lectorio
