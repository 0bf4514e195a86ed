#pragma once

// The emblem circled by three slowly turning rings of feature and voice
// nodes. Rings, glow and emblem are painted once per size into a cached
// picture and every node once per scale; a frame only places the node
// pictures by translation and opacity.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
struct OrbitNodeSpec;

class WelcomeOrbit final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeOrbit(QWidget *parent = nullptr);

    [[nodiscard]] double scale() const;
    [[nodiscard]] QPointF centre() const;
    [[nodiscard]] bool showsLabels() const { return scale() >= 0.75; }
    [[nodiscard]] double nodeColumnWidth() const;
    [[nodiscard]] bool isTurning() const;
    // The turn value 0 … 1 and a node's angle and opacity now.
    [[nodiscard]] double turn() const;
    [[nodiscard]] double nodeAngle(int index) const;
    [[nodiscard]] double nodeOpacity(int index) const;
    // A node's circle now, in the orbit's coordinates.
    [[nodiscard]] QRectF nodeDisc(int index) const;
    // Paints one frame at a turn value (for the benchmark).
    void paintFrame(QPainter &painter, double turn);

    [[nodiscard]] QSize sizeHint() const override { return {390, 520}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {120, 120}; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Placed {
        QRectF child;
        QRectF fade;
        double opacity = 0;
    };
    [[nodiscard]] Placed placeNode(int index, double turn) const;
    void syncTurning();
    [[nodiscard]] const QPixmap &background();
    [[nodiscard]] const QPixmap &nodePicture(int index);
    [[nodiscard]] QPixmap renderNode(const OrbitNodeSpec &spec) const;

    AnimationController *_turn;
    std::function<void()> _syncTurn;
    QPixmap _background;
    QHash<int, QPixmap> _nodes;
    double _nodesScale = 0;
};

} // namespace lectorio
