#pragma once

// A chip of the studies tab's filter strip: a label, an optional leading
// icon, and the primary colour while its filter is on.

#include "shared/widgets/gestures/tap_surface.h"

#include <optional>

namespace lectorio {

class StudyFilterChip final : public TapSurface {
    Q_OBJECT
public:
    StudyFilterChip(QString label, std::optional<QString> icon, bool selected, std::function<void()> onTap,
                    QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    void present(QString label, bool selected);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    std::optional<QString> _icon;
    bool _selected;
};

} // namespace lectorio
