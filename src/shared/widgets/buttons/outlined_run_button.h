#pragma once

// The full-width outlined button of a long download (icon and bold label in
// the primary colour, greyed while disabled) and the thin bar of its run: a
// value, or a sweeping third while the total is unknown.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

class OutlinedRunButton final : public TapSurface {
    Q_OBJECT
public:
    OutlinedRunButton(std::function<void()> onTap, QWidget *parent = nullptr);
    void setFace(const QString &icon, const QString &label, bool enabled);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] const QString &icon() const { return _icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _label;
};

class RunProgressBar final : public QWidget {
    Q_OBJECT
public:
    explicit RunProgressBar(int barHeight = 4, QWidget *parent = nullptr);
    // None sweeps.
    void setProgress(std::optional<double> progress);
    [[nodiscard]] std::optional<double> progress() const { return _progress; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    AnimationController *_sweep;
    std::optional<double> _progress;
};

} // namespace lectorio
