#pragma once

// A centred progress ring in the primary colour that turns while shown.

#include <QColor>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;

class LoadingRing final : public QWidget {
    Q_OBJECT
public:
    explicit LoadingRing(QWidget *parent = nullptr, double diameter = 28, double stroke = 3);
    // Another colour than the primary one, as on a filled button.
    void setColour(QColor colour) { _colour = colour; }
    // The ring and its stroke, so that a layout never squeezes the arc.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController *_turn;
    double _diameter;
    double _stroke;
    std::optional<QColor> _colour;
};

// A 2.5 px ring in a fixed box 4 px wider than the ring that lets clicks
// through: the loading sign of lists, searches and drawers.
[[nodiscard]] LoadingRing *listLoadingRing(double diameter, QWidget *parent = nullptr);

// A plain page with the default ring in its middle: what a view shows while
// its content loads.
[[nodiscard]] QWidget *centredLoadingRing();

} // namespace lectorio
