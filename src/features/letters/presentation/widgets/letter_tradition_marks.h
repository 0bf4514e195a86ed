#pragma once

// What marks a letter card with its tradition: the name in a tinted pill,
// the coloured bar down the card's left edge, and the cards' stained-glass
// ground.

#include "shared/widgets/effects/box_decoration.h"

#include <QColor>
#include <QWidget>

namespace lectorio {

class LetterTraditionChip final : public QWidget {
    Q_OBJECT
public:
    LetterTraditionChip(QString name, QColor colour, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    QColor _colour;
};

class LetterTraditionBar final : public QWidget {
    Q_OBJECT
public:
    explicit LetterTraditionBar(QColor colour, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _colour;
};

// The stained-glass card, on the light surface or the background when the palette has no gradient.
[[nodiscard]] BoxDecoration letterCardDecoration(double radius, bool light);

} // namespace lectorio
