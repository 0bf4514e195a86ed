/*
 * Lays out the tag above the label in a stretching column, with the optional trailing widget 8 px
 * to its right.
 */
#include "features/devotional/presentation/widgets/devotional_step_header.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

DevotionalStepHeader::DevotionalStepHeader(QString label, QString tag, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalStepHeader"));
    auto *texts = flushColumn(nullptr, 0);
    texts->addWidget(
        new KitText(std::move(tag), {.font = kitFont(12, 700, 0.8), .colour = &AppColors::primary, .wrap = false}));
    texts->addSpacing(4);
    texts->addWidget(new KitText(std::move(label),
                                 {.font = kitFont(13.5, 600), .colour = &AppColors::textSecondary, .maxLines = 2}));
    auto *row = flushRow(this, 0);
    row->addLayout(texts, 1);
    if (trailing) {
        // Centres the text column against a trailing widget taller than itself; without trailing
        // there is nothing to align to.
        texts->setAlignment(Qt::AlignVCenter);
        row->addSpacing(8);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    // The fixed vertical policy keeps a parent layout from stretching the header beyond its size
    // hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace lectorio
