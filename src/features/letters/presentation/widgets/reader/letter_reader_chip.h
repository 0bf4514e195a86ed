#pragma once

// One chip of the letter reader: a reference, a topic, an action or the
// overflow toggle; painted, with an optional leading or trailing icon.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QFont>

#include <optional>

namespace lectorio {

struct LetterReaderChipLook {
    QString text;
    QFont font;
    QColor textColour;
    std::optional<QColor> fill;
    QColor border;
    // Negative: semicircular ends.
    double radius = -1;
    int padX = 10;
    int padY = 4;
    QString icon;
    QColor iconColour;
    int iconSize = 13;
    bool iconTrailing = false;
};

class LetterReaderChip final : public TapSurface {
    Q_OBJECT
public:
    LetterReaderChip(LetterReaderChipLook look, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _look.text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LetterReaderChipLook _look;
};

} // namespace lectorio
