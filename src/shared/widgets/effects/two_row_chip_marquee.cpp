/*
 * Deals a list of chips out to two rows and slides each row by moving identical copies of its
 * chips. A row starts with two copies, measures one after it is shown, and derives from that width
 * its period, the number of copies and whether they move at all. The controller supplies only a
 * value; each change of it becomes a shift that repositions the copies. A resize, a new inset or a
 * new measurement can change whether the chips fit, so each rebuilds the copies and then syncs the
 * motion.
 */
#include "shared/widgets/effects/two_row_chip_marquee.h"

#include "shared/widgets/layout/discard_later.h"

#include "platform/motion_preference.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kMarqueeChipGap = 8;
constexpr int kMarqueeChipPadding = 16;
constexpr int kMarqueeRowGap = 8;
// Holds only until the first measurement replaces it.
constexpr std::chrono::milliseconds kMarqueeFirstPeriod{30000};

QFont marqueeChipFont() { return kitFont(13, 700); }

class MarqueeChipView final : public TapSurface {
public:
    // The base is built before _chip, so chip.onTap is read before the chip is moved from.
    MarqueeChipView(MarqueeChip chip, QWidget *parent) : TapSurface(chip.onTap, parent), _chip(std::move(chip))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(_chip.label);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(marqueeChipFont());
        return {int(std::ceil(metrics.horizontalAdvance(_chip.label))) + 2 * kMarqueeChipPadding, MarqueeRow::kHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintPill(painter, rect(), withAlpha(_chip.color, 0.14), withAlpha(_chip.color, 0.4));
        // The ink splash of a press, kept to the chip's shape.
        if (isPressed())
            paintPill(painter, rect(), withAlpha(_chip.color, 0.16));
        painter.setFont(marqueeChipFont());
        painter.setPen(AppColors::text());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _chip.label);
    }

private:
    MarqueeChip _chip;
};

} // namespace

MarqueeRow::MarqueeRow(QList<MarqueeChip> chips, bool rightward, QWidget *parent)
    : QWidget(parent), _chips(std::move(chips)), _rightward(rightward),
      _controller(new AnimationController(kMarqueeFirstPeriod, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    connect(_controller, &AnimationController::valueChanged, this, [this] { placeCopies(); });
    // Repeats only with a measured copy too wide to stand still; _syncMotion is called where
    // either may have changed.
    _syncMotion = repeatWhileAnimating(*_controller, [this] { return _copyWidth > 0 && !fits(); });
    rebuildCopies();
}

// One copy more than covers the band, because the row shifts by up to a whole copy: a band of 400
// with copies of 150 gives 3 + 1 = 4.
int MarqueeRow::copyCountFor(double bandWidth, double copyWidth)
{
    if (copyWidth <= 0)
        return 2;
    return std::clamp(int(std::ceil(bandWidth / copyWidth)) + 1, 2, 16);
}

// One period carries the row by one copy, so the speed is the same for any width: 440 pixels take
// 20000 ms.
std::chrono::milliseconds MarqueeRow::periodFor(double copyWidth)
{
    return std::chrono::milliseconds(std::lround(copyWidth / kSpeed * 1000.0));
}

void MarqueeRow::setChips(QList<MarqueeChip> chips)
{
    const bool countChanged = chips.size() != _chips.size();
    _chips = std::move(chips);
    // rebuildCopies() only corrects the number of copies, so the old ones must go first or they
    // would keep showing the old chips.
    for (QWidget *copy : std::as_const(_copies))
        discardWidgetLater(copy);
    _copies.clear();
    rebuildCopies();
    if (countChanged)
        QTimer::singleShot(0, this, [self = QPointer<MarqueeRow>(this)] {
            if (self)
                self->_measure();
        });
}

QStringList MarqueeRow::labels() const
{
    QStringList labels;
    for (const MarqueeChip &chip : _chips)
        labels.append(chip.label);
    return labels;
}

QWidget *MarqueeRow::_copy()
{
    auto *copy = new QWidget(this);
    auto *layout = flushRow(copy, 0);
    // Every chip, the last too, is followed by the gap, so copies join evenly.
    for (const MarqueeChip &chip : std::as_const(_chips)) {
        layout->addWidget(new MarqueeChipView(chip, copy));
        layout->addSpacing(kMarqueeChipGap);
    }
    // No layout of the row sizes the copy, and a child added to a visible parent stays hidden
    // until shown, so both are done here.
    copy->resize(copy->sizeHint());
    copy->show();
    return copy;
}

// False until a copy is measured. The inset counts on both sides: a band of 400 with an inset of
// 16 holds up to 368 pixels.
bool MarqueeRow::fits() const { return _copyWidth > 0 && _copyWidth + 2 * _restInset <= width(); }

void MarqueeRow::setRestInset(int inset)
{
    _restInset = inset;
    rebuildCopies();
    _syncMotion();
}

void MarqueeRow::rebuildCopies()
{
    // Chips that fit the band are shown once, standing still: copies would repeat them side by side.
    const int wanted = fits() ? 1 : copyCountFor(width(), _copyWidth);
    while (_copies.size() > wanted)
        discardWidgetLater(_copies.takeLast());
    while (_copies.size() < wanted)
        _copies.append(_copy());
    placeCopies();
}

double MarqueeRow::shift() const
{
    if (_copyWidth <= 0 || fits())
        return 0;
    const double v = _controller->value();
    // Rightward runs from minus one copy to 0, leftward from 0 to minus one copy; both ends look
    // alike, so the restart is not seen.
    return _rightward ? (v - 1) * _copyWidth : -v * _copyWidth;
}

void MarqueeRow::placeCopies()
{
    const double dx = shift();
    double x = fits() ? _restInset : 0;
    for (QWidget *copy : std::as_const(_copies)) {
        copy->move(int(std::lround(x + dx)), 0);
        x += _copyWidth > 0 ? _copyWidth : copy->width();
    }
}

void MarqueeRow::_measure()
{
    const double w = _copies.isEmpty() ? 0.0 : _copies.first()->sizeHint().width();
    // A change of half a pixel or less leaves the running motion alone, as when the row is shown
    // again.
    if (w <= 0 || std::abs(w - _copyWidth) <= 0.5)
        return;
    _copyWidth = w;
    _controller->stop();
    _controller->setDuration(periodFor(w));
    rebuildCopies();
    _syncMotion();
}

QSize MarqueeRow::sizeHint() const { return {400, kHeight}; }

void MarqueeRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // After the first layout.
    QTimer::singleShot(0, this, [self = QPointer<MarqueeRow>(this)] {
        if (self)
            self->_measure();
    });
}

void MarqueeRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildCopies();
    _syncMotion();
}

TwoRowChipMarquee::TwoRowChipMarquee(QList<MarqueeChip> chips, int restInset, QWidget *parent) : QWidget(parent)
{
    QList<MarqueeChip> top;
    QList<MarqueeChip> bottom;
    // Of five chips, 0, 2 and 4 go on top, 1 and 3 below; a single chip leaves _bottom null.
    for (qsizetype i = 0; i < chips.size(); ++i)
        (i % 2 == 0 ? top : bottom).append(chips[i]);
    auto *layout = flushColumn(this, kMarqueeRowGap);
    _top = new MarqueeRow(std::move(top), true, this);
    _top->setRestInset(restInset);
    layout->addWidget(_top);
    if (!bottom.isEmpty()) {
        _bottom = new MarqueeRow(std::move(bottom), false, this);
        _bottom->setRestInset(restInset);
        layout->addWidget(_bottom);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace lectorio
