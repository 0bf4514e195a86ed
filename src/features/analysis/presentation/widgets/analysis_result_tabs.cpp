/*
 * Builds two scrollable tabs, each with its content in a column and a stretch below that keeps it
 * at the top. The voices tab is made afresh at each call, while the map tab keeps the last graph
 * and spec and wraps a new view around them.
 */
#include "features/analysis/presentation/widgets/analysis_result_tabs.h"

#include "features/analysis/application/analysis_orbit_graph.h"
#include "features/analysis/presentation/widgets/analysis_orbit_view.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/consensus/presentation/widgets/commentary_consensus_panel.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

QWidget *analysisVoicesTab(AppServices *app, const QList<ConsensusPassage> &passages, const QString &name)
{
    auto *inner = new QWidget;
    auto *list = rwColumnOf(inner);
    if (app)
        list->addWidget(new CommentaryConsensusPanel(*app, passages, {.sideBySide = false, .autoStart = true}));
    list->addStretch(1);
    QScrollArea *scroll = rwScroll(inner, 24);
    scroll->setObjectName(name);
    return scroll;
}

QWidget *AnalysisMapTab::build(const void *result, const std::function<AnalysisOrbitSpec()> &makeSpec,
                               QPointer<Router> router, const QString &name)
{
    // Results are told apart by address alone and only the latest is kept: mapping A, then B, then
    // A again calls makeSpec three times.
    if (!_graph || _mapped != result) {
        _spec = makeSpec();
        _graph = buildAnalysisOrbitGraph(*_spec);
        _mapped = result;
    }
    auto *inner = new QWidget;
    auto *list = rwColumnOf(inner);
    list->addWidget(new AnalysisOrbitView(_graph, *_spec, std::move(router)));
    list->addStretch(1);
    QScrollArea *scroll = rwScroll(inner);
    scroll->setObjectName(name);
    return scroll;
}

} // namespace lectorio
