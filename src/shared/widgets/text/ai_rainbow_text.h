#pragma once

// A word painted with a spectrum that flows leftwards through it, the mark
// of the AI features.

#include "shared/widgets/text/kit_text.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;

// Indigo, teal, amber, green, purple, blue and indigo again: a sweep through
// them closes without a seam.
[[nodiscard]] const QList<QColor> &aiSpectrumColors();

class AiRainbowText final : public QWidget {
    Q_OBJECT
public:
    AiRainbowText(QString text, QFont font, QList<QColor> colors, std::chrono::milliseconds duration,
                  QWidget *parent = nullptr);

    [[nodiscard]] bool isSliding() const;
    // How far the spectrum has moved left, in pixels.
    [[nodiscard]] double slideOffset() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    QFont _font;
    QList<QColor> _colors;
    AnimationController *_slide;
};

} // namespace lectorio
