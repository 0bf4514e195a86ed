#pragma once

// The rail caption's "Meanwhile" pill: a button whose fill, border and scale
// ease to their pressed look while it is held.

#include <QAbstractButton>

namespace lectorio {

class AnimationController;

class MeanwhileButton final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kPressMs = 110;

    explicit MeanwhileButton(QWidget *parent = nullptr);

    // 0 at rest, 1 fully pressed.
    [[nodiscard]] double pressAmount() const;
    [[nodiscard]] double scale() const;
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor border() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _pressedChanged(bool pressed);

    AnimationController *_press;
};

} // namespace lectorio
