/*
 * Lists saved and recent analyses in two sections built from the home data. The base class loads
 * that data and calls showHome, which makes the rows through _rows and then sets the body. Tapping
 * a verse or cluster fills the shared query controller and closes the page; tapping a pair
 * launches its analysis instead of filling the query. The row callbacks hold the page weakly and
 * test it before use.
 */
#include "features/analyze/presentation/screens/analyze_my_analyses_screen.h"

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/presentation/widgets/analyze_history_list.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QWidget *myAnalysesSectionLabel(const QString &text)
{
    auto *label = new QWidget;
    auto *layout = new QVBoxLayout(label);
    layout->setContentsMargins(0, 10, 0, 8);
    layout->addWidget(new KitText(text, {.font = kitFont(16, 800), .colour = &AppColors::text, .wrap = false}));
    return label;
}

} // namespace

AnalyzeMyAnalysesScreen::AnalyzeMyAnalysesScreen(Router &router, AnalyzeHomeLoader loader,
                                                 AnalyzeQueryController &query, AnalyzeLaunchServices launch,
                                                 QWidget *parent)
    : AnalyzeHomeSubPage(QStringLiteral("My Analyses"), router, std::move(loader), parent), _query(&query),
      _launch(std::move(launch))
{
    setObjectName(QStringLiteral("AnalyzeMyAnalysesScreen"));
    // Started only after _query and _launch are set, since a load that ended at once would call
    // showHome from here.
    startFirstLoad();
}

void AnalyzeMyAnalysesScreen::prefillAndReturn(const std::function<void(AnalyzeQueryController &)> &prefill)
{
    // The query is filled before the pop, so the page that comes back finds it set. If the
    // controller is gone, the page still closes.
    if (_query)
        prefill(*_query);
    if (router())
        router()->pop();
}

// Rows are ordered by kind, verses then pairs then clusters, and within a kind as given. No parent
// is passed to them, so the caller must add each row to a layout.
QList<QWidget *> AnalyzeMyAnalysesScreen::_rows(const QList<RecentVerse> &verses, const QList<RecentAnalysis> &pairs,
                                                const QList<RecentCluster> &clusters)
{
    QPointer<AnalyzeMyAnalysesScreen> self(this);
    QList<QWidget *> rows;
    for (const RecentVerse &verse : verses) {
        // The callback needs its own copy, because the home data is gone once the load has ended.
        const PassageRef passage = verse.passage;
        rows.append(new AnalyzeRecentRow(analyzeRecentEntry(verse), [self, passage] {
            if (self)
                self->prefillAndReturn([passage](AnalyzeQueryController &query) { query.setSingle(passage); });
        }));
    }
    for (const RecentAnalysis &recent : pairs) {
        const AnalysisPair pair = recent.pair;
        rows.append(new AnalyzeRecentRow(analyzeRecentEntry(recent), [self, pair] {
            if (self)
                startDetached(
                    launchReferenceAnalysis(self.data(), self->_launch, pair.a, pair.b, pair.referenceType()));
        }));
    }
    for (const RecentCluster &cluster : clusters) {
        const QList<PassageRef> passages = cluster.passages;
        rows.append(new AnalyzeRecentRow(analyzeRecentEntry(cluster), [self, passages] {
            if (self)
                self->prefillAndReturn([passages](AnalyzeQueryController &query) { query.setCluster(passages); });
        }));
    }
    return rows;
}

void AnalyzeMyAnalysesScreen::showHome(const AnalyzeHomeData &homeData)
{
    // A retry can call showHome again, so the old labels must go first; the early return below
    // then leaves the list empty.
    _labels.clear();
    const QList<QWidget *> saved = _rows(homeData.savedVerses, homeData.savedPairs, homeData.savedClusters);
    const QList<QWidget *> recent = _rows(homeData.recentVerses, homeData.recentPairs, homeData.recentClusters);
    if (saved.isEmpty() && recent.isEmpty()) {
        showCentredText(QStringLiteral("No analyses yet \u2014 pick a passage to start."));
        return;
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AnalyzeMyAnalysesList"));
    makePlainVerticalScroll(*scroll);
    auto *content = new QWidget;
    auto *column = paddedColumn(content, QMargins(20, 8, 20, 32), 0);
    const auto addSection = [&](const QString &label, const QList<QWidget *> &rows) {
        // An empty section gets neither heading nor label: 0 saved and 3 recent show only
        // "Recent".
        if (rows.isEmpty())
            return;
        _labels.append(label);
        column->addWidget(myAnalysesSectionLabel(label));
        QLayout *rowsLayout = analyzeCardListLayout();
        // Joined to the column before the rows, so that each row gets a parent as it is added.
        column->addLayout(rowsLayout);
        for (QWidget *row : rows)
            rowsLayout->addWidget(row);
    };
    addSection(QStringLiteral("Saved"), saved);
    addSection(QStringLiteral("Recent"), recent);
    column->addStretch(1);
    scroll->setWidget(content);
    setBody(scroll);
}

QStringList AnalyzeMyAnalysesScreen::sectionLabels() const { return _labels; }

QList<AnalyzeRecentRow *> AnalyzeMyAnalysesScreen::rows() const
{
    // Looks in the current body, so the text shown for no analyses gives an empty list.
    return body() ? body()->findChildren<AnalyzeRecentRow *>() : QList<AnalyzeRecentRow *>();
}

} // namespace lectorio
