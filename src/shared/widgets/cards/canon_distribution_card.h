#pragma once

// "Distribution": one row per canon division with a bar scaled to the
// largest count; a tap chooses the division, "Clear" drops the choice.

#include "models/word_study/canon_distribution.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class KitText;

// count ÷ peak clamped to 0..1; 0 when the peak is 0.
[[nodiscard]] double barFraction(double count, double peak);

// What a row shows: the figure beside its bar, and the value the bar is scaled by.
struct CanonRowFigure {
    double value = 0;
    QString text;
    [[nodiscard]] static CanonRowFigure ofCount(int count) { return {double(count), QString::number(count)}; }
};
// A division's figure (bookId empty) or a book's, from its occurrence count;
// none shows the counts themselves.
using CanonFigureOf = std::function<CanonRowFigure(BibleCanonDivision division, const QString &bookId, int count)>;
void paintFractionBar(QPainter &painter, const QRectF &track, double fraction, const QColor &trackColour,
                      const QColor &fillColour, double radius);

// A row on a transparent surface with an ink splash, whose selected fill
// fades in and out over 200 ms.
class CanonRowSurface : public TapSurface {
    Q_OBJECT
public:
    CanonRowSurface(double radius, std::function<void()> onTap, QWidget *parent);

    // A change fades in unless it is the first state shown.
    void setSelected(bool selected, bool animate = true);
    [[nodiscard]] bool isSelected() const { return _selected; }

protected:
    // The selected look's share now, 0..1.
    [[nodiscard]] double selection() const;
    void paintSurface(QPainter &painter, const QColor &selectedFill, const std::optional<QColor> &selectedOutline) const;
    virtual void selectionChanged() {}

private:
    double _radius;
    AnimationController *_selection;
    bool _selected = false;
};

class DivisionRow final : public CanonRowSurface {
    Q_OBJECT
public:
    DivisionRow(BibleCanonDivision division, CanonRowFigure figure, double peak, bool selected,
                std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] double fraction() const { return barFraction(_figure.value, _peak); }
    [[nodiscard]] const QString &figureText() const { return _figure.text; }
    // The chevron's turn now: a quarter (pointing down) when selected.
    [[nodiscard]] double chevronTurns() const;
    [[nodiscard]] BibleCanonDivision division() const { return _division; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void selectionChanged() override;

private:
    BibleCanonDivision _division;
    CanonRowFigure _figure;
    double _peak;
    AnimationController *_turn;
};

class CanonDistributionCard final : public DecoratedBox {
    Q_OBJECT
public:
    CanonDistributionCard(CanonDistribution distribution, std::optional<BibleCanonDivision> selectedDivision,
                          std::optional<QString> selectedBook,
                          std::function<void(BibleCanonDivision)> onSelectDivision, std::function<void()> onClear,
                          CanonFigureOf figureOf = {}, QWidget *parent = nullptr);

    // Changes the choice in place, so that rows animate to it.
    void setSelection(std::optional<BibleCanonDivision> division, std::optional<QString> book);
    [[nodiscard]] const QList<DivisionRow *> &rows() const { return _rows; }
    [[nodiscard]] QWidget *clearButton() const { return _clear; }

    [[nodiscard]] QSize sizeHint() const override;

private:
    CanonDistribution _distribution;
    QList<DivisionRow *> _rows;
    QWidget *_clear = nullptr;
};

} // namespace lectorio
