/*
 * Checks the strip of scripture references and topics shown for a playing hymn, first through the
 * plain functions that filter and label references, then on a live bar. The bar gets its
 * references from a loader each test supplies, and a signal used as a gate lets a test choose when
 * an answer comes. A rig fills the process-wide topic tables and owns the router the bar navigates
 * with, so it is declared before the bar and outlives it.
 */
#include "services/bible/reader/bible_reader_location.h"
#include "features/hymns/application/now_playing_labels.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_meta_bar.h"
#include "now_playing_test_routes.h"
#include "shared/navigation/router.h"
#include "features/hymns/presentation/widgets/hymn_topic_pill.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "services/topics/topic_associations_service.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;

namespace {

// The book is fixed, so the tests tell references apart by chapter and verses alone. Leaving out
// both verses means the whole chapter, and a start without an end means one open-ended verse.
HymnScriptureRef metaRef(const QString &hymnId, int chapter, std::optional<int> start = {}, std::optional<int> end = {})
{
    return {.hymnId = hymnId, .bookId = QStringLiteral("Psalms"), .chapterStart = chapter, .verseStart = start,
            .verseEnd = end};
}

struct MetaRig {
    std::unique_ptr<Router> router;
    MetaRig()
    {
        router = test::blankPagesRouter(
            {{QStringLiteral("/now-playing"), QStringLiteral("now-playing")}, {QStringLiteral("/bible"), QStringLiteral("bible")}},
            QStringLiteral("/now-playing"));
        // The hymn's topics as the backend lists them; "not-a-topic" has no built-in topic.
        TopicAssociationsService &associations = TopicAssociationsService::instance();
        // Three tables get an empty hash rather than staying unset, so the service holds a value
        // for each of them; reset() in the destructor takes the values away again.
        associations.letterCounts = QHash<QString, int>{};
        associations.hymnCounts = QHash<QString, int>{};
        associations.letterTopicIds = QHash<QString, QStringList>{};
        // The unknown id comes first, so a bar that simply took the head of the list would fail
        // the later check for providence.
        associations.hymnTopicIds = QHash<QString, QStringList>{
            {QStringLiteral("o-god-our-help"), {QStringLiteral("not-a-topic"), QStringLiteral("providence")}}};
    }
    ~MetaRig()
    {
        // The service is a singleton shared by the whole test run. Without this reset the topics
        // set here would still be in place for later tests.
        TopicAssociationsService &associations = TopicAssociationsService::instance();
        associations.letterCounts.reset();
        associations.hymnCounts.reset();
        associations.letterTopicIds.reset();
        associations.hymnTopicIds.reset();
    }
};

} // namespace

class NowPlayingMetaBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void referencesAreLabelledAndDeduplicated()
    {
        const QList<HymnScriptureRef> all{metaRef(QStringLiteral("a"), 23), metaRef(QStringLiteral("a"), 23, 1, 6),
                                          metaRef(QStringLiteral("b"), 90, 1, 2), metaRef(QStringLiteral("a"), 23, 1),
                                          metaRef(QStringLiteral("a"), 24, 3, 3)};
        // Five references go in and three come out, in input order. Psalm 90 belongs to hymn b and
        // goes, and 23:1 without an end verse goes too, coming after 23 and 23:1-6. Start and end
        // both 3 read as 24:3, not 24:3-3.
        const QList<HymnScriptureRef> kept = hymnMetaRefs(all, QStringLiteral("a"));
        QStringList labels;
        for (const HymnScriptureRef &ref : kept)
            labels << hymnRefLabel(ref);
        QCOMPARE(labels, (QStringList{QStringLiteral("Psalms 23"), QStringLiteral("Psalms 23:1-6"),
                                      QStringLiteral("Psalms 24:3")}));
    }

    void theBarLoadsTheHymnsListsAndOpensItsPassages()
    {
        MetaRig rig;
        // Only the reference loader is given, so the topics come from the tables the rig filled.
        HymnNowPlayingMetaBar bar(QStringLiteral("o-god-our-help"), *rig.router,
                                  {.refs = [](QString hymnId) -> QCoro::Task<QList<HymnScriptureRef>> {
                                      co_return QList<HymnScriptureRef>{metaRef(hymnId, 90, 1, 2),
                                                                        metaRef(hymnId, 90)};
                                  }});
        // The whole chapter is kept although 90:1-2 stands before it, and the loader's order is
        // left alone.
        QTRY_COMPARE(bar.chipLabels(), (QStringList{QStringLiteral("Psalms 90:1-2"), QStringLiteral("Psalms 90")}));
        QCOMPARE(bar.topics().size(), 1);
        QCOMPARE(bar.topics().first().id, QStringLiteral("providence"));

        // No start verse: verse 1, without the landing flash.
        bar._openRef(bar.refs().at(1));
        QCOMPARE(rig.router->location(), bibleVerseLocation(QStringLiteral("psalms"), 90, 1, {.flash = false}));
        // The line above compares with a helper's result, so this looks at the address itself in
        // case the helper added the flash.
        QVERIFY(!rig.router->location().contains(QStringLiteral("flash")));
        bar._openRef(bar.refs().at(0));
        // Only the start of the address is compared, because the value after flash= is not fixed
        // here.
        QVERIFY(rig.router->location().startsWith(QStringLiteral("/bible?book=psalms&chapter=90&verse=1&flash=")));
    }

    // The hymn's lists arrive while the bar is on screen: the strip they build is shown the turn they come.
    void theListsAreShownTheTurnTheyArrive()
    {
        MetaRig rig;
        // Shared ownership keeps the signal alive for both the test and the loader that waits on
        // it.
        auto gate = std::make_shared<lectorio::detail::Signal>();
        HymnNowPlayingMetaBar bar(QStringLiteral("o-god-our-help"), *rig.router,
                                  {.refs = [gate](QString hymnId) -> QCoro::Task<QList<HymnScriptureRef>> {
                                      co_await qCoro(gate.get(), &lectorio::detail::Signal::fired);
                                      co_return QList<HymnScriptureRef>{metaRef(hymnId, 90, 1, 2)};
                                  }});
        bar.resize(700, 60);
        bar.show();
        // The window has to be on screen before the gate opens. Children built earlier would
        // become visible along with the bar, and the case under test would not arise.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        gate->fire();
        // Stops after the first pass that brings the labels, so no later pass gets a chance to
        // show a hidden widget. The limit of 1000 turns a missing answer into a failed comparison
        // instead of a hang.
        for (int turn = 0; turn < 1000 && bar.chipLabels().isEmpty(); ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(bar.chipLabels(), QStringList{QStringLiteral("Psalms 90:1-2")});
        const QList<QWidget *> shown{bar.findChild<QScrollArea *>(), bar.findChild<HymnTopicPill *>(),
                                     bar.findChild<TapSurface *>(QStringLiteral("HymnRefChip"))};
        // Qt leaves a child added to an already visible parent hidden until it is shown
        // explicitly, which is what this loop would catch.
        for (QWidget *control : shown) {
            QVERIFY(control);
            QVERIFY2(control->isVisible(), qPrintable(QString::fromLatin1(control->metaObject()->className())
                                                      + QStringLiteral(" arrived hidden")));
        }
    }

    void aLateAnswerForAnEarlierHymnIsDropped()
    {
        MetaRig rig;
        auto gate = std::make_shared<lectorio::detail::Signal>();
        HymnNowPlayingMetaBar bar(QStringLiteral("slow"), *rig.router,
                                  {.topics = [](QString) -> QCoro::Task<QList<Topic>> { co_return QList<Topic>{}; },
                                   .refs = [gate](QString hymnId) -> QCoro::Task<QList<HymnScriptureRef>> {
                                       // The load for slow waits at the gate while others answer
                                       // at once. The chapter tells which answer reached the bar:
                                       // 1 for slow, 2 for any other id.
                                       if (hymnId == QStringLiteral("slow"))
                                           co_await qCoro(gate.get(), &lectorio::detail::Signal::fired);
                                       co_return QList<HymnScriptureRef>{metaRef(hymnId, hymnId == QStringLiteral("slow") ? 1 : 2)};
                                   }});
        bar.setHymnId(QStringLiteral("fast"));
        QTRY_COMPARE(bar.chipLabels(), QStringList{QStringLiteral("Psalms 2")});
        gate->fire();
        QCoreApplication::processEvents();
        // By now the load for slow has been released and would bring Psalms 1. The label staying
        // at Psalms 2 shows that its answer was not applied.
        QCOMPARE(bar.chipLabels(), QStringList{QStringLiteral("Psalms 2")});
        // The same id again loads nothing new; none changes nothing.
        bar.setHymnId(std::nullopt);
        QCOMPARE(bar.chipLabels(), QStringList{QStringLiteral("Psalms 2")});
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated .moc included after the class, or
// its meta-object code is missing from the build.
LECTORIO_TEST(NowPlayingMetaBarTest)
#include "now_playing_meta_bar_test.moc"
