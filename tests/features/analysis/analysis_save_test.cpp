/*
 * Checks that saving an analysis to Studies leaves one record per identity: the same result is
 * recognised, a new result replaces the old one, and another input, translation or depth adds a
 * second record. Each test builds note blocks from the samples, saves them through
 * saveAnalysisToStudies and then reads back the note, the links, the saved list and the snack bar.
 * A SaveRig holds that state for one test, so a later save in a test depends on the earlier ones.
 * The last test covers the save button alone.
 */
#include "analysis_rig.h"
#include "analysis_samples.h"
#include "features/analysis/application/reference_weight_request.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "features/study_detail/presentation/widgets/analysis_launchers.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The entry names John 3:14 whatever passage is being saved, so the tests look at how many entries
// the saved list has and not at their references.
AnalysisActivityEntry savedEntry(const QString &kind)
{
    AnalysisActivityEntry entry;
    entry.kind = kind;
    entry.refs = {AnalysisActivityRef::fromLabel("john", 3, "John 3:14", 14)};
    entry.at = QDateTime::currentDateTimeUtc();
    return entry;
}

// The activity store takes a pointer to the rig's preferences, so rig has to be declared first: it
// is then built before activity and destroyed after it.
struct SaveRig {
    AnalysisRig rig;
    AnalysisActivityStore activity{&rig.prefs.store()};

    SaveRig() { rig.show(); }

    // Saves to the single verse John 3:14 and waits up to 30 seconds for the outcome. A null
    // context is replaced by the window, so a test of a missing context, or of a range, has to
    // call saveAnalysisToStudies itself.
    AnalysisSaveResult save(const QList<NoteBlock> &blocks, QList<AnalysisSavedReference> references = {},
                            const QString &title = "My study", const QString &translation = "kjv", QWidget *context = nullptr)
    {
        return runWithin(saveAnalysisToStudies(context ? context : &rig.window, &rig.study, &activity, savedEntry("reference"),
                                               blocks, {.bookId = "john", .chapter = 3, .verse = 14, .noteTitle = title, .translationId = translation},
                                               std::move(references)),
                         30s);
    }

    // Gives an empty string when there is no snack bar, which lets a test check that nothing was
    // announced. Expected messages are polled with QTRY_COMPARE, as the bar may not be there at
    // once.
    [[nodiscard]] QString lastMessage()
    {
        const QList<SnackBar *> bars = rig.window.findChildren<SnackBar *>();
        return bars.isEmpty() ? QString() : bars.last()->message();
    }

    // Dereferences the lookup without a check, so call this and blockCount() only once John 3:14
    // has a note.
    [[nodiscard]] StudyNote note() { return *rig.study.getNoteForPassage("john_3_14"); }
    [[nodiscard]] int blockCount() { return int(NoteDocument::decode(note().content).blocks.size()); }
};

// One run of an analysis of each kind that can be saved, with what its result depends on.
struct SaveRun {
    // The defaults describe the first run; a test row overrides one field, so any difference in
    // the outcome comes from that field.
    QString translation = "kjv";
    QString mode = "deep";
    QString topicName = "Lifted Up";
    AnalysisPassageInput compared = numbers219();
    int share = 55;
};

// Turns a run into the blocks that would be saved for it. Two calls with equal runs give equal
// content, which the "saved twice" row relies on.
QList<NoteBlock> recordOf(StoredAnalysisKind kind, const SaveRun &run)
{
    switch (kind) {
    case StoredAnalysisKind::reference: {
        ReferenceWeight weight = serpentWeight();
        // Changing the share alters the result but none of the inputs, so a run with 45 in place
        // of 55 is a new result of the same analysis.
        weight.dimensions[0].percent = run.share;
        return referenceAnalysisBlocks(weight, john314(), run.compared, run.translation);
    }
    case StoredAnalysisKind::synthesis: {
        // The mode decides both the depth named in the record and whether the weight has
        // per-reference entries, so the two agree.
        MultiReferenceWeight weight = serpentSynthesis(run.mode == "deep");
        weight.dimensions[0].percent = run.share;
        return synthesisAnalysisBlocks(run.mode, {run.compared, romans58()}, weight, john314(), run.translation);
    }
    case StoredAnalysisKind::topic: {
        TopicVerseWeight weight;
        weight.summary = "Lifted up as the serpent was.";
        // The second share is the remainder, so the two add up to 100: 55 and 45 by default, 45
        // and 55 for the changed result.
        weight.topics = {{run.topicName, run.share, "", {{"lifted up", 0.8}}}, {"Faith", 100 - run.share, "", {}}};
        // A topic analysis has no compared passage, so a run whose compared passage isn't Numbers
        // 21:9 switches the source from John 3:14 to Romans 5:8. The topic id stays "topic-lifted"
        // when the name changes, which is what makes a rename the same analysis.
        return topicAnalysisBlocks(run.compared == numbers219() ? john314() : romans58(),
                                   {{"topic-lifted", run.topicName, ""}, {"topic-faith", "Faith", ""}}, weight,
                                   run.translation);
    }
    // Leaves the switch for the code below, so the function also ends in a return for the
    // compiler.
    case StoredAnalysisKind::interpretive:
        break;
    }
    // As with topics, the source passage stands in for the changed input, because this kind
    // compares nothing.
    InterpretiveWeight weight = creationWeight();
    weight.senses[0].percent = run.share;
    return interpretiveAnalysisBlocks(run.compared == numbers219() ? john314() : romans58(), weight, run.translation);
}

} // namespace

// Lets the test data columns carry these two types. The macro has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(lectorio::StoredAnalysisKind)
Q_DECLARE_METATYPE(SaveRun)

class AnalysisSaveTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savingTwiceAndAfterAChange()
    {
        SaveRig s;
        const QList<NoteBlock> record = referenceAnalysisBlocks(serpentWeight(), john314(), numbers219(), "kjv");
        QCOMPARE(s.save(record), AnalysisSaveResult::saved);
        QTRY_COMPARE(s.lastMessage(), QString("Saved to Studies"));
        QCOMPARE(s.note().title, QString("My study"));
        // Five text blocks and, last, the embed that holds the stored result.
        QCOMPARE(s.blockCount(), 6);
        QCOMPARE(StoredAnalysis::inNote(s.note().content).size(), 1);
        QCOMPARE(s.activity.saved().size(), 1);

        // The differing title doesn't count as a change: the record is found, nothing is added,
        // and the note keeps the title from its first save.
        QCOMPARE(s.save(record, {}, "Another title"), AnalysisSaveResult::alreadyPresent);
        QTRY_COMPARE(s.lastMessage(), QString("Already in Studies"));
        QCOMPARE(s.blockCount(), 6);
        QCOMPARE(s.note().title, QString("My study"));

        // A new result of the same analysis takes the old one's place.
        ReferenceWeight changed = serpentWeight();
        // Only the second share moves, from 30 to 35, so the passages and translation that
        // identify the analysis are the same. The note must stay at 6 blocks; appending would give
        // 12.
        changed.dimensions[1].percent = 35;
        QCOMPARE(s.save(referenceAnalysisBlocks(changed, john314(), numbers219(), "kjv")), AnalysisSaveResult::saved);
        QCOMPARE(s.blockCount(), 6);
        const QList<StoredAnalysis> stored = StoredAnalysis::inNote(s.note().content);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(ReferenceWeight::fromJson(stored.first().result).dimensions[1].percent, 35);
    }

    void theSameAnalysisFromEveryWayInIsOneRecord()
    {
        // How each way in names the pair: a study's own passages with a hyphen,
        // the hub's and the assistant's picks with an en dash.
        BiblePassage study;
        study.reference = {"Romans", 10, 9, 10};
        BiblePassage linked;
        linked.reference = {"Ephesians", 2, 8, 9};
        const PairPassage studySource = pairPassageOf(study), studyTarget = pairPassageOf(linked);
        const PairPassage pickedSource = pairPassageOf(PassageRef{"romans", "Romans", 10, 9, 10});
        const PairPassage pickedTarget = pairPassageOf(PassageRef{"ephesians", "Ephesians", 2, 8, 9});
        // Guards the premise of the test: if both spellings gave the same label, the loops below
        // would prove nothing about hyphen against en dash.
        QVERIFY(studySource.label != pickedSource.label);
        const struct {
            const char *way;
            PairPassage source, target;
        } ways[] = {{"Reference added · Analyze", studySource, studyTarget},
                    {"Synthesis · Analyze connection", studySource, studyTarget},
                    {"connected card's balance icon", studySource, studyTarget},
                    {"range sheet", studySource, studyTarget},
                    {"single-verse sheet", studySource, studyTarget},
                    {"Analyze hub's pickers", pickedSource, pickedTarget},
                    {"assistant's Compare", pickedSource, pickedTarget}};
        SaveRig s;
        // The study for Romans 10:9-10 is made first, and its id is used to look up the note after
        // each save.
        const std::optional<QString> passageId =
            runWithin(s.rig.study.ensurePassageForRange("romans", 10, 9, 10, "kjv"), 30s);
        QVERIFY(passageId);
        bool first = true;
        // Seven ways, two spellings of the source and two saves each make 28 saves into one note.
        // The second source pairs a picked label with a study's target, so mixed spellings are
        // covered too.
        for (const auto &way : ways)
            for (const PairPassage &source : {way.source, pickedSource})
                for (int save = 0; save < 2; ++save) {
                    const ReferenceWeightRequest request =
                        pairAnalysisRequest(ReferenceType::echo, source, way.target, "text", "kjv");
                    const QList<NoteBlock> record = referenceAnalysisBlocks(
                        serpentWeight(), rwSourceInput(request, "source"), rwTargetInput(request, "target"), "kjv");
                    // The target is filled from the request, so the range 9 to 10 reaches the save
                    // by the same path as the passage labels in the record.
                    const AnalysisSaveTarget target{.bookId = request.sourceBookId,
                                                    .chapter = request.sourceChapter,
                                                    .verse = request.sourceVerseStart,
                                                    .verseEnd = request.sourceVerseEnd,
                                                    .noteTitle = "t",
                                                    .translationId = "kjv"};
                    // Its sheet opens as "Saved" once any way in saved it.
                    QCOMPARE(analysisAlreadySaved(&s.rig.study, target, record), !first);
                    // Of the 28 rounds only the first may find nothing saved; from then on every
                    // way in has to recognise the record.
                    first = false;
                    runWithin(saveAnalysisToStudies(&s.rig.window, &s.rig.study, &s.activity, savedEntry("reference"),
                                                    record, target),
                              30s);
                    const QList<NoteBlock> blocks =
                        NoteDocument::decode(s.rig.study.getNoteForPassage(*passageId)->content).blocks;
                    // Text and embed are counted apart, because a save could repeat one of them
                    // without the other. Each bool adds 1 when true.
                    int headings = 0, embeds = 0;
                    for (const NoteBlock &block : blocks) {
                        headings += block.text.startsWith(QStringLiteral("Reference weight \u2014 "));
                        embeds += block.isEmbed;
                    }
                    QVERIFY2(headings == 1 && embeds == 1, way.way);
                    QCOMPARE(savedMapBlocks(s.rig.study, *passageId).size(), 1);
                }
    }

    // Makes five rows for each of the four kinds, plus a rename for topics and a depth change for
    // syntheses, 22 in all. "savedBefore" says whether the second run already counts as saved
    // after the first, and "records" how many are stored after both.
    void oneRecordPerIdentity_data()
    {
        QTest::addColumn<StoredAnalysisKind>("kind");
        QTest::addColumn<SaveRun>("second");
        QTest::addColumn<bool>("savedBefore");
        QTest::addColumn<int>("records");
        const struct {
            StoredAnalysisKind kind;
            const char *name;
        } kinds[] = {{StoredAnalysisKind::interpretive, "interpretive"},
                     {StoredAnalysisKind::reference, "reference"},
                     {StoredAnalysisKind::synthesis, "synthesis"},
                     {StoredAnalysisKind::topic, "topic"}};
        for (const auto &[kind, name] : kinds) {
            // Returns the new row so that values can be streamed into it; they must follow the
            // order of the columns above.
            const auto row = [name](const char *change) -> QTestData & { return QTest::addRow("%s, %s", name, change); };
            row("saved twice") << kind << SaveRun{} << true << 1;
            // A new result under the same identity takes the old record's place.
            row("result changed") << kind << SaveRun{.share = 45} << false << 1;
            // Another passage is another analysis, so the first record stays and a second one
            // joins it.
            row("input changed") << kind << SaveRun{.compared = analysisInput("Romans 5:8", "t", "romans", 5, 8)}
                                 << false << 2;
            row("translation changed") << kind << SaveRun{.translation = "web"} << false << 2;
            // "KJV" and "kjv" must count as one translation, so the second run is already saved
            // and no record is added.
            row("translation's case") << kind << SaveRun{.translation = "KJV"} << true << 1;
            if (kind == StoredAnalysisKind::topic)
                // The topic is the same one under its new name; its result names it anew.
                row("topic renamed") << kind << SaveRun{.topicName = "Raised Up"} << false << 1;
            if (kind == StoredAnalysisKind::synthesis)
                row("depth changed") << kind << SaveRun{.mode = "quick"} << false << 2;
        }
    }

    void oneRecordPerIdentity()
    {
        QFETCH(StoredAnalysisKind, kind);
        QFETCH(SaveRun, second);
        QFETCH(bool, savedBefore);
        QFETCH(int, records);
        SaveRig s;
        // The empty braces give the default run, the baseline that the row's second run is
        // compared with.
        const QList<NoteBlock> first = recordOf(kind, {});
        const QList<NoteBlock> next = recordOf(kind, second);
        const AnalysisSaveTarget target{.bookId = "john", .chapter = 3, .verse = 14, .noteTitle = "t", .translationId = "kjv"};
        // The check is made before the save, after it, and then for the second run while only the
        // first is stored. Saving next any earlier would make that last answer meaningless.
        QVERIFY(!analysisAlreadySaved(&s.rig.study, target, first));
        QCOMPARE(s.save(first), AnalysisSaveResult::saved);
        QVERIFY(analysisAlreadySaved(&s.rig.study, target, first));
        // "Saved" is shown for the second run only when it is the result saved under its identity.
        QCOMPARE(analysisAlreadySaved(&s.rig.study, target, next), savedBefore);
        // When the second run already counts as saved, the test accepts any outcome but failure;
        // otherwise it has to be a real save.
        const AnalysisSaveResult saving = s.save(next);
        QVERIFY(saving != AnalysisSaveResult::failed);
        if (!savedBefore)
            QCOMPARE(saving, AnalysisSaveResult::saved);
        QVERIFY(analysisAlreadySaved(&s.rig.study, target, next));
        const QList<StoredAnalysis> stored = StoredAnalysis::inNote(s.note().content);
        QCOMPARE(stored.size(), records);
        // With one record the note must be as long as after the first save, so a replacement may
        // leave no old blocks behind. With two, exactly the blocks of the second run are added.
        QCOMPARE(NoteDocument::decode(s.note().content).blocks.size(), first.size() + (records - 1) * next.size());
        // The newest result has to be the last one stored, whether it replaced a record or was
        // appended.
        QCOMPARE(stored.last().result, analysisRecordOf(next)->result);
        // Looks for the first run by both result and identity. It must be gone when a new result
        // took its place, as in "result changed", and still there when a second record was added
        // or nothing changed.
        const bool firstStands = std::any_of(stored.cbegin(), stored.cend(), [&](const StoredAnalysis &one) {
            return one.result == analysisRecordOf(first)->result && one.identity() == analysisRecordIdentity(first);
        });
        QCOMPARE(firstStands, records == 2 || savedBefore);
    }

    void aNoteWithTheTextRunGetsOnlyTheEmbed()
    {
        SaveRig s;
        const QList<NoteBlock> record = referenceAnalysisBlocks(serpentWeight(), john314(), numbers219(), "kjv");
        const std::optional<QString> id = runWithin(s.rig.study.ensurePassageForRange("john", 3, 14, 14, "kjv"), 30s);
        QVERIFY(id);
        // Writes the record without its last block, the embed, so the note has the readable text
        // but no stored result.
        runWithin(s.rig.study.saveOrCreatePassageNote(NoteDocument{record.mid(0, record.size() - 1)}.encode(), *id,
                                                      QString("Kept title")),
                  10s);
        // This counts as a save because the embed was absent. The text must be recognised and not
        // repeated: 5 + 1 gives 6 blocks, where adding the whole record would give 11.
        QCOMPARE(s.save(record), AnalysisSaveResult::saved);
        QCOMPARE(s.blockCount(), 6);
        QVERIFY(NoteDocument::decode(s.note().content).blocks.last().isEmbed);
        QCOMPARE(s.note().title, QString("Kept title"));
    }

    void aSynthesisLinksTheComparedPassages()
    {
        SaveRig s;
        const std::optional<QString> numbers = runWithin(s.rig.study.ensurePassageForRange("numbers", 21, 9, 9, "kjv"), 30s);
        const std::optional<QString> source = runWithin(s.rig.study.ensurePassageForRange("john", 3, 14, 14, "kjv"), 30s);
        QVERIFY(numbers && source);
        // This link runs from Numbers to John, the opposite direction to the one a save would
        // make, so the test shows that either direction counts as linked.
        runWithin(s.rig.study.addReference(*numbers, *source, ReferenceType::typology), 10s);
        const QList<NoteBlock> record =
            synthesisAnalysisBlocks("deep", {numbers219(), romans58()}, serpentSynthesis(), john314(), "kjv");
        // One of the three gives a new link: Numbers is already linked, and John 3:14 is the
        // source itself. The capitals in "Numbers" and "John" check that a book's name is matched
        // to its id whatever its case.
        const QList<AnalysisSavedReference> references{
            {"Numbers", 21, 9, 9, ReferenceType::typology, std::nullopt},
            {"romans", 5, 8, 8, ReferenceType::support, QString("the love shown")},
            {"John", 3, 14, 14, ReferenceType::parallel, std::nullopt}};
        QCOMPARE(s.save(record, references), AnalysisSaveResult::saved);
        QTRY_COMPARE(s.lastMessage(), QString("Saved to Studies · 1 reference linked"));
        const QList<ReferenceLink> links = s.rig.study.references();
        // The link made above and the new one to Romans, which starts at the source and keeps its
        // note.
        QCOMPARE(links.size(), 2);
        QCOMPARE(links.last().fromPassageId, *source);
        QCOMPARE(links.last().toPassageId, QString("romans_5_8"));
        QCOMPARE(links.last().note, std::optional<QString>("the love shown"));

        // An end before its start links the start verse alone.
        QCOMPARE(s.save(record, {{"genesis", 1, 3, 1, ReferenceType::echo, std::nullopt}}), AnalysisSaveResult::saved);
        // The range 3 to 1 becomes verse 3. The record itself was already in the note, so the
        // result "saved" above comes from the new link alone.
        QCOMPARE(s.rig.study.references().last().toPassageId, QString("genesis_1_3"));
        // Now both the record and the link exist, so the same call has nothing left to add.
        QCOMPARE(s.save(record, {{"genesis", 1, 3, 1, ReferenceType::echo, std::nullopt}}), AnalysisSaveResult::alreadyPresent);
    }

    void aRangeIsSavedIntoItsOwnStudyOnce()
    {
        SaveRig s;
        const std::optional<QString> study = runWithin(s.rig.study.ensurePassageForRange("john", 3, 14, 15, "kjv"), 30s);
        const std::optional<QString> numbers = runWithin(s.rig.study.ensurePassageForRange("numbers", 21, 9, 9, "kjv"), 30s);
        QVERIFY(study && numbers);
        runWithin(s.rig.study.addReference(*study, *numbers, ReferenceType::typology), 10s);
        // Counted after both studies exist, so any passage the save created would show up as a
        // difference.
        const qsizetype passages = s.rig.study.passages().size();
        const QList<NoteBlock> record = referenceAnalysisBlocks(serpentWeight(), john314(), numbers219(), "kjv");
        // The end verse makes the save pick the study of 3:14-15; SaveRig::save sets no end, so
        // the call is made directly.
        const AnalysisSaveTarget range{
            .bookId = "john", .chapter = 3, .verse = 14, .verseEnd = 15, .noteTitle = "t", .translationId = "kjv"};
        QCOMPARE(runWithin(saveAnalysisToStudies(&s.rig.window, &s.rig.study, &s.activity, savedEntry("reference"), record,
                                                 range, {{"numbers", 21, 9, 9, ReferenceType::typology, std::nullopt}}),
                           30s),
                 AnalysisSaveResult::saved);
        // Into the study it was run from: no single-verse study, no second link.
        QCOMPARE(s.rig.study.passages().size(), passages);
        QVERIFY(!s.rig.study.getPassageById("john_3_14"));
        QVERIFY(s.rig.study.getNoteForPassage(*study));
        QCOMPARE(StoredAnalysis::inNote(s.rig.study.getNoteForPassage(*study)->content).size(), 1);
        QCOMPARE(s.rig.study.references().size(), 1);
        // The message names no linked reference, because the link to Numbers was there before the
        // save.
        QTRY_COMPARE(s.lastMessage(), QString("Saved to Studies"));
    }

    void aFailedSaveLeavesTheSavedListAlone()
    {
        SaveRig s;
        const QList<NoteBlock> record = referenceAnalysisBlocks(serpentWeight(), john314(), numbers219(), "kjv");
        // An unknown translation makes the save fail before anything is written to the note or the
        // saved list.
        QCOMPARE(s.save(record, {}, "t", "no-such-translation"), AnalysisSaveResult::failed);
        auto *gone = new QWidget(&s.rig.window);
        // The QPointer turns null when the widget is deleted, so the call below gets a null
        // context, as when a sheet has closed before its save. SaveRig::save would put the window
        // in its place.
        QPointer<QWidget> context(gone);
        delete gone;
        QCOMPARE(runWithin(saveAnalysisToStudies(context, &s.rig.study, &s.activity, savedEntry("reference"), record,
                                                 {.bookId = "john", .chapter = 3, .verse = 14, .noteTitle = "t", .translationId = "kjv"}),
                           30s),
                 AnalysisSaveResult::failed);
        // Checked once after both failures: no entry, no note and no message may come from either.
        QVERIFY(s.activity.saved().isEmpty());
        QVERIFY(!s.rig.study.getNoteForPassage("john_3_14"));
        QCOMPARE(s.lastMessage(), QString());
    }

    void saveButton()
    {
        int saves = 0;
        AnalysisSaveButton unsaved(false, [&saves] { ++saves; });
        unsaved.show();
        tap(&unsaved);
        QCOMPARE(saves, 1);
        QCOMPARE(unsaved.label(), QString("Save"));
        // Shares the counter with the first button, so a count still at 1 after this tap shows
        // that a saved button doesn't run its callback.
        AnalysisSaveButton saved(true, [&saves] { ++saves; });
        saved.show();
        tap(&saved);
        QCOMPARE(saves, 1);
        QCOMPARE(saved.label(), QString("Saved"));
        QVERIFY(!saved.isTappable());
    }
};

LECTORIO_TEST(AnalysisSaveTest)

#include "analysis_save_test.moc"
