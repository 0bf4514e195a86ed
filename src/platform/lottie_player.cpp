/*
 * Chooses between an installed player and the built-in one at each call, so a swap takes effect
 * with the next instance().
 */
#include "platform/lottie_player.h"

namespace lectorio {
namespace {

// Returns the pointer by reference, so that setInstance can assign through it. The player is
// borrowed and must outlive its installation.
LottiePlayer *&installedLottiePlayer()
{
    static LottiePlayer *installed = nullptr;
    return installed;
}

} // namespace

LottiePlayer &LottiePlayer::instance()
{
    if (LottiePlayer *installed = installedLottiePlayer())
        return *installed;
    return builtInLottiePlayer();
}

void LottiePlayer::setInstance(LottiePlayer *player) { installedLottiePlayer() = player; }

LottieLoad UnavailableLottiePlayer::load(const QString &assetPath)
{
    return {.animation = nullptr, .error = QStringLiteral("no Lottie player in this build for %1").arg(assetPath)};
}

} // namespace lectorio
