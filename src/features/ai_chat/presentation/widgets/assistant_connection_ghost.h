#pragma once

// A pulsing empty pill standing in for a citation chip still being gathered;
// still at half opacity while animations are disabled.

#include <QWidget>

namespace lectorio {

class AnimationController;

class AssistantConnectionGhost final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 29;

    AssistantConnectionGhost(int width, double phase, QWidget *parent = nullptr);

    [[nodiscard]] double opacity() const;
    [[nodiscard]] bool pulsing() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _phase;
    AnimationController *_pulse;
};

} // namespace lectorio
