/*
 * Shows one content widget at a time and runs two controllers, one for the fade and one for the
 * height; a value of 1 means at rest. show() measures and pictures the old content, swaps in the
 * new one and starts both. During a fade the real content stays hidden while paintEvent mixes the
 * two pictures, and finishFade brings it back. Each height step settles the layouts above before
 * the content is placed.
 */
#include "shared/widgets/layout/analyze_switcher.h"

#include "platform/motion_preference.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/layout/settle_layouts.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {

AnalyzeSwitcher::AnalyzeSwitcher(std::chrono::milliseconds fade, std::chrono::milliseconds resize, QWidget *parent)
    : QWidget(parent), _fadeDuration(fade), _resizeDuration(resize), _fade(new AnimationController(fade, this)),
      _resize(new AnimationController(resize, this))
{
    // Both are set to rest before the signals are connected, so no handler runs during
    // construction.
    _fade->setValue(1.0);
    _resize->setValue(1.0);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    connect(_fade, &AnimationController::valueChanged, this, [this](double value) {
        if (value >= 1.0)
            finishFade();
        update();
    });
    connect(_resize, &AnimationController::valueChanged, this, [this] {
        settleLayoutsAbove(*this);
        place();
    });
}

bool AnalyzeSwitcher::isFading() const { return _fade->value() < 1.0; }

bool AnalyzeSwitcher::isResizing() const { return _resize->isAnimating(); }

void AnalyzeSwitcher::show(QWidget *content, const QString &key)
{
    // Measured before the swap, since shownHeight reads whichever content is current.
    const int shown = shownHeight(width());
    const bool fade = key != _key && isVisible() && width() > 0 && motionDuration(_fadeDuration).count() > 0;
    if (fade)
        _leavingPicture = isFading() ? _incomingPicture : (_content ? _content->grab() : QPixmap());
    if (_content) {
        _content->removeEventFilter(this);
        discardWidgetLater(_content);
    }
    _content = content;
    _key = key;
    if (_content) {
        _content->setParent(this);
        _content->installEventFilter(this);
        // Placed before the picture is taken, so that it has the final width and height.
        place();
    }
    if (fade) {
        if (_content) {
            _content->show();
            _incomingPicture = _content->grab();
            _content->hide();
        } else {
            _incomingPicture = QPixmap();
        }
        _fade->setValue(0.0);
        _fade->animateTo(1.0, motionDuration(_fadeDuration), easeOutCubicCurve());
    } else {
        _fade->setValue(1.0);
        finishFade();
    }
    resizeFrom(shown);
    update();
}

// Takes the height now on display as the start. _toHeight also serves eventFilter as the last
// known natural height. A hidden box, or one with motion off, jumps to the end.
void AnalyzeSwitcher::resizeFrom(int height)
{
    _fromHeight = height;
    _toHeight = naturalHeight(width());
    const std::chrono::milliseconds run = motionDuration(_resizeDuration);
    if (run.count() <= 0 || !isVisible() || height == _toHeight) {
        _resize->setValue(1.0);
    } else {
        _resize->setValue(0.0);
        _resize->animateTo(1.0, run, easeOutCubicCurve());
    }
    settleLayoutsAbove(*this);
    place();
}

int AnalyzeSwitcher::naturalHeight(int width) const
{
    if (!_content)
        return 0;
    return _content->hasHeightForWidth() ? _content->heightForWidth(width) : _content->sizeHint().height();
}

int AnalyzeSwitcher::shownHeight(int width) const
{
    const double t = _resize->value();
    // From 100 to a natural height of 200, half way gives 150. The target is measured anew at each
    // call, so a width change during the run is followed.
    return int(std::lround(_fromHeight + (naturalHeight(width) - _fromHeight) * t));
}

QSize AnalyzeSwitcher::sizeHint() const
{
    const int hintWidth = _content ? _content->sizeHint().width() : 0;
    return {hintWidth, shownHeight(width() > 0 ? width() : hintWidth)};
}

// No minimum width, so the content's width never keeps the parent from narrowing.
QSize AnalyzeSwitcher::minimumSizeHint() const { return {0, sizeHint().height()}; }

int AnalyzeSwitcher::heightForWidth(int width) const { return shownHeight(width); }

void AnalyzeSwitcher::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void AnalyzeSwitcher::paintEvent(QPaintEvent *)
{
    if (!isFading())
        return;
    const double t = _fade->value();
    QPainter painter(this);
    if (!_leavingPicture.isNull()) {
        painter.setOpacity(1.0 - t);
        painter.drawPixmap(0, 0, _leavingPicture);
    }
    if (!_incomingPicture.isNull()) {
        painter.setOpacity(t);
        painter.drawPixmap(0, 0, _incomingPicture);
    }
}

// Requests that leave the height unchanged start nothing. A change during a run starts from the
// height shown at that moment, so the box does not jump.
bool AnalyzeSwitcher::eventFilter(QObject *watched, QEvent *event)
{
    // The content's own height changes ease too.
    if (watched == _content && event->type() == QEvent::LayoutRequest && naturalHeight(width()) != _toHeight)
        resizeFrom(shownHeight(width()));
    return QWidget::eventFilter(watched, event);
}

void AnalyzeSwitcher::finishFade()
{
    _leavingPicture = {};
    _incomingPicture = {};
    if (_content)
        _content->show();
}

void AnalyzeSwitcher::place()
{
    // The content gets its full height at once; a shorter box cuts off its lower part until the
    // height catches up.
    if (_content)
        _content->setGeometry(0, 0, width(), naturalHeight(width()));
}

} // namespace lectorio
