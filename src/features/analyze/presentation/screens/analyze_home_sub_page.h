#pragma once

// A pushed Analyze page over the home data: a progress ring until the load
// ends, then the page's content, or "Couldn't load Analyze." with "Retry".
// It loads when it is built and again only on a retry.

#include "features/analyze/application/analyze_home_loader.h"
#include "features/analyze/presentation/widgets/analyze_sub_page.h"

namespace lectorio {

class AnalyzeHomeSubPage : public AnalyzeSubPage {
    Q_OBJECT
public:
    AnalyzeHomeSubPage(const QString &title, Router &router, AnalyzeHomeLoader loader, QWidget *parent = nullptr);

    [[nodiscard]] bool showsFailure() const;
    [[nodiscard]] int loadsStarted() const { return _loadsStarted; }
    void reload();

protected:
    // Called from the subclass's constructor once it can show the data.
    void startFirstLoad() { reload(); }
    virtual void showHome(const AnalyzeHomeData &homeData) = 0;

private:
    static QCoro::Task<> load(QPointer<AnalyzeHomeSubPage> self, AnalyzeHomeLoader loader);

    AnalyzeHomeLoader _loader;
    int _loadsStarted = 0;
};

} // namespace lectorio
