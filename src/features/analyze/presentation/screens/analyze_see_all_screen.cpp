/*
 * Shows one full list of classic pairs, verses or starter clusters and hands the tapped entry back
 * to the page that opened it. Each source is first turned into the same kind of row data, which
 * also carries the original item in a QVariant. The screen shows a loading state, awaits the rows
 * and then builds either the list or an empty text. A tap pops the route with the item, whose type
 * tells the receiver what was chosen.
 */
#include "features/analyze/presentation/screens/analyze_see_all_screen.h"

#include "features/analyze/application/classic_pairs_pool.h"
#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "features/analyze/presentation/widgets/analyze_history_list.h"
#include "features/analyze/presentation/widgets/analyze_hue_squares.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/reference_format.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The pairs come from a pool in the program, so this is a plain function with nothing to await and
// no failure to handle.
QList<AnalyzeSeeAllRowData> pairRows()
{
    QList<AnalyzeSeeAllRowData> rows;
    for (const AnalysisPair &pair : kClassicPairsPool())
        rows.append({.kicker = analyzeLinkTypeLabel(pair.type).toUpper(),
                     .title = pair.title(),
                     .hook = pair.hook,
                     .hues = huesOfShares(pair.themes),
                     .item = QVariant::fromValue(pair)});
    return rows;
}

// The loader's items as rows; none, with a warning naming `what`, when loading fails.
template <class Loader, class ToRow>
QCoro::Task<QList<AnalyzeSeeAllRowData>> loadedRows(Loader loader, const char *what, ToRow toRow)
{
    // Lives outside the try block so that the handler can empty it: if converting an item throws
    // halfway, the rows made so far are dropped and the list is not shown in part.
    QList<AnalyzeSeeAllRowData> rows;
    try {
        const auto items = co_await loader.load();
        for (const auto &item : items)
            rows.append(toRow(item));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[analyze]" << what << error.what();
        rows.clear();
    }
    co_return rows;
}

// Not a coroutine itself; it passes on the task of loadedRows, which owns the loader and the
// conversion function for as long as it runs.
QCoro::Task<QList<AnalyzeSeeAllRowData>> verseRows(ClassicVersesLoader loader)
{
    return loadedRows(std::move(loader), "classic verses:", [](const FeaturedVerse &verse) {
        return AnalyzeSeeAllRowData{.kicker = verse.kindLabel.toUpper(),
                                    .title = abbreviateReferenceLabel(verse.ref.label()),
                                    .hook = verse.hook,
                                    .hues = huesOfShares(verse.distribution),
                                    .item = QVariant::fromValue(verse)};
    });
}

QCoro::Task<QList<AnalyzeSeeAllRowData>> clusterRows(StarterClustersLoader loader)
{
    return loadedRows(std::move(loader), "starter clusters:", [](const StarterCluster &cluster) {
        return AnalyzeSeeAllRowData{.kicker = cluster.label,
                                    .title = cluster.title(),
                                    .hook = cluster.hook,
                                    .hues = cluster.hues,
                                    .item = QVariant::fromValue(cluster)};
    });
}

} // namespace

// Reads the kind from the route's word. Anything but the two words tested, an empty string
// included, gives the pairs: "clusters" selects clusters, while "Clusters" falls through because
// the comparison is case-sensitive.
AnalyzeSeeAllKind analyzeSeeAllKindOf(const QString &parameter)
{
    if (parameter == QStringLiteral("verses"))
        return AnalyzeSeeAllKind::verses;
    if (parameter == QStringLiteral("clusters"))
        return AnalyzeSeeAllKind::clusters;
    return AnalyzeSeeAllKind::pairs;
}

QString analyzeSeeAllTitle(AnalyzeSeeAllKind kind)
{
    switch (kind) {
    case AnalyzeSeeAllKind::verses:
        return QStringLiteral("Classic verses");
    case AnalyzeSeeAllKind::clusters:
        return QStringLiteral("Starter clusters");
    case AnalyzeSeeAllKind::pairs:
        break;
    }
    return QStringLiteral("Classic pairs");
}

// Loads only the source that the kind asks for. Pairs leave the switch and are returned without
// waiting.
QCoro::Task<QList<AnalyzeSeeAllRowData>> loadAnalyzeSeeAllRows(AnalyzeSeeAllKind kind, AnalyzeSeeAllSources sources)
{
    switch (kind) {
    case AnalyzeSeeAllKind::verses: {
        QList<AnalyzeSeeAllRowData> rows = co_await verseRows(sources.verses);
        co_return rows;
    }
    case AnalyzeSeeAllKind::clusters: {
        QList<AnalyzeSeeAllRowData> rows = co_await clusterRows(sources.clusters);
        co_return rows;
    }
    case AnalyzeSeeAllKind::pairs:
        break;
    }
    co_return pairRows();
}

// Builds the card from the stored _data, since the parameter has already been moved from by the
// time the body runs.
AnalyzeSeeAllRow::AnalyzeSeeAllRow(AnalyzeSeeAllRowData data, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _data(std::move(data))
{
    setObjectName(QStringLiteral("AnalyzeSeeAllRow"));
    auto *card = new DecoratedBox(analyzeCardDecoration(&AppColors::surface, 15));
    auto *column = paddedColumn(card, QMargins(14, 12, 14, 12), 0);
    column->addWidget(new KitText(_data.kicker, {.font = kitFont(10, 700, 1.0), .colour = &AppColors::textMuted,
                                                 .wrap = false}));
    column->addSpacing(5);
    column->addWidget(new KitText(_data.title, {.font = kitFont(13.5, 800), .colour = &AppColors::text, .maxLines = 2}));
    column->addSpacing(3);
    column->addWidget(new KitText(_data.hook, {.font = kitFont(12), .colour = &AppColors::textSecondary, .maxLines = 2}));
    column->addSpacing(8);
    column->addWidget(new AnalyzeHueSquares(_data.hues, 5, false, 10), 0, Qt::AlignLeft);
    auto *pressable = new AnalyzePressable(card, std::move(onTap), 15);
    // Keeps the surface that takes the tap, which is the pressable's and not this outer widget.
    _tapTarget = pressable->surface();
    auto *layout = new QVBoxLayout(this);
    // The gap between rows is part of each row, below its card. The last row therefore brings its
    // own room at the end, and the list's column needs no bottom margin.
    layout->setContentsMargins(0, 0, 0, kAnalyzeRowGap + kAnalyzeRowShadowRoom);
    layout->addWidget(pressable);
}

AnalyzeSeeAllScreen::AnalyzeSeeAllScreen(AnalyzeSeeAllKind kind, Router &router, AnalyzeSeeAllSources sources,
                                         QWidget *parent)
    : AnalyzeSubPage(analyzeSeeAllTitle(kind), router, parent), _kind(kind)
{
    setObjectName(QStringLiteral("AnalyzeSeeAllScreen"));
    // The loading state must come before the load. A kind that needs no waiting can finish inside
    // this constructor, and a loading state set afterwards would cover its rows.
    showLoading();
    startDetached(load(this, kind, std::move(sources)));
}

// The page can be closed while the rows load, so the coroutine holds a guarded pointer and drops
// the rows if the page is gone.
QCoro::Task<> AnalyzeSeeAllScreen::load(QPointer<AnalyzeSeeAllScreen> self, AnalyzeSeeAllKind kind,
                                        AnalyzeSeeAllSources sources)
{
    const QList<AnalyzeSeeAllRowData> rows = co_await loadAnalyzeSeeAllRows(kind, std::move(sources));
    if (self)
        self->showRows(rows);
}

void AnalyzeSeeAllScreen::showRows(const QList<AnalyzeSeeAllRowData> &rows)
{
    _loading = false;
    // A failed load arrives as an empty list too, so it shows the same text as a source without
    // entries; the difference appears only in the log.
    if (rows.isEmpty()) {
        showCentredText(QStringLiteral("Nothing here yet."));
        return;
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AnalyzeSeeAllList"));
    makePlainVerticalScroll(*scroll);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The last row holds the room below it.
    column->setContentsMargins(20, 8, 20, 0);
    column->setSpacing(0);
    QLayout *list = analyzeCardListLayout();
    column->addLayout(list);
    // The tap handlers hold a guarded router and their own copy of the item, so they do not depend
    // on the rows list, which ends with the load.
    QPointer<Router> router = this->router();
    for (const AnalyzeSeeAllRowData &row : rows) {
        const QVariant item = row.item;
        list->addWidget(new AnalyzeSeeAllRow(row, [router, item] {
            if (router)
                router->popWithResult(item);
        }));
    }
    // Takes up the spare height, so a short list stays at the top and its rows are not stretched.
    column->addStretch(1);
    scroll->setWidget(content);
    setBody(scroll);
}

// Searches the current body at each call, so it gives an empty list while there is no body or the
// body holds no rows, as with the empty text.
QList<AnalyzeSeeAllRow *> AnalyzeSeeAllScreen::rows() const
{
    return body() ? body()->findChildren<AnalyzeSeeAllRow *>() : QList<AnalyzeSeeAllRow *>();
}

QString AnalyzeSeeAllScreen::emptyText() const { return centredText(); }

} // namespace lectorio
