// The Lottie player over rlottie, when the build found it; otherwise the
// unavailable one.

#include "platform/lottie_player.h"

#ifdef LECTORIO_HAS_RLOTTIE

#include "config/app_paths.h"
#include "platform/desktop/lottie_bounds.h"

#include <QFile>
#include <QImage>

#include <rlottie.h>

#include <algorithm>

namespace lectorio {
namespace {

// A built-in animation is a few kilobytes; anything this large is not one of ours.
constexpr qint64 kMaxLottieBytes = 4 * 1024 * 1024;

QString lottieFile(const QString &assetPath)
{
    const QString prefix = QStringLiteral("assets/");
    // "assets/a.json" is looked up as "a.json" among the installed assets; a path without the
    // prefix is opened as it stands. The namespace is spelled out because the parameter hides the
    // function of the same name.
    return assetPath.startsWith(prefix) ? lectorio::assetPath(assetPath.mid(prefix.size())) : assetPath;
}

class RlottieAnimation final : public LottieAnimation {
public:
    // Takes sole ownership of a non-null animation; the other methods dereference it unchecked,
    // which load() makes possible by refusing null first.
    explicit RlottieAnimation(std::unique_ptr<rlottie::Animation> animation) : _animation(std::move(animation)) {}

    int frameCount() const override { return int(_animation->totalFrame()); }
    double frameRate() const override { return _animation->frameRate(); }
    QSize size() const override
    {
        size_t width = 0;
        size_t height = 0;
        _animation->size(width, height);
        return {int(width), int(height)};
    }
    void render(int frame, QImage &image) override
    {
        // rlottie writes 32-bit premultiplied ARGB, so an image in another format would be
        // misread. Such an image, or a null one, is left untouched.
        if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
            return;
        // With 60 frames the last is 59, so a request for 75 draws 59 and -3 draws 0. The max
        // keeps the upper bound from falling below 0, which std::clamp does not allow.
        const int last = std::max(0, frameCount() - 1);
        image.fill(Qt::transparent);
        // The surface borrows the image's own pixels, so drawing lands there without a copy.
        // Calling bits() first detaches the image from any shared copies, and bytesPerLine()
        // accounts for row padding.
        rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(image.width()),
                                 size_t(image.height()), size_t(image.bytesPerLine()));
        try {
            _animation->renderSync(size_t(std::clamp(frame, 0, last)), surface);
        } catch (const std::exception &) {
            // The renderer ran out of memory or state: this frame stays blank.
            image.fill(Qt::transparent);
        }
    }

private:
    std::unique_ptr<rlottie::Animation> _animation;
};

class RlottiePlayer final : public LottiePlayer {
public:
    bool isAvailable() const override { return true; }
    // Failures come back as a null animation with an error text naming the path as the caller gave
    // it. The checks run from cheap to costly, and rlottie gets the bytes only after the others
    // have passed.
    LottieLoad load(const QString &assetPath) override
    {
        QFile file(lottieFile(assetPath));
        if (!file.open(QIODevice::ReadOnly))
            return {.animation = nullptr, .error = QStringLiteral("cannot read %1").arg(assetPath)};
        // Tested before readAll(), so an oversized file is never brought into memory; exactly 4
        // MiB is still accepted.
        if (file.size() > kMaxLottieBytes)
            return {.animation = nullptr, .error = QStringLiteral("%1 is too large for an animation").arg(assetPath)};
        const QByteArray bytes = file.readAll();
        if (const std::optional<QString> problem = lottieExpansionProblem(bytes))
            return {.animation = nullptr, .error = QStringLiteral("%1 is refused: %2").arg(assetPath, *problem)};
        std::unique_ptr<rlottie::Animation> animation;
        try {
            // No cache: the key is only a name, and each view owns its animation.
            animation = rlottie::Animation::loadFromData(bytes.toStdString(), assetPath.toStdString(), std::string(), false);
        } catch (const std::exception &error) {
            return {.animation = nullptr, .error = QStringLiteral("%1 could not be loaded: %2").arg(assetPath, QString::fromUtf8(error.what()))};
        }
        // The loader can also fail by returning null without throwing. Refusing zero frames as
        // well means an animation handed out here has a frame to draw.
        if (!animation || animation->totalFrame() == 0)
            return {.animation = nullptr, .error = QStringLiteral("%1 is not a Lottie animation").arg(assetPath)};
        return {.animation = std::make_unique<RlottieAnimation>(std::move(animation)), .error = {}};
    }
};

} // namespace

// Created on the first call and shared by all callers until the program ends; it keeps no state
// between loads.
LottiePlayer &builtInLottiePlayer()
{
    static RlottiePlayer player;
    return player;
}

} // namespace lectorio

#else

namespace lectorio {

// Same signature as in the rlottie branch, so callers need no conditional code of their own.
LottiePlayer &builtInLottiePlayer()
{
    static UnavailableLottiePlayer player;
    return player;
}

} // namespace lectorio

#endif
