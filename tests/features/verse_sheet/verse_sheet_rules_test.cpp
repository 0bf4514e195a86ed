/*
 * Checks the sheet's rules as plain calls, with no window, services or event loop. Most tests
 * drive a VerseSheetState through a sequence of calls and read its tab, height, selection or load
 * generation after each step, so the order of the lines is part of the test. The others compare
 * the results of free functions that build labels, copied text, the assistant's request and lists
 * of citations. The tab chosen last is kept outside the state object and so outlives the test that
 * set it.
 */
#include "features/verse_sheet/application/confession_citations.h"
#include "services/bible/reader/reference_selection.h"
#include "features/verse_sheet/application/verse_assistant_request.h"
#include "features/verse_sheet/application/verse_copy_text.h"
#include "features/verse_sheet/application/verse_sheet_state.h"
#include "constants/bible_translations.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// Lets QTest store this optional in a data column. It has to stand at global scope and before the
// first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(std::optional<lectorio::VerseSheetTab>)

namespace {

// An unset end chapter keeps the proof within one chapter, and unset verses make it cite the
// chapter as a whole. The citation is free text and is not checked against the numbers.
ConfessionProofText sheetProof(int chapter, std::optional<int> chapterEnd, std::optional<int> first,
                               std::optional<int> last, const QString &citation)
{
    ConfessionProofText proof;
    proof.bookId = QStringLiteral("john");
    proof.chapterStart = chapter;
    proof.chapterEnd = chapterEnd;
    proof.verseStart = first;
    proof.verseEnd = last;
    proof.citation = citation;
    return proof;
}

// An unset last verse makes a single-verse passage. The id is taken as given, so the caller keeps
// it in step with the numbers.
BiblePassage sheetPassage(const QString &id, int chapter, int first, std::optional<int> last)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = {.book = QStringLiteral("John"), .chapter = chapter, .verseStart = first, .verseEnd = last};
    passage.text = QStringLiteral("For God so loved the world.");
    return passage;
}

} // namespace

// The verse sheet's rules that hold in both of its forms: tab keys and
// groups, the reference selection, heights, the assistant's request, copied
// text and the creeds' citations.
class VerseSheetRulesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabsAreFoundByTheirExactKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<VerseSheetTab>>("tab");
        QTest::newRow("hymns") << "hymns" << std::optional(VerseSheetTab::additionalSources);
        // Keys and enumerators do not share names here: "notes" leads to verseNotes, while the
        // enumerator called notes answers to "studies".
        QTest::newRow("notes") << "notes" << std::optional(VerseSheetTab::verseNotes);
        QTest::newRow("studies") << "studies" << std::optional(VerseSheetTab::notes);
        QTest::newRow("creeds") << "creeds" << std::optional(VerseSheetTab::confessions);
        QTest::newRow("interlinear") << "interlinear" << std::optional(VerseSheetTab::original);
        // An empty optional stands for "not found". The lookup neither folds case nor guesses at a
        // near match.
        QTest::newRow("case matters") << "Hymns" << std::optional<VerseSheetTab>();
        QTest::newRow("unknown") << "sources" << std::optional<VerseSheetTab>();
    }
    void tabsAreFoundByTheirExactKey()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<VerseSheetTab>, tab);
        QCOMPARE(sheetTabForKey(key), tab);
        // A route without a known tab opens on the commentaries.
        QCOMPARE(VerseSheetState(sheetTabForKey(key)).selectedTab(), tab.value_or(VerseSheetTab::commentaries));
    }

    // The first argument is the button's tab and the second the tab now open. No value means stay,
    // because the open tab is already in that group; otherwise the result is the tab to switch to.
    void groupButtonsKeepATabOfTheirGroup()
    {
        QCOMPARE(VerseSheetState::groupButtonTarget(VerseSheetTab::references, VerseSheetTab::confessions),
                 std::nullopt);
        QCOMPARE(VerseSheetState::groupButtonTarget(VerseSheetTab::references, VerseSheetTab::topics),
                 std::optional(VerseSheetTab::references));
        QCOMPARE(VerseSheetState::groupButtonTarget(VerseSheetTab::verseNotes, VerseSheetTab::notes), std::nullopt);
        QCOMPARE(VerseSheetState::groupButtonTarget(VerseSheetTab::verseNotes, VerseSheetTab::commentaries),
                 std::optional(VerseSheetTab::verseNotes));
        // Topics names itself even when it is open, unlike the larger groups. That does no harm,
        // as selecting the tab already open is refused by selectTab().
        QCOMPARE(VerseSheetState::groupButtonTarget(VerseSheetTab::topics, VerseSheetTab::topics),
                 std::optional(VerseSheetTab::topics));
    }

    // The limit is six. A further toggle is dropped without an error, so the caller can only
    // notice it from the list of ids.
    void aSeventhReferenceIsIgnoredAndTheFirstExpands()
    {
        VerseSheetState state(VerseSheetTab::references);
        state.toggleReference(QStringLiteral("r1"));
        QVERIFY(state.expanded());
        QVERIFY(state.headerHidden());
        // Adds r2 to r7 after r1. The sixth place goes to r6, so r7 finds the selection full.
        for (int n = 2; n <= 7; ++n)
            state.toggleReference(QStringLiteral("r%1").arg(n));
        QCOMPARE(state.selectedReferenceIds().size(), 6);
        QVERIFY(!state.selectedReferenceIds().contains(QStringLiteral("r7")));
        // Removing one leaves the sheet expanded and makes room for another.
        state.toggleReference(QStringLiteral("r3"));
        QVERIFY(state.expanded());
        // Five ids remain after r3 was removed, so the toggle that was ignored before is now
        // accepted.
        state.toggleReference(QStringLiteral("r7"));
        QVERIFY(state.selectedReferenceIds().contains(QStringLiteral("r7")));
        // Clearing also collapses the sheet, which removing a single reference does not do.
        state.clearReferences();
        QVERIFY(state.selectedReferenceIds().isEmpty());
        QVERIFY(!state.expanded());
    }

    void aTabChangeStartsTheTabAfresh()
    {
        VerseSheetState state(VerseSheetTab::references);
        // Gives every field a value other than its default, so that the checks after the tab
        // change can tell a reset from a field that was never touched.
        state.setVoicePage(2);
        state.toggleReference(QStringLiteral("r1"));
        state.openMarkPicker();
        QVERIFY(state.selectTab(VerseSheetTab::topics));
        QCOMPARE(state.voicePage(), 0);
        QVERIFY(!state.expanded());
        QVERIFY(state.selectedReferenceIds().isEmpty());
        // The mark picker stays as it was.
        QVERIFY(state.markPickerShown());
        // Read through a free function, not the state: the choice is remembered beyond this
        // object.
        QCOMPARE(lastVerseSheetTab(), VerseSheetTab::topics);
        // Choosing the open tab again returns false, so a caller can tell that nothing changed.
        QVERIFY(!state.selectTab(VerseSheetTab::topics));
    }

    void onlyTheNotesTabGrowsWhenExpanded()
    {
        VerseSheetState state(VerseSheetTab::verseNotes);
        QCOMPARE(state.heightFactor(), 0.67);
        state.toggleExpanded();
        QCOMPARE(state.heightFactor(), 0.85);
        QVERIFY(state.headerHidden());
        // The tab change also collapses the sheet, so the toggle that follows expands it again and
        // does not close it.
        state.selectTab(VerseSheetTab::commentaries);
        state.toggleExpanded();
        // Expanding here hides the header and leaves the height alone, so the tab gains only the
        // header's room.
        QCOMPARE(state.heightFactor(), 0.67);
        QVERIFY(state.headerHidden());
        // A multi-reference target raises the height even on a tab that does not grow by itself.
        state.setMultiReferenceTarget({});
        QCOMPARE(state.heightFactor(), 0.85);
    }

    // Each reset starts a new load generation. An answer is taken only with the current number; an
    // older one returns false and leaves the sheet loading, so a slow reply for an earlier verse
    // cannot end the wait for the new one.
    void anOnlineAnswerOfAnEarlierResetIsDropped()
    {
        VerseSheetState state;
        const quint64 first = state.loadGeneration();
        QVERIFY(state.onlineLoading());
        state.reset(std::nullopt);
        QVERIFY(!state.takeOnlineEntries(first));
        QVERIFY(state.onlineLoading());
        QVERIFY(state.takeOnlineEntries(state.loadGeneration()));
        QVERIFY(!state.onlineLoading());
        state.reset(VerseSheetTab::notes);
        QVERIFY(state.onlineLoading());
    }

    // Opening the comparison expands the sheet. Closing it goes back to the flag as it was before,
    // which here is collapsed.
    void comparisonRestoresTheExpandedFlag()
    {
        VerseSheetState state;
        state.toggleComparison();
        QVERIFY(state.expanded());
        state.toggleComparison();
        QVERIFY(!state.expanded());
    }

    void referenceNamesAndBadges()
    {
        // Hyphens become spaces and each word gets a capital, small words included, hence "Of". A
        // leading number stays as it is.
        QCOMPARE(capRefBook(QStringLiteral("song-of-solomon")), QStringLiteral("Song Of Solomon"));
        QCOMPARE(capRefBook(QStringLiteral("1-samuel")), QStringLiteral("1 Samuel"));
        QCOMPARE(capRefBook(QString()), QString());
        // The enumerator's name is split at its inner capital and only the first letter is raised,
        // so otBackground gives "Ot background" and not "OT".
        QCOMPARE(humanizeRefType(ReferenceType::causeEffect), QStringLiteral("Cause effect"));
        QCOMPARE(humanizeRefType(ReferenceType::otBackground), QStringLiteral("Ot background"));
        QCOMPARE(humanizeRefType(ReferenceType::parallel), QStringLiteral("Parallel"));
        QCOMPARE(refTypeArgb(ReferenceType::parallel), std::optional<quint32>(0xFF3498DB));
        QCOMPARE(argbOfTypeColour(QString()), std::nullopt);
        // The cut falls after the first sentence mark, which is kept. Text without one comes back
        // whole.
        QCOMPARE(firstSentence(QStringLiteral("One. Two? Three")), QStringLiteral("One."));
        QCOMPARE(firstSentence(QStringLiteral("No end")), QStringLiteral("No end"));
    }

    void multiReferenceInputs()
    {
        const MultiRefInput range =
            toMultiRefInput({.link = {.type = ReferenceType::quotation}, .passage = sheetPassage("john_3_16-18", 3, 16, 18)});
        QCOMPARE(range.label, QStringLiteral("John 3:16-18"));
        QCOMPARE(range.bookId, QStringLiteral("john"));
        QCOMPARE(range.verseEnd, 18);
        QCOMPARE(range.type, ReferenceType::quotation);
        const MultiRefInput single = toMultiRefInput({.passage = sheetPassage("john_3_16", 3, 16, std::nullopt)});
        QCOMPARE(single.label, QStringLiteral("John 3:16"));
        // A passage without an end gets its first verse as the end, so later code can treat each
        // input as a range. The label must still read as one verse, also when an end equal to the
        // start was given.
        QCOMPARE(single.verseEnd, 16);
        QCOMPARE(toMultiRefInput({.passage = sheetPassage("john_3_16", 3, 16, 16)}).label, QStringLiteral("John 3:16"));
        QCOMPARE(VerseReference::fromInteractionId(QStringLiteral("john:3:16")),
                 std::optional(VerseReference{QStringLiteral("john"), 3, 16}));
        // The id needs book, chapter and verse, separated by colons. With a part missing the
        // result is empty, with no default verse.
        QCOMPARE(VerseReference::fromInteractionId(QStringLiteral("john:3")), std::nullopt);
    }

    void assistantRequest()
    {
        const VerseAssistantRequest loaded = verseAssistantRequest(
            QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), QStringLiteral("KJV"), {});
        QCOMPARE(loaded.summary, QStringLiteral("John 3:16 (KJV): \"For God so loved the world\""));
        QCOMPARE(loaded.label, QStringLiteral("John 3:16"));
        QCOMPARE(loaded.description, QStringLiteral("the verse drawer for John 3:16 in the Bible reader"));
        QCOMPARE(loaded.inputHint, QStringLiteral("Ask about John 3:16\u2026"));
        // Only the start and the end of the prompt are fixed here, so the wording between them can
        // change without breaking the test.
        QVERIFY(loaded.prompt.startsWith(QStringLiteral("Exegete John 3:16. Give me the passage in its context, ")));
        QVERIFY(loaded.prompt.endsWith(QStringLiteral("and how the confessions read it.")));
        // The last argument is a notice about the text. When present it is added to the summary on
        // a line of its own, after the quotation.
        const VerseAssistantRequest substitute = verseAssistantRequest(
            QStringLiteral("John 3:16"), QStringLiteral("text"), QStringLiteral("KJV"), QStringLiteral("Quoted from the KJV."));
        QCOMPARE(substitute.summary, QStringLiteral("John 3:16 (KJV): \"text\"\nQuoted from the KJV."));
        // No text differs from an empty one: while the verse is not loaded, the summary only names
        // the place and quotes nothing.
        const VerseAssistantRequest unloaded =
            verseAssistantRequest(QStringLiteral("John 3:16"), std::nullopt, QStringLiteral("KJV"), {});
        QCOMPARE(unloaded.summary, QStringLiteral("The reader is on John 3:16."));
    }

    void copiedText()
    {
        // The text is trimmed before the quotation marks are added. Text of spaces alone gives no
        // value, so there are no empty quotation marks to copy.
        QCOMPARE(copiedVerseText(QStringLiteral("  For God so loved the world. "), QStringLiteral("John 3:16"),
                                 QStringLiteral("kjv")),
                 std::optional<QString>(QStringLiteral("\"For God so loved the world.\" - John 3:16")));
        QCOMPARE(copiedVerseText(QStringLiteral("   "), QStringLiteral("John 3:16"), QStringLiteral("kjv")),
                 std::nullopt);
        QCOMPARE(copiedReference(QStringLiteral("John 3:16"), QStringLiteral("web")), QStringLiteral("John 3:16"));
        // An unknown translation id is no error; the reference simply comes back without a name
        // added.
        QCOMPARE(copiedReference(QStringLiteral("John 3:16"), QStringLiteral("unknown")), QStringLiteral("John 3:16"));
    }

    void aLicensedTranslationIsNamedInCopiedText()
    {
        const BibleTranslation *licensed = translationById(QStringLiteral("nasb"));
        // Checks the assumption behind the test as well as the pointer: if this entry were no
        // longer marked as licensed, the failure would show here and not as a puzzling text below.
        QVERIFY(licensed && licensed->publisherLicensed);
        QCOMPARE(copiedReference(QStringLiteral("John 3:16"), licensed->id), QStringLiteral("John 3:16 (NASB 1995)"));
    }

    void creedCitationsOfAVerse()
    {
        ConfessionSection section;
        // Five proofs for the cases that matter: a range, the same range again, a whole chapter, a
        // range that crosses into the next chapter, and one in another chapter. For 3:17 the
        // first, third and fourth match, the repeat is dropped, and the order of the section is
        // kept.
        section.proofTexts = {sheetProof(3, std::nullopt, 16, 18, QStringLiteral("John 3:16-18")),
                              sheetProof(3, std::nullopt, 16, 18, QStringLiteral("John 3:16-18")),
                              sheetProof(3, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("John 3")),
                              sheetProof(3, 4, 16, 2, QStringLiteral("John 3:16\u20134:2")),
                              sheetProof(5, std::nullopt, 1, 2, QStringLiteral("John 5:1-2"))};
        QCOMPARE(matchingConfessionCitations(section, QStringLiteral("john"), 3, 17),
                 QStringLiteral("John 3:16-18; John 3; John 3:16\u20134:2"));
        // A citation across chapters covers the start of the next one.
        QCOMPARE(matchingConfessionCitations(section, QStringLiteral("john"), 4, 1), QStringLiteral("John 3:16\u20134:2"));
        // Verse 30 lies past 16-18, but the range from 3:16 to 4:2 takes in the rest of chapter 3,
        // so its end verse 2 must not be compared with a verse of that chapter.
        QCOMPARE(matchingConfessionCitations(section, QStringLiteral("john"), 3, 30),
                 QStringLiteral("John 3; John 3:16\u20134:2"));
        // The numbers would match, but the book does not, and the result is an empty string.
        QCOMPARE(matchingConfessionCitations(section, QStringLiteral("romans"), 3, 17), QString());
    }
};

LECTORIO_TEST(VerseSheetRulesTest)
#include "verse_sheet_rules_test.moc"
