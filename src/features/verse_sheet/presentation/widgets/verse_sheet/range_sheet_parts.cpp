/*
 * Draws and lays out the small pieces of the range sheet: the action row, the tab bar, the topic
 * chips and the rows of other notes. Each gets its data and callbacks in its constructor and
 * reports taps through those callbacks, so the sheet alone decides what happens. The tab bar is
 * built for one current tab, which its tap handlers keep, so a change of tab calls for a new bar.
 * The chip measures and paints itself, and both steps must use the same font and spacings.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_parts.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "services/study/notes/note_document_text.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/share_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/reference_format.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The chip's measurements are shared by sizeHint and paintEvent; a value changed in only one of
// them would cut the text off or leave a gap.
constexpr int kRangeChipDot = 8;
constexpr int kRangeChipPadX = 12;
constexpr int kRangeChipHeight = 32;

// Measuring and painting both take the font from here, so the width asked for fits the text drawn.
QFont rangeChipFont() { return kitFont(13, 700); }

// A row of tab tiles, each an equal share of the width.
QHBoxLayout *rangeTileRow(QWidget *host, const QList<std::pair<RangeTab, bool>> &tiles,
                          const std::function<void(RangeTab)> &onTap)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (const auto &[tab, selected] : tiles)
        row->addWidget(makeSheetTabButton(rangeTabLabel(tab), selected, [onTap, tab] { onTap(tab); }, host), 1);
    // The row has no parent layout yet; the caller must add it to one, as the tab bar does with
    // addLayout.
    return row;
}

// The light box with a thin border behind a row of tiles.
void paintRangeTabBox(QWidget &widget, const QRect &box)
{
    SmoothPainter painter(&widget);
    QPainterPath path;
    // The half-pixel inset centres the one-pixel border inside the box: for a width of 100 the
    // path runs from 0.5 to 99.5 and the line covers 0 to 100, so no side is clipped.
    path.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, AppColors::surfaceLight());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(path);
}

// The second box, shown under the main rows. It is a widget of its own, so it can paint its box
// over its whole area, behind its tiles.
class RangeTabStrip final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintRangeTabBox(*this, rect()); }
};

} // namespace

// Ask and Share appear only when their callbacks are set; Mark, Copy and Close are built in any
// case.
RangeSheetActionRow::RangeSheetActionRow(const RangeSheetActions &actions, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RangeSheetActionRow"));
    auto *row = flushRow(this, 2);
    if (actions.ask) {
        auto *ask = new AskAssistantButton(actions.ask, QStringLiteral("Exegete this passage"),
                                           QStringLiteral("Exegete this passage with the Study Assistant"), this);
        ask->setObjectName(QStringLiteral("RangeSheetAsk"));
        row->addWidget(ask);
    }
    // Pushes what follows to the right edge, also when there is no Ask button before it.
    row->addStretch(1);
    row->addWidget(new SourceHeaderAction(QStringLiteral("border_color"), QStringLiteral("Mark"), actions.mark, this));
    if (actions.share)
        row->addWidget(new SourceHeaderAction(shareIconForThisPlatform(), QStringLiteral("Share"), actions.share, this));
    row->addWidget(new SourceHeaderAction(QStringLiteral("content_copy"), QStringLiteral("Copy"), actions.copy, this));
    auto *close = new RoundIconButton(QStringLiteral("close"), 22, 36, QStringLiteral("Close"), true, actions.close,
                                      this);
    close->setObjectName(QStringLiteral("RangeSheetClose"));
    row->addWidget(close);
}

// Two rows of two tiles, plus a strip while the notes group is open. Notes in the main rows stands
// for the whole group: when the current tab is studies, that tile is selected and the strip marks
// Studies.
RangeSheetTabBar::RangeSheetTabBar(RangeTab current, std::function<void(RangeTab)> onSelect, QWidget *parent)
    : QWidget(parent), _rows(new QWidget(this))
{
    setObjectName(QStringLiteral("RangeSheetTabBar"));
    auto *column = flushColumn(this, 8);
    auto *rows = paddedColumn(_rows, QMargins(4, 4, 4, 4), 4);
    // A tile in the main rows may stand for a group, so rangeTileTarget turns it into the tab to
    // open; no target means the tap is dropped. The strip's tiles each mean one tab and call
    // onSelect directly.
    const auto tileTap = [onSelect, current](RangeTab tile) {
        if (const std::optional<RangeTab> target = rangeTileTarget(tile, current))
            onSelect(*target);
    };
    rows->addLayout(rangeTileRow(_rows,
                                 {{RangeTab::commentaries, current == RangeTab::commentaries},
                                  {RangeTab::references, current == RangeTab::references}},
                                 tileTap));
    rows->addLayout(rangeTileRow(_rows,
                                 {{RangeTab::topics, current == RangeTab::topics},
                                  {RangeTab::notes, isRangeNotesGroup(current)}},
                                 tileTap));
    column->addWidget(_rows);
    if (!isRangeNotesGroup(current))
        return;
    _strip = new RangeTabStrip(this);
    _strip->setObjectName(QStringLiteral("RangeSheetGroupStrip"));
    auto *strip = new QVBoxLayout(_strip);
    strip->setContentsMargins(4, 4, 4, 4);
    strip->addLayout(rangeTileRow(_strip,
                                  {{RangeTab::notes, current == RangeTab::notes},
                                   {RangeTab::studies, current == RangeTab::studies}},
                                  onSelect));
    column->addWidget(_strip);
}

void RangeSheetTabBar::paintEvent(QPaintEvent *)
{
    // The box of the two rows; the strip paints its own.
    paintRangeTabBox(*this, _rows->geometry());
}

// Finds a tile by its label. inStrip is needed because the notes tile can be in both places with
// the same label; asking for the strip while it is not built gives null.
SelectableChip *RangeSheetTabBar::button(const QString &label, bool inStrip) const
{
    QWidget *host = inStrip ? _strip : _rows;
    if (!host)
        return nullptr;
    for (SelectableChip *tile : host->findChildren<SelectableChip *>())
        if (tile->label() == label)
            return tile;
    return nullptr;
}

RangeTopicChip::RangeTopicChip(Topic topic, int verses, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _topic(std::move(topic)), _verses(verses)
{
    setObjectName(QStringLiteral("RangeTopicChip"));
    setCursor(Qt::PointingHandCursor);
    // Fixed in both directions, so the wrap layout neither stretches nor shrinks the chip and
    // sizeHint alone decides its size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString RangeTopicChip::countLabel() const
{
    // A count is shown from two verses up: 3 gives "×3", while 1 gives an empty string, and the
    // chip then reserves no room for it.
    return _verses > 1 ? QChar(0x00D7) + QString::number(_verses) : QString();
}

QSize RangeTopicChip::sizeHint() const
{
    const QFontMetrics metrics(rangeChipFont());
    // Padding, dot, gap, name, padding: 12 + 8 + 6 + 50 + 12 = 88 for a name 50 wide. A count 18
    // wide adds its gap of 6 and makes 112.
    int width = kRangeChipPadX + kRangeChipDot + 6 + metrics.horizontalAdvance(_topic.name) + kRangeChipPadX;
    if (const QString count = countLabel(); !count.isEmpty())
        width += 6 + metrics.horizontalAdvance(count);
    return {width, kRangeChipHeight};
}

// Paints from left to right along the widths sizeHint adds up. For a name 50 wide the text starts
// at 26 and the count at 82; a count 18 wide ends at 100, which leaves the right padding of 12.
void RangeTopicChip::paintEvent(QPaintEvent *)
{
    const QColor colour = parseTopicColor(_topic.color);
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(withAlpha(colour, 0.12));
    painter.setPen(QPen(withAlpha(colour, 0.5), 1));
    // A radius of half the height makes the ends round: at height 32 the inset box is 31 high and
    // the radius 15.5.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    double x = kRangeChipPadX;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(x, (height() - kRangeChipDot) / 2.0, kRangeChipDot, kRangeChipDot));
    x += kRangeChipDot + 6;
    const QFont font = rangeChipFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(AppColors::text());
    const QRectF line(x, 0, width() - x, height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, _topic.name);
    if (const QString count = countLabel(); !count.isEmpty()) {
        painter.setPen(AppColors::textMuted());
        painter.drawText(line.adjusted(metrics.horizontalAdvance(_topic.name) + 6, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, count);
    }
}

// Up to three lines: the title if there is one, the passage's reference or "Study" without a
// passage, and at most two lines of the note's text.
RangeNoteRow::RangeNoteRow(StudyNote note, std::optional<BiblePassage> passage, std::function<void()> onTap,
                           QWidget *parent)
    : TapSurface(std::move(onTap), parent), _note(std::move(note))
{
    setObjectName(QStringLiteral("RangeNoteRow"));
    setCursor(Qt::PointingHandCursor);
    auto *column = paddedColumn(this, QMargins(12, 10, 12, 10), 2);
    // Read _note from here on, not note, which has been moved from.
    if (!_note.title.isEmpty())
        column->addWidget(new KitText(_note.title, {.font = kitFont(14, 600), .wrap = false}));
    column->addWidget(new KitText(passage ? formatReference(*passage) : QStringLiteral("Study"),
                                  {.font = kitFont(12, 700), .colour = &AppColors::textSecondary, .wrap = false}));
    // The content is first turned into plain text and trimmed, so a note holding only spaces or
    // blank lines adds no empty line.
    if (const QString text = plainTextProjection(_note.content).trimmed(); !text.isEmpty())
        column->addWidget(new KitText(text, {.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 2}));
}

void RangeNoteRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintBoxDecoration(painter, QRectF(rect()), stainedGlassCardDecoration(10), false);
}

} // namespace lectorio
