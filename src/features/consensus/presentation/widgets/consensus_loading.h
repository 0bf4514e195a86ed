#pragma once

// What the comparison shows while it streams: pulsing skeleton cards in the
// shape of the section they stand for, and the fade-and-rise with which
// result cards appear.

#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;
class SurfaceEffect;

enum class ConsensusSketch { agreement, disagreement, reading };

class ConsensusLoadingCards final : public QWidget {
    Q_OBJECT
public:
    ConsensusLoadingCards(int count, ConsensusSketch sketch, QWidget *parent = nullptr);
    // 0.45 + 0.55 × ease-in-out of the pulse; 0.725 standing still.
    [[nodiscard]] double opacity() const;
    [[nodiscard]] bool isPulsing() const;
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] ConsensusSketch sketch() const { return _sketch; }
    // The second bar's share of the width of the agreement skeleton i.
    [[nodiscard]] static double agreementSecondBar(int index) { return index % 2 == 1 ? 0.5 : 0.72; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] int cardHeight() const;

    int _count;
    ConsensusSketch _sketch;
    AnimationController *_pulse;
};

// Fades its child in while it rises 10 into place, after the delay; at once
// under reduced motion.
class AnalysisReveal final : public QWidget {
    Q_OBJECT
public:
    // Without animate the child shows at once (a card already shown before a rebuild).
    explicit AnalysisReveal(QWidget *child, std::chrono::milliseconds delay = std::chrono::milliseconds(0),
                            bool animate = true, QWidget *parent = nullptr);
    [[nodiscard]] double revealed() const;
    [[nodiscard]] QWidget *child() const { return _child; }

private:
    void apply();

    QWidget *_child;
    std::chrono::milliseconds _delay;
    AnimationController *_progress;
    SurfaceEffect *_effect;
};

} // namespace lectorio
