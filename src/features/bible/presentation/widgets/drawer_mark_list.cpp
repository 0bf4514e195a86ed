/*
 * Keeps a list of rows and does the layout, painting and hit testing for them in a single widget.
 * measure turns the rows into a table of top edges and line counts for one width, and the
 * geometry, painting and mouse code all read that table. A query for another width overwrites the
 * table, so the methods call measure with the current width before they use it. Tooltips and
 * clicks go through rowAt to find the row, then removeRect to tell the button from the rest.
 */
#include "features/bible/presentation/widgets/drawer_mark_list.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/item_tooltip.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kPadding = 12;
constexpr int kFirstLine = 28;
constexpr int kGap = 4;
constexpr int kLabelLine = 18;
constexpr int kDot = 10;
constexpr int kReferenceLeft = 20;
const QString kRemoveTip = QStringLiteral("Remove mark");

// The fonts are built on first use, not during static initialisation, when no application object
// exists yet.
const QFont &referenceFont()
{
    static const QFont font = kitFont(15, 700);
    return font;
}
const QFont &kindFont()
{
    static const QFont font = kitFont(11);
    return font;
}
const QFont &labelFont()
{
    static const QFont font = kitFont(13, 600);
    return font;
}
const KitTextStyle &textStyle()
{
    static const KitTextStyle style{.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 2};
    return style;
}
// Rounded up to whole pixels so that row tops stay integers and no line is cut short.
int textLineHeight() { return int(std::ceil(QFontMetricsF(textStyle().font).lineSpacing())); }

} // namespace

DrawerMarkList::DrawerMarkList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawerMarkList"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMouseTracking(false);
}

void DrawerMarkList::setRows(QList<DrawerMarkRow> rows)
{
    _rows = std::move(rows);
    // No real width is -1, so the next measure rebuilds the table even if the widget keeps its
    // size. Without this the old tops would be used for the new rows.
    _measuredWidth = -1;
    updateGeometry();
    update();
}

// A text needs a second line exactly when it does not fit on one, and the
// list shows at most two, so one advance per row is all the measuring.
void DrawerMarkList::measure(int width) const
{
    if (width == _measuredWidth)
        return;
    _measuredWidth = width;
    _tops.clear();
    _lines.clear();
    // One entry more than there are rows: the last is the total height. An empty list gives just
    // {0}, so its height is 0.
    _tops.reserve(_rows.size() + 1);
    _lines.reserve(_rows.size());
    const QFontMetricsF metrics(textStyle().font);
    const int lineHeight = textLineHeight();
    int y = 0;
    for (const DrawerMarkRow &row : _rows) {
        _tops.append(y);
        const int lines = metrics.horizontalAdvance(row.text) <= width ? 1 : 2;
        _lines.append(lines);
        y += kPadding + kFirstLine + (row.label ? kGap + kLabelLine : 0) + kGap + lines * lineHeight + kPadding + 1;
    }
    _tops.append(y);
}

int DrawerMarkList::heightForWidth(int width) const
{
    measure(width);
    return _tops.last();
}

QSize DrawerMarkList::sizeHint() const { return {320, heightForWidth(width() > 0 ? width() : 320)}; }

void DrawerMarkList::resizeEvent(QResizeEvent *) { measure(width()); }

QRect DrawerMarkList::rowRect(int index) const
{
    measure(width());
    if (index < 0 || index >= _rows.size())
        return {};
    return {0, _tops.at(index), width(), _tops.at(index + 1) - _tops.at(index)};
}

// QRect::right() is the last pixel inside, hence the + 1: in a row 320 wide the button starts at
// 319 + 1 - 28 = 292 and ends flush with the edge.
QRect DrawerMarkList::removeRect(int index) const
{
    const QRect row = rowRect(index);
    if (row.isNull())
        return {};
    return {row.right() + 1 - kRemoveSize, row.top() + kPadding, kRemoveSize, kRemoveSize};
}

int DrawerMarkList::textLines(int index) const
{
    measure(width());
    return index >= 0 && index < _lines.size() ? _lines.at(index) : 0;
}

// Finds the first top beyond y and steps back one. With tops {0, 75, 190}, y = 74 gives row 0 and
// y = 75 gives row 1. At y = 190 the step lands on the total, which is no row, so the result is
// -1, as it is for a negative y.
int DrawerMarkList::rowAt(int y) const
{
    measure(width());
    const auto it = std::upper_bound(_tops.begin(), _tops.end(), y);
    const int index = int(it - _tops.begin()) - 1;
    return index >= 0 && index < _rows.size() ? index : -1;
}

void DrawerMarkList::paintEvent(QPaintEvent *event)
{
    measure(width());
    SmoothPainter painter(this);
    const int first = std::max(0, rowAt(event->rect().top()));
    const int lineHeight = textLineHeight();
    for (int i = first; i < _rows.size() && _tops.at(i) <= event->rect().bottom(); ++i) {
        const DrawerMarkRow &row = _rows.at(i);
        const QRect box = rowRect(i);
        const QRect remove = removeRect(i);
        int y = box.top() + kPadding;
        painter.setPen(Qt::NoPen);
        painter.setBrush(row.color);
        painter.drawEllipse(QRectF(0, y + (kFirstLine - kDot) / 2.0, kDot, kDot));
        painter.setFont(kindFont());
        const double kindWidth = QFontMetricsF(kindFont()).horizontalAdvance(row.kind);
        const QRectF kindBox(remove.left() - 8 - kindWidth, y, kindWidth, kFirstLine);
        painter.setPen(AppColors::textMuted());
        painter.drawText(kindBox, Qt::AlignVCenter | Qt::AlignRight, row.kind);
        // The reference gets what the kind and button leave over, and is elided to it; the floor
        // of 0 covers a list too narrow for both.
        const QRectF referenceBox(kReferenceLeft, y, std::max(0.0, kindBox.left() - 8 - kReferenceLeft), kFirstLine);
        painter.setFont(referenceFont());
        painter.setPen(AppColors::text());
        painter.drawText(referenceBox, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetricsF(referenceFont()).elidedText(row.reference, Qt::ElideRight, referenceBox.width()));
        paintIcon(painter, QRectF(remove).adjusted(5, 5, -5, -5), QStringLiteral("delete_outline"), std::nullopt,
                  AppColors::textSecondary(), kRemoveSize - 10);
        y += kFirstLine;
        if (row.label) {
            y += kGap;
            painter.setFont(labelFont());
            painter.setPen(row.color);
            painter.drawText(QRectF(0, y, width(), kLabelLine), Qt::AlignVCenter | Qt::AlignLeft,
                             QFontMetricsF(labelFont()).elidedText(*row.label, Qt::ElideRight, width()));
            y += kLabelLine;
        }
        y += kGap;
        painter.setFont(textStyle().font);
        painter.setPen(AppColors::textSecondary());
        const QStringList lines = KitText::linesFor(row.text, textStyle(), width());
        // The count reserved by measure caps the lines drawn, so a text that wraps differently
        // here cannot run into the next row.
        for (int line = 0; line < std::min<int>(int(lines.size()), _lines.at(i)); ++line)
            painter.drawText(QRectF(0, y + line * lineHeight, width(), lineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             lines.at(line));
        painter.fillRect(QRectF(0, box.bottom(), width(), 1), withAlpha(AppColors::border(), 0.7));
    }
}

bool DrawerMarkList::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent *>(event)->pos();
        const int index = rowAt(at.y());
        const bool onRemove = index >= 0 && removeRect(index).contains(at);
        return answerItemTooltip(event, this,
                                 onRemove ? std::optional(ItemTip{removeRect(index), kRemoveTip}) : std::nullopt);
    }
    return QWidget::event(event);
}

void DrawerMarkList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int index = rowAt(at.y());
    if (index < 0)
        return;
    // Copied before the callbacks run, since a callback may call setRows and replace the row that
    // holds it.
    const QString id = _rows.at(index).id;
    if (removeRect(index).contains(at)) {
        if (_onRemove)
            _onRemove(id);
    } else if (_onOpen) {
        _onOpen(id);
    }
}

} // namespace lectorio
