#pragma once

// A tappable surface showing one icon and one label, which each kind
// measures and paints its own way.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

namespace lectorio {

class IconLabelSurface : public TapSurface {
    Q_OBJECT
public:
    [[nodiscard]] const QString &label() const { return _label; }

protected:
    IconLabelSurface(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _label(std::move(label))
    {
    }

    [[nodiscard]] const QString &icon() const { return _icon; }

private:
    QString _icon;
    QString _label;
};

} // namespace lectorio
