/*
 * Puts the study detail screen into the studies window and swaps its two analysis launches for
 * lambdas that store the request. The services point at members of the rig and the lambdas capture
 * it, so a rig must stay where it was built. The window is shown by open(), which returns once it
 * is exposed.
 */
#include "study_detail_rig.h"

#include "services/study/bible_study_store.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"

#include <QLayout>
#include <QTest>

using namespace std::chrono_literals;

namespace lectorio::test {

StudyDetailRig::StudyDetailRig(QSize windowSize) : studies(windowSize, true)
{
    services.store = &studies.store();
    services.translations = &translations;
    services.router = studies.router.get();
    services.text = &BibleJsonService::instance();
    services.openPairAnalysis = [this](QWidget *, ReferenceWeightRequest request) { pairs.push_back(std::move(request)); };
    services.openSynthesis = [this](QWidget *, MultiReferenceRequest request) { syntheses.push_back(std::move(request)); };
}

DiagramScreen &StudyDetailRig::open(const QString &passageId, DiagramMode mode, PassageTextLoader loader)
{
    if (!loader)
        loader = [this](QString id, QString translation) {
            // Recorded before the moves below, which may leave both strings empty. A loader passed
            // in by the test bypasses textLoads.
            textLoads.push_back({id, translation});
            return BibleJsonService::instance().getPassageById(std::move(id), std::move(translation));
        };
    screen = new DiagramScreen(passageId, mode, services, NoteEditorServices{.store = services.store}, loader);
    studies.window.layout()->addWidget(screen);
    studies.window.show();
    if (!QTest::qWaitForWindowExposed(&studies.window))
        qFatal("the study detail window was not shown");
    return *screen;
}

QList<QString> StudyDetailRig::linkVerses(const QString &passageId, int count)
{
    QList<QString> ids;
    // A count of 3 links Genesis 1:2, 1:3 and 1:4, in that order; 0 links nothing.
    for (int verse = 2; verse < 2 + count; ++verse) {
        const std::optional<QString> id =
            runWithin(studies.store().ensurePassageForRange(QStringLiteral("genesis"), 1, verse, verse), 30s);
        if (!id)
            qFatal("Genesis 1:%d was not made", verse);
        runWithin(studies.store().addReference(passageId, *id, ReferenceType::parallel), 5s);
        ids.push_back(*id);
    }
    return ids;
}

} // namespace lectorio::test
