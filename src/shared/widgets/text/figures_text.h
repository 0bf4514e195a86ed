#pragma once

// One line of a count or a time in figures of equal width, as wide as it needs:
// a column of such lines keeps its digits under one another.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

namespace lectorio {

class FiguresText final : public QWidget {
    Q_OBJECT
public:
    FiguresText(QString text, QFont font, ColourRole colour, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return _text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QString _text;
    const QFont _font;
    const ColourRole _colour;
};

} // namespace lectorio
