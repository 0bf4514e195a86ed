#include "features/lexicon_text/application/concordance_trail_store.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_list.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/bible/reader_screen/reader_screen_rig.h"
#include "shared/app/app_services.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "support/test_registry.h"

#include <QTest>
#include <QUrlQuery>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Whether the verse's tile carries the landing flash on its words.
bool tileCarriesFlash(const VerseTile *tile)
{
    const QList<VerseFlowItem> &items = tile->flow()->items();
    return std::any_of(items.cbegin(), items.cend(), [](const VerseFlowItem &item) { return item.landingFlash.has_value(); });
}

// The reader at Matthew 5:43 with a walk of "love" over verses 43 and 44, its panel shown.
bool openWithLoveTrail(ReaderRig &rig, const QString &location)
{
    if (!rig.open(location) ||
        !QTest::qWaitFor([&] { return rig.screen()->landedTarget() == std::optional<QString>("matthew|5|43"); }, 10000))
        return false;
    rig.services->featureStore<ConcordanceTrailStore>().start(
        0, {}, {.headword = QStringLiteral("love")},
        {{QStringLiteral("matthew"), QStringLiteral("Matthew"), 5, 43, {}},
         {QStringLiteral("matthew"), QStringLiteral("Matthew"), 5, 44, {}}});
    return QTest::qWaitFor([&] { return rig.screen()->trailPanel() != nullptr; }, 5000);
}

} // namespace

// A trail step to another verse of the chapter shown moves the reader and its
// flash there, keeps the route and "n of N" right, and leaves the chapter's
// tiles standing.
class ConcordanceTrailReaderStepTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { warmBooks(QStringLiteral("kjv"), {QStringLiteral("matthew")}); }

    void aStepWithinTheChapterMovesTheFlashNotTheTiles()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(openWithLoveTrail(rig, QStringLiteral("/bible?book=matthew&chapter=5&verse=43&translation=kjv&flash=a")));
        ConcordanceTrailStore &trail = rig.services->featureStore<ConcordanceTrailStore>();
        QTRY_VERIFY(!rig.scroll()->isAnimating());
        VerseTile *from = rig.tile(5, 43);
        VerseTile *to = rig.tile(5, 44);
        QVERIFY(from && to);
        QVERIFY(tileCarriesFlash(from));
        QVERIFY(!tileCarriesFlash(to));
        const int rows = rig.scroll()->rowCount();

        auto *list = rig.screen()->trailPanel()->findChild<ConcordanceTrailList *>();
        QVERIFY(list && list->nextButton());
        QTest::mouseClick(list->nextButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.screen()->landedTarget(), std::optional<QString>("matthew|5|44"), 10000);

        QCOMPARE(trail.index(), 1);
        QCOMPARE(list->subtitleText(), QStringLiteral("2 of 2 verses"));
        const QUrlQuery query(rig.router->location().section(QLatin1Char('?'), 1));
        QCOMPARE(query.queryItemValue(QStringLiteral("verse")), QStringLiteral("44"));
        QCOMPARE(query.queryItemValue(QStringLiteral("translation")), QStringLiteral("kjv"));
        QVERIFY(!query.queryItemValue(QStringLiteral("flash")).isEmpty());
        QVERIFY(query.queryItemValue(QStringLiteral("flash")) != QStringLiteral("a"));
        const VerseLandingFlashController *flash = rig.screen()->landingFlash().controller();
        QVERIFY(flash && flash->isFor(QStringLiteral("matthew:5:44")));
        // The same tiles, the flash moved from one to the other.
        QCOMPARE(rig.tile(5, 43), from);
        QCOMPARE(rig.tile(5, 44), to);
        QCOMPARE(rig.scroll()->rowCount(), rows);
        QVERIFY(!tileCarriesFlash(from));
        QVERIFY(tileCarriesFlash(to));
        // And the reader scrolls to it.
        QTRY_VERIFY(!rig.scroll()->isAnimating());
        QCOMPARE(rig.scroll()->offset(),
                 std::round(rig.scroll()->revealOffsetOfVerse(5, 44)));

        // Back on the first stop the flash returns there.
        QTest::mouseClick(list->previousButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.screen()->landedTarget(), std::optional<QString>("matthew|5|43"), 10000);
        QVERIFY(tileCarriesFlash(rig.tile(5, 43)));
        QVERIFY(!tileCarriesFlash(rig.tile(5, 44)));
        trail.clear();
    }

    // A step far down the chapter leaves the verse it left off screen: when the
    // reader comes back there, that verse's tile is built without the flash.
    void aStepDownTheChapterLeavesNoFlashOnTheVerseOffScreen()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=matthew&chapter=5&verse=3&translation=kjv&flash=b")));
        QTRY_COMPARE_WITH_TIMEOUT(rig.screen()->landedTarget(), std::optional<QString>("matthew|5|3"), 10000);
        ConcordanceTrailStore &trail = rig.services->featureStore<ConcordanceTrailStore>();
        trail.start(0, {}, {.headword = QStringLiteral("blessed")},
                    {{QStringLiteral("matthew"), QStringLiteral("Matthew"), 5, 3, {}},
                     {QStringLiteral("matthew"), QStringLiteral("Matthew"), 5, 44, {}}});
        QTRY_VERIFY(rig.screen()->trailPanel());
        QTRY_VERIFY(!rig.scroll()->isAnimating());
        QVERIFY(rig.tile(5, 3) && tileCarriesFlash(rig.tile(5, 3)));

        auto *list = rig.screen()->trailPanel()->findChild<ConcordanceTrailList *>();
        QVERIFY(list && list->nextButton());
        QTest::mouseClick(list->nextButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.screen()->landedTarget(), std::optional<QString>("matthew|5|44"), 10000);
        QTRY_VERIFY(!rig.scroll()->isAnimating());
        QVERIFY(rig.tile(5, 44) && tileCarriesFlash(rig.tile(5, 44)));
        QVERIFY(!rig.tile(5, 3));

        rig.scroll()->jumpTo(0);
        QTRY_VERIFY(rig.tile(5, 3));
        QVERIFY(!tileCarriesFlash(rig.tile(5, 3)));
        trail.clear();
    }

    // Escape ends the walk, wherever in the reader the keys are: on the text or on the trail's own buttons.
    void escapeEndsTheTrail_data()
    {
        QTest::addColumn<bool>("onTheTrail");
        QTest::newRow("the text has the keys") << false;
        QTest::newRow("a step button has them") << true;
    }
    void escapeEndsTheTrail()
    {
        QFETCH(bool, onTheTrail);
        ReaderRig rig({1280, 800});
        QVERIFY(openWithLoveTrail(rig, QStringLiteral("/bible?book=matthew&chapter=5&verse=43&translation=kjv")));
        ConcordanceTrailStore &trail = rig.services->featureStore<ConcordanceTrailStore>();
        auto *list = rig.screen()->trailPanel()->findChild<ConcordanceTrailList *>();
        QVERIFY(list && list->nextButton());
        QVERIFY(QTest::qWaitForWindowActive(rig.view.get()));
        if (onTheTrail)
            list->nextButton()->setFocus(Qt::TabFocusReason);
        else
            rig.screen()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(rig.view->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!trail.isActive());
        QTRY_VERIFY(!rig.screen()->trailPanel());
    }
};

LECTORIO_TEST(ConcordanceTrailReaderStepTest)
#include "concordance_trail_reader_step_test.moc"
