/*
 * Provides two waiting displays built entirely in their constructors: a caption row above a row of
 * placeholder pills, and a small bubble around a spinner. Neither has a method to stop or update
 * it, so the owner ends the wait by removing the widget.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_sections_loading.h"

#include "features/ai_chat/presentation/widgets/ai_chat_bubble_paint.h"
#include "features/ai_chat/presentation/widgets/assistant_connection_ghost.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

AiChatSectionsLoading::AiChatSectionsLoading(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatSectionsLoading"));
    auto *column = paddedColumn(this, QMargins(0, 12, 0, 0), 8);
    auto *caption = new QHBoxLayout;
    caption->setSpacing(8);
    auto *spinner = new LoadingRing(this, 11, 1.6);
    spinner->setFixedSize(11, 11);
    caption->addWidget(spinner, 0, Qt::AlignVCenter);
    caption->addWidget(new KitText(QStringLiteral("GATHERING SOURCES"),
                                   {.font = kitFont(10.5, 800, 1.0), .colour = &AppColors::textMuted, .wrap = false},
                                   this));
    caption->addStretch(1);
    column->addLayout(caption);
    auto *pills = new QHBoxLayout;
    pills->setSpacing(6);
    // Pairs of width and phase. The widths differ so the pills look like real labels, and the
    // phases lie a third apart so that they do not pulse in step.
    const std::pair<int, double> shapes[] = {{96, 0.0}, {74, 1.0 / 3}, {118, 2.0 / 3}};
    for (const auto &[width, phase] : shapes) {
        auto *ghost = new AssistantConnectionGhost(width, phase, this);
        // Kept for the accessor only; the pills are owned as children of this widget.
        _ghosts.push_back(ghost);
        pills->addWidget(ghost);
    }
    pills->addStretch(1);
    column->addLayout(pills);
}

AiChatTypingIndicator::AiChatTypingIndicator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatTypingIndicator"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    auto *spinner = new LoadingRing(this, 18, 2);
    spinner->setFixedSize(18, 18);
    row->addWidget(spinner);
    // Keeps the bubble at its content's size instead of stretching across the chat: 14 + 18 + 14 =
    // 46 wide and 12 + 18 + 12 = 42 high.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Paints only the bubble; the ring is a child widget and draws itself on top.
void AiChatTypingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintAiChatBubble(painter, QRectF(rect()), AppColors::surface());
}

} // namespace lectorio
