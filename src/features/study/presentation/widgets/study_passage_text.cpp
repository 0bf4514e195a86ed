/*
 * Shows a text either as a two-line label or in a scroll area, and animates its own fixed height
 * between the two. A change of text, width or open state ends in refresh(), which swaps the
 * visible child, compares targetHeight() with _toHeight and, if they differ, jumps or animates to
 * the new height. sizeHint() reads the height between _fromHeight and _toHeight at the value of
 * _size, while _turn drives nothing but the chevron.
 */
#include "features/study/presentation/widgets/study_passage_text.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kPassageSidePad = 2;
constexpr int kPassageBottomPad = 18;
constexpr int kPassageBar = 3;
constexpr int kPassageGap = 10;
constexpr int kPassageChevron = 22;

} // namespace

KitTextStyle StudyPassageText::textStyle()
{
    return {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.4};
}

StudyPassageText::StudyPassageText(QString text, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _size(new AnimationController(std::chrono::milliseconds(180), this)),
      _turn(new AnimationController(std::chrono::milliseconds(180), this))
{
    setObjectName(QStringLiteral("study-passage-text"));
    KitTextStyle two = textStyle();
    two.maxLines = 2;
    _collapsed = new KitText(QString(), two, this);
    // Clicks pass through the label, and through the chevron below, so that mouseReleaseEvent() of
    // this widget gets them.
    _collapsed->setAttribute(Qt::WA_TransparentForMouseEvents);
    _box = new QScrollArea(this);
    _box->setFrameShape(QFrame::NoFrame);
    _box->setWidgetResizable(true);
    _box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _box->viewport()->setAutoFillBackground(false);
    _box->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *inner = new QWidget;
    _full = new KitText(QString(), textStyle(), inner);
    inner->setContentsMargins(0, 0, 10, 0);
    _box->setWidget(inner);
    inner->setAutoFillBackground(false);
    _chevron = new KitIcon(QStringLiteral("keyboard_arrow_down"), 18, [] { return AppColors::textMuted(); }, this);
    _chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each step fixes a new height, which brings a resizeEvent() and with it refresh(false). The
    // running animation survives that because the target is still equal to _toHeight.
    connect(_size, &AnimationController::valueChanged, this, [this] { setFixedHeight(sizeHint().height()); });
    connect(_turn, &AnimationController::valueChanged, this, [this](double value) { _chevron->setTurns(0.5 * value); });
    // At value 1 sizeHint() gives _toHeight itself, the state of rest that refresh() expects.
    _size->setValue(1);
    refresh(false);
}

void StudyPassageText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    _expanded = false;
    _turn->setValue(0);
    refresh(false);
}

double StudyPassageText::measureWidth() const
{
    // The chevron's room is taken off even when it is hidden, so whether the text overflows never
    // depends on the chevron's own visibility. A width of 300 gives 300 - 4 - 3 - 10 - 22 = 261;
    // the floor of 1 covers a widget not laid out yet.
    const double available = width() - 2 * kPassageSidePad;
    return std::max(1.0, available - kPassageBar - kPassageGap - kPassageChevron);
}

bool StudyPassageText::overflows() const
{
    if (_text.isEmpty())
        return false;
    return KitText::linesFor(_text, textStyle(), measureWidth()).size() > 2;
}

int StudyPassageText::expandedBoxHeight() const
{
    const int screen = window() ? window()->height() : height();
    // A window 400 high gives 140; from a height of 542 on the cap of 190 holds.
    return std::min(int(std::lround(0.35 * screen)), 190);
}

int StudyPassageText::targetHeight() const
{
    if (_text.isEmpty())
        return 0;
    int body = 0;
    // _expanded may stay true while a wider widget makes the text fit. The two-line height applies
    // then, and the box opens again once the text overflows anew.
    if (_expanded && overflows()) {
        body = expandedBoxHeight();
    } else {
        KitTextStyle two = textStyle();
        two.maxLines = 2;
        body = KitText::heightFor(_text, two, measureWidth());
    }
    return body + kPassageBottomPad;
}

QSize StudyPassageText::sizeHint() const
{
    const double t = _size->value();
    // Going from 54 to 208, a value of 0.5 shows 131.
    const int shown = int(std::lround(_fromHeight + (_toHeight - _fromHeight) * t));
    return {200, _text.isEmpty() ? 0 : shown};
}

void StudyPassageText::refresh(bool animate)
{
    const bool overflowing = overflows();
    const bool open = _expanded && overflowing;
    _collapsed->setText(_text);
    _full->setText(_text);
    _collapsed->setVisible(!open && !_text.isEmpty());
    _box->setVisible(open);
    _chevron->setVisible(overflowing);
    const int target = targetHeight();
    if (target != _toHeight) {
        // Starts from the height on screen, so a second tap halfway turns round without a jump. It
        // must be read before _toHeight changes, since sizeHint() depends on both ends.
        _fromHeight = animate ? sizeHint().height() : target;
        _toHeight = target;
        if (animate) {
            _size->setValue(0);
            _size->animateTo(1, std::chrono::milliseconds(180), QEasingCurve::OutCubic);
        } else {
            _size->setValue(1);
        }
    }
    setFixedHeight(sizeHint().height());
    const int bodyLeft = kPassageSidePad + kPassageBar + kPassageGap;
    // For overflowing text this equals measureWidth(). Text that fits gets the chevron's room as
    // well, and being wider than measured it still fits.
    const int bodyWidth = std::max(1, width() - bodyLeft - kPassageSidePad - (overflowing ? kPassageChevron : 0));
    // The label gets the final height, not the animated one, so its text doesn't reflow while the
    // widget grows or shrinks.
    _collapsed->setGeometry(bodyLeft, 0, bodyWidth, std::max(0, _toHeight - kPassageBottomPad));
    _box->setGeometry(bodyLeft, 0, bodyWidth, expandedBoxHeight());
    _chevron->setGeometry(width() - kPassageSidePad - 18, 0, 18, 18);
    update();
}

void StudyPassageText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh(false);
}

void StudyPassageText::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !overflows())
        return;
    // The flag flips before refresh(true), which derives the visible child and the target height
    // from it.
    _expanded = !_expanded;
    if (_expanded)
        _turn->forward();
    else
        _turn->reverse();
    refresh(true);
}

void StudyPassageText::paintEvent(QPaintEvent *)
{
    if (_text.isEmpty())
        return;
    SmoothPainter painter(this);
    QPainterPath bar;
    // The bar follows the animated height and ends above the bottom padding; the clamp covers
    // heights smaller than that padding.
    bar.addRoundedRect(QRectF(kPassageSidePad, 0, kPassageBar, std::max(0, height() - kPassageBottomPad)), 2, 2);
    painter.fillPath(bar, AppColors::primary());
}

} // namespace lectorio
