#pragma once

// The pieces of a reference-data download shown in a card or note: the thin
// progress bar and the tonal download button.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

// The thin bar: a value, or a segment sweeping across while there is none
// (driven by `running`).
class PackProgressBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 5;

    PackProgressBar(AnimationController &running, QWidget *parent = nullptr);
    void setProgress(std::optional<double> progress);
    [[nodiscard]] std::optional<double> progress() const { return _progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController &_running;
    std::optional<double> _progress;
};

// A tonal button: the primary colour as a light wash, a download icon and a label.
class PackTonalButton final : public TapSurface {
    Q_OBJECT
public:
    explicit PackTonalButton(std::function<void()> onTap, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void pressChanged(bool pressed) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

} // namespace lectorio
