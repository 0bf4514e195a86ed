#pragma once

// The pulsing legend of the seven senses of Scripture: chips whose tints
// breathe between 20 % and 40 %, each a seventh of the cycle after the one
// before; still at 30 % when animations are turned off.

#include "shared/widgets/effects/direct_frames.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

struct AnalyzeSense {
    QString name;
    QColor color;
};

// Literal, Historical, Poetic, Symbolic, Typological, Allegorical, Prophetic.
[[nodiscard]] const QList<AnalyzeSense> &analyzeSenses();

// The fill alpha of chip `index` at pulse value `pulse` (0 … 1).
[[nodiscard]] double analyzeSenseAlpha(int index, double pulse);

class AnalyzeSensePalette final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeSensePalette(QWidget *parent = nullptr);

    [[nodiscard]] bool isPulsing() const;
    // The alpha chip `index` is filled with now.
    [[nodiscard]] double chipAlpha(int index) const;
    [[nodiscard]] const AnimationController &pulse() const { return *_pulse; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void pulseChips();
    void paintFills(QPainter &painter, const QRect &within) const;
    void paintFills(QPainter &painter, const QRect &within, const std::function<double(int)> &alpha) const;

    AnimationController *_pulse;
    std::function<void()> _syncPulse;
    QList<QWidget *> _chips;
    DirectFrames _frames{*this};
};

} // namespace lectorio
