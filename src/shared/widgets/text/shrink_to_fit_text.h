#pragma once

// A one-line heading that lowers its font size until it fits the width,
// down to a floor; at the floor it wraps instead of overflowing.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

#include <functional>

namespace lectorio {

struct ShrinkFit {
    double fontSize = 0;
    bool wrap = false;
    QList<double> measured; // the sizes measured on the way, in order
};

class ShrinkToFitText final : public QWidget {
    Q_OBJECT
public:
    ShrinkToFitText(QString text, KitTextStyle style, double minFontSize, QWidget *parent = nullptr);

    // A base at or below the floor, or an unbounded width (< 0), is drawn
    // plainly at the base, wrapping, without measuring.
    [[nodiscard]] static ShrinkFit fit(double baseSize, double minFontSize, double width,
                                       const std::function<double(double size)> &widthAt);
    // What the heading draws at a width.
    [[nodiscard]] ShrinkFit fitAt(double width) const;
    [[nodiscard]] const KitText *label() const { return _label; }
    // The text's width at the floor size.
    [[nodiscard]] double widthAtFloor() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] KitTextStyle styleFor(const ShrinkFit &fit) const;

    QString _text;
    KitTextStyle _style;
    double _minFontSize;
    KitText *_label;
};

} // namespace lectorio
