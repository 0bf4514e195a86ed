/*
 * Draws the verse sheet's small controls by hand and fixes their sizes when they are built. Taps
 * and the pressed state come from the base classes, so the code here hands over a callback and
 * then only asks whether the control is pressed or tappable. Sizes and paint offsets are separate
 * literals that have to agree: a changed padding, icon size or font needs the same change where
 * the width is worked out. The paint handlers fetch their colours at each repaint instead of
 * storing them. Only the Word/Verse pill can move its selection in place; the checkbox and the tab
 * header keep the state they were built with.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"

#include "features/lexicon_text/presentation/widgets/reader_control_colors.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kSheetTabRadius = 8;
constexpr double kTabHeaderIcon = 18;
constexpr int kTabHeaderTrailingGap = 12;
constexpr int kHeaderActionSide = 40;
constexpr int kAskTarget = 36;
constexpr double kAskCircle = 30;
constexpr int kCheckboxSide = 22;
constexpr int kWordVerseHeight = 34;

// One half of the Word/Verse pill. Selection and tappability change together in setSelected, which
// the constructor also uses, so a tile starts out consistent. It paints its label itself, and in
// the look with icons the icon too.
class WordVerseSegmentTile final : public TapSurface {
public:
    WordVerseSegmentTile(QString label, QString icon, bool selected, std::function<void()> onTap,
                         WordVerseToggleLook look, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _label(std::move(label)), _icon(std::move(icon)), _look(look)
    {
        setSemantics(this, _label, true);
        setSelected(selected);
        // The 6 px taken off are the pill's 3 px margin above and below, so a tile is 34 - 6 = 28
        // px high.
        setFixedSize(look == WordVerseToggleLook::withIcons ? 92 : 76, kWordVerseHeight - 6);
    }

    // The current segment takes no tap.
    void setSelected(bool selected)
    {
        _selected = selected;
        setTappable(!selected);
        setSemanticsSelected(this, selected);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (_look == WordVerseToggleLook::withIcons) {
            paintWithIcon(painter);
            return;
        }
        if (_selected) {
            QPainterPath pill;
            pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
            painter.fillPath(pill, AppColors::primary());
        }
        QColor colour = _selected ? legibleOnPrimary() : AppColors::text();
        // A selected tile takes no tap either, so selection is ruled out first. What remains is an
        // idle tile that cannot be tapped because it has no action, and that one is shown at half
        // strength.
        if (!_selected && !isTappable())
            colour = withAlpha(AppColors::textMuted(), 0.5);
        painter.setPen(colour);
        painter.setFont(kitFont(13, 600));
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    // The primary colour can be light or dark, so the label on it switches: near-black above a
    // lightness of 0.6, white at 0.6 and below.
    static QColor legibleOnPrimary() { return AppColors::primary().lightnessF() > 0.6 ? QColor(0x1A1A1A) : Qt::white; }

    void paintWithIcon(QPainter &painter) const
    {
        if (_selected) {
            // A 1 px stroke is centred on its path; without the half-pixel inset its outer half
            // would fall outside the widget and be cut off.
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            QPainterPath pill;
            pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
            painter.fillPath(pill, AppColors::surfaceLight());
            painter.setPen(QPen(AppColors::borderLight(), 1));
            painter.drawPath(pill);
        }
        const QFont font = kitFont(13, 600);
        const double textWidth = kitTextAdvance(_label, font);
        // Icon (16), gap (6) and label are centred as one group. With a 40 px label in the 92 px
        // tile, left is (92 - 62) / 2 = 15, so the icon starts at 15 and the label at 15 + 22 =
        // 37.
        const double left = (width() - (16 + 6 + textWidth)) / 2;
        paintIcon(painter, QRectF(left, (height() - 16) / 2.0, 16, 16), _icon, std::nullopt,
                  _selected ? AppColors::text() : AppColors::textMuted(), 16);
        painter.setFont(font);
        painter.setPen(_selected ? AppColors::text() : AppColors::textSecondary());
        painter.drawText(QRectF(left + 22, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    }

    QString _label;
    QString _icon;
    bool _selected = false;
    WordVerseToggleLook _look;
};

} // namespace

SelectableChip *makeSheetTabButton(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
{
    // The margin shrinks as the outline grows, so that margin and half the stroke add up to 1 px:
    // 0.4 + 0.6 here. The colours go in as functions, not values, which leaves the lookup to the
    // chip.
    constexpr double kOutline = 1.2;
    auto *tab = new SelectableChip(label, selected, std::move(onTap),
                                   {.font = kitFont(12, 700),
                                    .height = 36,
                                    .padding = 5,
                                    .sizing = ChipLook::Sizing::stretches,
                                    .stretchWidth = 96,
                                    .margin = 1 - kOutline / 2,
                                    .radius = kSheetTabRadius,
                                    .idle = {.ink = &AppColors::textMuted},
                                    .selected = {.fill = &AppColors::background,
                                                 .outline = &AppColors::primary,
                                                 .outlineWidth = kOutline,
                                                 .ink = &AppColors::text}},
                                   parent);
    tab->announce();
    return tab;
}

CompactSourceButton::CompactSourceButton(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
    : IconLabelSurface(std::move(icon), std::move(label), std::move(onTap), parent)
{
    // The label parameter has already been moved into the base class, so the stored text must be
    // read through this->label(). The fixed size below is measured from that same text.
    setSemantics(this, this->label(), true);
    setFixedSize(sizeHint());
}

// Left padding 10, icon 16, gap 4, the text, then 12 on the right, rounded up so that a fractional
// text width is not cut. A label of 50.3 px gives 92.3, so 93. The font must stay the one
// paintEvent uses, or the measured width no longer fits the drawn text.
QSize CompactSourceButton::sizeHint() const
{
    const double text = QFontMetricsF(kitFont(12, 700)).horizontalAdvance(label());
    return {int(std::ceil(10 + 16 + 4 + text + 12)), 30};
}

void CompactSourceButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    if (isPressed())
        painter.fillPath(path, withAlpha(AppColors::primary(), 0.1));
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.5), 1));
    painter.drawPath(path);
    paintIcon(painter, QRectF(10, (height() - 16) / 2.0, 16, 16), icon(), std::nullopt, AppColors::primary(), 16);
    painter.setPen(AppColors::primary());
    painter.setFont(kitFont(12, 700));
    // The text starts at 30, which is 10 + 16 + 4 from sizeHint, and keeps 10 px free on the
    // right. That leaves it 2 px more than its measured width.
    painter.drawText(QRectF(30, 0, width() - 30 - 10, height()), Qt::AlignVCenter | Qt::AlignLeft, label());
}

// Lays out icon, title, trailing widgets and the expand button in one row. The layout makes this
// header the parent of the trailing widgets, so they are deleted with it and must not be shared
// with another header.
VerseTabHeader::VerseTabHeader(VerseTabHeaderSpec spec, QWidget *parent) : QWidget(parent), _title(spec.title)
{
    auto *row = paddedRow(this, QMargins(0, 4, 0, 8), 8);
    // An SVG asset wins over the named icon, which is then not used.
    row->addWidget(spec.svgAsset ? KitIcon::svg(*spec.svgAsset, kTabHeaderIcon, &AppColors::textMuted)
                                 : new KitIcon(spec.icon, kTabHeaderIcon, &AppColors::textMuted),
                   0, Qt::AlignVCenter);
    auto *title = new KitText(spec.title, {.font = kitFont(16, 700), .wrap = false});
    title->setObjectName(QStringLiteral("VerseTabHeaderTitle"));
    // With the Ignored policy the title's text width sets no minimum for the row, so a long title
    // gives way to the buttons instead of widening the sheet.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title, 1, Qt::AlignVCenter);
    for (QWidget *trailing : spec.trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    // The row already puts 8 px between neighbours, so only the missing 12 - 8 = 4 px is added
    // before the expand button. Without trailing widgets there is nothing to set apart.
    if (!spec.trailing.isEmpty())
        row->addSpacing(kTabHeaderTrailingGap - row->spacing());
    // Label and icon name what a tap will do, not the present state: an expanded sheet offers
    // "Collapse".
    const QString label = spec.expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand");
    _expand = new SourceHeaderAction(spec.expanded ? QStringLiteral("close_fullscreen") : QStringLiteral("open_in_full"),
                                     label, std::move(spec.onToggleExpanded));
    // Replaces the 40 px side that the action's own constructor set.
    _expand->setFixedSize(32, 32);
    row->addWidget(_expand, 0, Qt::AlignVCenter);
}

SourceHeaderAction::SourceHeaderAction(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label))
{
    setFixedSize(kHeaderActionSide, kHeaderActionSide);
    setSemantics(this, _label, true);
    setToolTip(_label);
    auto *layout = flushRow(this);
    layout->addWidget(new KitIcon(icon, 20, &AppColors::primary), 0, Qt::AlignCenter);
}

// The icon is a child widget that paints itself, so only the pressed circle is drawn here, and
// nothing at all while the button is at rest.
void SourceHeaderAction::paintEvent(QPaintEvent *)
{
    if (!isPressed())
        return;
    SmoothPainter painter(this);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    painter.fillPath(circle, withAlpha(AppColors::primary(), 0.12));
}

AskAssistantButton::AskAssistantButton(std::function<void()> onTap, QString tooltip, QString iconLabel, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setFixedSize(kAskTarget, kAskTarget);
    setToolTip(tooltip);
    setSemantics(this, iconLabel, true);
}

void AskAssistantButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Centres the 30 px circle in the 36 px target, leaving a 3 px rim that takes taps but shows
    // nothing. The 7 px inset further down then leaves 30 - 14 = 16 px for the icon.
    const QRectF circle((width() - kAskCircle) / 2, (height() - kAskCircle) / 2, kAskCircle, kAskCircle);
    painter.setPen(QPen(readerControlBorder(true), 1));
    painter.setBrush(isPressed() ? readerControlFill(true).darker(110) : readerControlFill(true));
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    paintIcon(painter, circle.adjusted(7, 7, -7, -7), QStringLiteral("auto_awesome"), std::nullopt,
              AppColors::primary(), 16);
}

// Builds both tiles with exactly one of them selected. Their callbacks are moved in here and
// cannot be replaced later; setScope changes only which tile is current.
WordVerseToggle::WordVerseToggle(WordVerseScope scope, std::function<void()> onWord, std::function<void()> onVerse,
                                 QWidget *parent, WordVerseToggleLook look)
    : QWidget(parent), _look(look)
{
    auto *row = paddedRow(this, QMargins(3, 3, 3, 3), 0);
    _word = new WordVerseSegmentTile(QStringLiteral("Word"), QStringLiteral("translate"), scope == WordVerseScope::word,
                                     std::move(onWord), look, this);
    _verse = new WordVerseSegmentTile(QStringLiteral("Verse"), QStringLiteral("hub"), scope == WordVerseScope::verse,
                                      std::move(onVerse), look, this);
    row->addWidget(_word);
    row->addWidget(_verse);
    // The tiles fixed their own width when built, so it can be read before any layout pass: 2 * 76
    // + 6 = 158 px, or 2 * 92 + 6 = 190 px with icons.
    setFixedSize(_word->width() * 2 + 6, kWordVerseHeight);
}

void WordVerseToggle::setScope(WordVerseScope scope)
{
    // The fields are typed as TapSurface because the tile class is private to this source file.
    // The casts hold since the constructor puts nothing else into them. Neither callback runs
    // here.
    static_cast<WordVerseSegmentTile *>(_word)->setSelected(scope == WordVerseScope::word);
    static_cast<WordVerseSegmentTile *>(_verse)->setSelected(scope == WordVerseScope::verse);
}

TapSurface *WordVerseToggle::segment(WordVerseScope scope) const
{
    return scope == WordVerseScope::word ? _word : _verse;
}

void WordVerseToggle::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    // With icons the pill is an outline alone and the sheet shows through; the other look is
    // filled first, so that the border lies on top of the fill.
    if (_look == WordVerseToggleLook::withIcons) {
        painter.setPen(QPen(AppColors::border(), 1));
    } else {
        painter.fillPath(pill, readerControlFill(false));
        painter.setPen(QPen(readerControlBorder(false), 1));
    }
    painter.drawPath(pill);
}

// The selected flag is fixed for the widget's lifetime. A tap runs the callback but does not tick
// the box, so the owner has to build a new one to show the change.
MrSelectCheckbox::MrSelectCheckbox(bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _selected(selected)
{
    setFixedSize(kCheckboxSide, kCheckboxSide);
    setSemantics(this, selected ? QStringLiteral("Selected") : QStringLiteral("Select"), true);
    setSemanticsSelected(this, selected);
}

void MrSelectCheckbox::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The 2 px stroke reaches 1 px to either side of its path, so an inset of 1 keeps it just
    // inside the 22 px square.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, 6, 6);
    if (_selected) {
        painter.fillPath(path, AppColors::primary());
        painter.setPen(QPen(AppColors::primary(), 2));
        painter.drawPath(path);
        paintIcon(painter, box.adjusted(2, 2, -2, -2), QStringLiteral("check"), std::nullopt, AppColors::background(),
                  16);
    } else {
        painter.setPen(QPen(AppColors::textMuted(), 2));
        painter.drawPath(path);
    }
}

} // namespace lectorio
