/*
 * Turns the time since a flash began into a strength, and runs that flash at most once for each
 * new token. arm() stores the token and target and sets both controllers to 0; play() then starts
 * the linear clock, and each clock value is mapped through flashOpacity() into the opacity that
 * painters read. With animations disabled the clock stays at 0 and a one-shot timer clears the
 * opacity instead.
 */
#include "features/bible/presentation/widgets/verse_landing_flash.h"

#include "platform/motion_preference.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QTimer>

#include <algorithm>

namespace lectorio {
namespace {

constexpr double kRiseMs = 200.0;
constexpr double kHoldMs = 1100.0;
constexpr double kFadeMs = 900.0;

} // namespace

double flashOpacity(std::chrono::duration<double, std::milli> elapsed)
{
    static const QEasingCurve rise = easeOutCurve();
    static const QEasingCurve fade = easeInOutCurve();
    const double ms = elapsed.count();
    // The negated test sends NaN to 0 as well. The end is exclusive, so exactly 2200 ms already
    // gives 0.
    if (!(ms > 0.0) || ms >= kRiseMs + kHoldMs + kFadeMs)
        return 0.0;
    if (ms < kRiseMs)
        return std::clamp(rise.valueForProgress(ms / kRiseMs), 0.0, 1.0);
    if (ms <= kRiseMs + kHoldMs)
        return 1.0;
    // Progress counts from the end of the hold: 1750 ms is (1750 - 1300) / 900 = 0.5 of the fade.
    return std::clamp(1.0 - fade.valueForProgress((ms - kRiseMs - kHoldMs) / kFadeMs), 0.0, 1.0);
}

QColor landingFlashColor()
{
    QColor color = AppColors::accent();
    color.setAlphaF(0.28f);
    return color;
}

VerseLandingFlashController::VerseLandingFlashController(QObject *parent)
    : QObject(parent), _clock(new AnimationController(kLandingFlashDuration, this)),
      _opacity(new AnimationController(kLandingFlashDuration, this)), _stillEnd(new QTimer(this))
{
    // A clock value of 0.5 is 1100 ms, inside the hold, so opacity is 1; at 1 the result is 0, so
    // a finished run leaves nothing painted.
    connect(_clock, &AnimationController::valueChanged, _opacity, [this](double t) {
        _opacity->setValue(flashOpacity(t * std::chrono::duration<double, std::milli>(kLandingFlashDuration)));
    });
    _stillEnd->setSingleShot(true);
    _stillEnd->setInterval(kLandingFlashDuration);
    connect(_stillEnd, &QTimer::timeout, _opacity, [this] { _opacity->setValue(0.0); });
}

bool VerseLandingFlashController::arm(const QString &token, const QString &target)
{
    if (_token == token)
        return false;
    _token = token;
    _target = target;
    _armed = true;
    // A timeout still pending from an earlier still mark would otherwise set the opacity to 0 in
    // the middle of the next flash.
    _stillEnd->stop();
    _clock->setValue(0.0);
    _opacity->setValue(0.0);
    return true;
}

void VerseLandingFlashController::play(const QString &target)
{
    if (!_armed || _target != target)
        return;
    // Disarmed before starting, so a repeated call for the same target does nothing until arm()
    // gets a different token.
    _armed = false;
    _clock->setValue(0.0);
    if (!MotionPreference::instance().animationsDisabled()) {
        _clock->forward();
        return;
    }
    // A mark that only rises and fades would never show without animations: the verse is
    // marked still, then unmarked.
    _opacity->setValue(1.0);
    _stillEnd->start();
}

} // namespace lectorio
