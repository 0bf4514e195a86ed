#pragma once

// The parts of the review thanks dialog: the medallion with the app icon,
// five stars that pop in one after another, and the rate button.

#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class AnimationController;
class SurfaceEffect;

class AppReviewMedallion final : public QWidget {
    Q_OBJECT
public:
    explicit AppReviewMedallion(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One star: t runs 0 → 1 over 900 ms along ease-out-back on its own slice of
// the run (from 0.1 × i to 0.5 + 0.1 × i); scale 0.55 + 0.45 t, opacity t.
class AppReviewStar final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kStarSize = 28;

    explicit AppReviewStar(int index, QWidget *parent = nullptr);

    [[nodiscard]] static double popAt(int index, double run);
    [[nodiscard]] double scale() const;
    [[nodiscard]] double opacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int _index;
    AnimationController *_run;
    bool _started = false;
};

class AppReviewStarRow final : public QWidget {
    Q_OBJECT
public:
    explicit AppReviewStarRow(QWidget *parent = nullptr);
    [[nodiscard]] QList<AppReviewStar *> stars() const;
};

class AppReviewCta final : public TapSurface {
    Q_OBJECT
public:
    AppReviewCta(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    SurfaceEffect *_shadow;
};

} // namespace lectorio
