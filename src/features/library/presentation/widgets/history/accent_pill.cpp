/*
 * Wraps a one-line label in a rounded cream box that hugs its text at the start of whatever width
 * the pill is given, and keeps the label so the shown text can be read back.
 */
#include "features/library/presentation/widgets/history/accent_pill.h"

#include "shared/widgets/catalog/history_style.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"

#include <QHBoxLayout>

namespace lectorio {

AccentPill::AccentPill(const QString &text, const QColor &accent, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccentPill"));
    auto *box = new DecoratedBox([] { return BoxDecoration{.color = historyCream(), .radii = CornerRadii::all(11)}; });
    auto *inner = new QHBoxLayout(box);
    inner->setContentsMargins(9, 3, 9, 3);
    const QColor ink = inkOnLightChip(accent);
    _label = new KitText(text, {.font = kitFont(11.5, 800), .colour = [ink] { return ink; }, .wrap = false});
    inner->addWidget(_label);
    auto *layout = flushRow(this);
    layout->addWidget(box);
    // The stretch takes the spare width, so the cream box stays as wide as its text.
    layout->addStretch(1);
}

QString AccentPill::text() const { return _label->text(); }

} // namespace lectorio
