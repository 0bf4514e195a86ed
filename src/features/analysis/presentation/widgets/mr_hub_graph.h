#pragma once

// The synthesis view's picture: the source as a hub at the left joined to
// one satellite per reference at the right by spokes whose dots travel out
// one after another; a tap on a satellite selects that reference.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

namespace lectorio {

class AnimationController;

struct MrSpoke final {
    QString label;
    QColor color;
};

// The spokes (line, dot, arrowhead) of a box at the flow value t; the marked spoke is stronger.
void paintMrHubEdges(QPainter &painter, QPointF hub, const QList<QPointF> &satellites, const QList<QColor> &colors,
                     double t, int selected);

class MrHubGraph final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlowMs = 1700;

    MrHubGraph(QString label, QList<MrSpoke> spokes, int selected, std::function<void(int)> onSelect,
               QWidget *parent = nullptr);

    [[nodiscard]] const QList<MrSpoke> &spokes() const { return _spokes; }
    [[nodiscard]] int selected() const { return _selected; }
    // The painted flow value: still at 0.5 while animations are disabled.
    [[nodiscard]] double flowValue() const;
    [[nodiscard]] AnimationController &flow() const { return *_flow; }
    // Where satellite i's card stands.
    [[nodiscard]] QRectF satelliteRect(int index) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintCards(QPainter &painter) const;

    QString _label;
    QList<MrSpoke> _spokes;
    int _selected;
    std::function<void(int)> _onSelect;
    AnimationController *_flow;
    // The cards drawn once per size and palette: a flow frame repaints only the spokes under them.
    QPixmap _cardLayer;
};

} // namespace lectorio
