#pragma once

// A Lottie animation drawn into a box of its owner's: it repeats on the app's
// animation clock while animations are allowed and holds its first frame while
// they are not. Without a player, or with a broken file, it is not loaded and
// the owner draws its still fallback.

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

namespace lectorio {

class AnimationController;
class LottieAnimation;

class LottiePicture final : public QObject {
    Q_OBJECT
public:
    LottiePicture(const QString &assetPath, QObject *owner);
    ~LottiePicture() override;

    [[nodiscard]] bool isLoaded() const { return _animation != nullptr; }
    // The frame the next paint draws.
    [[nodiscard]] int frame() const;
    [[nodiscard]] AnimationController *progress() const { return _progress; }
    // The frame fitted into the box with its aspect kept.
    void paint(QPainter &painter, const QRectF &box);

Q_SIGNALS:
    void frameChanged();

private:
    std::unique_ptr<LottieAnimation> _animation;
    AnimationController *_progress = nullptr;
    QImage _image;
    int _imageFrame = -1;
    int _shownFrame = 0;
};

} // namespace lectorio
