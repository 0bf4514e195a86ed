/*
 * Fills a single row in the constructor and keeps no pointers to its parts, which belong to the
 * header as child widgets.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_section_header.h"

#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

AiChatSectionHeader::AiChatSectionHeader(const QString &icon, const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *row = flushRow(this, 5);
    row->addWidget(new KitIcon(icon, 13, &AppColors::textMuted, this));
    row->addWidget(new KitText(title, {.font = kitFont(10, 800, 0.6), .colour = &AppColors::textMuted, .wrap = false},
                               this));
    // Takes up the spare width, so the icon and title stay together at the left.
    row->addStretch(1);
}

} // namespace lectorio
