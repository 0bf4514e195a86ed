#pragma once

// The analyze tour's first slide: over a night photograph, a small animated
// graph links Exodus 3:14 to three "I am" sayings of Jesus, each link in the
// colour of its reference type with light flowing toward the centre card.
// A picture of reference maps: nothing on it answers input.

#include "models/study/reference_link.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;

namespace lectorio {

class AnimationController;
class WelcomeParallaxLayer;

struct IAmNode final {
    QString reference;
    QString saying;
    QString icon;
    ReferenceType type;
};

// John 8:58, 8:12 and 14:6, in the order the graph places them.
[[nodiscard]] const QList<IAmNode> &iAmNodes();

// The type's colour from the reference type table, opaque ("#00D4AA" without one).
[[nodiscard]] QColor referenceTypeColor(ReferenceType type);

// The 124 × 70 centre card and a 130 × 74 satellite card, at their top-left corners.
void iAmCenterCard(QPainter &painter, QPointF topLeft);
void iAmSatCard(QPainter &painter, QPointF topLeft, const IAmNode &node);
// The small type tag; returns its width.
double _typeChip(QPainter &painter, QPointF topLeft, const QString &label, const QColor &colour, double maxWidth);

class IAmEdgePainter final {
public:
    IAmEdgePainter(QPointF hub, QList<QPointF> satellites, QList<QColor> colours, double t,
                   QSizeF halfExtents = {62, 35});

    void paint(QPainter &painter) const;
    [[nodiscard]] bool shouldRepaint(const IAmEdgePainter &old) const;
    // The arrow's triangle (tip first) pointing from the satellite at the
    // border of the centre card; none when the two points coincide.
    [[nodiscard]] static std::optional<std::array<QPointF, 3>> _arrowHead(QPointF hub, QPointF satellite,
                                                                         QSizeF halfExtents);

private:
    QPointF _hub;
    QList<QPointF> _satellites;
    QList<QColor> _colours;
    double _t;
    QSizeF _half;
};

class IAmGraph final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlowMs = 2800;
    static constexpr double kBoxHeight = 290;
    static constexpr double kBoxMaxWidth = 320;

    explicit IAmGraph(QWidget *parent = nullptr);

    // In box coordinates: the hub at (W / 2, 0.52 H), the satellites at the
    // top and the two lower corners (the right one never left of x 203).
    [[nodiscard]] static QPointF hubCentre(QSizeF box);
    [[nodiscard]] static QList<QPointF> satelliteCentres(QSizeF box);
    // The graph's box in the widget, centred; the cards may reach past it.
    [[nodiscard]] QRectF box() const;
    // The flow's value, or 0.5 while animations are off.
    [[nodiscard]] double flowValue() const;
    [[nodiscard]] AnimationController &flow() const { return *_flow; }
    [[nodiscard]] IAmEdgePainter edgePainter() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QString cardsKey() const;

    AnimationController *_flow;
    QPixmap _cards;
    QString _cardsKey;
};

class WelcomeIAmSlide final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeIAmSlide(QWidget *parent = nullptr);

    [[nodiscard]] IAmGraph *graph() const { return _graph; }
    [[nodiscard]] WelcomeParallaxLayer *parallax() const { return _parallax; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IAmGraph *_graph;
    WelcomeParallaxLayer *_parallax;
    QPixmap _photo;
    QPixmap _backdrop;
};

} // namespace lectorio
