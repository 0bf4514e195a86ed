#pragma once

// The animated strip of "Word vs. Definition Across History": 184 high,
// inset 16 at the sides, swept by a scan line on one repeating 4.8 s animation.

#include "features/topics/presentation/widgets/explainers/history_scan_painter.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

class TopicHistoryScan final : public QWidget {
    Q_OBJECT
public:
    explicit TopicHistoryScan(QWidget *parent = nullptr);

    [[nodiscard]] AnimationController &animation() const { return *_animation; }
    // The painter with the theme's colours of now.
    [[nodiscard]] HistoryScanPainter currentPainter() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _advance(double t);

    AnimationController *_animation;
    // Loops only while shown (and animations are allowed).
    bool _shown = false;
    std::function<void()> _syncRepeat;
    double _t = 0;
};

} // namespace lectorio
