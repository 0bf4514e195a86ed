/*
 * Builds the timeline as one padded column whose rows are made page by page: the list gives
 * PagedRows a builder that turns an item index into a century header, a letter row or a gap. A tap
 * on a header passes its century to toggleCentury, and a letter row opens through the given
 * action. A header paints itself and never changes its own expanded state, so a toggle shows only
 * once the list is built again from new items.
 */
#include "features/letters/presentation/widgets/letters_timeline_list.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>


namespace lectorio {

// Texts and arrow state are copied out of the item, so the header keeps no reference to it. A
// count of 1 reads "1 letter", while 0 and 2 read "0 letters" and "2 letters".
LettersCenturyHeader::LettersCenturyHeader(const LettersTimelineItem &item, std::function<void()> onTap,
                                           QWidget *parent)
    : QWidget(parent), _title(englishOrdinal(item.century) + QStringLiteral(" century")),
      _count(QString::number(item.count) + (item.count == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters"))),
      _expanded(item.expanded), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("LettersCenturyHeader"));
    setFixedHeight(sizeHint().height());
    setCursor(Qt::PointingHandCursor);
}

void LettersCenturyHeader::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintIcon(painter, QRectF(4, 8, 20, 20),
              _expanded ? QStringLiteral("keyboard_arrow_down") : QStringLiteral("keyboard_arrow_right"), std::nullopt,
              AppColors::textMuted(), 20);
    painter.setFont(kitFont(16, 700));
    painter.setPen(AppColors::text());
    // Measured after setFont, since the metrics follow the painter's current font. The count and
    // the rule are placed from this width.
    const double titleWidth = painter.fontMetrics().horizontalAdvance(_title);
    painter.drawText(QRectF(30, 0, titleWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, _title);
    painter.setFont(kitFont(13, 600));
    painter.setPen(AppColors::textMuted());
    const double countLeft = 30 + titleWidth + 10;
    const double countWidth = painter.fontMetrics().horizontalAdvance(_count);
    painter.drawText(QRectF(countLeft, 0, countWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, _count);
    // With a title 100 wide and a count 50 wide, the count starts at 140 and the rule at 202; in a
    // header 400 wide the rule ends at 396. When no room is left, the rule is dropped.
    const double lineLeft = countLeft + countWidth + 12;
    if (lineLeft < width() - 4)
        painter.fillRect(QRectF(lineLeft, height() / 2.0, width() - 4 - lineLeft, 1), AppColors::border());
}

void LettersCenturyHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the header cancels the tap, and an empty callback is allowed.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

QWidget *lettersTimelineList(const QList<LettersTimelineItem> &items, int visible, PagedRows &rows,
                             const LetterLibrary &library, const OpenLetter &open,
                             const std::function<void(int)> &toggleCentury)
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("LettersTimeline"));
    auto *column = paddedColumn(list, QMargins(20, 12, 20, 12), 0);
    // Made again for each page the list grows by, so it keeps what it needs.
    rows.fill(*column, nullptr, 1, visible, int(items.size()),
              [items, library, open, toggleCentury](int i) -> QWidget * {
                  const LettersTimelineItem &item = items.at(i);
                  switch (item.kind) {
                  case LettersTimelineItem::Kind::header:
                      // The header outlives this call, so its callback copies the century instead
                      // of holding the item reference.
                      return new LettersCenturyHeader(item, [toggleCentury, century = item.century] {
                          toggleCentury(century);
                      });
                  case LettersTimelineItem::Kind::letter: {
                      auto *row = new QWidget;
                      auto *rowLayout = new QVBoxLayout(row);
                      rowLayout->setContentsMargins(0, 0, 0, 6);
                      rowLayout->addWidget(letterArticleRow(item.letter, library, open, 3, true));
                      return row;
                  }
                  // Leaves the switch for the spacer below, so the builder returns a widget
                  // whatever the kind.
                  case LettersTimelineItem::Kind::gap:
                      break;
                  }
                  auto *gap = new QWidget;
                  gap->setFixedHeight(6);
                  return gap;
              });
    return list;
}

} // namespace lectorio
