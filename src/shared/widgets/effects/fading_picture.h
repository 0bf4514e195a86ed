#pragma once

// A picture of what a widget showed, laid over it and fading out, so that
// content replaced inside it cross-fades instead of jumping.

#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <functional>

namespace lectorio {

class AnimationController;

class FadingPicture final : public QWidget {
    Q_OBJECT
public:
    // Takes the picture of `over` as it shows now, runs the change, and lays
    // the picture over the new content to fade out; the change alone under
    // reduced motion or while `over` is not shown.
    static FadingPicture *crossFade(QWidget *over, std::chrono::milliseconds duration,
                                    const std::function<void()> &change);

    [[nodiscard]] double opacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FadingPicture(QWidget *over, QPixmap picture, std::chrono::milliseconds duration);

    QPixmap _picture;
    AnimationController *_fade;
};

} // namespace lectorio
