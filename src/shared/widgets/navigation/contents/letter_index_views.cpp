/*
 * Draws the readers' contents list and the two floating buttons beside the text. Control runs from
 * a tap on the "Contents" pill, which measures the anchors and the scroll, into a modal sheet; a
 * tapped tile closes the sheet with its index, and the waiting coroutine then runs that anchor's
 * action and scrolls the reader. Header and tiles take their state in the constructor and keep it,
 * so a new current entry or progress needs new widgets. The buttons and the coroutine hold the
 * reader by QPointer, because it can be destroyed while they wait.
 */
#include "shared/widgets/navigation/contents/letter_index_views.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/contents/reader_scroll_motion.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Shared by the header and the tiles, so their contents keep the same side margin.
constexpr int kIndexTileSide = 12;
// Blank room above a heading. The height, the text box and the painted background each allow for
// it, so the three have to change together.
constexpr int kIndexHeadingRoom = 8;

} // namespace

// The target is measured once, at the call: a layout change during the 320 ms does not move it.
void jumpReaderToAnchor(QScrollArea &area, const LetterAnchorRef &anchor)
{
    if (const std::optional<int> target = anchorScrollTarget(anchor, area))
        animateReaderScroll(area, *target, std::chrono::milliseconds(320), QEasingCurve::OutCubic);
}

// The index is zero-based. Progress is clamped here because paintEvent multiplies the bar's width
// by it, and a value above 1 would draw past the track.
LetterIndexHeader::LetterIndexHeader(int currentIndex, int count, double progress, QWidget *parent)
    : QWidget(parent), _current(currentIndex), _count(count), _progress(std::clamp(progress, 0.0, 1.0))
{
    setObjectName(QStringLiteral("LetterIndexHeader"));
    setFixedHeight(40);
}

QString LetterIndexHeader::positionText() const
{
    // Index 2 of 9 entries reads "3/9".
    return QString::number(_current + 1) + QLatin1Char('/') + QString::number(_count);
}

void LetterIndexHeader::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Everything hangs from this row: it spans y 6 to 28, the bar starts 6 px lower at 34 and ends
    // at 37, inside the fixed height of 40.
    const QRectF row(kIndexTileSide, 6, width() - 2 * kIndexTileSide, 22);
    paintIcon(painter, QRectF(row.left(), row.top() + 2, 18, 18), QStringLiteral("toc"), std::nullopt,
              AppColors::primary(), 18);
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(13, 700));
    // The 26 px clear the 18 px icon and a gap of 8; the 60 px on the right stay free for the
    // position text, which is drawn over the full row.
    painter.drawText(row.adjusted(26, 0, -60, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("On this page"));
    // Qt 6.4 offers no font features: the kit font's own figures stand in for tabular ones.
    painter.setFont(kitFont(12, 600));
    painter.setPen(AppColors::textMuted());
    painter.drawText(row, Qt::AlignVCenter | Qt::AlignRight, positionText());
    const QRectF bar(row.left(), row.bottom() + 6, row.width(), 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::border());
    painter.drawRoundedRect(bar, 1.5, 1.5);
    painter.setBrush(AppColors::primary());
    // At a width of 220 the track is 196 px, so a progress of 0.25 fills 49 px.
    painter.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * _progress, bar.height()), 1.5, 1.5);
}

LetterIndexTile::LetterIndexTile(QString label, bool current, bool heading, bool emphasizeLead,
                                 std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _current(current), _heading(heading),
      _emphasizeLead(emphasizeLead)
{
    setObjectName(QStringLiteral("LetterIndexTile"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_label);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
}

QFont LetterIndexTile::_font() const
{
    // The condition covers both flags: a current tile or a heading is bold. Measuring and painting
    // both take the font from here, as bold text is wider and may wrap sooner.
    return kitFont(_heading ? 14 : 13, _current || _heading ? 700 : 400);
}

QRectF LetterIndexTile::_textBox(double width) const
{
    const double top = _heading ? kIndexHeadingRoom : 0;
    // The height is left at 0: heightForWidth needs only the width, and paintEvent sets the bottom
    // itself. A tile 220 px wide gets text from x 16 to 208, so 192 px.
    return QRectF(kIndexTileSide + 4, top + 9, width - 2 * kIndexTileSide - 4, 0);
}

// Wraps the label in a box tall enough not to limit it, then counts between one and two lines.
// With a line spacing of 17, one line gives 17 + 18 = 35, raised to kHeight (38); two give 34 + 18
// = 52, and a heading adds 8 for 60.
int LetterIndexTile::heightForWidth(int width) const
{
    const QFontMetricsF metrics(_font());
    // The floor of 40 keeps the wrap width positive when a layout asks about a very narrow tile.
    const double textWidth = std::max(40.0, _textBox(width).width());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, _label);
    const double lines = std::min(2.0, std::max(1.0, std::round(bounds.height() / metrics.lineSpacing())));
    return int(std::ceil(std::max(double(kHeight), lines * metrics.lineSpacing() + 18))) +
           (_heading ? kIndexHeadingRoom : 0);
}

void LetterIndexTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The background starts below the heading room, so the gap separates a heading from the tile
    // above it.
    const QRectF box = QRectF(rect()).adjusted(0, _heading ? kIndexHeadingRoom : 0, 0, 0);
    if (_current || isPressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), _current ? 0.12 : 0.06));
        painter.drawRoundedRect(box.adjusted(0, 1, 0, -1), 8, 8);
    }
    if (_current) {
        painter.setBrush(AppColors::primary());
        painter.drawRoundedRect(QRectF(box.left(), box.top() + 6, 3, box.height() - 12), 1.5, 1.5);
    }
    const QFont font = _font();
    QRectF text = _textBox(width());
    text.setBottom(box.bottom() - 6);
    painter.setPen(_current || _heading ? AppColors::text() : AppColors::textSecondary());
    const QFontMetricsF metrics(font);
    // Elision measures the label as a single line, so the room of two lines less 8 px stands for
    // what the tile can hold: 192 px gives 376.
    const QString elided = metrics.elidedText(_label, Qt::ElideRight, text.width() * 2 - 8);
    if (!_emphasizeLead) {
        painter.setFont(font);
        painter.drawText(text, Qt::TextWordWrap | Qt::AlignVCenter, elided);
        return;
    }
    // The lead before " · " (or the whole label) is extra bold.
    const qsizetype split = elided.indexOf(QStringLiteral(" \u00b7 "));
    // A missing separator (-1), or one at the very start (0), makes the whole text the lead. "Mark
    // 4 · The sower" splits at 6, so "Mark 4" is extra bold. The search runs on the elided text,
    // so the length cannot exceed what is laid out.
    const qsizetype leadLength = split > 0 ? split : elided.size();
    QFont lead = font;
    lead.setWeight(QFont::ExtraBold);
    // drawText uses one font for the whole string; a text layout can give the lead its own format
    // and still wrap both parts together.
    QTextLayout layout(elided, font);
    QTextCharFormat bold;
    bold.setFont(lead);
    layout.setFormats({{0, int(leadLength), bold}});
    layout.beginLayout();
    double y = 0;
    QList<QTextLine> lines;
    // Stops after two lines, the most heightForWidth makes room for. The sum of the line heights
    // in y then centres the block: two lines of 17 start 17 px above the middle.
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(text.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines.append(line);
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(text.left(), text.center().y() - y / 2));
}

// Records each tile in `tiles` under its anchor's index, replacing an earlier entry there. A tap
// only calls `jump` with that index; the anchor's own action is left to whoever handles it, as
// showLetterIndexSheet does. The widget returned has no parent, so the caller must take ownership,
// for example through setWidget.
QWidget *letterIndexList(const QList<LetterAnchorRef> &anchors, int currentIndex, const std::function<void(int)> &jump,
                         QHash<int, QPointer<QWidget>> &tiles)
{
    auto *list = new QWidget;
    auto *column = paddedColumn(list, QMargins(8, 0, 8, 10), 0);
    for (int i = 0; i < anchors.size(); ++i) {
        const LetterAnchorRef &anchor = anchors[i];
        // Each tile keeps its own copy of `jump`, so the caller's function object need not outlive
        // this call.
        auto *tile = new LetterIndexTile(anchor.label, i == currentIndex, anchor.isHeading, anchor.emphasizeLead,
                                         [jump, i] { jump(i); });
        tiles.insert(i, tile);
        column->addWidget(tile);
    }
    // Takes up the spare height, so a short list stays at the top.
    column->addStretch(1);
    return list;
}

// The initial offset is an estimate that takes each tile as kHeight tall: index 10 gives 380.
// Wrapped labels and headings are taller, hence the correction once the list is laid out.
LetterIndexSheet::LetterIndexSheet(QList<LetterAnchorRef> anchors, int currentIndex, double progress,
                                   std::function<void(int)> choose, QWidget *parent)
    : QWidget(parent), _list(new QScrollArea), _initialOffset(currentIndex * LetterIndexTile::kHeight)
{
    setObjectName(QStringLiteral("LetterIndexSheet"));
    auto *column = paddedColumn(this, QMargins(0, 2, 0, 0), 0);
    column->addWidget(new LetterIndexHeader(currentIndex, int(anchors.size()), progress));
    makePlainVerticalScroll(*_list);
    _list->setWidget(letterIndexList(anchors, currentIndex, choose, _tiles));
    // The sheet's surface shows through the list.
    _list->widget()->setAutoFillBackground(false);
    column->addWidget(_list, 1);
    // Deferred to the event loop because the viewport does not have its final size inside the
    // constructor.
    QTimer::singleShot(0, this, [self = QPointer<LetterIndexSheet>(this), currentIndex] {
        if (!self)
            return;
        fitPageToViewportWidth(*self->_list);
        QScrollBar *bar = self->_list->verticalScrollBar();
        // The estimate remains in force when no tile is found for the index.
        bar->setValue(self->_initialOffset);
        // Then the current tile at 40 % of the list, at once.
        if (QWidget *tile = self->_tiles.value(currentIndex)) {
            const int top = tile->mapTo(self->_list->widget(), QPoint(0, 0)).y();
            // Puts the tile's centre at 40 %. With its top at 400, a viewport of 300 and a height
            // of 38, the value is 400 - 120 + 19 = 299, so the centre shows at y 120. The scroll
            // bar clamps the value for tiles near either end.
            bar->setValue(top - int(self->_list->viewport()->height() * 0.4) + tile->height() / 2);
        }
    });
}

// Takes its arguments by value because the coroutine goes on after its caller has returned.
QCoro::Task<> showLetterIndexSheet(QPointer<QWidget> context, QPointer<QScrollArea> reader,
                                   QList<LetterAnchorRef> anchors, int currentIndex, double progress)
{
    if (!context)
        co_return;
    // The chosen index refers to the list the sheet was built from, so new anchors set on the
    // button meanwhile cannot shift it.
    const QList<LetterAnchorRef> chosenFrom = anchors;
    QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(
        context,
        [anchors, currentIndex, progress](ModalSheet &sheet) -> QWidget * {
            QPointer<ModalSheet> host(&sheet);
            return new LetterIndexSheet(anchors, currentIndex, progress, [host](int index) {
                if (host)
                    host->close(index);
            });
        },
        ModalSheetOptions{.topRadius = 20, .maxHeightFraction = 0.6});
    const std::optional<QVariant> chosen = co_await std::move(showing);
    // A sheet closed without a choice ends here, and the reader stays where it is.
    if (!chosen || !chosen->canConvert<int>())
        co_return;
    const int index = chosen->toInt();
    if (index < 0 || index >= chosenFrom.size())
        co_return;
    const LetterAnchorRef &anchor = chosenFrom[index];
    // The action comes before the check and the jump: it may destroy the reader or change its
    // layout, and the target is measured only afterwards.
    if (anchor.onTap)
        anchor.onTap();
    if (reader)
        jumpReaderToAnchor(*reader, anchor);
}

LetterIndexFab::LetterIndexFab(QScrollArea &area, QList<LetterAnchorRef> anchors, QWidget *parent)
    : TapSurface([this] { open(); }, parent), _area(&area), _anchors(std::move(anchors))
{
    setObjectName(QStringLiteral("LetterIndexFab"));
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Contents"));
}

// Measures afresh on each opening, so this button needs no watch on the anchors' offsets. Without
// anchors or a page in the reader nothing opens.
void LetterIndexFab::open()
{
    if (_anchors.isEmpty() || !_area || !_area->widget())
        return;
    const auto [maximum, pixels] = railScrollMetrics(*_area);
    const AnchorOffsets offsets = measureAnchorOffsets(_anchors, *_area);
    const int current = currentAnchorIndex(offsets, int(_anchors.size()), pixels);
    // Detached, as open() returns while the sheet is still up.
    startDetached(showLetterIndexSheet(this, _area, _anchors, current, readingProgress(maximum, pixels)));
}

void LetterIndexFab::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The larger inset below leaves room for the shadow, drawn 2 px lower: in a height of 44 the
    // pill ends at 40.5 and the shadow at 42.5.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -3.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 46));
    painter.drawRoundedRect(box.translated(0, 2), box.height() / 2, box.height() / 2);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    paintIcon(painter, QRectF(box.x() + 14, box.center().y() - 10, 20, 20), QStringLiteral("toc"), std::nullopt,
              AppColors::primary(), 20);
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(13, 700));
    painter.drawText(box.adjusted(40, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Contents"));
}

LetterBackToTopFab::LetterBackToTopFab(QScrollArea &area, QWidget *parent)
    : QWidget(parent), _area(&area), _button(new ScrollToTopButton(this))
{
    setObjectName(QStringLiteral("LetterBackToTopFab"));
    setFixedSize(_button->size());
    _button->setToolTip(QStringLiteral("Back to top"));
    connect(area.verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { _button->setShown(shownAt(value)); });
    // Uses the area's shared motion, so a tap takes over from a jump still running.
    connect(_button, &QAbstractButton::clicked, this, [this] {
        if (_area && _area->widget())
            animateReaderScroll(*_area, 0, std::chrono::milliseconds(420), QEasingCurve::OutCubic);
    });
    // valueChanged reports changes only; this sets the first state for a reader that is already
    // scrolled.
    _button->setShown(shownAt(area.verticalScrollBar()->value()));
}

} // namespace lectorio
