#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"

#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

QFont sourcePillFont() { return kitFont(12, 700); }

} // namespace

SourcePill::SourcePill(QString label, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _selected(selected)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, _label, true);
}

QSize SourcePill::sizeHint() const
{
    const QFontMetricsF metrics(sourcePillFont());
    return {int(std::ceil(metrics.horizontalAdvance(_label))) + 24, std::max(32, int(std::ceil(metrics.height())) + 12)};
}

void SourcePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (_selected)
        paintPill(painter, rect(), AppColors::primary(), AppColors::primary());
    else
        paintPill(painter, rect(), AppColors::surfaceLight(), AppColors::border());
    if (isPressed())
        paintPill(painter, rect(), withAlpha(AppColors::text(), 0.08));
    painter.setFont(sourcePillFont());
    painter.setPen(_selected ? AppColors::background() : AppColors::textSecondary());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
}

LexiconSourcePills::LexiconSourcePills(QList<LexiconEntryRecord> entries, int selectedIndex,
                                       std::function<void(int)> onSelect, QStringList extraLabels, QWidget *parent)
    : QWidget(parent)
{
    QStringList labels;
    for (const LexiconEntryRecord &entry : entries)
        labels.append(entry.sourceLabel);
    labels.append(extraLabels);
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, this);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const int index = int(i);
        auto *pill = new SourcePill(labels[i], index == selectedIndex, [onSelect, index] {
            if (onSelect)
                onSelect(index);
        }, this);
        _pills.append(pill);
        wrap->addWidget(pill);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace lectorio
