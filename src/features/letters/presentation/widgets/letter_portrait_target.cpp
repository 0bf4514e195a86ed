/*
 * Moves a tapped row's portrait across the page change to its place on the letter's page.
 * pushLetterWithFlight() records where the portrait was and what it showed, then pushes the route.
 * A target built for that letter hides its avatar, claims the record when first shown and animates
 * a view laid over the pages. Every path that claims or misses the flight ends in _reveal(), which
 * removes the view and shows the avatar.
 */
#include "features/letters/presentation/widgets/letter_portrait_target.h"

#include "features/letters/application/letter_portrait_flight.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "shared/navigation/router.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "utils/animation_controller.h"
#include "utils/uri_encoding.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace lectorio {

namespace {

// The picture the tapped row already shows, handed to the landing with its flight so that the
// moving portrait needs no second load.
struct LetterFlightPicture {
    QString letterId;
    QImage image;
};

// A single slot shared by the row and the target: a later push with a portrait replaces the
// picture that waits here.
LetterFlightPicture &pendingLetterFlightPicture()
{
    static LetterFlightPicture picture;
    return picture;
}

// The moving portrait: drawn at the target's flight rectangle with its radius, above every page.
class LetterPortraitFlightView final : public QWidget {
public:
    // Holds a plain reference to the target but is a child of the host, so the target has to
    // delete it; ~LetterPortraitTarget() and _reveal() do.
    LetterPortraitFlightView(const LetterPortraitTarget &target, QWidget *host) : QWidget(host), _target(target)
    {
        setObjectName(QStringLiteral("LetterPortraitFlight"));
        // The view covers the whole host, so without this it would swallow clicks meant for the
        // page during the flight.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(host->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage &image = _target.flightImage();
        if (image.isNull())
            return;
        const LetterPortraitFlightFrame frame = _target.flightFrame();
        // The flight is reckoned in global coordinates, because its ends lie in different widgets,
        // and is mapped into this view only for painting.
        const QRectF box(mapFromGlobal(frame.rect.topLeft()), frame.rect.size());
        SmoothPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(box, frame.radius, frame.radius);
        painter.setClipPath(clip);
        painter.drawImage(box, image);
    }

private:
    const LetterPortraitTarget &_target;
};

} // namespace

void pushLetterWithFlight(Router &router, const QString &letterId, const LetterMark *source)
{
    // Only a portrait the row shows flies: a refused or unloaded one leaves the plain push.
    if (source && source->showsPortrait() && source->width() > 0 && source->height() > 0) {
        // Measured before the push, while the row is still in place.
        const QRectF from(source->mapToGlobal(QPoint(0, 0)), QSizeF(source->size()));
        // A circular mark of 46 by 46 gives a radius of 23, and another shape gives 12.
        const double radius = source->isCircular() ? std::min(from.width(), from.height()) / 2 : 12;
        // The record has to exist before the push, because the target's constructor looks for a
        // pending flight.
        LetterPortraitFlightController::instance().record(
            {.letterId = letterId, .fromRect = from, .portrait = source->portraitPath(), .fromRadius = radius});
        pendingLetterFlightPicture() = {letterId, source->portraitImage()};
    }
    // The encoding keeps an id that contains a slash within one path segment.
    router.push(QStringLiteral("/letters/") + encodeUriComponent(letterId));
}

LetterPortraitTarget::LetterPortraitTarget(const Letter &letter, const QString &portrait, int size, QWidget *parent)
    : QWidget(parent), _avatar(new LetterMark(letter, size, true, portrait, this))
{
    setObjectName(QStringLiteral("LetterPortraitTarget"));
    setFixedSize(size, size);
    // The avatar waits hidden for a flight to this letter; the first target shown takes it.
    const std::optional<LetterPortraitFlight> &pending = LetterPortraitFlightController::instance().pending();
    // This only looks at the pending flight; showEvent() claims it. Without a match the avatar
    // stays visible and no start is pending.
    if (!pending || pending->letterId != letter.id)
        return;
    _letterId = letter.id;
    _hidden = true;
    _avatar->hide();
    _startPending = true;
}

void LetterPortraitTarget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // exchange() clears the flag as it reads it, so later show events, such as returning to the
    // page, start no second flight.
    if (!std::exchange(_startPending, false))
        return;
    // Another target for the same letter may have claimed the flight since construction; the
    // result is then empty and the avatar is simply shown.
    std::optional<LetterPortraitFlight> flight = LetterPortraitFlightController::instance().take(_letterId);
    LetterFlightPicture &picture = pendingLetterFlightPicture();
    // The picture is kept apart from the flight record, so its id is compared again before it is
    // used.
    if (flight && picture.letterId == _letterId)
        _picture = picture.image;
    if (flight)
        picture = {};
    if (!flight) {
        _reveal();
        return;
    }
    _flightRecord = std::move(*flight);
    // Started once the page around it is laid out.
    QPointer<LetterPortraitTarget> self = this;
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->_start();
    });
}

void LetterPortraitTarget::setPlaceholder(const QString &assetPath) { _avatar->setPlaceholder(assetPath); }

// The view belongs to the overlay host and would outlive the target it refers to. If the host went
// first, the QPointer is null and the delete does nothing.
LetterPortraitTarget::~LetterPortraitTarget() { delete _flight.data(); }

LetterPortraitFlightFrame LetterPortraitTarget::flightFrame() const
{
    // Without a controller the value is 1.0, the end of the flight.
    return letterPortraitFlightFrame(_flightRecord, _to, _controller ? _controller->value() : 1.0);
}

const QImage &LetterPortraitTarget::flightImage() const
{
    // Falls back to the avatar's own image when the row handed over none.
    return _picture.isNull() ? _avatar->portraitImage() : _picture;
}

void LetterPortraitTarget::_start()
{
    QWidget *host = overlayHostOf(this);
    // The page may have been hidden before the delayed start ran, or there may be no host; the
    // avatar then appears without a flight.
    if (!isVisible() || width() <= 0 || !host) {
        _reveal();
        return;
    }
    // The landing place is measured once here, so the page should already be laid out.
    _to = QRectF(mapToGlobal(QPoint(0, 0)), QSizeF(size()));
    _controller = new AnimationController(std::chrono::milliseconds(kFlightMs), this);
    _flight = new LetterPortraitFlightView(*this, host);
    _flight->show();
    _flight->raise();
    // Each step repaints the view, which reads the new value through flightFrame(). Reaching 1.0
    // ends the flight.
    connect(_controller, &AnimationController::valueChanged, this, [this](double value) {
        if (_flight)
            _flight->update();
        if (value >= 1.0)
            _reveal();
    });
    _controller->animateTo(1.0, motionDuration(std::chrono::milliseconds(kFlightMs)), QEasingCurve::OutCubic);
}

void LetterPortraitTarget::_reveal()
{
    delete _flight.data();
    _flight = nullptr;
    if (_controller) {
        // _reveal() can run inside the controller's own valueChanged signal, so the controller is
        // deleted later rather than while it is still emitting.
        _controller->deleteLater();
        _controller = nullptr;
    }
    _hidden = false;
    // Lets go of the handed-over image, which is needed only during the flight.
    _picture = {};
    _avatar->show();
}

} // namespace lectorio
