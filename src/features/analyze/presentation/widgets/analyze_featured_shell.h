#pragma once

// The frame of the day's featured cards: one tap target whose content sits
// inside a turning rainbow ring, with the amber kicker label across the
// ring's top edge.

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimatedGradientBorder;
class AnalyzePressable;

class AnalyzeFeaturedShell final : public QWidget {
    Q_OBJECT
public:
    // `child` is the card's column, shown left aligned inside the ring.
    AnalyzeFeaturedShell(const QString &kicker, std::function<void()> onTap, QWidget *child, QWidget *parent = nullptr);

    [[nodiscard]] QString kicker() const { return _kickerText; }
    [[nodiscard]] AnimatedGradientBorder *ring() const { return _ring; }
    [[nodiscard]] AnalyzePressable *pressable() const { return _pressable; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _kickerText;
    AnalyzePressable *_pressable;
    AnimatedGradientBorder *_ring;
    QWidget *_kicker;
};

} // namespace lectorio
