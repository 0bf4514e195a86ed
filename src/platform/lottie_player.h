#pragma once

// The player of Lottie animation files: loads an app asset and renders any of
// its frames into an image. A build without the renderer reports every load
// as unavailable, so callers keep their still fallback. Tests may install a
// player of their own.

#include <QSize>
#include <QString>

#include <memory>

class QImage;

namespace lectorio {

class LottieAnimation {
public:
    virtual ~LottieAnimation() = default;

    [[nodiscard]] virtual int frameCount() const = 0;
    [[nodiscard]] virtual double frameRate() const = 0;
    // The size the file was drawn at.
    [[nodiscard]] virtual QSize size() const = 0;
    // Draws the frame (clamped to the file's frames) into the whole image,
    // fitted with its aspect kept; the image must be ARGB32 premultiplied.
    virtual void render(int frame, QImage &image) = 0;
};

struct LottieLoad {
    std::unique_ptr<LottieAnimation> animation;
    // Why there is none: the asset is missing or unreadable, or no player exists.
    QString error;
};

class LottiePlayer {
public:
    virtual ~LottiePlayer() = default;

    // The process's player; a test's player while one is installed.
    [[nodiscard]] static LottiePlayer &instance();
    // nullptr puts the built-in player back.
    static void setInstance(LottiePlayer *player);

    [[nodiscard]] virtual bool isAvailable() const = 0;
    // An app asset ("assets/…") or a file path.
    [[nodiscard]] virtual LottieLoad load(const QString &assetPath) = 0;
};

// The player for a build without the renderer.
class UnavailableLottiePlayer final : public LottiePlayer {
public:
    [[nodiscard]] bool isAvailable() const override { return false; }
    [[nodiscard]] LottieLoad load(const QString &assetPath) override;
};

// The renderer this build was configured with, or the unavailable one.
[[nodiscard]] LottiePlayer &builtInLottiePlayer();

} // namespace lectorio
