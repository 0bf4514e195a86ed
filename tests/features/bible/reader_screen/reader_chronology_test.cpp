// The reader over the shipped chronology and the real KJV: the timeline rail
// under the header, its seek, and the passage headings and era cards of prose.

#include "support/booted_window.h"
#include "reader_screen_rig.h"

#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "services/chronology/chronology_index.h"
#include "features/chronology/application/chronology_sequence.h"
#include "features/chronology/presentation/screens/era_screen.h"
#include "features/chronology/presentation/widgets/chronology_peek.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/meanwhile_button.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "features/chronology/presentation/widgets/meanwhile_row.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Given to the rig as its setup step, so the preference is in place before the first route opens.
void railOn(AppServices &services) { runToEnd(services.readingPreferencesStore().setChronologyRail(true)); }

void railOnInProse(AppServices &services)
{
    railOn(services);
    runToEnd(services.readingPreferencesStore().setVerseByVerse(false));
}

// Both settings are needed: the headings checked here stand between runs of prose, which the
// verse-by-verse layout does not have.
void headingsInProse(AppServices &services)
{
    runToEnd(services.readingPreferencesStore().setVerseByVerse(false));
    runToEnd(services.readingPreferencesStore().setPassageHeadings(true));
}

// Null while there is no screen, no rail or a hidden rail, so it can be polled. Ask again after a
// navigation instead of keeping the pointer, as the screen may be another one by then.
ChronologyRail *shownRail(const ReaderRig &rig)
{
    ChronologyRail *rail = rig.screen() ? rig.screen()->chronologyRail() : nullptr;
    return rail && rail->isVisible() ? rail : nullptr;
}

// Null until row 0 exists and its widget is a prose chapter, so it tells both that the chapter is
// built and that the layout is prose.
ProseChapterView *proseRow(const ReaderRig &rig)
{
    return rig.scroll() && rig.scroll()->rowCount() > 0 ? qobject_cast<ProseChapterView *>(rig.scroll()->rowWidget(0))
                                                         : nullptr;
}

// The titles of the headings and the names of the era cards between the prose runs, in order.
QStringList proseBreaks(ProseChapterView *view)
{
    QStringList breaks;
    // Break i stands between run i and run i + 1, so n runs have n - 1 breaks. Writing the test as
    // i + 1 < count also keeps a view without runs out of the loop.
    for (int i = 0; i + 1 < view->runCount(); ++i) {
        QWidget *widget = view->breakWidget(i);
        // A break that is neither a heading nor an era card, or has no widget at all, is passed
        // over. An era card adds the bare word "era" without its name.
        if (auto *heading = qobject_cast<PericopeHeading *>(widget))
            breaks.append(QStringLiteral("heading:") + heading->pericope().title);
        else if (qobject_cast<EraGatewayCard *>(widget))
            breaks.append(QStringLiteral("era"));
    }
    return breaks;
}

} // namespace

class ReaderChronologyTest : public QObject {
    Q_OBJECT

private slots:
    // Loaded once for the whole class, since the index is a shared instance. The tests and the
    // data function read passages from it with plain calls and unwrap the results, so it must be
    // ready before any of them runs. Qt Test calls this slot ahead of them.
    void initTestCase() { runToEnd(ChronologyIndex::instance().ensureLoaded()); }

    void railShowsTheTopVersePassageInVerseByVerse()
    {
        ReaderRig rig({1280, 800}, railOn);
        QVERIFY(rig.open(QStringLiteral("/bible?book=1-kings&chapter=12")));
        QTRY_VERIFY(shownRail(rig));
        ChronologyRail *rail = shownRail(rig);
        QCOMPARE(rail->height(), ChronologyRail::kHeight);
        // The rail ends exactly where the verses begin, with neither a gap nor an overlap.
        QCOMPARE(rail->geometry().top(), rig.screen()->versesSection()->geometry().top() - ChronologyRail::kHeight);
        // The rail can be visible before it knows its passage, so the passage is waited for before
        // its title and date are read.
        QTRY_VERIFY(rail->pericope());
        QCOMPARE(rail->pericope()->title, QStringLiteral("The kingdom divided"));
        QCOMPARE(rail->dateText(), QStringLiteral("930 BC"));
        QVERIFY(rail->cursorX());
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-rail-1280x800.png")));

        // Pressed and held still: the strip zooms and the peek card floats under it.
        MotionPreference::instance().setAnimationsDisabled(true);
        // int() cuts the fraction off the cursor position and the added 1 puts the press just past
        // it: 412.7 becomes 413.
        QTest::mousePress(rail, Qt::LeftButton, {}, QPoint(int(*rail->cursorX()) + 1, 10));
        QVERIFY(rail->peek() && rail->peek()->isVisible());
        QTRY_VERIFY(rail->held());
        // The full zoom can be checked without waiting because animations are off at this point.
        QCOMPARE(rail->zoom(), 1.0);
        QVERIFY(!rail->ticks().isEmpty());
        QCOMPARE(rail->metaText(), QStringLiteral("Release to open"));
        const QRect peek = rail->peek()->geometry();
        // The peek card keeps clear of both window edges. QRect::right() is the last column inside
        // the rectangle, so in a window 1280 wide it may be 1270 at most.
        QVERIFY(peek.left() >= 10 && peek.right() < rail->window()->width() - 10 + 1);
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-rail-peek-1280x800.png")));
        // Cancelling ends the hold without opening a passage, which leaves the reader at chapter
        // 12 for the next step.
        rail->cancel();
        QVERIFY(!rail->peek());
        MotionPreference::instance().setAnimationsDisabled(false);

        // A release over another chapter's passage goes there.
        const Pericope wisdom = ChronologyIndex::instance().forVerse(QStringLiteral("1-kings"), 3, 1).value();
        const double fraction = ChronologyIndex::instance().railFractionFor(wisdom).value();
        // The fraction runs along the whole rail, so a fraction of 0.25 on a rail 1280 wide is x
        // 320. The rail is driven directly here, without mouse events.
        rail->updateFrom(fraction * rail->width());
        rail->release();
        QTRY_VERIFY(rig.router->location().contains(QStringLiteral("chapter=3")));
        // The screen and its passage can both be absent while the new chapter loads, so each is
        // tested before the title is read.
        QTRY_VERIFY(rig.screen() && rig.screen()->currentChronologyPassage() &&
                    rig.screen()->currentChronologyPassage()->title == wisdom.title);
    }

    // A psalm with no dated passage of its own stands undated, not under the psalm dated before it;
    // John 2 read past its passage keeps that passage's date.
    void railDatesOnlyWhatItsBookDates_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("meta");
        QTest::newRow("Psalm 117") << "/bible?book=psalms&chapter=117" << QStringLiteral("\u2014") << "Not dated yet";
        // The expected date and era name come from the index itself, so this row follows the
        // shipped data. Verse 1 is looked up for the passage while the route opens verse 25.
        const Pericope cana = ChronologyIndex::instance().forVerse(QStringLiteral("john"), 2, 1).value();
        QTest::newRow("the end of John 2") << "/bible?book=john&chapter=2&verse=25" << cana.dateLabel()
                                           << ChronologyIndex::instance().eraById(cana.era)->name;
    }
    void railDatesOnlyWhatItsBookDates()
    {
        QFETCH(QString, location);
        QFETCH(QString, date);
        QFETCH(QString, meta);
        ReaderRig rig({1280, 800}, railOn);
        QVERIFY(rig.open(location));
        QTRY_VERIFY(shownRail(rig));
        // The date is retried until the top verse has been worked out; the text beside it is
        // compared directly afterwards.
        QTRY_COMPARE(shownRail(rig)->dateText(), date);
        QCOMPARE(shownRail(rig)->metaText(), meta);
    }

    void railOffShowsNoRail()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=1-kings&chapter=12")));
        // An absence cannot be waited for, so the loop gets a turn in which a rail could have
        // appeared.
        QCoreApplication::processEvents();
        QVERIFY(!shownRail(rig));
    }

    void railShowsInProseToo()
    {
        ReaderRig rig({1280, 800}, railOnInProse);
        QVERIFY(rig.open(QStringLiteral("/bible?book=mark&chapter=1")));
        QTRY_VERIFY(shownRail(rig));
        QVERIFY(proseRow(rig));
        QTRY_VERIFY(shownRail(rig)->pericope());
        QCOMPARE(shownRail(rig)->pericope()->title, QStringLiteral("John the Baptist preaches"));

        // The pill opens the sheet of parallels and concurrent passages; a row opens its passage.
        ChronologyRail *rail = shownRail(rig);
        QVERIFY(rail->showsMeanwhile());
        // The sheet stands in place at once.
        MotionPreference::instance().setAnimationsDisabled(true);
        QTest::mouseClick(rail->meanwhileButton(), Qt::LeftButton);
        // The sheet is searched for by type under the view, and again on each retry, since it does
        // not exist before the click.
        QTRY_VERIFY(rig.view->findChild<MeanwhileSheet *>() && rig.view->findChild<MeanwhileSheet *>()->isVisible());
        MeanwhileSheet *sheet = rig.view->findChild<MeanwhileSheet *>();
        QVERIFY(sheet->subtitle().startsWith(QStringLiteral("While Mark 1")));
        // isVisible() holds for a sheet that is still clipped or out of the window. The height of
        // its visible region shows that it really stands on the screen before the picture is
        // taken.
        QTRY_VERIFY(sheet->visibleRegion().boundingRect().height() > 200);
        QVERIFY(saveSettledShot(*sheet->window(), QStringLiteral("meanwhile-sheet-1280x800.png")));
        const QList<MeanwhileRow *> rows = sheet->findChildren<MeanwhileRow *>();
        QVERIFY(!rows.isEmpty());
        // Copied before the click, because the row may be gone with its sheet when the location is
        // checked.
        const Pericope chosen = rows.first()->passage().pericope;
        QTest::mouseClick(rows.first(), Qt::LeftButton, {}, QPoint(20, 20));
        // A sheet that was deleted and one that was merely hidden both count as closed.
        QTRY_VERIFY(!rig.view->findChild<MeanwhileSheet *>() || !rig.view->findChild<MeanwhileSheet *>()->isVisible());
        QTRY_VERIFY(rig.router->location().contains(QStringLiteral("book=") + chosen.book));
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    void headingsBreakTheProseAndAnEraCardOpensItsPage()
    {
        ReaderRig rig({1280, 800}, headingsInProse);
        QVERIFY(rig.open(QStringLiteral("/bible?book=mark&chapter=1")));
        QTRY_VERIFY(proseRow(rig) && proseRow(rig)->runCount() > 1);
        // Nothing at verse 1; the later starts each get their heading.
        QCOMPARE(proseBreaks(proseRow(rig)), (QStringList{QStringLiteral("heading:The baptism of Jesus"),
                                                          QStringLiteral("heading:The temptation"),
                                                          QStringLiteral("heading:The first disciples called")}));

        // The first era-opening passage that starts inside a chapter gets a card before its heading.
        std::optional<Pericope> opener;
        // Passages that start at verse 1 are left out because nothing is put before the first run,
        // so their card would not be among the breaks. The match is copied into opener, as the
        // sequence does not outlive the loop.
        for (const Pericope &p : ChronologySequence::sequence(ChronologyIndex::instance()))
            if (p.startVerse > 1 && ChronologySequence::opensEra(ChronologyIndex::instance(), p)) {
                opener = p;
                break;
            }
        QVERIFY(opener);
        QVERIFY(rig.open(QStringLiteral("/bible?book=%1&chapter=%2").arg(opener->book).arg(opener->startChapter)));
        QTRY_VERIFY(proseRow(rig) && proseBreaks(proseRow(rig)).contains(QStringLiteral("heading:") + opener->title));
        const QStringList breaks = proseBreaks(proseRow(rig));
        const qsizetype at = breaks.indexOf(QStringLiteral("heading:") + opener->title);
        // An index of -1 would mean the heading is missing, and 0 would leave no break before it
        // to read at at - 1.
        QVERIFY(at > 0);
        QCOMPARE(breaks.at(at - 1), QStringLiteral("era"));

        ProseChapterView *view = proseRow(rig);
        EraGatewayCard *card = nullptr;
        // The loop ends at the first era card, since the condition also tests card.
        for (int i = 0; i + 1 < view->runCount() && !card; ++i)
            card = qobject_cast<EraGatewayCard *>(view->breakWidget(i));
        QVERIFY(card);
        // The click goes to the card's own button rectangle, which is in the card's coordinates.
        QTest::mouseClick(card, Qt::LeftButton, {}, card->openButtonRect().center());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/chronology/era/%1").arg(opener->era));
        QTRY_VERIFY(rig.view->findChild<EraScreen *>() && rig.view->findChild<EraScreen *>()->loaded());
        QCOMPARE(rig.view->findChild<EraScreen *>()->eraId(), opener->era);
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("chronology-era-1280x800.png")));
        // Leaves the era page so that the reader is the current page again for the last check.
        rig.router->pop();

        // Headings off: neither headings nor cards.
        runToEnd(rig.services->readingPreferencesStore().setPassageHeadings(false));
        rig.router->go(QStringLiteral("/bible?book=mark&chapter=1"));
        // A single run means there is no break at all, where the same chapter had three with
        // headings on.
        QTRY_VERIFY(proseRow(rig) && proseRow(rig)->runCount() == 1);
    }
};

LECTORIO_TEST(ReaderChronologyTest)
#include "reader_chronology_test.moc"
