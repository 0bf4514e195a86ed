/*
 * Builds a small card with a cloud-off icon beside a notice, whose wording is asked of
 * SupabaseConfig once, when the widget is built; text() reads it back from the label, so no second
 * copy is kept.
 */
#include "features/auth/presentation/widgets/no_account_server_note.h"

#include "services/session/supabase_config.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

NoAccountServerNote::NoAccountServerNote(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NoAccountServerNote"));
    auto *outer = flushRow(this);
    auto *card = new DecoratedBox([] { return frostedInsetDecoration(12); });
    outer->addWidget(card);
    auto *row = paddedRow(card, QMargins(14, 12, 14, 12), 12);
    // Aligned to the top, so the icon stays beside the first line when the notice takes several.
    row->addWidget(new KitIcon(QStringLiteral("cloud_off"), 22, &AppColors::textMuted), 0, Qt::AlignTop);
    _text = new KitText(SupabaseConfig::noServerNotice(),
                        {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4});
    row->addWidget(_text, 1);
}

QString NoAccountServerNote::text() const { return _text->text(); }

} // namespace lectorio
