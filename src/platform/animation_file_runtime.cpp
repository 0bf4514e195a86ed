/*
 * Keeps the process's current animation runtime and supplies the built-in one that plays nothing.
 * instance() prefers the installed pointer and otherwise falls back to the built-in object.
 * Starting and the noted missing assets are state of each runtime object, so installing another
 * begins with its own.
 */
#include "platform/animation_file_runtime.h"

#include "config/app_paths.h"

#include <QFileInfo>

#include <stdexcept>

namespace lectorio {
namespace {

AnimationFileRuntime *&installedAnimationRuntime()
{
    // Not owned: whoever installs a runtime keeps it alive until it is replaced or reset with
    // nullptr.
    static AnimationFileRuntime *installed = nullptr;
    return installed;
}

[[noreturn]] void throwNoAnimationPlayer()
{
    throw std::runtime_error("no player for animation files on this platform");
}

QString animationAssetFile(const QString &assetPath)
{
    const QString prefix = QStringLiteral("assets/");
    // "assets/a/b" is looked up as "a/b", and a path without the prefix is used as it stands. The
    // namespace is spelled out because the parameter hides the function of the same name.
    return assetPath.startsWith(prefix) ? lectorio::assetPath(assetPath.mid(prefix.size())) : assetPath;
}

} // namespace

AnimationFileRuntime &AnimationFileRuntime::instance()
{
    static UnavailableAnimationFileRuntime builtIn;
    if (AnimationFileRuntime *installed = installedAnimationRuntime())
        return *installed;
    return builtIn;
}

void AnimationFileRuntime::setInstance(AnimationFileRuntime *runtime)
{
    installedAnimationRuntime() = runtime;
}

QCoro::Task<> AnimationFileRuntime::ensureStarted()
{
    // The task is stored before anything is awaited, so a call arriving during the start joins it.
    // Nothing clears it later, so start() runs at most once per runtime.
    if (!_started)
        _started.emplace(start());
    const SharedTask<void> started = *_started;
    co_await started.get();
}

bool AnimationFileRuntime::noteMissingAsset(const QString &assetPath)
{
    if (_missingNoted.contains(assetPath))
        return false;
    _missingNoted.insert(assetPath);
    return true;
}

QCoro::Task<> UnavailableAnimationFileRuntime::start()
{
    co_return;
}

QCoro::Task<AnimationFileLoad> UnavailableAnimationFileRuntime::loadAsset(QString assetPath)
{
    // A missing asset is a normal result, while an existing one ends in the exception, which
    // reaches the caller on awaiting the task.
    if (!QFileInfo::exists(animationAssetFile(assetPath)))
        co_return AnimationFileLoad{.assetMissing = true};
    throwNoAnimationPlayer();
}

AnimationHandle UnavailableAnimationFileRuntime::createBoundController(AnimationHandle)
{
    throwNoAnimationPlayer();
}

AnimationHandle UnavailableAnimationFileRuntime::numberProperty(AnimationHandle, const QString &)
{
    throwNoAnimationPlayer();
}

QStringList UnavailableAnimationFileRuntime::propertyNames(AnimationHandle) const
{
    return {};
}

void UnavailableAnimationFileRuntime::setNumber(AnimationHandle, double)
{
    throwNoAnimationPlayer();
}

void UnavailableAnimationFileRuntime::draw(AnimationHandle, QPainter &, const QRectF &) {}

void UnavailableAnimationFileRuntime::dispose(AnimationHandle) {}

} // namespace lectorio
