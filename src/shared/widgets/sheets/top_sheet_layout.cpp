/*
 * Builds the inside of a top sheet: a scrolling column over a grab bar, and a title row of fixed
 * height. The scaffold reports the height its content would like, and when it gets less the column
 * scrolls while the grab bar stays put.
 */
#include "shared/widgets/sheets/top_sheet_layout.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

class TopSheetGrabBar final : public QWidget {
public:
    TopSheetGrabBar() { setFixedSize(36, 4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::border());
        // A radius of 2 on a bar 4 high makes its ends fully round.
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// Asks for the column's full height; showTopSheet caps it.
class TopSheetScaffoldBox final : public QWidget {
public:
    QWidget *padded = nullptr;
    [[nodiscard]] QSize sizeHint() const override
    {
        // The padded content is asked directly, because a scroll area's own size hint is bounded
        // and would keep long sheets short. The 14 is the grab bar's 4 plus the bottom margin of
        // 10: a column of 200 has 22 of padding and asks for 236.
        const QSize column = padded ? padded->sizeHint() : QSize();
        return {column.width(), column.height() + 14};
    }
};

} // namespace

QWidget *topSheetScaffold(QWidget *column)
{
    auto *sheet = new TopSheetScaffoldBox;
    sheet->setObjectName(QStringLiteral("TopSheetScaffold"));
    auto *layout = paddedColumn(sheet, QMargins(0, 0, 0, 10), 0);
    auto *scroll = new QScrollArea;
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    auto *padded = new QWidget;
    padded->setAutoFillBackground(false);
    auto *paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(20, 14, 20, 8);
    paddedLayout->addWidget(column);
    scroll->setWidget(padded);
    // The stretch gives the scroll area all the height the grab bar leaves, so a capped sheet
    // shortens only the scrolling part.
    layout->addWidget(scroll, 1);
    layout->addWidget(new TopSheetGrabBar, 0, Qt::AlignHCenter);
    sheet->padded = padded;
    return sheet;
}

QWidget *topSheetTitle(const QString &title, QWidget *trailing)
{
    auto *row = new QWidget;
    // One height with or without the trailing control, so the sheet keeps its size.
    row->setFixedHeight(36);
    auto *layout = flushRow(row);
    layout->addWidget(new KitText(title, {.font = kitFont(16, 700), .wrap = false}), 0, Qt::AlignVCenter);
    // The stretch keeps the title at the start and pushes a trailing control to the row's end.
    layout->addStretch(1);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

} // namespace lectorio
