#include "features/auth/presentation/widgets/no_account_server_note.h"

#include "services/session/supabase_config.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

NoAccountServerNote::NoAccountServerNote(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NoAccountServerNote"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox([] { return frostedInsetDecoration(12); });
    outer->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new KitIcon(QStringLiteral("cloud_off"), 22, &AppColors::textMuted), 0, Qt::AlignTop);
    row->addWidget(new KitText(SupabaseConfig::noServerNotice(),
                               {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4}),
                   1);
}

} // namespace lectorio
