#pragma once

// The dashboard's choice of report window: one selectable chip per window,
// in a row that wraps.

#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

// The windows offered, in hours, in the order shown.
inline const QList<qint64> kAdminWindowChoices{1, 24, 168, 720, 2160};

class AdminWindowChip final : public TapSurface {
    Q_OBJECT
public:
    AdminWindowChip(qint64 hours, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] qint64 hours() const { return _hours; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QString label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 _hours;
    bool _selected;
    QString _label;
};

class AdminWindowPicker final : public QWidget {
    Q_OBJECT
public:
    // `choose` is called only for a window other than the current one.
    AdminWindowPicker(qint64 current, std::function<void(qint64)> choose, QWidget *parent = nullptr);
    [[nodiscard]] AdminWindowChip *chip(qint64 hours) const;
};

} // namespace lectorio
