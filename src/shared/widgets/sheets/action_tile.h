#pragma once

// One row of an actions sheet: a leading icon in the primary colour and its
// text, the whole row tappable.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

namespace lectorio {

class ActionTile final : public TapSurface {
    Q_OBJECT
public:
    ActionTile(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _label;
};

} // namespace lectorio
