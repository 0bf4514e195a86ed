/*
 * Draws a pill of equal-width segments and reports which of them was clicked. Painting and hit
 * testing both go through segmentRect, so the area that is filled is the area that reacts. A click
 * does not move the highlight by itself: it calls the callback, and the owner answers with
 * setCurrent.
 */
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"

#include "features/hymns/presentation/widgets/hymn_score_control_pill.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kInstrumentPillHeight = 32;
constexpr int kInstrumentPillInset = 3;

QFont instrumentSegmentFont() { return kitFont(13, 600); }

} // namespace

HymnInstrumentToggle::HymnInstrumentToggle(QStringList instruments, QString current,
                                           std::function<void(QString)> onSelect, QWidget *parent)
    : QWidget(parent), _instruments(std::move(instruments)), _current(std::move(current)),
      _onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("HymnInstrumentToggle"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HymnInstrumentToggle::setCurrent(const QString &current)
{
    if (current == _current)
        return;
    _current = current;
    update();
}

// The widest name sets the width of all segments, with 28 px of padding. A widest name of 40.3 px
// rounds up to 41 and gives segments of 69 px; three of them make a pill of 3 * 69 + 2 * 3 = 213
// px.
int HymnInstrumentToggle::segmentWidth() const
{
    const QFontMetricsF metrics(instrumentSegmentFont());
    double widest = 0;
    for (const QString &name : _instruments)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    return int(std::ceil(widest)) + 28;
}

QSize HymnInstrumentToggle::sizeHint() const
{
    return {int(_instruments.size()) * segmentWidth() + 2 * kInstrumentPillInset, kInstrumentPillHeight};
}

QRect HymnInstrumentToggle::segmentRect(int index) const
{
    const int width = segmentWidth();
    return {kInstrumentPillInset + index * width, kInstrumentPillInset, width, height() - 2 * kInstrumentPillInset};
}

void HymnInstrumentToggle::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintScoreControlPill(painter, QRectF(rect()));
    painter.setFont(instrumentSegmentFont());
    const QColor accent = AppColors::primary();
    // A dark accent takes white text, a light one near-black text.
    const QColor onAccent = relativeLuminance(accent) < 0.4 ? QColor(Qt::white) : QColor(0, 0, 0, 222);
    for (int i = 0; i < _instruments.size(); ++i) {
        const QRectF segment = segmentRect(i);
        // A current name that is not in the list leaves the whole pill unfilled.
        const bool selected = _instruments.at(i) == _current;
        if (selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent);
            painter.drawRoundedRect(segment, segment.height() / 2, segment.height() / 2);
        }
        painter.setPen(selected ? onAccent : AppColors::textSecondary());
        painter.drawText(segment, Qt::AlignCenter, _instruments.at(i));
    }
}

void HymnInstrumentToggle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_onSelect)
        return;
    // The 3 px inset belongs to no segment, so a release there, or outside the widget after a
    // drag, selects nothing.
    for (int i = 0; i < _instruments.size(); ++i)
        if (segmentRect(i).contains(event->position().toPoint())) {
            _onSelect(_instruments.at(i));
            // No member is read once the callback has run.
            return;
        }
}

} // namespace lectorio
