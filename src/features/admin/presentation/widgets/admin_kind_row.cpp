/*
 * Builds one row from a request kind: label and count on a line, then the bar, then the muted
 * detail. The caller supplies the full scale, since a single row cannot know the other kinds'
 * counts.
 */
#include "features/admin/presentation/widgets/admin_kind_row.h"

#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_metrics_models.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

QString adminKindDetail(const KindUsage &kind)
{
    return QStringLiteral("%1+ accounts · %2 tokens · %3").arg(kind.users).arg(formatUnits(kind.tokens), formatUsd(kind.usd));
}

// The bar is made without a parent and passes to this widget when the column takes it below; the
// pointer is kept so fraction() can read the bar's own value.
AdminKindRow::AdminKindRow(const KindUsage &kind, qint64 fullScale, QWidget *parent)
    : QWidget(parent), _bar(new AdminValueBar(kind.requests, fullScale))
{
    setObjectName(QStringLiteral("AdminKindRow"));
    auto *column = flushColumn(this, 4);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new KitText(kind.label(), {.font = kitFont(13), .wrap = false}), 1);
    line->addWidget(new KitText(QString::number(kind.requests), {.font = kitFont(13, 700), .wrap = false}));
    column->addLayout(line);
    column->addWidget(_bar);
    column->addWidget(adminMutedText(adminKindDetail(kind), 11.5));
}

double AdminKindRow::fraction() const
{
    return _bar->fraction();
}

} // namespace lectorio
