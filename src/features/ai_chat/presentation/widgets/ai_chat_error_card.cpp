/*
 * Shows a failure notice beside an icon and, if the notice's own text allows it, a button that
 * calls onRetry. All of it is decided in the constructor, so another notice takes another card.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"

#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "shared/widgets/buttons/book_text_button.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

AiChatErrorCard::AiChatErrorCard(const QString &text, std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent), _text(text)
{
    setObjectName(QStringLiteral("AiChatErrorCard"));
    auto *column = paddedColumn(this, QMargins(14, 12, 14, 10), 6);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new KitIcon(QStringLiteral("cloud_off"), 20, &AppColors::textMuted, this), 0, Qt::AlignTop);
    row->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted, .lineHeight = 1.4}, this), 1);
    column->addLayout(row);
    // Decided from the text alone. If it says no, onRetry is dropped and _retry stays null, which
    // is what retryButton() reports.
    if (aiChatErrorCanRetry(text)) {
        auto *retry = new BookTextButton(QStringLiteral("refresh"), &AppColors::primary, this);
        retry->setText(QStringLiteral("Try again"));
        // The callback moves into the connection and lives as long as that does; an empty one
        // makes the click do nothing.
        connect(retry, &QAbstractButton::clicked, this, [onRetry = std::move(onRetry)] {
            if (onRetry)
                onRetry();
        });
        column->addWidget(retry, 0, Qt::AlignLeft);
        _retry = retry;
    }
}

void AiChatErrorCard::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, 14);
}

} // namespace lectorio
