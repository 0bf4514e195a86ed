/*
 * Drives the sheet for a selected range of verses, and the range copy and share helpers, against a
 * local study store with scripted commentary answers. A sheet test fills in a RangeSheetRig, opens
 * a body from it, taps or switches tabs, and reads back child widgets, the store, the telemetry
 * counts or the lists the rig's callbacks fill. Settings such as the authors must be on the rig
 * before open, because the sheet starts on commentaries and asks for them straight away. Store and
 * copy tasks are run to their end with runToEnd, while changes that arrive through the event loop
 * are polled with the QTRY macros. The Bible text, the palette and the clipboard are shared by the
 * whole process, so what one test leaves there the next one finds.
 */
#include "constants/bible_translations.h"
#include "features/analysis/presentation/screens/multi_reference_weight_view.h"
#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/commentaries/presentation/widgets/commentary_card_body.h"
#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "features/commentaries/presentation/widgets/commentary_voice_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/consensus/presentation/widgets/commentary_consensus_button.h"
#include "features/bible/presentation/widgets/verse_sheet/range_copy.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_ai_suggestions.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "support/analysis_backend_rig.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/psalm_versification.h"
#include "services/bible/versification.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/bible_theme_palette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Holds the online commentaries until the test lets them go.
class RangeLoadGate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    // Wakes only the loads already waiting when it is emitted. A load that starts waiting later
    // needs another emission, so a test opens the gate once for each verse.
    void opened();
};

// Takes its arguments by value because a coroutine can outlive the call that made it, and
// references to the caller's locals would dangle once it is suspended.
QCoro::Task<QList<CommentaryEntry>> gatedRangeEntries(QPointer<RangeLoadGate> gate, QList<CommentaryEntry> entries)
{
    // A null gate skips the wait, so the entries are ready at once.
    if (gate)
        co_await qCoro(gate.data(), &RangeLoadGate::opened);
    co_return entries;
}

// The id joins author, book, chapter and verse, so two voices on one verse, or one voice on two
// verses, never share an id. The text repeats the verse number that was asked for: verse 1 gives
// "On verse 1.", which lets a test tell that number from the one the sheet puts in a heading.
CommentaryEntry rangeEntry(const QString &author, const QString &bookName, int chapter, int verse)
{
    CommentaryEntry entry;
    entry.id = QStringLiteral("%1-%2-%3-%4").arg(author, bookName).arg(chapter).arg(verse);
    entry.author = author;
    entry.text = QStringLiteral("On verse %1.").arg(verse);
    entry.bookName = bookName;
    entry.chapter = chapter;
    entry.verse = verse;
    return entry;
}

// The window is declared after the store, the telemetry and the router, so it is destroyed before
// them, taking its child widgets along while the things they use still exist. Keep that order when
// adding members.
struct RangeSheetRig {
    EmptyAnalyticsStudy study;
    // The reader's counts, recorded here and never sent.
    TelemetrySnapshotTransport transport{QStringLiteral("range_sheet_test"), QStringLiteral("range_sheet_pending"),
                                         [] { return static_cast<BackendClient *>(nullptr); }};
    // The hour's debounce is far longer than a test, so no delayed flush falls in the middle of
    // one. Tests read the counts in memory through today().
    BibleTelemetry telemetry{transport, {.enabled = true, .debounce = std::chrono::hours(1)}};
    std::unique_ptr<Router> router = makeKitRouter();
    QWidget window;
    // Locations the sheet asked to navigate to, in order; nothing is really opened.
    QStringList pushed;
    // Verse numbers in the order the sheet asked for them, noted before any wait on the gate, so a
    // held request is already listed.
    QList<int> fetchedVerses;
    // "chapter:verse" of each online commentary asked for.
    QStringList fetchedPlaces;
    QList<CrossReferenceListTarget> crossReferenceTargets;
    RangeLoadGate gate;
    // Looked at on each request, not once at opening, so changing it affects only the requests
    // that follow.
    bool holdOnline = false;
    // Every name here gives one entry for each verse asked for. Left empty, each request is still
    // recorded but answers with no entries.
    QStringList onlineAuthors;
    int closes = 0;

    RangeSheetRig() { window.resize(420, 860); }

    // Shorthand for verses of John 3 in the KJV. The lower-case id finds the text, and the
    // capitalised name is the one shown in titles.
    RangeSheetBody *open(int first, int last)
    {
        return open({QStringLiteral("john"), 3, first, last, QStringLiteral("kjv")}, QStringLiteral("John"));
    }

    // Builds the sheet as a child of the rig's window, so callers must not delete the body. The
    // callbacks capture the rig itself, which therefore has to stay in place for as long as the
    // sheet lives.
    RangeSheetBody *open(const ReaderStudyRange &range, const QString &bookName)
    {
        VerseSheetServices services;
        services.text = &BibleJsonService::instance();
        services.study = &study.store;
        services.router = router.get();
        services.push = [this](const QString &location) { pushed << location; };
        // The book name parameter hides the one passed to open, so entries carry the name the
        // sheet sends. The second argument is ignored.
        services.onlineCommentaries = [this](QString bookName, QString, int chapter, int verse) {
            fetchedVerses << verse;
            fetchedPlaces << QStringLiteral("%1:%2").arg(chapter).arg(verse);
            QList<CommentaryEntry> entries;
            for (const QString &author : onlineAuthors)
                entries << rangeEntry(author, bookName, chapter, verse);
            return gatedRangeEntries(holdOnline ? &gate : nullptr, entries);
        };
        // An empty widget takes the place of the real list, so a test sees only which target each
        // list was asked for.
        services.crossReferenceList = [this](const CrossReferenceListTarget &target) {
            crossReferenceTargets << target;
            return new QWidget;
        };
        RangeSheetInputs inputs{.range = range, .bookName = bookName};
        inputs.onClose = [this] { ++closes; };
        inputs.onCopy = [] {};
        auto *body = new RangeSheetBody(std::move(inputs), std::move(services), &telemetry, &window);
        body->resize(window.size());
        // The window is really shown because some tests check isVisible and visibleRegion, which
        // stay false or empty inside a hidden window.
        window.show();
        body->show();
        return body;
    }
};

// Matches a label's whole text, not a part of it. isVisibleTo leaves out labels hidden somewhere
// below the root but does not need the root itself to be on screen. The root must not be null, and
// the sheet's header() is null while the sheet is expanded.
bool rangeTextShown(QWidget *root, const QString &text)
{
    for (KitText *label : root->findChildren<KitText *>())
        if (label->text() == text && label->isVisibleTo(root))
            return true;
    return false;
}


// Gives the id of the John 3 passage for these verses, making it if needed; a single verse is
// passed as first equal to last.
QString rangePassageOf(BibleStudyStore &store, int first, int last)
{
    const std::optional<QString> id =
        runToEnd(store.ensurePassageForRange(QStringLiteral("john"), 3, first, last, QStringLiteral("kjv")));
    // QVERIFY does a bare return and so cannot be used in a function that gives back a value.
    // Ending the run keeps a missing passage from surfacing later as a puzzling mismatch.
    if (!id)
        qFatal("no passage");
    return *id;
}

// Stands in for the share card screen and notes what it was given. The three variables are held by
// reference, so they must outlive the opener. If the opener is never called they keep their old
// values, which is how a test sees that sharing was refused.
ShareCardComposerOpener recordingComposer(std::optional<ShareCardContent> &content, std::optional<QString> &notice,
                                          bool &opened)
{
    return [&content, &notice, &opened](QPointer<QWidget>, const ShareCardContent &card,
                                        const std::optional<QString> &trimmed) {
        content = card;
        notice = trimmed;
        opened = true;
    };
}

} // namespace

// Qt Test runs the private slots one by one, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without the ending.
class RangeSheetBodyTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Loads the KJV once into the shared service before any test needs its verses.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }

    // The range's title reads in every palette, Midnight's among them.
    void theRangeTitleIsLegibleInEveryPalette_data()
    {
        QTest::addColumn<QString>("palette");
        for (const char *id : {"light", "dark", "midnight"})
            QTest::newRow(id) << QString::fromLatin1(id);
    }
    void theRangeTitleIsLegibleInEveryPalette()
    {
        QFETCH(QString, palette);
        // The palette is global, so it is set before the sheet is built and stays in force until
        // the colours have been read.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        RangeSheetRig rig;
        RangeSheetBody *body = rig.open(1, 12);
        const auto *title = body->header()->findChild<KitText *>(QStringLiteral("RangeSheetLabel"));
        QVERIFY(title);
        // A title with no colour of its own falls back to the normal text colour, so that is the
        // one measured then.
        const QColor colour = title->style().colour ? title->style().colour() : AppColors::text();
        const double ratio = contrastRatio(colour, AppColors::surface());
        // Dark goes back on before the check below, because a failing QVERIFY2 returns at once and
        // would leave this row's palette to the tests that follow. The ratio is already worked out
        // by then.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        // 4.5 to 1 is the WCAG AA minimum contrast for normal text.
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("contrast %1 in %2").arg(ratio).arg(palette)));
    }

    void startsOnCommentariesWithOnlyASpinnerWhileLoading()
    {
        RangeSheetRig rig;
        // Both settings must be in place before open, or the first request would be answered
        // without waiting and the spinner could be gone before it is looked for.
        rig.holdOnline = true;
        rig.onlineAuthors = {QStringLiteral("C. I. Scofield")};
        RangeSheetBody *body = rig.open(1, 12);
        QCOMPARE(rig.telemetry.currentPanel(), std::optional<QString>(QStringLiteral("range_commentaries")));
        QVERIFY(body->content()->findChild<LoadingRing *>());
        QVERIFY(!body->content()->findChild<VerseTabHeader *>());
        QVERIFY(rangeTextShown(body->header(), QStringLiteral("John 3:1\u201312")));
        // The sheet asks for one verse at a time. On the first pass the list must hold exactly one
        // request, and only after the gate opens does the second appear. Had all the verses been
        // asked for together, the size would be 6 at once and the wait for 1 would time out.
        for (int verse = 1; verse <= 6; ++verse) {
            QTRY_COMPARE(rig.fetchedVerses.size(), verse);
            rig.gate.open();
        }
        QTRY_VERIFY(body->content()->findChild<CommentaryVoicePager *>());
        // Twelve verses are selected but only the first six are fetched, and the line under the
        // pager must tell the reader so.
        QCOMPARE(rig.fetchedVerses, (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(rangeTextShown(body->content(), QStringLiteral("Reading verses 1\u20136 of the selection.")));
        // One voice gives nothing to compare.
        QVERIFY(!body->content()->findChild<CommentaryConsensusButton *>());
    }

    // Commentaries and cross-references name their verses in the common
    // numbering: a range read in a translation that numbers otherwise asks for
    // the verses it holds, each once, under the verse holding its text. Every
    // translation here that numbers otherwise, by the numbering it follows.
    void aRangeAsksForTheVersesItHolds_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Places in common numbering that commentaries are asked for, in order and without
        // repeats. In a Hebrew Psalm 51, verses 1 to 3 all fall on 51:1 and verse 4 on 51:2, so a
        // range of 1 to 4 asks for two places, not four.
        QTest::addColumn<QStringList>("commentaries");
        // Each item reads as the reader's verse, an equals sign, then the common place. "3=51:1"
        // means that the list for 51:1 stands under verse 3, where the words of that verse are,
        // and not under the title in verses 1 and 2.
        QTest::addColumn<QStringList>("crossReferences");
        const auto add = [](const QString &translation, const QString &book, int chapter, int first, int last,
                            const QStringList &commentaries, const QStringList &crossReferences) {
            QTest::addRow("%s %s %d:%d-%d", qPrintable(translation), qPrintable(book), chapter, first, last)
                << translation << book << chapter << first << last << commentaries << crossReferences;
        };
        // Counts translations, not table rows: one with Masoretic numbering adds three rows to the
        // table but only one here.
        int rows = 0;
        for (const BibleTranslation &translation : bibleTranslations()) {
            const QString &id = translation.id;
            if (!Versification::numbersOtherwise(id))
                continue;
            ++rows;
            // Translations with Vulgate psalms are settled here and never reach the switch.
            if (PsalmVersification::usesVulgatePsalms(id)) {
                // Psalm 50:1–2 is the title of the common 51:1; 9:22 on is the common 10.
                add(id, "psalms", 50, 1, 4, {"51:1", "51:2"}, {"3=51:1", "4=51:2"});
                // Crosses a psalm boundary inside one chapter: 9:21 is the common 9:20, while 9:22
                // and 9:23 become 10:1 and 10:2.
                add(id, "psalms", 9, 21, 23, {"9:20", "10:1", "10:2"}, {"21=9:20", "22=10:1", "23=10:2"});
                // Only the title is selected, so no verse in the range holds the text of 51:1. Its
                // list then goes under the first verse, 1, instead of being dropped.
                add(id, "psalms", 50, 1, 2, {"51:1"}, {"1=51:1"});
                continue;
            }
            switch (Versification::numberingOf(id)) {
            case VerseNumbering::masoretic:
                add(id, "psalms", 51, 1, 4, {"51:1", "51:2"}, {"3=51:1", "4=51:2"});
                // The chapters are split at different points: Malachi 3:19 is the common 4:1, 18
                // verses lower, and Joel 3:1 is the common 2:28, 27 verses higher.
                add(id, "malachi", 3, 19, 21, {"4:1", "4:2", "4:3"}, {"19=4:1", "20=4:2", "21=4:3"});
                add(id, "joel", 3, 1, 2, {"2:28", "2:29"}, {"1=2:28", "2=2:29"});
                break;
            case VerseNumbering::sblgnt:
                // One verse moves across the chapter break here: 12:18 is the common 13:1, so a
                // range within one chapter asks for places in two.
                add(id, "revelation", 12, 17, 18, {"12:17", "13:1"}, {"17=12:17", "18=13:1"});
                break;
            case VerseNumbering::rv1909:
                // The break falls one verse earlier, so 2:1 is the common 1:17 and 2:2 becomes
                // 2:1.
                add(id, "jonah", 2, 1, 2, {"1:17", "2:1"}, {"1=1:17", "2=2:1"});
                break;
            // Reached only if numbersOtherwise and numberingOf disagree about a translation. It
            // fails by name, so the translation cannot go by without rows.
            case VerseNumbering::common:
                QFAIL(qPrintable(id + QStringLiteral(" numbers otherwise by no numbering this table knows")));
            }
        }
        // Keeps the table from passing while nearly empty, should the loop stop finding
        // translations that number otherwise.
        QVERIFY(rows >= 5);
        // The plain case beside the others: common numbering passes through unchanged, with one
        // list under each verse.
        add("kjv", "psalms", 51, 1, 2, {"51:1", "51:2"}, {"1=51:1", "2=51:2"});
    }

    void aRangeAsksForTheVersesItHolds()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, commentaries);
        QFETCH(QStringList, crossReferences);
        RangeSheetRig rig;
        RangeSheetBody *body = rig.open({book, chapter, first, last, translation}, book);
        // With no authors set, the requests bring nothing back, but their places are still
        // recorded. The comparison covers order and repeats as well as the places themselves.
        QTRY_COMPARE(rig.fetchedPlaces, commentaries);
        tap(body->tabBar()->button(QStringLiteral("References")));
        QStringList asked;
        for (const CrossReferenceListTarget &target : rig.crossReferenceTargets) {
            QStringList places;
            // Turns a target back into the table's notation: verse 3 with the single place 51:1
            // becomes "3=51:1", and several places would be joined by commas.
            for (const VersePlace &place : crossReferencePlaces(target, target.book))
                places << QStringLiteral("%1:%2").arg(place.chapter).arg(place.verse);
            asked << QString::number(target.verse) + QLatin1Char('=') + places.join(QLatin1Char(','));
            // The range's own passage keeps the reader's numbers.
            QCOMPARE(target.chapter, chapter);
            QCOMPARE(target.rangeStart, std::optional<int>(first));
            QCOMPARE(target.rangeEnd, std::optional<int>(last));
        }
        QCOMPARE(asked, crossReferences);
    }

    // The remarks on the verses a range holds are headed by the reader's verse numbers.
    void aRangesCommentariesNameTheVersesAsRead_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("bookName");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("first");
        // The whole text of the card with its spacing collapsed. The headings carry the reader's
        // number and the remarks the common one, so "Verse 3 On verse 1." shows both numberings at
        // work. In the KJV row the two agree.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reference");
        QTest::newRow("wlc Psalm 51:3-4") << "wlc" << "psalms" << "Psalms" << 51 << 3
                                          << "Verse 3 On verse 1. Verse 4 On verse 2." << "Psalms 51:3\u20134";
        QTest::newRow("aleppo Malachi 3:19-20") << "aleppo" << "malachi" << "Malachi" << 3 << 19
                                                << "Verse 19 On verse 1. Verse 20 On verse 2." << "Malachi 3:19\u201320";
        QTest::newRow("drc Psalm 50:3-4") << "drc" << "psalms" << "Psalms" << 50 << 3
                                          << "Verse 3 On verse 1. Verse 4 On verse 2." << "Psalms 50:3\u20134";
        QTest::newRow("kjv Psalm 51:1-2") << "kjv" << "psalms" << "Psalms" << 51 << 1
                                          << "Verse 1 On verse 1. Verse 2 On verse 2." << "Psalms 51:1\u20132";
    }

    void aRangesCommentariesNameTheVersesAsRead()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(QString, bookName);
        QFETCH(int, chapter);
        QFETCH(int, first);
        QFETCH(QString, shown);
        QFETCH(QString, reference);
        RangeSheetRig rig;
        rig.onlineAuthors = {QStringLiteral("Matthew Henry")};
        // The rows give only the first verse; each range is two verses long.
        RangeSheetBody *body = rig.open({book, chapter, first, first + 1, translation}, bookName);
        CommentaryVoicePager *pager = nullptr;
        // The pager is looked up again on every poll, and the null test comes first so that
        // card(0) is not touched before there is one. Verses load one after another, so the wait
        // goes on until the single voice holds both entries.
        QTRY_VERIFY((pager = body->content()->findChild<CommentaryVoicePager *>()) && pager->count() == 1
                    && pager->card(0)->voice().entries.size() == 2);
        QCOMPARE(pager->card(0)->body()->cardBody()->text()->toPlainText().simplified(), shown);
        QCOMPARE(pager->card(0)->voice().reference(), reference);
    }

    void twoVoicesCompareAndNoneSaySo()
    {
        RangeSheetRig rig;
        rig.onlineAuthors = {QStringLiteral("C. I. Scofield"), QStringLiteral("Matthew Henry")};
        RangeSheetBody *body = rig.open(1, 3);
        QTRY_VERIFY(body->content()->findChild<CommentaryConsensusButton *>());
        // Three verses are under the limit of six, so nothing is left out and there is no line to
        // say so.
        QVERIFY(!rangeTextShown(body->content(), QStringLiteral("Reading verses 1\u20136 of the selection.")));
        // A second rig with no authors: every request answers empty, and the sheet must say so
        // once loading is done.
        RangeSheetRig none;
        RangeSheetBody *empty = none.open(1, 3);
        QTRY_VERIFY(rangeTextShown(empty->content(), QStringLiteral("No commentaries found for these verses.")));
    }

    // Notes and Studies share one tile on the bar, and the strip that switches between them is
    // present only while one of the two is open.
    void theNotesTileKeepsStudiesAndTheStripSwitches()
    {
        RangeSheetRig rig;
        RangeSheetBody *body = rig.open(1, 3);
        QVERIFY(!body->tabBar()->strip());
        tap(body->tabBar()->button(QStringLiteral("Notes")));
        QCOMPARE(body->state().tab(), RangeTab::notes);
        QVERIFY(body->tabBar()->strip());
        tap(body->tabBar()->button(QStringLiteral("Studies"), true));
        QCOMPARE(body->state().tab(), RangeTab::studies);
        QCOMPARE(rig.telemetry.currentPanel(), std::optional<QString>(QStringLiteral("range_studies")));
        // Tapping the shared tile again must not throw the reader back from Studies to Notes.
        tap(body->tabBar()->button(QStringLiteral("Notes")));
        QCOMPARE(body->state().tab(), RangeTab::studies);
        QVERIFY(rangeTextShown(body->content(), QStringLiteral("No studies overlap these verses yet.")));
        // "New" makes the range's passage and opens its study.
        tap(body->content()->findChild<CompactSourceButton *>());
        QTRY_VERIFY(!rig.pushed.isEmpty());
        // Looked up only after the push, so an id here shows that the tap made the passage. The
        // same id must end the pushed location.
        const std::optional<QString> made = rig.study.store.passageIdForRange(QStringLiteral("john"), 3, 1, 3);
        QVERIFY(made);
        QCOMPARE(rig.pushed.last(), QStringLiteral("/diagram/") + *made);
        QTRY_VERIFY(body->content()->findChild<PassageCard *>());
    }

    void expandingCountsOnceAndTheMarkPickerReturnsToTheTab()
    {
        RangeSheetRig rig;
        RangeSheetBody *body = rig.open(1, 3);
        tap(body->tabBar()->button(QStringLiteral("Topics")));
        // Counts are compared with a starting value, so whatever opening the sheet or changing
        // tabs has recorded does not matter. An action not counted yet reads as 0.
        const qint64 expands = rig.telemetry.today().actions.value(QStringLiteral("expand"));
        auto *header = body->content()->findChild<VerseTabHeader *>();
        tap(header->expandButton());
        QVERIFY(!body->header());
        QCOMPARE(rig.telemetry.today().actions.value(QStringLiteral("expand")), expands + 1);
        // The header is found afresh because expanding rebuilds the content, and the earlier
        // pointer may no longer be valid. This tap collapses the sheet, which must not count as
        // another expansion.
        tap(body->content()->findChild<VerseTabHeader *>()->expandButton());
        QVERIFY(body->header());
        QCOMPARE(rig.telemetry.today().actions.value(QStringLiteral("expand")), expands + 1);

        const qint64 marks = rig.telemetry.today().actions.value(QStringLiteral("mark_open"));
        SourceHeaderAction *mark = nullptr;
        for (SourceHeaderAction *action : body->header()->findChildren<SourceHeaderAction *>())
            if (action->label() == QStringLiteral("Mark"))
                mark = action;
        tap(mark);
        QCOMPARE(rig.telemetry.today().actions.value(QStringLiteral("mark_open")), marks + 1);
        // The mark picker takes over the whole sheet, header included. Closing it has to bring
        // back Topics, the tab it was opened from, and not the sheet's first tab.
        QVERIFY(!body->header());
        QCOMPARE(body->content()->objectName(), QStringLiteral("RangeSheetMarkPicker"));
        body->closeMarkPicker();
        QVERIFY(body->header());
        QCOMPARE(body->content()->objectName(), QStringLiteral("RangeTopicsList"));
    }

    void ticksSurviveTabsAndTwoTicksSynthesize()
    {
        RangeSheetRig rig;
        BibleStudyStore &store = rig.study.store;
        // The range's own passage must exist first, since references are stored from one passage
        // to another. 3:16 and 3:17 lie outside the range and are its two targets.
        const QString own = rangePassageOf(store, 1, 3);
        const QString first = rangePassageOf(store, 16, 16);
        const QString second = rangePassageOf(store, 17, 17);
        runToEnd(store.addReference(own, first, ReferenceType::parallel));
        runToEnd(store.addReference(own, second, ReferenceType::contrast));
        RangeSheetBody *body = rig.open(1, 3);
        body->selectTab(RangeTab::references);
        QList<ReferenceMatchCard *> cards = body->content()->findChildren<ReferenceMatchCard *>();
        QCOMPARE(cards.size(), 2);
        // One tick offers Analyze; a second tick replaces it with Synthesize.
        tap(cards.first()->checkbox());
        auto *analyze = body->content()->findChild<AiSynthButton *>(QStringLiteral("RangeReferencesAnalyze"));
        QVERIFY(analyze);
        // The cards are fetched again instead of using the list from above, because a tick can
        // rebuild the content and its cards.
        tap(body->content()->findChildren<ReferenceMatchCard *>().last()->checkbox());
        body->selectTab(RangeTab::topics);
        body->selectTab(RangeTab::references);
        // The ticks live in the sheet's state and not in the checkboxes, which is why new cards
        // come back ticked after a change of tab.
        QCOMPARE(body->state().selectedReferenceIds().size(), 2);
        for (ReferenceMatchCard *card : body->content()->findChildren<ReferenceMatchCard *>())
            QVERIFY(card->checkbox()->isSelected());

        QVERIFY(!body->content()->findChild<AiSynthButton *>(QStringLiteral("RangeReferencesAnalyze")));
        auto *synthesize = body->content()->findChild<AiSynthButton *>(QStringLiteral("RangeReferencesSynthesize"));
        QVERIFY(synthesize);
        QList<double> factors;
        // Connected just before the tap, so the list starts with the synthesis: 0.85 when its view
        // opens, then 0.55 on the way back.
        connect(body, &RangeSheetBody::heightFactorChanged, this, [&factors](double factor) { factors << factor; });
        tap(synthesize);
        QVERIFY(!body->header());
        QCOMPARE(factors, QList<double>{0.85});
        auto *view = qobject_cast<MultiReferenceWeightView *>(body->content());
        QVERIFY(view);
        QCOMPARE(view->objectName(), QStringLiteral("mrw-range:john:3:1:deep:2"));
        QCOMPARE(view->request().sourceLabel, QStringLiteral("John 3:1\u20133"));
        QCOMPARE(view->request().sourceVerseStart, 1);
        QCOMPARE(view->request().sourceVerseEnd, 3);
        QCOMPARE(view->request().refs.size(), 2);
        // Compared as a set, so the test does not depend on the order of the two references.
        QCOMPARE((QSet<QString>{view->request().refs[0].label, view->request().refs[1].label}),
                 (QSet<QString>{QStringLiteral("John 3:16"), QStringLiteral("John 3:17")}));
        // A store change or an expansion leaves the running synthesis in place.
        runToEnd(store.addTopic(QStringLiteral("Light"), QStringLiteral("#cccc33")));
        body->toggleExpanded();
        // The same pointer shows that the view was kept, not replaced by an equal one, which would
        // have started the synthesis over.
        QCOMPARE(body->content(), view);
        tap(view->back());
        QVERIFY(body->header());
        QCOMPARE(factors, (QList<double>{0.85, 0.55}));
        QCOMPARE(body->state().selectedReferenceIds().size(), 2);
        QVERIFY(body->content()->findChild<AiSynthButton *>(QStringLiteral("RangeReferencesSynthesize")));
        tap(body->content()->findChild<CompactSourceButton *>());
        QCOMPARE(rig.pushed.last(),
                 QStringLiteral("/add-reference?fromBook=john&fromChapter=3&fromVerse=1&fromVerseEnd=3"));
    }

    void topicChipsCountVersesAndNoteRowsOpenTheirStudy()
    {
        RangeSheetRig rig;
        BibleStudyStore &store = rig.study.store;
        const QString inner = rangePassageOf(store, 2, 4);
        const QString single = rangePassageOf(store, 5, 5);
        const Topic grace = runToEnd(store.addTopic(QStringLiteral("Grace"), QStringLiteral("#3366cc")));
        const Topic birth = runToEnd(store.addTopic(QStringLiteral("New birth"), QStringLiteral("#cc6633")));
        runToEnd(store.assignTopicToPassage(inner, grace.id));
        runToEnd(store.assignTopicToPassage(single, birth.id));
        runToEnd(store.saveOrCreatePassageNote(QStringLiteral("Born of water"), inner, QStringLiteral("Nicodemus")));
        RangeSheetBody *body = rig.open(1, 5);
        body->selectTab(RangeTab::topics);
        const QList<RangeTopicChip *> chips = body->content()->findChildren<RangeTopicChip *>();
        QCOMPARE(chips.size(), 2);
        // Grace sits on the passage 2 to 4, three verses of the range, so its chip reads ×3. New
        // birth covers verse 5 alone, and a single verse shows no count.
        QCOMPARE(chips[0]->countLabel(), QStringLiteral("\u00D73"));
        QCOMPARE(chips[1]->countLabel(), QString());
        tap(chips[0]);
        QCOMPARE(rig.pushed.last(), QStringLiteral("/topics/") + grace.id);

        // A topic assigned elsewhere shows at once.
        runToEnd(store.assignTopicToPassage(single, grace.id));
        // Verse 5 joins verses 2 to 4, which makes four verses under Grace. The open sheet must
        // follow the store by itself, without a change of tab.
        QTRY_COMPARE(body->content()->findChildren<RangeTopicChip *>().value(0)->countLabel(), QStringLiteral("\u00D74"));
    }

    void addingATopicAssignsItToTheWholeRange()
    {
        RangeSheetRig rig;
        BibleStudyStore &store = rig.study.store;
        const Topic grace = runToEnd(store.addTopic(QStringLiteral("Grace"), QStringLiteral("#3366cc")));
        RangeSheetBody *body = rig.open(1, 3);
        body->selectTab(RangeTab::topics);
        QVERIFY(body->content()->findChildren<RangeTopicChip *>().isEmpty());
        CompactSourceButton *add = body->content()->findChild<CompactSourceButton *>();
        QCOMPARE(add->label(), QStringLiteral("Add"));
        tap(add);
        PassageTopicPicker *picker = nullptr;
        // Searched for from the window, because the picker opens in a modal sheet outside the
        // body.
        QTRY_VERIFY((picker = rig.window.findChild<PassageTopicPicker *>()) && picker->isVisible());
        // The range's passage is made for the picker.
        const std::optional<QString> own = store.passageIdForRange(QStringLiteral("john"), 3, 1, 3);
        QVERIFY(own);
        PassageTopicPickerRow *row = picker->rows().value(0);
        QVERIFY(row && row->topic().id == grace.id);
        // A row can count as visible while it is still clipped out of sight as the sheet comes in.
        // Waiting for a visible region makes sure the tap lands on it.
        QTRY_VERIFY(row->isVisible() && !row->visibleRegion().isEmpty());
        tap(row);
        QTRY_VERIFY(!body->content()->findChildren<RangeTopicChip *>().isEmpty());
        // The topic was given to the passage 1 to 3 as a whole, so its chip counts all three
        // verses.
        QCOMPARE(body->content()->findChild<RangeTopicChip *>()->countLabel(), QStringLiteral("\u00D73"));
        QCOMPARE(store.getTopicsForPassage(*own).size(), 1);
        rig.window.findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!rig.window.findChild<PassageTopicPicker *>());
    }

    // The topics list ends with the AI suggestions of the range's first verse;
    // a chip makes the topic and puts it on the whole range.
    void theTopicsSuggestionsOfTheFirstVerseTopicTheWholeRange()
    {
        // Declared before the rig so that it is destroyed after the sheet that talks to it.
        AnalysisRig ai;
        ai.signIn();
        // The scripted answer names two topics, one of which the range already has, to show that
        // known names are filtered out.
        ai.server().setFunctionHandler(QStringLiteral("ai-generate"), [](const Json &) {
            return Json{{"status", 200},
                        {"body", {{"output", {{"topics", {{{"name", "Grace"}}, {{"name", "New birth"}}}}}}}}};
        });
        RangeSheetRig rig;
        BibleStudyStore &store = rig.study.store;
        const Topic grace = runToEnd(store.addTopic(QStringLiteral("Grace"), QStringLiteral("#3366cc")));
        runToEnd(store.assignTopicToPassage(rangePassageOf(store, 3, 3), grace.id));
        RangeSheetBody *body = rig.open(3, 5);
        body->selectTab(RangeTab::topics);
        // The button is found by its spoken label, taken from either the property or the
        // accessible name, and only when it can be seen.
        const auto suggest = [body]() -> TapSurface * {
            for (TapSurface *surface : body->content()->findChildren<TapSurface *>())
                if (surface->isVisibleTo(body)
                    && (surface->property("kitSemanticLabel") == QStringLiteral("Suggest topics")
                        || surface->accessibleName() == QStringLiteral("Suggest topics")))
                    return surface;
            return nullptr;
        };
        QVERIFY(body->content()->findChild<TopicAiSuggestions *>());
        QVERIFY(suggest());
        tap(suggest());
        // Grace is on the range already: only the new name is offered.
        const auto chips = [body] {
            // Hidden chips are passed over, so the count is of what the reader is offered.
            QList<SuggestionChip *> shown;
            for (SuggestionChip *chip : body->content()->findChildren<SuggestionChip *>())
                if (chip->isVisibleTo(body))
                    shown << chip;
            return shown;
        };
        QTRY_COMPARE_WITH_TIMEOUT(chips().size(), 1, 15000);
        QCOMPARE(chips().first()->suggestion().name, QStringLiteral("New birth"));
        // Only the first verse is sent, although the range runs from 3 to 5.
        QCOMPARE(ai.lastAiBody()["passage_ref"], "John 3:3");
        tap(chips().first());
        std::optional<QString> own;
        // The passage for 3 to 5 does not exist until the chip is tapped. Grace belongs to the
        // separate passage of verse 3, so the new one must hold New birth and nothing else.
        QTRY_VERIFY((own = store.passageIdForRange(QStringLiteral("john"), 3, 3, 5)));
        QTRY_COMPARE(store.getTopicsForPassage(*own).size(), 1);
        QCOMPARE(store.getTopicsForPassage(*own).first().name, QStringLiteral("New birth"));
        // The list rebuilt with the new chip keeps the answer without asking again.
        QTRY_COMPARE(body->content()->findChildren<RangeTopicChip *>().size(), 2);
        QVERIFY(chips().isEmpty());
        // Adding the topic rebuilds the list, and a second call here would mean that the rebuild
        // had asked again.
        QCOMPARE(ai.aiCalls(), 1);
    }

    void copyingARangeJoinsItsVerses()
    {
        QWidget page;
        page.resize(420, 860);
        page.show();
        // Emptied first, so text left by an earlier test cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        runToEnd(copyBiblePassageRange(&page, BibleJsonService::instance(), QStringLiteral("Romans"),
                                       QStringLiteral("romans"), 8, QStringLiteral("kjv"), 28, 30));
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QStringLiteral("\"And we know that all things work together for good")));
        // The end of verse 28 and the start of verse 29 are joined by a single space, with no
        // verse number between them.
        QVERIFY(copied.contains(QStringLiteral("according to his purpose. For whom he did foreknow")));
        QVERIFY(copied.endsWith(QStringLiteral("them he also glorified.\" - Romans 8:28\u201330")));
        QTRY_VERIFY(page.findChild<SnackBar *>());
        QCOMPARE(page.findChild<SnackBar *>()->message(), QStringLiteral("Copied Romans 8:28\u201330"));

        // A fresh page, because the first one may still hold the snack bar of the successful copy.
        QWidget other;
        other.show();
        // John 3 ends at verse 36, so 98 to 99 has no text. A copy that fails must leave what the
        // reader had on the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        runToEnd(copyBiblePassageRange(&other, BibleJsonService::instance(), QStringLiteral("John"),
                                       QStringLiteral("john"), 3, QStringLiteral("kjv"), 98, 99));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QTRY_VERIFY(other.findChild<SnackBar *>());
        QCOMPARE(other.findChild<SnackBar *>()->message(), QStringLiteral("Couldn't copy John 3:98\u201399"));
    }

    void aPsalmsSuperscriptionIsCopiedButNotShared()
    {
        QWidget page;
        page.show();
        runToEnd(copyBiblePassageRange(&page, BibleJsonService::instance(), QStringLiteral("Psalms"),
                                       QStringLiteral("psalms"), 3, QStringLiteral("kjv"), 1, 2));
        // In the KJV text the psalm's title stands in brackets at the head of verse 1. Copying
        // keeps it, while the share card below starts with the verse proper.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("\"[A Psalm of David")));
        std::optional<ShareCardContent> content;
        std::optional<QString> notice;
        bool opened = false;
        runToEnd(openVerseRangeShareComposer(&page, BibleJsonService::instance(), QStringLiteral("Psalms"),
                                             QStringLiteral("psalms"), 3, QStringLiteral("kjv"), 1, 2,
                                             recordingComposer(content, notice, opened)));
        QVERIFY(opened);
        QVERIFY(content->text.startsWith(QStringLiteral("LORD, how are they increased")));
        QCOMPARE(content->reference, QStringLiteral("Psalms 3:1\u20132"));
        QCOMPARE(content->translation, QStringLiteral("KJV"));
        // The two verses fit on the card, so there is no notice of trimming.
        QCOMPARE(notice, std::nullopt);
    }

    void sharingALongRangeNamesWhatWasTrimmed()
    {
        QWidget page;
        page.show();
        std::optional<ShareCardContent> content;
        std::optional<QString> notice;
        bool opened = false;
        runToEnd(openVerseRangeShareComposer(&page, BibleJsonService::instance(), QStringLiteral("John"),
                                             QStringLiteral("john"), 3, QStringLiteral("kjv"), 1, 36,
                                             recordingComposer(content, notice, opened)));
        QVERIFY(opened);
        // The card takes at most 900 characters, far fewer than the 36 verses need, so the range
        // is cut at its end and the reference is shortened to match.
        QVERIFY(content->text.size() <= 900);
        QVERIFY(content->reference.startsWith(QStringLiteral("John 3:1\u2013")));
        // Takes what follows the dash: "John 3:1–20" would give 20. Text that is no number gives 0
        // and fails the next check.
        const int fittedLast = content->reference.section(QChar(0x2013), 1).toInt();
        QVERIFY(fittedLast > 1 && fittedLast < 36);
        // The notice counts the verses left out. If the card held verses 1 to 20, it would say
        // that the last 16 didn't fit.
        QCOMPARE(notice, std::optional<QString>(QStringLiteral("Trimmed to fit the card: ") + content->reference
                                                + QStringLiteral(". The last %1 verses didn't fit.").arg(36 - fittedLast)));

        // A flag of its own, since opened is already true from the first share.
        bool refused = false;
        runToEnd(openVerseRangeShareComposer(&page, BibleJsonService::instance(), QStringLiteral("John"),
                                             QStringLiteral("john"), 3, QStringLiteral("kjv"), 98, 99,
                                             recordingComposer(content, notice, refused)));
        QVERIFY(!refused);
        QTRY_VERIFY(page.findChild<SnackBar *>());
        QCOMPARE(page.findChild<SnackBar *>()->message(), QStringLiteral("Couldn't load John 3:98\u201399"));
    }
};

// Registers the class with the test registry. The moc output is included after it because classes
// with Q_OBJECT are defined in this source file and not in a header.
LECTORIO_TEST(RangeSheetBodyTest)
#include "range_sheet_body_test.moc"
