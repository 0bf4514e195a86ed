#pragma once

// The link between the picker's two pair slots: three dots, with an arrow
// on each side once both slots are filled; dim while they are not.

#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;

class AnalyzeConnector final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 52;
    static constexpr double kDimOpacity = 0.35;
    static constexpr std::chrono::milliseconds kFade{250};

    explicit AnalyzeConnector(bool active, QWidget *parent = nullptr);

    [[nodiscard]] bool isActive() const { return _active; }
    void setActive(bool active);
    // The opacity shown now, and the one it heads for.
    [[nodiscard]] double opacity() const;
    [[nodiscard]] double targetOpacity() const { return _active ? 1.0 : kDimOpacity; }
    [[nodiscard]] bool showsArrows() const { return _active; }

    [[nodiscard]] QSize sizeHint() const override { return {kWidth, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _active;
    AnimationController *_opacity;
};

} // namespace lectorio
