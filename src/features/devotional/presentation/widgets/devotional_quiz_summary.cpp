/*
 * Lays out a check icon, the score and a closing message in one centred column. The two static
 * line builders hold the wording and need no widget, so the texts can be had without building the
 * panel.
 */
#include "features/devotional/presentation/widgets/devotional_quiz_summary.h"

#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

DevotionalQuizSummary::DevotionalQuizSummary(int right, int total, const QString &praise, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalQuizSummary"));
    auto *column = flushColumn(this, 0);
    // This stretch and the one at the end share the spare height, which keeps the block vertically
    // centred.
    column->addStretch(1);
    column->addWidget(new KitIcon(QStringLiteral("check_circle"), 48, [] { return QColor(0xFF34C759u); }), 0,
                      Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(new KitText(scoreLine(right, total), {.font = kitFont(18, 800), .alignment = Qt::AlignHCenter}));
    column->addSpacing(6);
    column->addWidget(
        new KitText(messageLine(right, total, praise),
                    {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .alignment = Qt::AlignHCenter}));
    column->addStretch(1);
}

QString DevotionalQuizSummary::scoreLine(int right, int total)
{
    return QStringLiteral("%1 of %2 right").arg(right).arg(total);
}

QString DevotionalQuizSummary::messageLine(int right, int total, const QString &praise)
{
    // kContinue starts with its own space, so the parts join directly: 2 of 3 gives the missed
    // line, while 3 of 3 or 0 of 0 gives the praise.
    return (right == total ? praise : kMissed) + kContinue;
}

} // namespace lectorio
