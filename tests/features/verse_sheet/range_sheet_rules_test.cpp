/*
 * Checks the rules behind the sheet for a selected range of verses by calling plain functions and
 * comparing their exact strings, keys and counts. The state tests drive a RangeSheetState on its
 * own, without any widget. The tests on notes and lists write to an empty study store and read it
 * back through the range functions; their passages come from Bible text that initTestCase loads
 * before the first test. Asynchronous store calls are run to their end before the next line reads
 * the result, so the order of lines inside a test matters.
 */
#include "features/verse_sheet/application/range_assistant_request.h"
#include "features/verse_sheet/application/range_copy_text.h"
#include "features/verse_sheet/application/range_sheet_lists.h"
#include "features/verse_sheet/application/range_sheet_state.h"
#include "features/study/presentation/widgets/note_inline_source.h"
#include "support/analytics_study_fixture.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/book_name_format.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// QTest keeps data columns in QVariant, so a ReaderStudyRange column needs this declaration. The
// macro has to stand outside any namespace, which is why the type is named in full.
Q_DECLARE_METATYPE(lectorio::ReaderStudyRange)

namespace {

// The fields are book id, chapter, first verse, last verse and translation. The key tests below
// spell out strings made from these values, so a change here changes what they must expect.
const ReaderStudyRange kRomans{QStringLiteral("romans"), 8, 28, 30, QStringLiteral("kjv")};

// Derives the passage id from the link id, so "a" gives link "a" on passage "p-a" and the two ids
// can't be mistaken for each other.
ReferenceWeightTarget rangeTarget(const QString &id)
{
    ReferenceWeightTarget target;
    target.link.id = id;
    target.passage.id = QStringLiteral("p-") + id;
    return target;
}

// Both ends are included, and every verse has exactly the given length, so a test can work out by
// hand how many fit on a card. A last verse before the first gives an empty list.
QList<ShareCardVerse> rangeVerses(int first, int last, int length)
{
    QList<ShareCardVerse> verses;
    for (int verse = first; verse <= last; ++verse)
        verses.push_back({QString(length, QLatin1Char('a')), verse});
    return verses;
}

// A passage of the store made the program's way, from the loaded KJV text.
QString rangePassage(BibleStudyStore &store, int chapter, int first, int last)
{
    const std::optional<QString> id = runToEnd(
        store.ensurePassageForRange(QStringLiteral("john"), chapter, first, last, QStringLiteral("kjv")));
    // QVERIFY leaves by a plain return and can't be used in a function that returns a string.
    // Ending the run here also keeps a test from going on with an id that was never made.
    if (!id)
        qFatal("no passage for john %d:%d-%d", chapter, first, last);
    return *id;
}

} // namespace

class RangeSheetRulesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once before the first test. The text stays with the shared service, and
    // rangePassage relies on it.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }

    void bookNamesFromIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        // Hyphens become spaces and each part gets a capital with the rest lowered, except "of",
        // which stays small unless it is the first part.
        QTest::newRow("of inside") << "song-of-songs" << "Song of Songs";
        QTest::newRow("numbered") << "1-corinthians" << "1 Corinthians";
        QTest::newRow("first of") << "of" << "Of";
        QTest::newRow("mixed case") << "rOMANS" << "Romans";
        // The part between the two hyphens is empty but is still joined, so "a--b" keeps two
        // spaces instead of closing up to one.
        QTest::newRow("empty part kept") << "a--b" << "A  B";
        QTest::newRow("empty") << "" << "";
    }

    void bookNamesFromIds()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QCOMPARE(formatBookName(id), name);
    }

    void tabsNameTheirPanelsAndTheNotesTileKeepsItsGroup()
    {
        QCOMPARE(rangeTabPanel(RangeTab::commentaries), QStringLiteral("range_commentaries"));
        QCOMPARE(rangeTabPanel(RangeTab::studies), QStringLiteral("range_studies"));
        // An empty answer means there is no tab to move to: the notes tile gives none beside
        // studies, but gives notes beside topics. The topics line shows that equal arguments alone
        // don't make the answer empty.
        QCOMPARE(rangeTileTarget(RangeTab::notes, RangeTab::studies), std::nullopt);
        QCOMPARE(rangeTileTarget(RangeTab::notes, RangeTab::topics), std::optional(RangeTab::notes));
        QCOMPARE(rangeTileTarget(RangeTab::topics, RangeTab::topics), std::optional(RangeTab::topics));
        // Labels join verses with an en dash, while the keys and stored places tested further down
        // use a plain hyphen.
        QCOMPARE(rangeLabel(QStringLiteral("Romans"), kRomans), QStringLiteral("Romans 8:28\u201330"));
    }

    void synthesisHidesTheHeaderAndGrowsTheSheetAndLinksSurviveTabs()
    {
        RangeSheetState state;
        QCOMPARE(state.tab(), RangeTab::commentaries);
        QVERIFY(!state.headerHidden());
        QCOMPARE(state.heightFactor(), 0.55);
        state.selectTab(RangeTab::references);
        state.toggleReference(QStringLiteral("a"));
        state.toggleReference(QStringLiteral("b"));
        // A synthesis of several links changes two things at once, the header and the height (0.55
        // to 0.85). Closing it has to bring both back.
        state.setMultiReferenceTarget({.items = {rangeTarget("a"), rangeTarget("b")}});
        QVERIFY(state.headerHidden());
        QCOMPARE(state.heightFactor(), 0.85);
        state.closeMultiReference();
        QVERIFY(!state.headerHidden());
        QCOMPARE(state.heightFactor(), 0.55);
        // Leaves the references tab and returns, because the ticks must outlive a change of tab
        // and keep the order in which they were made.
        state.selectTab(RangeTab::topics);
        state.selectTab(RangeTab::references);
        QCOMPARE(state.selectedReferenceIds(), (QList<QString>{"a", "b"}));
        // A single analysis hides the header but keeps the height.
        state.setReferenceWeightTarget(rangeTarget("a"));
        QVERIFY(state.headerHidden());
        QCOMPARE(state.heightFactor(), 0.55);
        // Choosing a tab drops the single analysis, even here, where references was already the
        // last tab chosen.
        state.selectTab(RangeTab::references);
        QVERIFY(!state.referenceWeightTarget());
    }

    void aSeventhLinkCannotBeTicked()
    {
        RangeSheetState state;
        // Ticks "0" to "6". The first six are taken and the seventh is ignored; it doesn't push
        // out an older one.
        for (int i = 0; i < 7; ++i)
            state.toggleReference(QString::number(i));
        QCOMPARE(state.selectedReferenceIds().size(), 6);
        QVERIFY(!state.selectedReferenceSet().contains(QStringLiteral("6")));
        // A second toggle unticks "0" and leaves five, so "6" now finds room and goes to the end
        // of the list.
        state.toggleReference(QStringLiteral("0"));
        state.toggleReference(QStringLiteral("6"));
        QCOMPARE(state.selectedReferenceIds().last(), QStringLiteral("6"));
        QVERIFY(!state.expanded());
    }

    void expansionAndTheMarkPickerHideTheHeader()
    {
        RangeSheetState state;
        // The return value is the state after the toggle, so a fresh sheet answers true.
        QVERIFY(state.toggleExpanded());
        QVERIFY(state.headerHidden());
        // A change of tab also collapses the sheet, which lets the next check put the hidden
        // header down to the mark picker alone.
        state.selectTab(RangeTab::notes);
        QVERIFY(!state.expanded());
        state.openMarkPicker();
        QVERIFY(state.headerHidden());
        state.closeMarkPicker();
        // The picker lies over the current tab and doesn't replace it, so closing it leads back to
        // notes.
        QCOMPARE(state.tab(), RangeTab::notes);
        QVERIFY(!state.headerHidden());
    }

    void commentariesReadTheFirstSixVerses()
    {
        // Twelve verses from verse 1 are cut to six, so the last one read is 6 and the rest of the
        // selection is reported as truncated.
        const RangeCommentaryReach twelve = rangeCommentaryReach({"john", 3, 1, 12, "kjv"});
        QCOMPARE(twelve.lastVerse, 6);
        QVERIFY(twelve.truncated);
        QCOMPARE(rangeCommentaryTruncationLine(twelve), QStringLiteral("Reading verses 1\u20136 of the selection."));
        // Exactly six verses is the edge: the last verse is the same 6 as above, but nothing was
        // left out, so no truncation may be claimed.
        const RangeCommentaryReach six = rangeCommentaryReach({"john", 3, 1, 6, "kjv"});
        QCOMPARE(six.lastVerse, 6);
        QVERIFY(!six.truncated);
    }

    void keysAndTheConnectRoute()
    {
        // A book id that has hyphens itself must reach the route unchanged, with the two ends of
        // the range as separate parameters.
        const ReaderStudyRange song{QStringLiteral("song-of-songs"), 2, 1, 4, QStringLiteral("kjv")};
        QCOMPARE(rangeConnectLocation(song),
                 QStringLiteral("/add-reference?fromBook=song-of-songs&fromChapter=2&fromVerse=1&fromVerseEnd=4"));
        // The first two keys carry the start verse and then their own parts, while the last two
        // carry both ends. None of them holds the translation, though kRomans has one.
        QCOMPARE(rangeSynthesisKey(kRomans, QStringLiteral("deep"), 2), QStringLiteral("mrw-range:romans:8:28:deep:2"));
        QCOMPARE(rangeWeightKey(kRomans, QStringLiteral("p1")), QStringLiteral("rw-range:romans:8:28:p1"));
        QCOMPARE(rangeTopicSuggestionsKey(kRomans), QStringLiteral("range-topics-ai:romans:8:28-30"));
        QCOMPARE(rangeNoteKey(kRomans), QStringLiteral("range-note:romans:8:28-30"));
    }

    void assistantSummaryQuotesTheLoadedVerses()
    {
        const QString label = QStringLiteral("Romans 8:28\u201330");
        // Verse 27 lies outside the range and must not be quoted, 28 has spaces to trim, and 29 is
        // empty.
        const QList<BibleVerseData> chapter{{27, QStringLiteral("x")}, {28, QStringLiteral(" And we know ")},
                                            {29, QString()}, {30, QStringLiteral("Moreover")}};
        const std::optional<QString> text = rangePassageText(chapter, 28, 30);
        // Each verse becomes its number, a space and its text, joined by one more space. The empty
        // verse 29 therefore leaves two spaces before 30.
        QCOMPARE(text, std::optional<QString>(QStringLiteral("28 And we know 29  30 Moreover")));
        // With no verse of the range in the chapter the answer is nullopt and not an empty string,
        // which is how the request below tells text that isn't loaded.
        QCOMPARE(rangePassageText(chapter, 40, 41), std::nullopt);

        const VerseAssistantRequest loaded = rangeAssistantRequest(label, text, QStringLiteral("KJV"), QString());
        QCOMPARE(loaded.summary, label + QStringLiteral(" (KJV): \"28 And we know 29  30 Moreover\""));
        QCOMPARE(loaded.prompt, QStringLiteral("Exegete Romans 8:28\u201330. Give me the passage in its context, what "
                                               "the key terms carry in the original, what it teaches, and how the "
                                               "confessions read it."));
        QCOMPARE(loaded.description, QStringLiteral("the multi-verse drawer for Romans 8:28\u201330 in the Bible reader"));
        QCOMPARE(loaded.inputHint, QStringLiteral("Ask about Romans 8:28\u201330\u2026"));
        // A notice about the quoted text goes on a line of its own after the closing quotation
        // mark. The empty notice of the first request added nothing, not even the line break.
        const VerseAssistantRequest substitute =
            rangeAssistantRequest(label, text, QStringLiteral("WEB"), QStringLiteral("Quoted from the WEB."));
        QVERIFY(substitute.summary.endsWith(QStringLiteral("\"\nQuoted from the WEB.")));
        // Without text there is nothing to quote, so the summary falls back to naming the
        // selection and leaves out the translation too.
        const VerseAssistantRequest unloaded = rangeAssistantRequest(label, std::nullopt, QStringLiteral("KJV"), {});
        QCOMPARE(unloaded.summary, QStringLiteral("The reader has Romans 8:28\u201330 selected."));
    }

    void copiedTextJoinsTheVersesAndRefusesBlankOnes()
    {
        const QString reference = QStringLiteral("Romans 8:28\u201330");
        // Verses are trimmed and blank ones dropped before joining, so a single space stands
        // between "One" and "Two". The assistant's text above differs: it keeps an empty verse's
        // number.
        QCOMPARE(copiedRangeText({QStringLiteral(" One "), QString(), QStringLiteral("Two")}, reference, "kjv"),
                 std::optional<QString>(QStringLiteral("\"One Two\" - Romans 8:28\u201330")));
        QCOMPARE(copiedRangeText({QStringLiteral("  "), QString()}, reference, "kjv"), std::nullopt);
    }

    void sharedRangeNamesWhatWasTrimmed()
    {
        // 30 verses of 200 characters: four fit in 900.
        const std::optional<RangeShareCard> long30 = fitRangeShareCard(rangeVerses(1, 30, 200), "Psalms", 119, 30);
        QVERIFY(long30);
        // Four verses make 800 characters and a fifth would make 1000. The reference shrinks with
        // the text, and the notice counts the rest: 30 - 4 = 26.
        QCOMPARE(long30->reference, QStringLiteral("Psalms 119:1\u20134"));
        QCOMPARE(long30->notice, std::optional<QString>(QStringLiteral(
                                     "Trimmed to fit the card: Psalms 119:1\u20134. The last 26 verses didn't fit.")));
        // One verse of 600 characters fits and two don't. A single verse kept means a reference
        // without a dash, and a single verse lost means the singular wording.
        const std::optional<RangeShareCard> one = fitRangeShareCard(rangeVerses(1, 2, 600), "John", 3, 2);
        QCOMPARE(one->notice, std::optional<QString>(
                                  QStringLiteral("Trimmed to fit the card: John 3:1. The last verse didn't fit.")));
        // Leading empty verses move the start and are not counted as trimmed.
        QList<ShareCardVerse> leading = rangeVerses(3, 4, 20);
        // Verse 2 is put in front before verse 1, so the list runs 1, 2, 3, 4 with the first two
        // blank.
        leading.prepend({QString(), 2});
        leading.prepend({QStringLiteral(" "), 1});
        const std::optional<RangeShareCard> moved = fitRangeShareCard(leading, "John", 3, 4);
        QCOMPARE(moved->reference, QStringLiteral("John 3:3\u20134"));
        QCOMPARE(moved->notice, std::nullopt);
        // When every verse is blank there is no card at all, rather than a card with a reference
        // and no words.
        QCOMPARE(fitRangeShareCard({{QString(), 1}}, "John", 3, 1), std::nullopt);
    }

    // A note on a range is one note in every numbering, as a verse note is:
    // written on the Hebrew's Psalm 51:3–5 it is the English 51:1–3's, kept
    // where the common numbering names those verses; a KJV or WEB range keeps
    // the place it always had.
    void aRangesNoteIsTheSameVersesNoteInEveryText_data()
    {
        QTest::addColumn<ReaderStudyRange>("written");
        QTest::addColumn<ReaderStudyRange>("read");
        QTest::addColumn<QString>("bookName");
        QTest::addColumn<QString>("keptAt");
        const auto range = [](const char *translation, const char *book, int chapter, int first, int last) {
            return ReaderStudyRange{QString::fromLatin1(book), chapter, first, last, QString::fromLatin1(translation)};
        };
        // The Hebrew counts this psalm's title as two verses, so 3–5 becomes 1–3. The last column
        // is the place in the common numbering, the same for both directions.
        QTest::newRow("wlc psalm 51:3-5 read in the kjv")
            << range("wlc", "psalms", 51, 3, 5) << range("kjv", "psalms", 51, 1, 3) << "Psalms" << "psalms_51_1-3";
        QTest::newRow("kjv psalm 51:1-3 read in the wlc")
            << range("kjv", "psalms", 51, 1, 3) << range("wlc", "psalms", 51, 3, 5) << "Psalms" << "psalms_51_1-3";
        // Here the title takes one verse and the shift is one, so no fixed number can be used for
        // all psalms.
        QTest::newRow("wlc psalm 3:2-4 read in the web")
            << range("wlc", "psalms", 3, 2, 4) << range("web", "psalms", 3, 1, 3) << "Psalms" << "psalms_3_1-3";
        // The chapter changes as well: Hebrew Malachi 3:19 is the English 4:1, a shift of eighteen
        // verses.
        QTest::newRow("aleppo malachi 3:19-21 read in the kjv")
            << range("aleppo", "malachi", 3, 19, 21) << range("kjv", "malachi", 4, 1, 3) << "Malachi" << "malachi_4_1-3";
        QTest::newRow("kjv malachi 4:1-3 read in the wlc")
            << range("kjv", "malachi", 4, 1, 3) << range("wlc", "malachi", 3, 19, 21) << "Malachi" << "malachi_4_1-3";
        // Hebrew Joel 3:1 is the English 2:28, while the English chapter 3 in the next row is the
        // Hebrew chapter 4 with its verses unchanged. The same chapter number thus means different
        // verses in the two texts.
        QTest::newRow("wlc joel 3:1-5 read in the kjv")
            << range("wlc", "joel", 3, 1, 5) << range("kjv", "joel", 2, 28, 32) << "Joel" << "joel_2_28-32";
        QTest::newRow("kjv joel 3:1-3 read in the wlc")
            << range("kjv", "joel", 3, 1, 3) << range("wlc", "joel", 4, 1, 3) << "Joel" << "joel_3_1-3";
        // The Vulgate differs twice here: its psalm number is one lower and the title's two verses
        // are counted.
        QTest::newRow("vulgate psalm 50:3-5 read in the kjv")
            << range("vulgate", "psalms", 50, 3, 5) << range("kjv", "psalms", 51, 1, 3) << "Psalms" << "psalms_51_1-3";
        QTest::newRow("kjv range unchanged")
            << range("kjv", "john", 3, 16, 17) << range("web", "john", 3, 16, 17) << "John" << "john_3_16-17";
        QTest::newRow("web range unchanged")
            << range("web", "psalms", 23, 1, 3) << range("kjv", "psalms", 23, 1, 3) << "Psalms" << "psalms_23_1-3";
    }

    void aRangesNoteIsTheSameVersesNoteInEveryText()
    {
        QFETCH(ReaderStudyRange, written);
        QFETCH(ReaderStudyRange, read);
        QFETCH(QString, bookName);
        QFETCH(QString, keptAt);
        // Adds the WEB to the KJV that initTestCase has loaded.
        runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("web")));
        EmptyAnalyticsStudy study;
        BibleStudyStore &store = study.store;
        // Saving and reading both pass through rangeNoteRange first, which is what makes two
        // numberings meet on one note: wlc 51:3–5 and kjv 51:1–3 both turn into the latter.
        const auto sourceFor = [](const ReaderStudyRange &range) {
            const ReaderStudyRange kept = rangeNoteRange(range);
            return RangeNoteSource(kept.book, kept.chapter, kept.startVerse, kept.endVerse, kept.translationId);
        };
        const QString words = QStringLiteral("Nathan came to him");
        runToEnd(sourceFor(written).save(&store, words, std::nullopt));
        QCOMPARE(sourceFor(read).readContent(store), words);
        // Looks the note up by its written-out place, since a wrong mapping used for both saving
        // and reading would still pass the check above.
        QVERIFY(store.getNoteForPassage(keptAt));
        // Read in either text it is the range's own note, not another one on its verses.
        QVERIFY(rangeOtherNotes(store, bookName, read).isEmpty());
        QVERIFY(rangeOtherNotes(store, bookName, written).isEmpty());
    }

    void listsGatherTheRangeOnce()
    {
        EmptyAnalyticsStudy study;
        BibleStudyStore &store = study.store;
        // Three passages overlap in John 3:1–5: the middle verses, the last verse and the whole
        // range.
        const QString inner = rangePassage(store, 3, 2, 4);
        const QString single = rangePassage(store, 3, 5, 5);
        const QString own = rangePassage(store, 3, 1, 5);
        const Topic grace = runToEnd(store.addTopic(QStringLiteral("Grace"), QStringLiteral("#3366cc")));
        const Topic birth = runToEnd(store.addTopic(QStringLiteral("New birth"), QStringLiteral("#cc6633")));
        // The one-verse topic is assigned first, so the order checked below comes from the number
        // of verses and not from the order of assigning.
        runToEnd(store.assignTopicToPassage(single, birth.id));
        runToEnd(store.assignTopicToPassage(inner, grace.id));
        runToEnd(store.addReference(own, single, ReferenceType::parallel));
        runToEnd(store.saveOrCreatePassageNote(QStringLiteral("Own note"), own));
        runToEnd(store.saveOrCreatePassageNote(QStringLiteral("Inner note"), inner));

        const ReaderStudyRange range{QStringLiteral("john"), 3, 1, 5, QStringLiteral("kjv")};
        QList<QString> studies;
        for (const BiblePassage &passage : rangeStudyPassages(store, QStringLiteral("John"), range))
            studies << passage.id;
        // The inner passage touches verses 2, 3 and 4 of the range but may be listed only once.
        QCOMPARE(studies.count(inner), 1);
        QCOMPARE(studies.size(), 3);

        // Grace on verses 2–4 counts three and comes first; the one-verse topic after it.
        const QList<RangeTopicCount> topics = rangeTopicCounts(store, QStringLiteral("John"), range);
        QCOMPARE(topics.size(), 2);
        QCOMPARE(topics[0].topic.id, grace.id);
        QCOMPARE(topics[0].verses, 3);
        QCOMPARE(topics[1].verses, 1);

        // The link of the whole range's passage is reported by every verse and listed once.
        QCOMPARE(rangeReferenceHits(store, range).size(), 1);

        // Two notes were saved. The one on exactly this range is its own and is left out, so only
        // the inner note counts as another.
        const QList<StudyNote> others = rangeOtherNotes(store, QStringLiteral("John"), range);
        QCOMPARE(others.size(), 1);
        QCOMPARE(others.first().passageId, inner);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included below.
LECTORIO_TEST(RangeSheetRulesTest)
#include "range_sheet_rules_test.moc"
