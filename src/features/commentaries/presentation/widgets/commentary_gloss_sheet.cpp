/*
 * Explains one abbreviation in a modal bottom sheet. showCommentaryGlossSheet looks the
 * abbreviation up first and opens the sheet only for a hit; CommentaryGlossSheetContent then
 * stacks the four texts and paints its own drag handle above them.
 */
#include "features/commentaries/presentation/widgets/commentary_gloss_sheet.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

CommentaryGlossSheetContent::CommentaryGlossSheetContent(const QString &abbreviation, const CommentaryGloss &gloss,
                                                         QWidget *parent)
    : QWidget(parent)
{
    // The top margin of 18 + 4 + 18 = 40 px holds the handle with 18 px above and below it;
    // paintEvent draws at the same 18, so the two have to change together.
    auto *column = paddedColumn(this, QMargins(24, 18 + kHandleHeight + 18, 24, 24), 0);
    QFont expansionFont = kitFont(14);
    expansionFont.setItalic(true);
    auto *title = new KitText(abbreviation, {.font = kitFont(22, 700), .colour = [] { return AppColors::primary(); }}, this);
    auto *expansion = new KitText(gloss.expansion, {.font = expansionFont, .colour = [] { return AppColors::textSecondary(); }}, this);
    auto *meaning = new KitText(gloss.meaning, {.font = kitFont(16), .lineHeight = 1.35}, this);
    auto *note = new KitText(kCommentaryGlossNote, {.font = kitFont(12), .colour = [] { return AppColors::textSecondary(); },
                                                    .lineHeight = 1.35},
                             this);
    title->setObjectName(QStringLiteral("glossAbbreviation"));
    expansion->setObjectName(QStringLiteral("glossExpansion"));
    meaning->setObjectName(QStringLiteral("glossMeaning"));
    column->addWidget(title);
    column->addSpacing(6);
    column->addWidget(expansion);
    column->addSpacing(14);
    column->addWidget(meaning);
    column->addSpacing(18);
    column->addWidget(note);
}

void CommentaryGlossSheetContent::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::border());
    // In a sheet 360 px wide the handle starts at (360 - 36) / 2 = 162. A radius of 2 is half its
    // height, which rounds the ends fully.
    painter.drawRoundedRect(QRectF((width() - kHandleWidth) / 2.0, 18, kHandleWidth, kHandleHeight), 2, 2);
}

// Both parameters are taken by value, so the coroutine's frame keeps them while it is suspended.
// The guarded context turns null if its widget is destroyed.
QCoro::Task<> showCommentaryGlossSheet(QPointer<QWidget> context, QString abbreviation)
{
    const std::optional<CommentaryGloss> gloss = commentaryGlossFor(abbreviation);
    if (!gloss || !context)
        co_return;
    // The builder holds copies of the word and its gloss and so does not lean on this function's
    // locals.
    auto builder = [abbreviation, explained = *gloss](ModalSheet &) -> QWidget * {
        return new CommentaryGlossSheetContent(abbreviation, explained);
    };
    // dragHandle is off because the content paints the handle itself.
    auto sheet = showModalBottomSheet(context, builder,
                                      {.background = AppColors::background(),
                                       .topRadius = 24,
                                       .dragHandle = false,
                                       .barrier = QColor(0, 0, 0, 115)});
    (void)co_await std::move(sheet);
}

} // namespace lectorio
