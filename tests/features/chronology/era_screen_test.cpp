/*
 * Builds the era page on a small two-era index and checks it through its labels, its passage rows
 * and the router's location. Each test makes an onboarding store and a router, then either
 * constructs EraScreen with an era id or lets a RouterView build it from a route. The screen
 * finishes loading on the event loop, so tests that construct it wait for loaded() before they
 * read labels. The two tests that navigate mark onboarding as completed before they build the
 * router.
 */
#include "chronology_fixtures.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/presentation/screens/era_screen.h"
#include "features/chronology/presentation/widgets/era_passage_row.h"
#include "services/onboarding/onboarding_store.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Era 1 with three world events, era 2 with none; one passage in era 1, two in era 2.
std::unique_ptr<ChronologyIndex> eraIndex()
{
    // Braces decide the shape here: a list whose items are all pairs starting with a string
    // becomes an object, and other lists become arrays. The years 0, 4 and -30 cover the three
    // ways a year is written, as checked below.
    const Json eras = {{"eras",
                        {{{"id", 1}, {"name", "The early world"}, {"short", "Early"}, {"from", 2000}, {"to", 1500},
                          {"reading", "Read slowly."},
                          {"world", {{{"year", 0}, {"event", "Zero"}}, {{"year", 4}, {"event", "Four"}},
                                     {{"year", -30}, {"event", "Thirty"}}}}},
                         {{"id", 2}, {"name", "Later"}, {"short", "Later"}, {"from", 1500}, {"to", 1000}}}}};
    return loadedChronology(QByteArray::fromStdString(eras.dump()),
                            pericopesAsset({pericopeJson({.startChapter = 12, .endChapter = 12, .endVerse = 9, .low = 1900, .era = 1, .title = "Call"}),
                                            pericopeJson({.startChapter = 30, .low = 1400, .era = 2, .title = "A"}),
                                            pericopeJson({.startChapter = 31, .low = 1300, .era = 2, .title = "B"})}));
}

// Searches all levels below the screen, so labels nested in sections and rows are found too.
QStringList labelTexts(const QWidget &screen)
{
    QStringList texts;
    for (const QLabel *label : screen.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace

class EraScreenTest : public QObject {
    Q_OBJECT

private slots:
    void eraPageListsItsWorldAndPassages()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        auto index = eraIndex();
        // Declared after the router and the index it is given, so it is destroyed before them.
        EraScreen screen(1, *router, *index);
        // Runs the event loop until the screen reports that it has loaded; a plain check could
        // come too early.
        QTRY_VERIFY(screen.loaded());
        const QStringList texts = labelTexts(screen);
        QVERIFY(texts.contains(QStringLiteral("The early world")));
        QVERIFY(texts.contains(QStringLiteral("ELSEWHERE IN THE WORLD")));
        // Year 0 is shown as AD 1, a positive year as BC and a negative one as AD without its
        // sign.
        for (const char *year : {"AD 1", "4 BC", "AD 30"})
            QVERIFY2(texts.contains(QString::fromLatin1(year)), year);
        // The count covers this era's passages, 1 of the 3 in the index.
        QVERIFY(texts.contains(QStringLiteral("2000 – 1500 BC · 1 passages")));
        const QList<EraPassageRow *> rows = screen.findChildren<EraPassageRow *>();
        QCOMPARE(rows.size(), 1);
        // The screen is never shown, so the row is given a size by hand. A click without a
        // position goes to the centre of the row and needs a real area to hit.
        rows.first()->resize(400, rows.first()->heightForWidth(400));
        QTest::mouseClick(rows.first(), Qt::LeftButton);
        // The link carries just the first verse: the passage runs from 12:1 to 12:9, and the end
        // is dropped.
        QCOMPARE(router->location(), QStringLiteral("/bible?book=genesis&chapter=12&verse=1"));
    }

    // Era 2 has neither world events nor a reading text. The section heading must go as well, not
    // just its rows.
    void eraWithoutWorldEventsHasNoWorldSection()
    {
        OnboardingStore onboarding;
        auto router = buildRouter(onboarding);
        auto index = eraIndex();
        EraScreen screen(2, *router, *index);
        QTRY_VERIFY(screen.loaded());
        QVERIFY(!labelTexts(screen).contains(QStringLiteral("ELSEWHERE IN THE WORLD")));
        QCOMPARE(screen.findChildren<EraPassageRow *>().size(), 2);
        QVERIFY(labelTexts(screen).contains(QStringLiteral("1500 – 1000 BC · 2 passages")));
    }

    // Comparing the whole list shows that the message is the one label on the page, with no empty
    // heading or count beside it.
    void unknownEraSaysSo()
    {
        OnboardingStore onboarding;
        auto router = buildRouter(onboarding);
        auto index = eraIndex();
        EraScreen screen(9, *router, *index);
        QTRY_VERIFY(screen.loaded());
        QCOMPARE(labelTexts(screen), QStringList{QStringLiteral("That era is not in the table.")});
    }

    // An id that is not a number falls back to era 1, unlike the number 9 above, which is kept and
    // leads to the message.
    void routeWithANonNumericIdOpensEraOne()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        RouterView view(*router);
        router->go(QStringLiteral("/chronology/era/abc"));
        // Looked up without waiting, so go() has to build the screen before it returns. The view
        // must exist before the call.
        auto *screen = view.findChild<EraScreen *>();
        QVERIFY(screen);
        QCOMPARE(screen->eraId(), 1);
    }
};

LECTORIO_TEST(EraScreenTest)
#include "era_screen_test.moc"
