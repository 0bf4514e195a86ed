/*
 * Plays a loaded animation by mapping a repeating controller's value to a frame number.
 * frameChanged goes out when that number changes or the motion preference does, and paint()
 * renders into an image it reuses while frame and size stay the same. Without an animation there
 * is no controller, and paint() draws nothing.
 */
#include "shared/widgets/images/lottie_picture.h"

#include "platform/lottie_player.h"
#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QDebug>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace lectorio {

LottiePicture::LottiePicture(const QString &assetPath, QObject *owner) : QObject(owner)
{
    LottieLoad load = LottiePlayer::instance().load(assetPath);
    if (!load.animation) {
        if (LottiePlayer::instance().isAvailable())
            qWarning().noquote() << "Lottie animation not shown:" << load.error;
        return;
    }
    _animation = std::move(load.animation);
    // 90 frames at 30 per second give 3000 ms. A rate of zero gives no length, which is raised to
    // 1 ms below.
    const double seconds = _animation->frameRate() > 0 ? _animation->frameCount() / _animation->frameRate() : 0;
    const auto period = std::chrono::milliseconds(std::max<qint64>(1, std::llround(seconds * 1000)));
    _progress = new AnimationController(period, this);
    connect(_progress, &AnimationController::valueChanged, this, [this] {
        // The exchange stores the new frame and returns the old, so steps within one frame emit
        // nothing.
        if (const int now = frame(); now != std::exchange(_shownFrame, now))
            emit frameChanged();
    });
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this, [this] {
        _shownFrame = frame();
        emit frameChanged();
    });
    repeatWhileAnimating(*_progress);
}

LottiePicture::~LottiePicture() = default;

int LottiePicture::frame() const
{
    if (!_animation || MotionPreference::instance().animationsDisabled())
        return 0;
    const int count = _animation->frameCount();
    // A value of 1.0 with 90 frames would give frame 90; the clamp holds it at 89.
    return std::clamp(int(std::floor(_progress->value() * count)), 0, std::max(0, count - 1));
}

void LottiePicture::paint(QPainter &painter, const QRectF &box)
{
    if (!_animation || box.isEmpty())
        return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(int(std::ceil(box.width() * dpr)), int(std::ceil(box.height() * dpr)));
    const int now = frame();
    if (_image.size() != pixels) {
        _image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // No frame has the number -1, so the new, unfilled image is rendered before it is drawn.
        _imageFrame = -1;
    }
    if (_imageFrame != now) {
        _animation->render(now, _image);
        _imageFrame = now;
    }
    painter.drawImage(box, _image);
}

} // namespace lectorio
