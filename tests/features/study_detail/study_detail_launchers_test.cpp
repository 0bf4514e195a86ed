/*
 * Checks the views that start a synthesis or a topic weighing from a study, and the cards that
 * redraw saved analyses. Records go into a store, a view reads them, and running it hands a
 * request to a callback of LauncherServices, which keeps it in a list for the test to inspect. The
 * backbone topics come from an injected coroutine, so a full, an empty and a failing answer can be
 * staged. The last test goes through the note editor instead, where a tap on an embedded analysis
 * opens its sheet.
 */
#include "bootstrap/note_editor_hooks.h"
#include "features/analysis/application/stored_analysis.h"
#include "services/bible/bible_json_service.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/widgets/analysis_launchers.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/presentation/widgets/stored_analysis_map.h"
#include "features/study/studies_fixture.h"
#include "features/study/presentation/note_editor_rig.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "features/study/presentation/study_modes_rig.h"
#include "support/run_task.h"
#include "support/note_embeds.h"
#include "support/test_registry.h"
#include "utils/reference_format.h"

#include <QTest>
#include <QTextCursor>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The id spells out the range that launcherStudy() sets in numbers, verses 16 to 18; the two must
// agree.
const QString kLauncherStudy = QStringLiteral("john_3_16-18");

BiblePassage launcherStudy() { return studyPassage(kLauncherStudy, QStringLiteral("John"), 3, 16, 18); }

// The study and n passages of Genesis 1 linked from it.
QList<BiblePassage> studyWithGenesis(int count, QList<ReferenceLink> &links)
{
    // The study takes index 0, so Genesis 1:n sits at index n. The synthesis test relies on this
    // when it reads passages 1 to 6.
    QList<BiblePassage> passages{launcherStudy()};
    for (int verse = 1; verse <= count; ++verse) {
        const QString id = QStringLiteral("genesis_1_%1").arg(verse);
        passages.push_back(studyPassage(id, QStringLiteral("Genesis"), 1, verse));
        // Links are appended to the caller's list, which is not cleared, so it should come in
        // empty.
        links.push_back(studyLink(QStringLiteral("g%1").arg(verse), kLauncherStudy, id, ReferenceType::parallel));
    }
    return passages;
}

// All blocks share one source passage and differ in kind, label and snapshot, the parts the tests
// tell them apart by.
NoteBlock storedBlock(StoredAnalysisKind kind, const QString &label, const QString &snapshot = {})
{
    StoredAnalysis analysis;
    analysis.kind = kind;
    analysis.translation = QStringLiteral("kjv");
    analysis.source = AnalysisPassageInput{.ref = QStringLiteral("John 3:16"), .text = QStringLiteral("For God so loved")};
    return analysis.toBlock(label, snapshot);
}

// The set is taken by value, so it is copied into the coroutine's own frame and cannot dangle
// however late the task is awaited.
QCoro::Task<QSet<QString>> fixedBackbone(QSet<QString> ids) { co_return ids; }

// The trailing co_return turns the function into a coroutine, so the failure arrives when the task
// is awaited, as a failed lookup would.
QCoro::Task<QSet<QString>> offlineBackbone() { throw std::runtime_error("offline"); co_return {}; }

// Stands for a sheet that has closed already: the task is finished at once, so a launcher awaiting
// it can run to its end.
QCoro::Task<> closedSheet() { co_return; }

// Records requests instead of opening screens. The callbacks hold the address of this object, so
// it must stay in place and outlive the views that were given its services.
struct LauncherServices {
    explicit LauncherServices(BibleStudyStore &store)
    {
        services.store = &store;
        // The router exists by now, although it is declared below, because member initializers run
        // before the constructor's body.
        services.router = router.get();
        services.text = &BibleJsonService::instance();
        services.openPairAnalysis = [this](QWidget *, ReferenceWeightRequest request) { pairs.push_back(std::move(request)); };
        services.openSynthesis = [this](QWidget *, MultiReferenceRequest request) { syntheses.push_back(std::move(request)); };
        services.openTopicWeight = [this](QWidget *, TopicVerseRequest request) {
            topicRuns.push_back(std::move(request));
            return closedSheet();
        };
    }
    std::unique_ptr<Router> router = studyModesRouter();
    StudyDetailServices services;
    QList<ReferenceWeightRequest> pairs;
    QList<MultiReferenceRequest> syntheses;
    QList<TopicVerseRequest> topicRuns;
};

QStringList topicNames(const QList<Topic> &topics)
{
    QStringList names;
    for (const Topic &topic : topics)
        names.push_back(topic.name);
    return names;
}

} // namespace

// The synthesis and topic-weight launchers and the saved analyses' maps.
class StudyDetailLaunchersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Goes through one, eight and no usable connections. Each case has its own block, so its view,
    // rig and records are gone before the next begins.
    void synthesisByNumberOfConnections()
    {
        {
            QList<ReferenceLink> links;
            StudyRecords data(studyWithGenesis(1, links), {}, {}, links, {});
            LauncherServices rig(data.store());
            SynthesisLaunchView view(kLauncherStudy, rig.services);
            // A single connection is a comparison of two passages, so the view offers one button
            // and sends its request to the pair list, not to the syntheses.
            QCOMPARE(view.buttonLabels(), QStringList{"Analyze connection"});
            QVERIFY(view.countLine().isEmpty());
            view.run(QStringLiteral("Analyze connection"));
            QCOMPARE(rig.pairs.size(), 1);
        }
        {
            QList<ReferenceLink> links;
            QList<BiblePassage> passages = studyWithGenesis(8, links);
            StudyRecords data(passages, {}, {}, links, {});
            LauncherServices rig(data.store());
            SynthesisLaunchView view(kLauncherStudy, rig.services);
            QStringList firstSix;
            for (int i = 1; i <= 6; ++i)
                firstSix.push_back(formatReference(passages[i]));
            // Six of the eight linked passages are listed, in the order of their links: Genesis
            // 1:1 to 1:6.
            QCOMPARE(view.rowLabels(), firstSix);
            QCOMPARE(view.countLine(), QStringLiteral("Weighs the first 6 of 8 references."));
            QCOMPARE(view.buttonLabels(), (QStringList{"Deep Synthesis", "Quick"}));
            view.run(QStringLiteral("Quick"));
            QCOMPARE(rig.syntheses.size(), 1);
            QCOMPARE(rig.syntheses.first().mode, QStringLiteral("quick"));
            // The request carries the same six as the rows. The study itself is not among them,
            // since the first reference is in chapter 1 and the last begins at verse 6.
            QCOMPARE(rig.syntheses.first().refs.size(), 6);
            QCOMPARE(rig.syntheses.first().refs.first().chapter, 1);
            QCOMPARE(rig.syntheses.first().refs.last().verseStart, 6);
        }
        {
            // A link whose far passage is gone counts as none.
            StudyRecords data({launcherStudy()}, {}, {}, {studyLink("x", kLauncherStudy, "missing_1_1")}, {});
            LauncherServices rig(data.store());
            SynthesisLaunchView view(kLauncherStudy, rig.services);
            QCOMPARE(view.emptyMessage(), kNoSynthesisReferences);
            QVERIFY(view.buttonLabels().isEmpty());
        }
    }

    void savedAnalysesKeepReferenceAndSynthesisMaps()
    {
        // The note mixes plain text, an interpretive analysis and a synthesis. Only the synthesis
        // should get a card, which is why one is expected and its label is compared.
        const QString content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("My thoughts")),
                                              storedBlock(StoredAnalysisKind::interpretive, QStringLiteral("Interpretive")),
                                              storedBlock(StoredAnalysisKind::synthesis, QStringLiteral("Synthesis \u00B7 John"))}}
                                    .encode();
        StudyRecords data({launcherStudy()}, {}, {}, {}, {studyNote("n", kLauncherStudy, "Mine", 1, content)});
        LauncherServices rig(data.store());
        SynthesisLaunchView view(kLauncherStudy, rig.services);
        QVERIFY(view.savedAnalyses());
        QCOMPARE(view.savedAnalyses()->cards().size(), 1);
        QCOMPARE(view.savedAnalyses()->cards().first()->block().label, QStringLiteral("Synthesis \u00B7 John"));

        // A note that is not a note document holds no saved analysis.
        StudyRecords plain({launcherStudy()}, {}, {}, {}, {studyNote("n", kLauncherStudy, "Mine", 1, "just text")});
        QVERIFY(savedMapBlocks(plain.store(), kLauncherStudy).isEmpty());
    }

    void topicWeightListsStudyThenBackboneTopics()
    {
        // The stored book resolves to its id through the KJV's book list.
        loadKjv();
        // Own and backbone topics are mixed in the store's list, so the expected result cannot
        // come from simply taking the list as it stands.
        QList<Topic> topics;
        for (const char *id : {"own1", "bb1", "bb2", "own2", "bb3", "bb4", "bb5", "other"})
            topics.push_back(studyTopic(QLatin1String(id), QString::fromLatin1(id).toUpper()));
        // The topics are assigned as own2, own1 but expected as OWN1, OWN2: the order of
        // assignment does not decide the order of the list.
        StudyRecords data({launcherStudy()}, topics, {{kLauncherStudy, {"own2", "own1"}}}, {}, {});
        LauncherServices rig(data.store());
        // A set has no order of its own, and "nobody" is an id the store does not hold, so it must
        // drop out.
        const QSet<QString> backbone{"bb5", "bb4", "bb3", "bb2", "bb1", "nobody"};
        // The list stops at six: two own topics leave room for four from the backbone, so bb5 is
        // cut. The topic "other" belongs to neither group and is missing too.
        QCOMPARE(topicNames(weighableTopics(data.store(), kLauncherStudy, backbone)),
                 (QStringList{"OWN1", "OWN2", "BB1", "BB2", "BB3", "BB4"}));

        // The lambda is not a coroutine itself. It passes on a copy of the set and returns the
        // task, so nothing depends on its capture once the call is over.
        TopicWeightLaunchView view(kLauncherStudy, rig.services,
                                   [backbone](QString, int, int) { return fixedBackbone(backbone); });
        // The topics are counted only after the backbone is in, because until then the four that
        // come from it may be missing.
        QTRY_VERIFY(view.backboneArrived());
        QCOMPARE(view.topics().size(), 6);
        QVERIFY(view.runButton());
        runWithin(view.runAnalysis(), 5s);
        QCOMPARE(rig.topicRuns.size(), 1);
        const TopicVerseRequest &request = rig.topicRuns.first();
        QCOMPARE(request.bookId, QStringLiteral("john"));
        QCOMPARE(request.chapter, 3);
        QCOMPARE(request.verse, 16);
        // The study's range is weighed whole, not its first verse.
        QCOMPARE(request.verseEnd, 18);
        QCOMPARE(request.referenceLabel, formatReference(launcherStudy()));
        QCOMPARE(request.topics.size(), 6);
        QCOMPARE(request.topics.first().name, QStringLiteral("OWN1"));

        // Offline the backbone is empty: only the study's own topics.
        TopicWeightLaunchView offline(kLauncherStudy, rig.services, [](QString, int, int) { return offlineBackbone(); });
        // A lookup that throws still counts as arrived, so the view does not wait forever.
        QTRY_VERIFY(offline.backboneArrived());
        QCOMPARE(topicNames(offline.topics()), (QStringList{"OWN1", "OWN2"}));

        // Topics assigned meanwhile show at once.
        runWithin(data.store().assignTopicToPassage(kLauncherStudy, "other"), 5s);
        // The assigned topic joins OWN1 and OWN2 without a new view or a new lookup.
        QTRY_COMPARE(offline.topics().size(), 3);
    }

    void topicWeightWithNothingToWeigh()
    {
        // The topic exists in the store but is neither assigned to the study nor in the backbone,
        // so it does not count as something to weigh.
        StudyRecords data({launcherStudy()}, {studyTopic("t", "Unrelated")}, {}, {}, {});
        LauncherServices rig(data.store());
        TopicWeightLaunchView view(kLauncherStudy, rig.services, [](QString, int, int) { return fixedBackbone({}); });
        QTRY_VERIFY(view.backboneArrived());
        QCOMPARE(view.emptyMessage(), kNoWeighableTopics);
        // With nothing to weigh the button is absent, not merely disabled.
        QVERIFY(!view.runButton());
    }

    void storedMapsAndCards()
    {
        // A text block is turned into a hymn embed by hand, which gives a block that is an embed
        // but holds no analysis to draw.
        NoteBlock notAnalysis = NoteBlock::textBlock(QStringLiteral("x"));
        notAnalysis.isEmbed = true;
        notAnalysis.source = NoteEmbedSource::hymn;
        notAnalysis.label = QStringLiteral("A hymn");
        StoredAnalysisMap undrawable(notAnalysis, nullptr);
        QCOMPARE(undrawable.message(), kStoredAnalysisUndrawable);

        // The snapshot is nothing but spaces, and the card treats it as empty: the label is its
        // only text.
        StoredAnalysisMapCard card(storedBlock(StoredAnalysisKind::reference, QStringLiteral("Reference \u00B7 John"), "   "),
                                   nullptr);
        QCOMPARE(card.texts(), QStringList{"Reference \u00B7 John"});
        QCOMPARE(card.toggleButton()->label(), QStringLiteral("Show word map"));
        // The map is built on the first opening, so a closed card holds none.
        QVERIFY(!card.map());
        card.show();
        QTest::mouseClick(card.toggleButton(), Qt::LeftButton, {}, card.toggleButton()->rect().center());
        QTRY_VERIFY(card.isExpanded());
        QVERIFY(card.map());
        QCOMPARE(card.toggleButton()->label(), QStringLiteral("Hide word map"));
    }

    void noteEditorAnalysisCardOpensTheSheet()
    {
        // The boot hands the study detail's word map to the note editor.
        attachNoteEditorHooks();
        NoteEditorRig rig;
        const NoteBlock block = storedBlock(StoredAnalysisKind::synthesis, QStringLiteral("Synthesis \u00B7 John 3:16"), "Saved");
        const QString content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("before")), block}}.encode();
        // The note is stored before the editor is opened on the same passage id, so the editor
        // finds the embed in it.
        runWithin(rig.harness.store.saveOrCreatePassageNote(content, QStringLiteral("john_3_16"), QStringLiteral("Mine")), 5s);
        NoteInlineEditorConfig config;
        config.showEditToggle = true;
        NoteInlineEditor *editor = rig.openPassageEditor(QStringLiteral("john_3_16"), config);
        NoteTextEdit *edit = editor->textEdit();
        // With the edit toggle the editor starts out read-only, and a tap on the embed is expected
        // to work in that state.
        QVERIFY(edit->isReadOnly());
        std::optional<QRectF> space;
        // The embed has no rectangle until the text is laid out, so the lookup is repeated until
        // it gives one, and the click then goes to its centre.
        QTRY_VERIFY((space = firstEmbedRect(*edit)));
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, space->center().toPoint());
        QWidget *sheet = nullptr;
        // The sheet is searched for from the top-level window, since it is not a child of the
        // editor.
        QTRY_VERIFY((sheet = rig.window.window()->findChild<QWidget *>(QStringLiteral("stored-analysis-sheet"))));
        auto *label = sheet->findChild<KitText *>(QStringLiteral("stored-analysis-label"));
        QVERIFY(label);
        QCOMPARE(label->text(), block.label);
        auto *back = sheet->findChild<QWidget *>(QStringLiteral("stored-analysis-back"));
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        // Waits until the sheet has left the object tree, which is more than being hidden.
        QTRY_VERIFY(!rig.window.window()->findChild<QWidget *>(QStringLiteral("stored-analysis-sheet")));
    }
};

LECTORIO_TEST(StudyDetailLaunchersTest)

#include "study_detail_launchers_test.moc"
