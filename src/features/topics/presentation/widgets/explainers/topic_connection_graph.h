#pragma once

// The animated drawing of "How Topics Connect": 330 high and as wide as its
// parent, the links painted under the six node chips, the pulses running on
// one repeating 3.4 s animation. Only the links repaint on a tick; the chips
// are laid out once per width.

#include "features/topics/presentation/widgets/explainers/topic_graph_painter.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class TopicGraphNodeChip;

class TopicConnectionGraph final : public QWidget {
    Q_OBJECT
public:
    explicit TopicConnectionGraph(QWidget *parent = nullptr);

    [[nodiscard]] AnimationController &animation() const { return *_animation; }
    [[nodiscard]] TopicGraphPainter currentPainter() const;
    // The circle of the chip with this label, in the graph's coordinates; empty when there is none.
    [[nodiscard]] QRectF chipCircle(const QString &label) const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _layoutChips();
    void _advance(double t);

    AnimationController *_animation;
    // Loops only while shown (and animations are allowed).
    bool _shown = false;
    std::function<void()> _syncRepeat;
    QWidget *_canvas;
    QList<TopicGraphNodeChip *> _chips;
    TopicGraphPainter _painter;
};

} // namespace lectorio
