/*
 * Stacks the message over the retry button and holds the pair in the vertical middle with an equal
 * stretch above and below. The retry callback is handed on to the button, so this widget keeps no
 * load state.
 */
#include "features/analyze/presentation/widgets/analyze_load_failure.h"

#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

AnalyzeLoadFailure::AnalyzeLoadFailure(std::function<void()> onRetry, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeLoadFailure"));
    auto *column = paddedColumn(this, QMargins(40, 0, 40, 0), 0);
    column->addStretch(1);
    column->addWidget(new KitText(message(), {.font = kitFont(14, 600),
                                              .colour = &AppColors::textSecondary,
                                              .alignment = Qt::AlignHCenter}));
    column->addSpacing(14);
    auto *retry = new OutlinedRunButton(std::move(onRetry));
    retry->setObjectName(QStringLiteral("AnalyzeRetry"));
    retry->setFace(QStringLiteral("refresh"), QStringLiteral("Retry"), true);
    retry->setFixedWidth(160);
    // Stored as a plain QWidget, which keeps the button's own type out of the header.
    _retry = retry;
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace lectorio
