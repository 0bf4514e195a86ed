/*
 * Covers a host widget with a dimmed layer that has one lit hole, and places a bobbing arrow and
 * an explanatory card under that hole. The hole's position drives the layout, and each animation
 * tick runs the same placement again. Scrim and arrow are each painted into a cached image, which
 * is dropped when its look changes, so a bob step only moves a finished picture. Mouse and wheel
 * events are accepted here, and a clean tap in the hole leaves as a signal; acting on it is up to
 * the receiver.
 */
#include "features/bible/presentation/widgets/coachmark/bible_word_verse_coachmark.h"

#include "features/bible/presentation/widgets/coachmark/coachmark_card.h"
#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <chrono>
#include <cmath>

namespace lectorio {

// The arrow, drawn once per colour and moved as it bobs.
class CoachmarkArrow final : public QWidget {
public:
    CoachmarkArrow(QColor color, QWidget *parent) : QWidget(parent), _painter{std::move(color)}
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(BibleWordVerseCoachmark::kArrowWidth, BibleWordVerseCoachmark::kArrowHeight);
    }

    void setColor(const QColor &color)
    {
        const CurvedArrowPainter next{color};
        if (!next.shouldRepaint(_painter))
            return;
        _painter = next;
        _image = {};
        update();
    }
    [[nodiscard]] int renders() const { return _renders; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double ratio = devicePixelRatioF();
        // A new pixel ratio, as on a move to another screen, also forces a redraw. Size is not
        // compared because the constructor sets it once.
        if (_image.isNull() || _image.devicePixelRatio() != ratio) {
            _image = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            _image.setDevicePixelRatio(ratio);
            _image.fill(Qt::transparent);
            QPainter into(&_image);
            _painter.paint(into, size());
            ++_renders;
        }
        QPainter(this).drawImage(0, 0, _image);
    }

private:
    CurvedArrowPainter _painter;
    QImage _image;
    int _renders = 0;
};

BibleWordVerseCoachmark::BibleWordVerseCoachmark(QRectF hole, QColor color, QWidget *host)
    : QWidget(host), _scrim{hole, color}, _arrow(new CoachmarkArrow(color, this)), _card(new CoachmarkCard(this)),
      _bob(new AnimationController(std::chrono::milliseconds(900), this))
{
    setObjectName(QStringLiteral("BibleWordVerseCoachmark"));
    // Without tracking, move events arrive only while a button is held, which is all the tap check
    // needs.
    setMouseTracking(false);
    connect(_bob, &AnimationController::valueChanged, this, [this] { _place(); });
    repeatWhileAnimating(*_bob, {}, true);
    host->installEventFilter(this);
    setGeometry(host->rect());
    // A hidden widget gets its resize event only when shown, so the first placement is made here.
    // It needs the arrow, card and animation to exist already.
    _place();
}

int BibleWordVerseCoachmark::arrowRenders() const { return _arrow->renders(); }

QWidget *BibleWordVerseCoachmark::arrow() const { return _arrow; }

void BibleWordVerseCoachmark::setHole(const QRectF &hole)
{
    const CoachmarkScrimPainter next{hole, _scrim.color};
    if (!next.shouldRepaint(_scrim))
        return;
    _scrim = next;
    _scrimImage = {};
    _place();
    update();
}

void BibleWordVerseCoachmark::setColor(const QColor &color)
{
    // Comes before the early return because the arrow does its own check for a changed colour.
    _arrow->setColor(color);
    const CoachmarkScrimPainter next{_scrim.hole, color};
    if (!next.shouldRepaint(_scrim))
        return;
    _scrim = next;
    _scrimImage = {};
    update();
}

void BibleWordVerseCoachmark::_place()
{
    const QRectF &hole = _scrim.hole;
    const int available = std::max(0, width() - 2 * kSideInset);
    const double top = hole.bottom() + kArrowGap;
    const double lift = kBobLift * _bob->value();
    // In a width of 400, 352 is available and the arrow's left edge is 24 + (352 - 48) / 2 = 176.
    // With the hole's bottom at 300, its top is 322 less the lift.
    _arrow->move(int(std::lround(kSideInset + (available - kArrowWidth) / 2.0)), int(std::lround(top - lift)));
    const QSize card = _card->sizeFor(available);
    // Uses the top without the lift, so the card stays still while the arrow bobs: in the same
    // example its y is 322 + 56 + 12 = 390.
    _card->setGeometry(int(std::lround(kSideInset + (available - card.width()) / 2.0)),
                       int(std::lround(top + kArrowHeight + kCardGap)), card.width(), card.height());
}

void BibleWordVerseCoachmark::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    // The size in device pixels covers both a resize and a new ratio: 400 x 800 at ratio 2 needs
    // an 800 x 1600 image.
    if (_scrimImage.isNull() || _scrimImage.size() != size() * ratio) {
        _scrimImage = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        _scrimImage.setDevicePixelRatio(ratio);
        _scrimImage.fill(Qt::transparent);
        QPainter into(&_scrimImage);
        _scrim.paint(into, size());
        ++_scrimRenders;
    }
    QPainter(this).drawImage(0, 0, _scrimImage);
}

void BibleWordVerseCoachmark::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _place();
}

bool BibleWordVerseCoachmark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base filter returns false, so the host still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void BibleWordVerseCoachmark::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && _scrim.hole.contains(event->position()))
        _holePress = event->position();
    else
        _holePress.reset();
}

void BibleWordVerseCoachmark::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Once cleared, the press stays cleared, so dragging away and back does not count as a tap.
    if (_holePress && QLineF(*_holePress, event->position()).length() > QApplication::startDragDistance())
        _holePress.reset();
}

void BibleWordVerseCoachmark::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Cleared before the signal goes out, so a handler finds no press pending. The signal carries
    // the point of the press, not of the release.
    const std::optional<QPointF> press = std::exchange(_holePress, std::nullopt);
    if (press && event->button() == Qt::LeftButton && _scrim.hole.contains(event->position()))
        Q_EMIT holeTapped(*press);
}

// The default handler would call mousePressEvent and start a second tap. Accepting only means a
// double click emits holeTapped once, from its first release.
void BibleWordVerseCoachmark::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

void BibleWordVerseCoachmark::wheelEvent(QWheelEvent *event) { event->accept(); }

} // namespace lectorio
