#include "features/journal/presentation/widgets/journal_kind_tabs.h"

#include "features/journal/application/journal_home_rules.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

namespace lectorio {

namespace {

QFont journalTabFont(bool selected) { return kitFont(13.5, selected ? 700 : 600); }

} // namespace

JournalKindTab::JournalKindTab(QString label, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _selected(selected)
{
    setObjectName(QStringLiteral("journal-tab-") + _label);
    setAccessibleName(_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize JournalKindTab::sizeHint() const
{
    return {int(std::ceil(QFontMetricsF(journalTabFont(true)).horizontalAdvance(_label))), JournalKindTabs::kHeight};
}

void JournalKindTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = journalTabFont(_selected);
    const double textHeight = QFontMetricsF(font).height();
    painter.setFont(font);
    painter.setPen(_selected ? AppColors::text() : AppColors::textSecondary());
    painter.drawText(QRectF(0, 0, width(), textHeight), Qt::AlignLeft | Qt::AlignVCenter, _label);
    if (_selected)
        painter.fillPath(roundedPath(QRectF(0, textHeight + 5, width(), 2.5), CornerRadii::all(2)), AppColors::primary());
}

JournalKindTabs::JournalKindTabs(const QList<JournalEntry> &entries, std::optional<JournalEntryKind> chosen,
                                 Choose onChoose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalKindTabs"));
    const QList<JournalEntryKind> kinds = journalTabKinds(entries);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (kinds.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    setFixedHeight(kHeight);
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(18);
    const auto add = [&](const QString &label, bool selected, std::optional<JournalEntryKind> kind) {
        auto *tab = new JournalKindTab(label, selected, [onChoose, kind] {
            if (onChoose)
                onChoose(kind);
        });
        _tabs.append(tab);
        row->addWidget(tab);
    };
    add(QStringLiteral("All"), !chosen, std::nullopt);
    for (JournalEntryKind kind : kinds)
        add(JournalEntryKindMeta::label(kind), chosen == kind, kind);
    row->addStretch(1);
    auto *scroll = new QScrollArea;
    makePlainHorizontalStrip(*scroll, strip);
    scroll->setFixedHeight(kHeight);
    outer->addWidget(scroll);
}

QStringList JournalKindTabs::labels() const
{
    QStringList labels;
    for (const JournalKindTab *tab : _tabs)
        labels.append(tab->label());
    return labels;
}

} // namespace lectorio
