/*
 * Builds a fixed placeholder page in its constructor: a centred icon, a heading and one sentence
 * go into a column that is handed to the base page as its body. The title goes straight to the
 * base class, and the code here changes nothing once the page is built.
 */
#include "features/analyze/presentation/screens/analyze_stub_screen.h"

#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

AnalyzeStubScreen::AnalyzeStubScreen(const QString &title, Router &router, QWidget *parent)
    : AnalyzeSubPage(title, router, parent)
{
    setObjectName(QStringLiteral("AnalyzeStubScreen"));
    auto *body = new QWidget;
    auto *column = paddedColumn(body, QMargins(40, 0, 40, 0), 0);
    // This stretch and the equal one after the texts share the spare height, which keeps the group
    // in the vertical middle.
    column->addStretch(1);
    column->addWidget(new KitIcon(QStringLiteral("compare_arrows"), 48, &AppColors::textMuted), 0, Qt::AlignHCenter);
    column->addSpacing(14);
    column->addWidget(new KitText(heading(), {.font = kitFont(18, 800), .colour = &AppColors::text, .wrap = false}), 0,
                      Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(new KitText(QStringLiteral("This part of Analyze is still under construction."),
                                  {.font = kitFont(13), .colour = &AppColors::textSecondary, .alignment = Qt::AlignHCenter}));
    column->addStretch(1);
    setBody(body);
}

} // namespace lectorio
