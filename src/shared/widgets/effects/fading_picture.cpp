/*
 * Cross-fades a content change by grabbing the widget's look, running the change and laying the
 * grabbed picture on top as a child that fades out and then deletes itself. The controller's value
 * runs up to 1 and drives both the repaints and the end.
 */
#include "shared/widgets/effects/fading_picture.h"

#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QPainter>

namespace lectorio {

FadingPicture *FadingPicture::crossFade(QWidget *over, std::chrono::milliseconds duration,
                                        const std::function<void()> &change)
{
    const std::chrono::milliseconds run = motionDuration(duration);
    if (!over->isVisible() || over->size().isEmpty() || run.count() <= 0) {
        change();
        return nullptr;
    }
    // Grabbed before the change, or the picture would already show the new content and nothing
    // would fade.
    QPixmap picture = over->grab();
    change();
    return new FadingPicture(over, std::move(picture), run);
}

FadingPicture::FadingPicture(QWidget *over, QPixmap picture, std::chrono::milliseconds duration)
    : QWidget(over), _picture(std::move(picture)), _fade(new AnimationController(duration, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, over->width(), over->height());
    connect(_fade, &AnimationController::valueChanged, this, [this](double value) {
        // Deferred, since the controller is still emitting the signal that runs this.
        if (value >= 1.0)
            deleteLater();
        update();
    });
    _fade->animateTo(1.0, duration);
    show();
    raise();
}

double FadingPicture::opacity() const { return 1.0 - _fade->value(); }

void FadingPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(opacity());
    painter.drawPixmap(0, 0, _picture);
}

} // namespace lectorio
