/*
 * Lays out, paints and hit-tests the chapter cells and the verse panel without a child widget per
 * cell. setState replaces the verse counts, the chosen chapter and the loading flag, then sets the
 * matching height. metricsAt turns that state and a width into positions; the cell boxes built
 * from it serve both painting and taps, so a tap lands on what is drawn. A tap only calls the
 * handler: the choice changes when the owner calls setState again.
 */
#include "features/bible/presentation/widgets/bible_drawer/chapter_verse_grid.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kDividerGap = 10;
constexpr int kPanelGap = 8;
constexpr int kPanelPadding = 12;
constexpr int kHeadingHeight = 18;
constexpr int kHeadingGap = 10;
constexpr int kLoadingHeight = 64;
const QString kVerseHeading = QStringLiteral("Select a verse");

// Rounds up, so a part-filled row counts: 12 cells give (12 + 4) / 5 = 3 rows, and 0 cells give 0.
int rowsFor(int cells) { return (cells + ChapterVerseGrid::kColumns - 1) / ChapterVerseGrid::kColumns; }

void paintCell(QPainter &painter, const QRectF &box, const QString &label, bool chosen, const QFont &font)
{
    QPainterPath path;
    path.addRoundedRect(box, 10, 10);
    painter.fillPath(path, chosen ? AppColors::primary() : AppColors::surface());
    if (!chosen) {
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(path);
    }
    painter.setPen(chosen ? AppColors::background() : AppColors::text());
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, label);
}

} // namespace

// Widths stay fractional so that five cells and their gaps fill the line; heights and tops are
// whole pixels. While loading only the widths and the height are filled, and rowTops stays empty.
struct ChapterVerseGrid::Metrics {
    double cellWidth = 0;
    double verseWidth = 0;
    int gridTop = 0;
    int panelTop = 0;
    int panelHeight = 0;
    int height = 0;
    QList<int> rowTops;
};

ChapterVerseGrid::ChapterVerseGrid(QWidget *parent) : QWidget(parent), _ring(listLoadingRing(22, this))
{
    setObjectName(QStringLiteral("ChapterVerseGrid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _ring->hide();
}

// The list holds one verse count per chapter, chapter 1 at index 0.
void ChapterVerseGrid::setState(const QList<int> &verseCounts, std::optional<int> chosenChapter, bool loading)
{
    _counts = verseCounts;
    // A chapter outside 1 to the list's size is dropped here, which keeps the index in verseCount
    // within the list.
    _chosen = chosenChapter && *chosenChapter >= 1 && *chosenChapter <= _counts.size() ? chosenChapter : std::nullopt;
    _loading = loading;
    _ring->setVisible(loading);
    placeRing();
    // Before a width is known, 300 stands in, as in sizeHint.
    setFixedHeight(heightForWidth(width() > 0 ? width() : 300));
    updateGeometry();
    // Another chapter may give the same height and so no resize; the repaint has to be asked for.
    update();
}

int ChapterVerseGrid::chapterRowCount() const { return rowsFor(chapterCount()); }

std::optional<int> ChapterVerseGrid::versePanelAfterRow() const
{
    if (!_chosen || _loading)
        return std::nullopt;
    // Chapters count from 1 and rows from 0: chapter 5 gives row 0, chapter 6 gives row 1.
    return (*_chosen - 1) / kColumns;
}

// A negative count is taken as no verses, so the loops and row sums never see it.
int ChapterVerseGrid::verseCount() const { return _chosen ? std::max(0, _counts.at(*_chosen - 1)) : 0; }

int ChapterVerseGrid::verseRowCount() const { return rowsFor(verseCount()); }

int ChapterVerseGrid::emptyCellCount() const
{
    return chapterCount() == 0 ? 0 : chapterRowCount() * kColumns - chapterCount();
}

// Walks down the rows and slips the panel in after the chosen one. At width 300 with 12 chapters,
// chapter 7 chosen and 25 verses, the rows start at 11, 57 and 351; the panel starts at 107 and is
// 24 + 18 + 10 + 160 + 24 = 236 high; the total height is 403.
ChapterVerseGrid::Metrics ChapterVerseGrid::metricsAt(int width) const
{
    Metrics m;
    m.cellWidth = std::max(0.0, (width - (kColumns - 1) * kRowGap) / double(kColumns));
    m.verseWidth = std::max(0.0, (width - 2 * kPanelPadding - (kColumns - 1) * kVerseGap) / double(kColumns));
    if (_loading) {
        m.height = kLoadingHeight;
        return m;
    }
    m.gridTop = 1 + kDividerGap;
    const std::optional<int> after = versePanelAfterRow();
    if (after) {
        const int verseRows = verseRowCount();
        m.panelHeight = 2 * kPanelPadding + kHeadingHeight + kHeadingGap + verseRows * kVerseHeight +
                        std::max(0, verseRows - 1) * kVerseGap;
    }
    const int rows = chapterRowCount();
    int y = m.gridTop;
    for (int row = 0; row < rows; ++row) {
        m.rowTops.append(y);
        y += kChapterHeight;
        if (after == row) {
            m.panelTop = y + kPanelGap;
            // The gap below the panel is added only if another row follows; after the last row the
            // closing divider gap does that work.
            y = m.panelTop + m.panelHeight + (row + 1 < rows ? kPanelGap : 0);
        } else if (row + 1 < rows) {
            y += kRowGap;
        }
    }
    m.height = y + (rows > 0 ? kDividerGap : 0);
    return m;
}

QRect ChapterVerseGrid::chapterCell(int chapter) const
{
    // The loading test must come before rowTops is read, since that list is empty then.
    if (_loading || chapter < 1 || chapter > chapterCount())
        return {};
    const Metrics m = metricsAt(width());
    const int row = (chapter - 1) / kColumns;
    const int column = (chapter - 1) % kColumns;
    // The fractional box grows to whole pixels: at width 300 the second cell spans 60.8 to 117.6
    // and becomes 60 to 118. The gap of 4 keeps neighbours apart.
    return QRectF(column * (m.cellWidth + kRowGap), m.rowTops.at(row), m.cellWidth, kChapterHeight).toAlignedRect();
}

QRect ChapterVerseGrid::versePanel() const
{
    if (!versePanelAfterRow())
        return {};
    const Metrics m = metricsAt(width());
    return {0, m.panelTop, width(), m.panelHeight};
}

QRect ChapterVerseGrid::verseCell(int verse) const
{
    if (!versePanelAfterRow() || verse < 1 || verse > verseCount())
        return {};
    const Metrics m = metricsAt(width());
    const int row = (verse - 1) / kColumns;
    const int column = (verse - 1) % kColumns;
    // These offsets must match the panel height in metricsAt and the heading drawn in paintEvent.
    const double top = m.panelTop + kPanelPadding + kHeadingHeight + kHeadingGap + row * (kVerseHeight + kVerseGap);
    return QRectF(kPanelPadding + column * (m.verseWidth + kVerseGap), top, m.verseWidth, kVerseHeight).toAlignedRect();
}

QSize ChapterVerseGrid::sizeHint() const { return {300, heightForWidth(width() > 0 ? width() : 300)}; }

// Width affects only the cell widths, so the height follows from the state alone.
int ChapterVerseGrid::heightForWidth(int width) const { return metricsAt(width).height; }

void ChapterVerseGrid::resizeEvent(QResizeEvent *)
{
    placeRing();
    const int height = heightForWidth(width());
    if (height != this->height())
        setFixedHeight(height);
}

void ChapterVerseGrid::placeRing()
{
    _ring->move((width() - _ring->width()) / 2, (kLoadingHeight - _ring->height()) / 2);
}

void ChapterVerseGrid::paintEvent(QPaintEvent *)
{
    if (_loading)
        return;
    SmoothPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), 1), AppColors::border());
    const QFont chapterFont = kitFont(15, 600);
    for (int chapter = 1; chapter <= chapterCount(); ++chapter)
        paintCell(painter, chapterCell(chapter), QString::number(chapter), _chosen == chapter, chapterFont);
    if (!versePanelAfterRow())
        return;
    const QRectF panel = versePanel();
    QPainterPath card;
    // The half-pixel inset centres the 1-pixel outline on pixels and keeps it inside the panel.
    card.addRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(card, lerpColor(AppColors::surface(), AppColors::primary(), 0.06));
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(card);
    painter.setPen(AppColors::textSecondary());
    painter.setFont(kitFont(13, 700));
    painter.drawText(QRectF(panel.left() + kPanelPadding, panel.top() + kPanelPadding, panel.width() - 2 * kPanelPadding,
                            kHeadingHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, kVerseHeading);
    const QFont verseFont = kitFont(13, 600);
    for (int verse = 1; verse <= verseCount(); ++verse)
        paintCell(painter, verseCell(verse), QString::number(verse), false, verseFont);
}

// Acts on the position of the release; one in a gap or on the panel's heading does nothing.
void ChapterVerseGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || _loading)
        return;
    const QPoint at = event->position().toPoint();
    for (int verse = 1; verse <= verseCount(); ++verse)
        if (verseCell(verse).contains(at)) {
            if (_onVerse)
                _onVerse(verse);
            // The handler may call setState and change the counts, so the loop must not go on
            // after it.
            return;
        }
    for (int chapter = 1; chapter <= chapterCount(); ++chapter)
        if (chapterCell(chapter).contains(at)) {
            if (_onChapter)
                _onChapter(chapter);
            return;
        }
}

} // namespace lectorio
