#pragma once

// The six mark colours as 38 by 38 discs spread over one row; the one whose
// hex is exactly the chosen text is ringed and checked.

#include "features/reader_core/application/reader_marks/mark_colors.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <functional>

namespace lectorio {

class MarkSwatch final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kSize = 38;
    MarkSwatch(MarkColor color, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const MarkColor &markColor() const { return _color; }
    [[nodiscard]] bool isSelected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MarkColor _color;
    bool _selected;
};

class MarkColorSwatches final : public QWidget {
    Q_OBJECT
public:
    MarkColorSwatches(const QString &selectedHex, std::function<void(const MarkColor &)> onSelect,
                      QWidget *parent = nullptr);
    [[nodiscard]] const QList<MarkSwatch *> &swatches() const { return _swatches; }

private:
    QList<MarkSwatch *> _swatches;
};

} // namespace lectorio
