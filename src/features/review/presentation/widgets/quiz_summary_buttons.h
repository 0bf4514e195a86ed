#pragma once

// The two actions under a round's score: a filled button in the primary
// colour and a plain text button.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

namespace lectorio {

class QuizSummaryButton final : public TapSurface {
    Q_OBJECT
public:
    enum class Kind { filled, text };
    static constexpr int kHeight = 48;
    static constexpr int kMinWidth = 220;
    static constexpr double kRadius = 12;
    static constexpr double kFontSize = 15;

    QuizSummaryButton(QString label, Kind kind, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool) override { update(); }

private:
    QString _label;
    Kind _kind;
};

} // namespace lectorio
