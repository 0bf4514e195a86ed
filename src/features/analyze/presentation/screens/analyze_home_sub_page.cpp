/*
 * Runs the load for its subclasses and puts either their content or a failure notice with a retry
 * in the body.
 */
#include "features/analyze/presentation/screens/analyze_home_sub_page.h"

#include "features/analyze/presentation/widgets/analyze_load_failure.h"
#include "utils/async.h"

namespace lectorio {

AnalyzeHomeSubPage::AnalyzeHomeSubPage(const QString &title, Router &router, AnalyzeHomeLoader loader, QWidget *parent)
    : AnalyzeSubPage(title, router, parent), _loader(std::move(loader))
{
}

bool AnalyzeHomeSubPage::showsFailure() const { return body() && qobject_cast<AnalyzeLoadFailure *>(body()); }

void AnalyzeHomeSubPage::reload()
{
    ++_loadsStarted;
    showLoading();
    // _loader is copied into the coroutine, which leaves it usable for a retry.
    startDetached(load(this, _loader));
}

QCoro::Task<> AnalyzeHomeSubPage::load(QPointer<AnalyzeHomeSubPage> self, AnalyzeHomeLoader loader)
{
    QCoro::Task<std::optional<AnalyzeHomeData>> loading = loadAnalyzeHome(std::move(loader));
    std::optional<AnalyzeHomeData> data = co_await std::move(loading);
    // The page may have been closed and deleted during the await, so nothing of it is touched
    // before this test.
    if (!self)
        co_return;
    if (data)
        self->showHome(*data);
    else
        self->setBody(new AnalyzeLoadFailure([self] {
            if (self)
                self->reload();
        }));
}

} // namespace lectorio
