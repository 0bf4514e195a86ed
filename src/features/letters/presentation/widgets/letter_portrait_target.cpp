#include "features/letters/presentation/widgets/letter_portrait_target.h"

#include "features/letters/application/letter_portrait_flight.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "routes/router.h"
#include "platform/motion_preference.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "utils/animation_controller.h"
#include "utils/uri_encoding.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace lectorio {

namespace {

QRectF lerpRect(const QRectF &a, const QRectF &b, double t)
{
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.width() + (b.width() - a.width()) * t,
            a.height() + (b.height() - a.height()) * t};
}

// The moving portrait: drawn at the target's flight rectangle with its radius, above every page.
class LetterPortraitFlightView final : public QWidget {
public:
    LetterPortraitFlightView(const LetterPortraitTarget &target, QWidget *host) : QWidget(host), _target(target)
    {
        setObjectName(QStringLiteral("LetterPortraitFlight"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(host->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage &image = _target.avatar()->portraitImage();
        if (image.isNull())
            return;
        const QRectF box(mapFromGlobal(_target.flightRect().topLeft()), _target.flightRect().size());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(box, _target.flightRadius(), _target.flightRadius());
        painter.setClipPath(clip);
        painter.drawImage(box, image);
    }

private:
    const LetterPortraitTarget &_target;
};

} // namespace

void pushLetterWithFlight(Router &router, const QString &letterId, const LetterMark *source)
{
    if (source && !source->portraitPath().isEmpty() && source->width() > 0 && source->height() > 0) {
        const QRectF from(source->mapToGlobal(QPoint(0, 0)), QSizeF(source->size()));
        const double radius = source->isCircular() ? std::min(from.width(), from.height()) / 2 : 12;
        LetterPortraitFlightController::instance().record(
            {.letterId = letterId, .fromRect = from, .portrait = source->portraitPath(), .fromRadius = radius});
    }
    router.push(QStringLiteral("/letters/") + encodeUriComponent(letterId));
}

LetterPortraitTarget::LetterPortraitTarget(const Letter &letter, const QString &portrait, int size, QWidget *parent)
    : QWidget(parent), _avatar(new LetterMark(letter, size, true, portrait, this))
{
    setObjectName(QStringLiteral("LetterPortraitTarget"));
    setFixedSize(size, size);
    const std::optional<LetterPortraitFlight> flight = LetterPortraitFlightController::instance().take(letter.id);
    if (!flight)
        return;
    _hidden = true;
    _avatar->hide();
    _from = flight->fromRect;
    _fromRadius = flight->fromRadius;
    QPointer<LetterPortraitTarget> self = this;
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->_start();
    });
}

LetterPortraitTarget::~LetterPortraitTarget() { delete _flight.data(); }

double LetterPortraitTarget::flightRadius() const
{
    const double t = _controller ? _controller->value() : 1.0;
    const double toRadius = std::min(_to.width(), _to.height()) / 2;
    return _fromRadius + (toRadius - _fromRadius) * t;
}

QRectF LetterPortraitTarget::flightRect() const { return lerpRect(_from, _to, _controller ? _controller->value() : 1.0); }

void LetterPortraitTarget::_start()
{
    QWidget *host = overlayHostOf(this);
    if (!isVisible() || width() <= 0 || !host) {
        _reveal();
        return;
    }
    _to = QRectF(mapToGlobal(QPoint(0, 0)), QSizeF(size()));
    _controller = new AnimationController(std::chrono::milliseconds(kFlightMs), this);
    _flight = new LetterPortraitFlightView(*this, host);
    _flight->show();
    _flight->raise();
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
        _controller->deleteLater();
        _controller = nullptr;
    }
    _hidden = false;
    _avatar->show();
}

} // namespace lectorio
