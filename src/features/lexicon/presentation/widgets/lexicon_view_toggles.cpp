/*
 * Builds small tappable controls that show a value fixed at construction and report taps through
 * callbacks. Widths are measured with the same font that later paints the text, so the size
 * arithmetic and the paint code must change together. The switch wraps each segment's tap into an
 * index, and its callers turn that index back into a depth or a measure. The filter bar reads its
 * inputs once and builds the switch and chips from them. No control changes its own state on a
 * tap, so the host has to build a new one to show the new choice.
 */
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"

#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

// One segment of the switch. It paints only its own highlight and label; the border and background
// around it come from the parent's paintEvent.
class LexiconSwitchSegment final : public TapSurface {
public:
    LexiconSwitchSegment(QString label, bool selected, const LexiconSegmentedSwitch::Metrics &metrics,
                         std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _label(std::move(label)), _selected(selected), _metrics(metrics)
    {
        // Reads the member, because the label parameter has already been moved from.
        setAccessibleName(_label);
        const QFontMetricsF fm(segmentFont());
        setFixedHeight(_metrics.height);
        // Natural width is the label rounded up plus the side padding twice: a 40.3 px label with
        // side 12 gives 41 + 24 = 65. Equal segments leave the width open so that the row's
        // stretch can divide it.
        if (!_metrics.equalSegments)
            setFixedWidth(int(std::ceil(fm.horizontalAdvance(_label))) + 2 * _metrics.side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::surface());
            // The radius is 2 less than the track's, matching the track's 2 px margin so that both
            // curves stay concentric: 8 outside, 6 inside.
            painter.drawRoundedRect(QRectF(rect()), _metrics.radius - 2, _metrics.radius - 2);
        }
        painter.setFont(segmentFont());
        painter.setPen(_selected ? AppColors::text() : AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    // Shared by the constructor and paintEvent. The selected weight is wider, so measuring with
    // any other font could cut the label off.
    [[nodiscard]] QFont segmentFont() const { return kitFont(_metrics.textSize, _selected ? 700 : 500); }

    QString _label;
    bool _selected;
    LexiconSegmentedSwitch::Metrics _metrics;
};

} // namespace

// Creates one segment per label, in order, so a segment's position is the index passed to
// onChanged. A selected value outside the labels highlights none.
LexiconSegmentedSwitch::LexiconSegmentedSwitch(QStringList labels, int selected, Metrics metrics,
                                               std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), _selected(selected), _metrics(metrics)
{
    auto *row = paddedRow(this, QMargins(2, 2, 2, 2), 0);
    for (int i = 0; i < labels.size(); ++i) {
        // Captures the index by value, since the loop variable is gone by the time of a tap.
        // Tapping the segment already selected reports its index too, and an empty callback is
        // ignored.
        auto *segment = new LexiconSwitchSegment(labels.at(i), i == selected, metrics,
                                                 [onChanged, i] { if (onChanged) onChanged(i); }, this);
        row->addWidget(segment, metrics.equalSegments ? 1 : 0);
        _segments << segment;
    }
    setSizePolicy(metrics.equalSegments ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LexiconSegmentedSwitch::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surfaceLight());
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border sharp and inside
    // the widget. The other outlines here use the same inset.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _metrics.radius, _metrics.radius);
}

LexiconSegmentedSwitch *makeLexiconDepthToggle(LexiconDepth depth, std::function<void(LexiconDepth)> onChanged,
                                               bool compact, QWidget *parent)
{
    // The values are radius, height, side padding and text size, in the order Metrics declares
    // them; equalSegments stays false.
    const LexiconSegmentedSwitch::Metrics metrics = compact ? LexiconSegmentedSwitch::Metrics{8, 26, 9, 11.5}
                                                            : LexiconSegmentedSwitch::Metrics{8, 30, 12, 12};
    // The label order, the selected index and the callback all rely on 0 being reader and 1
    // scholar, so change them together.
    auto *toggle = new LexiconSegmentedSwitch(
        {lexiconDepthLabel(LexiconDepth::reader), lexiconDepthLabel(LexiconDepth::scholar)},
        depth == LexiconDepth::reader ? 0 : 1, metrics,
        [onChanged](int index) {
            if (onChanged)
                onChanged(index == 0 ? LexiconDepth::reader : LexiconDepth::scholar);
        },
        parent);
    toggle->setObjectName(QStringLiteral("LexiconDepthToggle"));
    return toggle;
}

LexiconFilterChip::LexiconFilterChip(QString label, std::function<void()> onClear, QWidget *parent)
    : TapSurface(std::move(onClear), parent), _label(std::move(label))
{
    setAccessibleName(_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Left padding 12, label, gap 5, icon 14, right padding 10. A 60.2 px label gives 61 + 41 = 102.
// paintEvent subtracts the same numbers, so edit both.
QSize LexiconFilterChip::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(11.5, 600));
    return {int(std::ceil(metrics.horizontalAdvance(_label))) + 12 + 5 + 14 + 10, 28};
}

void LexiconFilterChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::primary(), 1));
    painter.setBrush(lexiconAlpha(AppColors::primary(), 0.14));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(kitFont(11.5, 600));
    painter.setPen(AppColors::primary());
    const QRectF text(12, 0, width() - 12 - 5 - 14 - 10, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, _label);
    // The icon is only painted and has no tap area of its own; the whole chip is one tap surface
    // that runs onClear.
    paintIcon(painter, QRectF(text.right() + 5, (height() - 14) / 2.0, 14, 14), QStringLiteral("close"), std::nullopt,
              AppColors::primary(), 14);
}

// Adds the measure switch first, then chips in the order book, cell, rendering. Clearing a chip
// only calls its callback; the chip stays until the host builds a new bar.
LexiconFilterBar::LexiconFilterBar(LexiconFilterBarInputs inputs, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconFilterBar"));
    const bool scholar = inputs.depth == LexiconDepth::scholar;
    // Tests whether each label is present, not whether it has text, so a present but blank label
    // still counts as a filter. Scholar depth is never empty.
    _empty = !scholar && !inputs.bookLabel && !inputs.cellLabel && !inputs.rendering;
    // An empty bar gets no layout or children, so measureSwitch() stays null and chips() stays
    // empty. The explicit hide keeps it hidden when its parent is shown.
    if (_empty) {
        setFixedHeight(0);
        hide();
        return;
    }
    auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft | Qt::AlignVCenter, this);
    wrap->setContentsMargins(12, 8, 12, 8);
    if (scholar) {
        auto *measure = new QWidget(this);
        auto *row = flushRow(measure, 8);
        row->addWidget(new KitText(QStringLiteral("Measure"),
                                   KitTextStyle{kitFont(11.5), [] { return AppColors::textMuted(); }, 0, false}, measure),
                       0, Qt::AlignVCenter);
        // A local copy lets the callback hold just this function rather than all the inputs.
        auto onMeasure = inputs.onMeasure;
        // Index 1 is raw and 0 the rate per thousand, both here and in the callback below.
        _measure = new LexiconSegmentedSwitch(
            {QStringLiteral("Per 1,000"), QStringLiteral("Raw")}, inputs.measure == LexemeMeasure::raw ? 1 : 0,
            LexiconSegmentedSwitch::Metrics{7, 28, 10, 11.5},
            [onMeasure](int index) {
                if (onMeasure)
                    onMeasure(index == 1 ? LexemeMeasure::raw : LexemeMeasure::ratePerThousand);
            },
            measure);
        _measure->setObjectName(QStringLiteral("LexiconMeasureToggle"));
        row->addWidget(_measure);
        wrap->addWidget(measure);
    }
    const auto chip = [this, wrap](const QString &label, std::function<void()> onClear) {
        auto *made = new LexiconFilterChip(label, std::move(onClear), this);
        wrap->addWidget(made);
        _chips << made;
    };
    if (inputs.bookLabel)
        chip(*inputs.bookLabel, inputs.onClearBook);
    if (inputs.cellLabel)
        chip(*inputs.cellLabel, inputs.onClearCell);
    if (inputs.rendering)
        chip(QStringLiteral("“") + *inputs.rendering + QStringLiteral("”"), inputs.onClearRendering);
}

void LexiconFilterBar::paintEvent(QPaintEvent *)
{
    if (_empty)
        return;
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

namespace {

constexpr double kPillText = 11.5;
constexpr int kPillIcon = 14;
constexpr int kPillSide = 9;
constexpr int kPillUpright = 5;
constexpr int kPillGap = 5;

} // namespace

ListMapPill::ListMapPill(QString label, QString icon, bool selected, const QString &accessibleLabel,
                         std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _icon(std::move(icon)), _selected(selected)
{
    setAccessibleName(accessibleLabel);
    // Selection otherwise shows only as colour, so it is also given as text for assistive
    // technology.
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Measured in the bold font used in both states, so selection never changes the size. A 23.4 px
// label gives 9 + 14 + 5 + 24 + 9 = 61 wide; the height is the taller of icon and text, plus 5
// above and below.
QSize ListMapPill::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(kPillText, 700));
    const int text = int(std::ceil(metrics.horizontalAdvance(_label)));
    return {kPillSide + kPillIcon + kPillGap + text + kPillSide,
            int(std::ceil(std::max<double>(kPillIcon, metrics.height()))) + 2 * kPillUpright};
}

void ListMapPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // One ink for icon and label: the background colour on the filled pill, muted text on the
    // outlined one.
    const QColor ink = _selected ? AppColors::background() : AppColors::textMuted();
    painter.setPen(QPen(_selected ? AppColors::primary() : AppColors::border(), 1));
    painter.setBrush(_selected ? QBrush(AppColors::primary()) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    paintIcon(painter, QRectF(kPillSide, (height() - kPillIcon) / 2.0, kPillIcon, kPillIcon), _icon, std::nullopt, ink,
              kPillIcon);
    painter.setFont(kitFont(kPillText, 700));
    painter.setPen(ink);
    painter.drawText(QRectF(kPillSide + kPillIcon + kPillGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     _label);
}

// Exactly one pill is selected, following mapShown. The subject goes only into the accessible
// names: "Verse" gives "Verse list view" while the pill reads "List". Both pills call onChanged
// directly, so it must hold a function.
ListMapToggle::ListMapToggle(bool mapShown, std::function<void(bool)> onChanged, const QString &subject,
                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ListMapToggle"));
    auto *row = flushRow(this, 6);
    _list = new ListMapPill(QStringLiteral("List"), QStringLiteral("format_list_bulleted"), !mapShown,
                            subject + QStringLiteral(" list view"), [onChanged] { onChanged(false); }, this);
    _map = new ListMapPill(QStringLiteral("Map"), QStringLiteral("hub"), mapShown,
                           subject + QStringLiteral(" map view"), [onChanged] { onChanged(true); }, this);
    row->addWidget(_list);
    row->addWidget(_map);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace lectorio
