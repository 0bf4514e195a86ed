#pragma once

// The reference map of the Bible tour's "References" tab: John 3:16 amid
// four cross-references whose flows run into it, and below a strip that
// switches between the connected references and their statistics radar.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <functional>

class QPainter;

namespace lectorio {

class AnimationController;
class AnimatedHeightBox;
class KitText;

enum class _NodeSide { top, left, right, bottom };

struct _RefNode {
    QString label;
    QString kind;
    QColor colour;
    _NodeSide side;
};

struct _Edge {
    QPointF at; // the outer node's centre
    QColor colour;
    _NodeSide side;
};

// The four outer nodes, in edge order.
[[nodiscard]] const QList<_RefNode> &referenceMapNodes();

// The flows and arrowheads from each outer node into the centre node.
class _EdgeFlowPainter final {
public:
    static constexpr QSizeF kCentreSize{84, 40};
    static constexpr double kPhaseStep = 0.11;

    _EdgeFlowPainter(QPointF centre, QList<_Edge> edges);

    void paint(QPainter &painter, double flow) const;
    // The midpoint of a node's side that faces the other end.
    [[nodiscard]] QPointF _onEdgeOf(const _Edge &edge, bool centreEnd) const;
    // A 9 × 10 triangle whose tip stands 2 px short of the centre end.
    static void _drawArrowhead(QPainter &painter, QPointF centreEnd, QPointF outerEnd, const QColor &colour);

private:
    QPointF _centre;
    QList<_Edge> _edges;
};

class _Graph final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 220;

    _Graph(AnimationController &flow, QWidget *parent = nullptr);

    // Where a side's node centre sits on an area of that size.
    [[nodiscard]] static QPointF sidePos(QSizeF area, _NodeSide side);
    [[nodiscard]] _EdgeFlowPainter painter() const;
    [[nodiscard]] QWidget *node(int index) const { return _nodes.value(index); }
    [[nodiscard]] QWidget *centreNode() const { return _centreNode; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AnimationController &_flow;
    QWidget *_centreNode;
    QList<QWidget *> _nodes;
};

class ReferenceMapDemo final : public QWidget {
    Q_OBJECT
public:
    enum class Tab { connected, statistics };
    static constexpr auto kFlowCycle = std::chrono::milliseconds(2800);

    explicit ReferenceMapDemo(QWidget *parent = nullptr);

    void select(Tab tab);
    [[nodiscard]] Tab tab() const { return _tab; }
    [[nodiscard]] AnimationController *flow() const { return _flow; }
    [[nodiscard]] _Graph *graph() const { return _graph; }
    [[nodiscard]] TapSurface *tabButton(Tab tab) const { return _buttons.value(int(tab)); }
    [[nodiscard]] KitText *caption() const { return _caption; }
    // The shown tab's content: the connected list or the radar view.
    [[nodiscard]] QWidget *content() const;

private:
    void rebuildStrip();

    Tab _tab = Tab::connected;
    AnimationController *_flow;
    _Graph *_graph;
    QWidget *_strip;
    QList<TapSurface *> _buttons;
    KitText *_caption;
    AnimatedHeightBox *_box;
};

} // namespace lectorio
