#include "shared/widgets/shell/tab_scaffold.h"

#include "platform/motion_preference.h"
#include "shared/navigation/page_stack.h"
#include "shared/widgets/shell/shell_audio_surface.h"
#include "theme/app_colors.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kNowPlayingFadeMs = 240;

// The floating card keeps the frame's margin; the flat panel stands 12 px off the page.
int nowPlayingGap() { return AppColors::gradient() ? 16 : 12; }

} // namespace

void TabScaffold::onNowPlayingPresence()
{
    if (_nowPlaying) {
        const double target = _nowPlaying->present() ? 1.0 : 0.0;
        if (!_nowPlayingFade) {
            _nowPlayingFade = new QVariantAnimation(this);
            _nowPlayingFade->setEasingCurve(QEasingCurve::InOutCubic);
            connect(_nowPlayingFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                _nowPlayingShown = v.toDouble();
                placeChildren();
            });
        }
        const int fadeMs = int(motionDuration(std::chrono::milliseconds(kNowPlayingFadeMs)).count());
        if (!qFuzzyCompare(_nowPlayingFade->endValue().toDouble() + 1, target + 1) ||
            _nowPlayingFade->state() != QAbstractAnimation::Running) {
            _nowPlayingFade->stop();
            // Unseen (under a page over the tab) the panel takes its place at once: shown again, the
            // tab is as it will stay. So it does when a page leaving the tab ends its track: the page
            // shown next keeps the width it shows at.
            const auto *navigator = qobject_cast<const PageStack *>(_child);
            const bool pageLeaving = navigator && navigator->pagesLeaving();
            if (fadeMs > 0 && _desktop && isVisible() && !pageLeaving &&
                !qFuzzyCompare(_nowPlayingShown + 1, target + 1)) {
                _nowPlayingFade->setDuration(fadeMs);
                _nowPlayingFade->setStartValue(_nowPlayingShown);
                _nowPlayingFade->setEndValue(target);
                _nowPlayingFade->start();
            } else {
                _nowPlayingShown = target;
            }
        }
    }
    placeChildren();
}

int TabScaffold::placeNowPlayingPanel(int right, int height)
{
    if (!_nowPlaying)
        return right;
    if (_nowPlayingShown <= 0.001) {
        _nowPlaying->hide();
        return right;
    }
    const int gap = nowPlayingGap();
    const int width = _nowPlaying->sizeHint().width();
    const int reserved = int(std::lround(_nowPlayingShown * (width + gap)));
    right -= reserved;
    const bool floating = AppColors::gradient().has_value();
    const QRect area = floating ? QRect(right, gap, width, height - 2 * gap) : QRect(right + gap, 0, width, height);
    _nowPlaying->placeIn(area);
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(_nowPlaying->graphicsEffect());
    if (!fade) {
        fade = new QGraphicsOpacityEffect(_nowPlaying);
        _nowPlaying->setGraphicsEffect(fade);
    }
    fade->setOpacity(_nowPlayingShown);
    // Fully docked it paints without the effect, so its own shadows and children draw as usual.
    fade->setEnabled(_nowPlayingShown < 0.999);
    _nowPlaying->show();
    _nowPlaying->raise();
    return right;
}

} // namespace lectorio
