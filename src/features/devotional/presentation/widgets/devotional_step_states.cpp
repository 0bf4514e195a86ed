/*
 * Wraps the text in a holder whose layout centres it; the holder is returned without a parent, so
 * the caller has to place it in a layout or otherwise own it.
 */
#include "features/devotional/presentation/widgets/devotional_step_states.h"

#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

QWidget *devotionalStepMessage(const QString &text)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    auto *message =
        new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
    message->setObjectName(QStringLiteral("DevotionalStepMessage"));
    layout->addWidget(message, 0, Qt::AlignCenter);
    return holder;
}

} // namespace lectorio
