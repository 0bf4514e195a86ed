/*
 * Stacks plate cards and a hide button in one content widget and unfolds or folds them. A motion
 * object turns one running value into height, width, opacity and slide, and signals each change;
 * the block then shows the live content when fully open and at rest, or else hides it and paints a
 * single picture of it, transformed. Motions are looked up by the plates they show, so a rebuilt
 * block picks up a running one. The block connects to the signals before starting the motion,
 * because a start without animation reports at once.
 */
#include "features/plates/presentation/widgets/inline_plate_block.h"

#include "features/plates/application/plate_index.h"
#include "features/plates/presentation/widgets/plate_card.h"
#include "features/plates/presentation/widgets/plate_text_button.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "utils/async.h"
#include "platform/motion_preference.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QHash>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kBlockTop = 14;
constexpr int kBlockBottom = 18;
constexpr int kBlockCardGap = 14;
constexpr int kBlockButtonGap = 6;
constexpr int kHideButtonHeight = 32;

// The first control point lies above 1, so the curve passes its end by a few hundredths before it
// comes back to 1.
QEasingCurve overshootOpen()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.34, 1.28), QPointF(0.64, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// The part of an interval the value has run, eased.
double intervalEased(double t, double begin, double end, const QEasingCurve &curve)
{
    // Progress outside the interval is held at its ends: for 0.4 to 1.0, a value of 0.7 is half
    // way and one of 0.2 counts as 0.
    return curve.valueForProgress(std::clamp((t - begin) / (end - begin), 0.0, 1.0));
}

// Blocks with the same plates in the same order get the same key, and so share a motion; another
// order gives another key.
QString plateMotionKey(const QList<PlateEntry> &plates)
{
    QStringList parts;
    for (const PlateEntry &plate : plates)
        parts.append(plate.bookId + QLatin1Char('|') + plate.ref + QLatin1Char('|') + plate.title);
    return parts.join(QLatin1Char('\n'));
}

// Weak entries: the map finds a motion but does not keep it alive. Only the blocks, and the short
// hold in their destructor, do that.
QHash<QString, std::weak_ptr<InlinePlateMotion>> &liveMotions()
{
    static QHash<QString, std::weak_ptr<InlinePlateMotion>> motions;
    return motions;
}

std::optional<QString> plateCaption(const PlateEntry &plate) { return PlateIndex::instance().captionFor(plate); }

} // namespace

InlinePlateMotion::InlinePlateMotion(int durationMs, QObject *parent)
    : QObject(parent), _controller(new AnimationController(std::chrono::milliseconds(durationMs), this)),
      _durationMs(durationMs)
{
    connect(_controller, &AnimationController::valueChanged, this, &InlinePlateMotion::_onValue);
}

std::shared_ptr<InlinePlateMotion> InlinePlateMotion::forPlates(const QList<PlateEntry> &plates, int durationMs,
                                                                 bool *created)
{
    const QString key = plateMotionKey(plates);
    // An expired entry locks to null, just like a missing one, and is replaced below by the new
    // motion.
    if (std::shared_ptr<InlinePlateMotion> live = liveMotions().value(key).lock()) {
        *created = false;
        // Only the stored duration changes here; a run in progress keeps its own until the next
        // setExpanded.
        live->setDuration(durationMs);
        return live;
    }
    *created = true;
    auto motion = std::make_shared<InlinePlateMotion>(durationMs);
    liveMotions().insert(key, motion);
    return motion;
}

void InlinePlateMotion::setDuration(int durationMs) { _durationMs = durationMs; }

// Rounded to whole milliseconds: an opening of 250 ms closes in 187.5, which becomes 188.
int InlinePlateMotion::closeDurationMs() const { return int(std::lround(_durationMs * 0.75)); }

double InlinePlateMotion::value() const { return _controller->value(); }

bool InlinePlateMotion::isAnimating() const { return _controller->isAnimating(); }

void InlinePlateMotion::setExpanded(bool expanded)
{
    // Both flags are set before the controller is touched, since its value changes come back
    // through _onValue, which reads _closing, and listeners then read the curves, which depend on
    // _expanded.
    _expanded = expanded;
    _closing = !expanded;
    const std::chrono::milliseconds duration =
        motionDuration(std::chrono::milliseconds(expanded ? _durationMs : closeDurationMs()));
    if (duration.count() == 0) {
        _controller->setValue(expanded ? 1.0 : 0.0);
        // Setting the value may already have reported the close through _onValue; the exchange
        // clears the flag, so each close is reported once.
        if (!expanded && std::exchange(_closing, false))
            Q_EMIT closed();
        Q_EMIT changed();
        return;
    }
    _controller->setDuration(duration);
    if (expanded)
        _controller->forward();
    else
        _controller->reverse();
    // Already at the end: nothing runs, so the close ends here.
    if (!expanded && _controller->value() <= 0.0 && std::exchange(_closing, false))
        Q_EMIT closed();
}

void InlinePlateMotion::_onValue(double value)
{
    Q_EMIT changed();
    // The flag tells a close that has arrived at 0 from an opening that is still at 0, which must
    // not be reported.
    if (_closing && value <= 0.0) {
        _closing = false;
        Q_EMIT closed();
    }
}

// May exceed 1 while opening because of the overshoot, so painting clamps it before use as a
// height.
double InlinePlateMotion::size() const
{
    const double t = value();
    return _expanded ? overshootOpen().valueForProgress(t) : QEasingCurve(QEasingCurve::InCubic).valueForProgress(t);
}

// Starts from 6% of the width, never from nothing. Opening at value 0.5 eases to 0.875, giving
// 0.06 + 0.94 × 0.875 = 0.8825.
double InlinePlateMotion::spread() const
{
    const double t = value();
    const double eased = QEasingCurve(_expanded ? QEasingCurve::OutCubic : QEasingCurve::InCubic).valueForProgress(t);
    return 0.06 + (1.0 - 0.06) * eased;
}

// Opening is opaque from value 0.7 on. Closing is fully transparent once the value has dropped to
// 0.4, so the last part of the fold only runs out unseen.
double InlinePlateMotion::fade() const
{
    const double t = value();
    return _expanded ? intervalEased(t, 0.0, 0.7, QEasingCurve(QEasingCurve::OutQuad))
                     : intervalEased(t, 0.4, 1.0, QEasingCurve(QEasingCurve::InQuad));
}

// A fraction of the height, negative being upwards: a 400 px block starts 12 px high and comes to
// rest at 0. During the overshoot it dips slightly below its place.
double InlinePlateMotion::settle() const { return -0.03 * (1.0 - size()); }

InlinePlateBlock::InlinePlateBlock(QList<PlateEntry> plates, bool expanded, int durationMs, Actions actions,
                                   QWidget *parent)
    : QWidget(parent), _plates(std::move(plates)), _actions(std::move(actions)), _content(new QWidget(this))
{
    setObjectName(QStringLiteral("InlinePlateBlock"));
    for (int i = 0; i < _plates.size(); ++i) {
        const auto open = [this, i] {
            if (_actions.openViewer)
                _actions.openViewer(_plates, i);
            else
                startDetached(PlateViewerSheet::open(this, _plates, i));
        };
        _cards.append(new PlateCard(_plates.at(i), plateCaption(_plates.at(i)), open, _actions.openPassage, _content));
    }
    auto *hide = new PlateTextButton(QStringLiteral("Hide artwork"), QStringLiteral("expand_less"), &AppColors::primary,
                                     _content);
    connect(hide, &QAbstractButton::clicked, this, [this] {
        if (_actions.hide)
            _actions.hide();
    });
    _hide = hide;

    bool created = false;
    _motion = InlinePlateMotion::forPlates(_plates, durationMs, &created);
    connect(_motion.get(), &InlinePlateMotion::changed, this, &InlinePlateBlock::_sync);
    connect(_motion.get(), &InlinePlateMotion::closed, this, [this] {
        if (_actions.closed)
            _actions.closed();
    });
    // A new motion has not been opened, so no closing run would ever emit the signal.
    if (created && !expanded) {
        // Nothing was open to close: report it once the reader has finished building.
        QPointer<InlinePlateBlock> self = this;
        QTimer::singleShot(0, this, [self] {
            if (self && self->_actions.closed)
                self->_actions.closed();
        });
    } else if (created || _motion->expanded() != expanded) {
        // A motion already heading the wanted way is left alone, so a rebuild neither restarts it
        // nor makes it jump.
        _motion->setExpanded(expanded);
    }
    _sync();
}

InlinePlateBlock::~InlinePlateBlock()
{
    // A reader rebuilding its rows makes the next block at once: the motion waits one turn for it.
    QTimer::singleShot(0, [kept = _motion] {});
}

// Must add up the same parts as _layoutContent, without building widgets. Cards of 300 and 320
// give 14 + 300 + 14 + 320 + 6 + 32 + 18 = 704; the button's 32 has to match the fixed height of
// PlateTextButton.
int InlinePlateBlock::heightFor(const QList<PlateEntry> &plates, int width)
{
    int height = kBlockTop;
    for (int i = 0; i < plates.size(); ++i)
        height += (i > 0 ? kBlockCardGap : 0) + PlateCard::heightFor(plates.at(i), plateCaption(plates.at(i)), width);
    return height + kBlockButtonGap + kHideButtonHeight + kBlockBottom;
}

bool InlinePlateBlock::settled() const { return !_motion->isAnimating() && _motion->value() >= 1.0; }

void InlinePlateBlock::resizeEvent(QResizeEvent *)
{
    _layoutContent();
    // The picture was taken at the old width; the next frame that needs one takes it again.
    _frozen = QPixmap();
    update();
}

void InlinePlateBlock::_layoutContent()
{
    int y = kBlockTop;
    for (int i = 0; i < _cards.size(); ++i) {
        y += i > 0 ? kBlockCardGap : 0;
        const int h = _cards.at(i)->heightForWidth(width());
        _cards.at(i)->setGeometry(0, y, width(), h);
        y += h;
    }
    _hide->move(0, y + kBlockButtonGap);
    _content->setGeometry(0, 0, width(), heightFor(_plates, width()));
}

void InlinePlateBlock::_sync()
{
    const bool live = settled();
    // Dropped at rest, so that a later close pictures the cards as they look then.
    if (live)
        _frozen = QPixmap();
    _content->setVisible(live);
    update();
}

void InlinePlateBlock::paintEvent(QPaintEvent *)
{
    if (settled() || _content->width() <= 0)
        return;
    if (_frozen.isNull()) {
        // One picture of the cards for every frame of the motion.
        _frozen = QPixmap(_content->size() * devicePixelRatioF());
        _frozen.setDevicePixelRatio(devicePixelRatioF());
        // A new pixmap holds undefined pixels, so it is cleared first; rendering the children
        // alone then leaves the gaps between cards transparent.
        _frozen.fill(Qt::transparent);
        _content->render(&_frozen, {}, {}, QWidget::DrawChildren);
    }
    QPainter painter(this);
    const double shown = std::clamp(_motion->size(), 0.0, 1.0) * height();
    // The clip is set before the transforms, so it stays fixed to the block's top edge while the
    // picture slides and scales under it.
    painter.setClipRect(QRectF(0, 0, width(), shown));
    painter.setOpacity(std::clamp(_motion->fade(), 0.0, 1.0));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The two shifts around the scale keep the centre line still: at width 400 and spread 0.5 the
    // picture covers 100 to 300.
    painter.translate(width() / 2.0, _motion->settle() * height());
    painter.scale(_motion->spread(), 1.0);
    painter.translate(-width() / 2.0, 0);
    painter.drawPixmap(QPointF(0, 0), _frozen);
}

} // namespace lectorio
