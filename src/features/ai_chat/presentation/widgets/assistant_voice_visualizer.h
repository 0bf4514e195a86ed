#pragma once

// The assistant's aura: a soft radial glow and three wavering rings whose
// wobble follows a level, turning with time at most at its frame rate.
// Standing still while animations are disabled. The rings' softness comes
// from layered strokes, not from a blur run on every frame.

#include "features/ai_chat/application/assistant_visual_timing.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace lectorio {

// Paints the aura over a box at a time (seconds) and level (0..1).
void paintAssistantAura(QPainter &painter, const QRectF &box, double time, double level);

class AssistantVoiceVisualizer final : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kFirstColour = QColor(0x89, 0xCF, 0xF0);
    static inline const QColor kSecondColour = QColor(0xD4, 0xEC, 0xFB);

    AssistantVoiceVisualizer(double level, int maxFps, QWidget *parent = nullptr);

    [[nodiscard]] double level() const { return _level; }
    [[nodiscard]] double elapsedSeconds() const { return _clock.seconds(); }
    [[nodiscard]] bool ticking() const { return _ticker.isActive(); }
    // One frame at `elapsed` since the aura was shown.
    void _onTick(std::chrono::microseconds elapsed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void followMotionPreference();

    double _level;
    AuraFrameClock _clock;
    QTimer _ticker;
    QElapsedTimer _since;
};

} // namespace lectorio
