#pragma once

// "My Analyses": every saved and recent analysis. A verse or cluster row puts
// its passages into the hub's query and closes the page; a pair row opens
// its reference analysis over the page.

#include "features/analyze/presentation/screens/analyze_home_sub_page.h"
#include "features/analyze/presentation/widgets/analyze_launchers.h"

#include <functional>

namespace lectorio {

class AnalyzeQueryController;
class AnalyzeRecentRow;

class AnalyzeMyAnalysesScreen final : public AnalyzeHomeSubPage {
    Q_OBJECT
public:
    AnalyzeMyAnalysesScreen(Router &router, AnalyzeHomeLoader loader, AnalyzeQueryController &query,
                            AnalyzeLaunchServices launch, QWidget *parent = nullptr);

    // Runs the prefill on the hub's query, then closes the page.
    void prefillAndReturn(const std::function<void(AnalyzeQueryController &)> &prefill);

    // The section labels and rows shown, in order.
    [[nodiscard]] QStringList sectionLabels() const;
    [[nodiscard]] QList<AnalyzeRecentRow *> rows() const;

protected:
    void showHome(const AnalyzeHomeData &homeData) override;

private:
    [[nodiscard]] QList<QWidget *> _rows(const QList<RecentVerse> &verses, const QList<RecentAnalysis> &pairs,
                                         const QList<RecentCluster> &clusters);

    QPointer<AnalyzeQueryController> _query;
    AnalyzeLaunchServices _launch;
    QStringList _labels;
};

} // namespace lectorio
