#pragma once

// The two-mode switch of the paths tab: "Bible Trivia" and "Catechism" in a
// rounded box; only the segment not selected reacts, and the fill moves over
// 200 ms.

#include "features/paths/application/paths_mode.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

class PathsModeSegment final : public QAbstractButton {
    Q_OBJECT
public:
    PathsModeSegment(PathsMode mode, QString label, QString icon, QWidget *parent = nullptr);

    [[nodiscard]] PathsMode mode() const { return _mode; }
    // 0 plain, 1 filled with the primary colour.
    void setFill(double fill);
    [[nodiscard]] double fill() const { return _fill; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PathsMode _mode;
    QString _icon;
    double _fill = 0;
};

class PathsModeSwitch final : public QWidget {
    Q_OBJECT
public:
    PathsModeSwitch(PathsMode mode, std::function<void(PathsMode)> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] PathsMode mode() const { return _mode; }
    void setMode(PathsMode mode);
    [[nodiscard]] PathsModeSegment *segment(PathsMode mode) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    PathsMode _mode;
    std::function<void(PathsMode)> _onChanged;
    PathsModeSegment *_trivia;
    PathsModeSegment *_catechism;
    AnimationController *_fill; // 0 trivia selected, 1 catechism
};

} // namespace lectorio
