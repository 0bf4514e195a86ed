/*
 * Turns the controller's state into at most one current card, cross-fading it with the card it
 * replaces. Each change signal runs rebuild, which compares the build to show with the one on
 * display and starts the switch animation only when they differ. The animation's ticks drive
 * placeCards, and its end drops the leaving card in finishSwitch. Size changes are announced by a
 * posted LayoutRequest, which the banner itself also handles.
 */
#include "shared/widgets/status/desktop_update_banner.h"

#include "shared/state/desktop_update_controller.h"
#include "shared/widgets/status/desktop_update_card.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <cmath>

namespace lectorio {

namespace {

// Zero stands for "no card", so a dismissed update and one that is not ready look the same to
// rebuild.
qint64 buildToShow(const DesktopUpdateController &controller)
{
    const std::optional<DesktopUpdateManifest> ready = controller.readyManifest();
    if (controller.phase() != DesktopUpdatePhase::ready || controller.isDismissed() || !ready)
        return 0;
    return ready->build;
}

void setCardOpacity(UpdateCard *card, double opacity)
{
    if (!card)
        return;
    // Removing the effect also deletes it, so a card at rest paints directly; a later lower
    // opacity creates a new one.
    if (opacity >= 1.0) {
        card->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(card->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(card);
        card->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

} // namespace

DesktopUpdateBanner::DesktopUpdateBanner(DesktopUpdateController &controller, QWidget *parent)
    : QWidget(parent), _controller(&controller)
{
    setObjectName(QStringLiteral("DesktopUpdateBanner"));
    _switch = new QVariantAnimation(this);
    _switch->setDuration(kSwitchMs);
    _switch->setStartValue(0.0);
    _switch->setEndValue(1.0);
    _switch->setEasingCurve(QEasingCurve::Linear);
    connect(_switch, &QVariantAnimation::valueChanged, this, &DesktopUpdateBanner::placeCards);
    connect(_switch, &QVariantAnimation::finished, this, &DesktopUpdateBanner::finishSwitch);
    connect(&controller, &DesktopUpdateController::changed, this, &DesktopUpdateBanner::rebuild);
    rebuild();
}

DesktopUpdateBanner::~DesktopUpdateBanner() = default;

UpdateCard *DesktopUpdateBanner::card() const { return _card; }

bool DesktopUpdateBanner::isSwitching() const { return _switch->state() == QAbstractAnimation::Running; }

void DesktopUpdateBanner::rebuild()
{
    if (!_controller)
        return;
    const qint64 build = buildToShow(*_controller);
    // The same build only refreshes its texts, so a new error message does not restart the fade.
    // The first call with nothing ready also ends here, as _build starts at 0.
    if (build == _build) {
        if (_card)
            _card->refresh();
        announceSize();
        return;
    }
    _build = build;
    // A switch still running gives way: its leaving card goes at once, unless
    // nothing came in meanwhile (a download between two builds), when it keeps fading.
    if (_card) {
        delete _leaving;
        _leaving = _card;
    }
    _card = build > 0 ? new UpdateCard(*_controller, this) : nullptr;
    if (_card)
        _card->show();
    _switch->stop();
    _switch->start();
    announceSize();
    placeCards();
}

void DesktopUpdateBanner::finishSwitch()
{
    // Deleted before the size is announced, so that sizeHint counts the remaining card alone.
    delete _leaving;
    setCardOpacity(_card, 1.0);
    announceSize();
    placeCards();
}

QSize DesktopUpdateBanner::sizeHint() const
{
    QSize size;
    // The larger of both cards counts: heights of 150 and 130 keep the banner at 150 until the
    // switch ends.
    for (const UpdateCard *card : {_card.data(), _leaving.data()})
        if (card)
            size = size.expandedTo(card->sizeHint());
    return size.isValid() ? size : QSize(0, 0);
}

// Whoever places the banner (the root overlay) watches for this request.
void DesktopUpdateBanner::announceSize()
{
    updateGeometry();
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool DesktopUpdateBanner::event(QEvent *event)
{
    // Also sent when a card's texts changed its height.
    if (event->type() == QEvent::LayoutRequest) {
        // Not announceSize here: it posts another LayoutRequest to this widget, and the two would
        // call each other without end.
        updateGeometry();
        placeCards();
    }
    return QWidget::event(event);
}

void DesktopUpdateBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCards();
}

// Both cards sit at the bottom; the incoming one rises from below as it
// fades in, the leaving one sinks as it fades out.
void DesktopUpdateBanner::placeCards()
{
    const double progress = isSwitching() ? _switch->currentValue().toDouble() : 1.0;
    const auto place = [this](UpdateCard *card, double shown) {
        if (!card)
            return;
        const QSize size = card->sizeHint();
        // A card 100 high at shown 0.25 sits 100 * 0.12 * 0.75 = 9 px below its place.
        const int slide = int(std::lround(size.height() * kSlideShare * (1.0 - shown)));
        card->setGeometry(0, height() - size.height() + slide, size.width(), size.height());
        setCardOpacity(card, shown);
    };
    place(_card, progress);
    place(_leaving, 1.0 - progress);
}

} // namespace lectorio
