#include "features/analyze/presentation/widgets/analyze_history_list.h"

#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "features/analyze/presentation/widgets/analyze_hue_squares.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
AnalyzeRecentEntry analyzeRecentEntry(const RecentVerse &verse)
{
    return {verse.passage.label(), verse.kindLabel.toUpper(), verse.when, huesOfShares(verse.themes)};
}

AnalyzeRecentEntry analyzeRecentEntry(const RecentAnalysis &pair)
{
    return {pair.pair.title(), analyzeLinkTypeLabel(pair.pair.type).toUpper(), pair.when, huesOfShares(pair.pair.themes)};
}

AnalyzeRecentEntry analyzeRecentEntry(const RecentCluster &cluster)
{
    return {cluster.title(),
            QStringLiteral("SYNTHESIS · ") + QString::number(cluster.passages.size()) + QStringLiteral(" TEXTS"),
            cluster.when, cluster.hues};
}

AnalyzeRecentRow::AnalyzeRecentRow(AnalyzeRecentEntry entry, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry))
{
    auto *card = new DecoratedBox(analyzeCardDecoration([] { return AppColors::background(); }, 15));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(new KitText(_entry.title, {.font = kitFont(13.5, 800), .wrap = false}));
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    auto *kicker = new KitText(_entry.kicker, {.font = kitFont(10, 800, 0.8),
                                               .colour = [] { return QColor::fromRgba(0xFF8A93A3); },
                                               .wrap = false});
    kicker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *when = new KitText(_entry.when, {.font = kitFont(10.5, 600), .colour = [] { return AppColors::textMuted(); },
                                           .wrap = false});
    when->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(kicker, 0, Qt::AlignVCenter);
    line->addWidget(when, 1, Qt::AlignVCenter);
    texts->addLayout(line);
    row->addLayout(texts, 1);
    row->addWidget(new AnalyzeHueSquares(_entry.hues, 4, true), 0, Qt::AlignVCenter);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AnalyzePressable(card, std::move(onTap), 15, QMargins(0, 0, 0, 10)));
}

AnalyzeRecentList::AnalyzeRecentList(QList<AnalyzeRecentEntry> entries, std::function<void(int index)> onTapIndex,
                                     std::function<void()> onSeeAll, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (entries.isEmpty()) {
        hide();
        return;
    }
    column->addSpacing(17);
    _header = new AnalyzeSectionHeader(title, QStringLiteral("My Analyses"), std::move(onSeeAll));
    column->addWidget(_header);
    column->addSpacing(8);
    for (int i = 0; i < int(entries.size()); ++i) {
        auto *row = new AnalyzeRecentRow(entries[i], [onTapIndex, i] {
            if (onTapIndex)
                onTapIndex(i);
        });
        _rows.append(row);
        column->addWidget(row);
    }
}

AnalyzeHistoryList::AnalyzeHistoryList(const QString &title, const QList<RecentVerse> &verses,
                                       const QList<RecentAnalysis> &pairs, const QList<RecentCluster> &clusters,
                                       std::function<void(const RecentVerse &)> onVerse,
                                       std::function<void(const RecentAnalysis &)> onPair,
                                       std::function<void(const RecentCluster &)> onCluster,
                                       std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
{
    QList<AnalyzeRecentEntry> entries;
    QList<std::function<void()>> actions;
    for (const RecentVerse &verse : verses) {
        entries.append(analyzeRecentEntry(verse));
        actions.append([onVerse, verse] { if (onVerse) onVerse(verse); });
    }
    for (const RecentAnalysis &pair : pairs) {
        entries.append(analyzeRecentEntry(pair));
        actions.append([onPair, pair] { if (onPair) onPair(pair); });
    }
    for (const RecentCluster &cluster : clusters) {
        entries.append(analyzeRecentEntry(cluster));
        actions.append([onCluster, cluster] { if (onCluster) onCluster(cluster); });
    }
    const bool empty = entries.isEmpty();
    _list = new AnalyzeRecentList(std::move(entries),
                                  [actions](int index) {
                                      if (index >= 0 && index < actions.size())
                                          actions[index]();
                                  },
                                  std::move(onSeeAll), title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_list);
    if (empty)
        hide();
}

} // namespace lectorio
