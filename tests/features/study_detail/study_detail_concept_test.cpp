/*
 * Checks the concept map from stored records to screen. The first tests build a graph straight
 * from a filled store and compare node keys, edge texts and details; the later ones put the tab in
 * a real window, select nodes, change the store and follow the routes that its buttons push. Keys
 * tie the two halves together, since the view selects nodes by the same keys that the graph tests
 * spell out.
 */
#include "services/bible/bible_json_service.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/application/concept_graph.h"
#include "features/study_detail/presentation/widgets/concept_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/navigation/router.h"
#include "shared/widgets/text/kit_text.h"
#include "features/study/presentation/study_modes_rig.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/reference_format.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A key names the record and, after "@", the key of the node it hangs from. "n:m1@r:L@t:a" is note
// m1 under link L under topic a. One record may therefore appear in several places, each with its
// own key.
QStringList keysOf(const ConceptGraph &graph)
{
    QStringList keys;
    for (const ConceptNode &node : graph.nodes)
        keys.push_back(node.key);
    return keys;
}

// The pointer leads into the graph's own list, so the graph must outlive it and stay unchanged. An
// unknown key gives null, which a caller has to rule out before following the pointer.
const ConceptNode *nodeKeyed(const ConceptGraph &graph, const QString &key)
{
    for (const ConceptNode &node : graph.nodes)
        if (node.key == key)
            return &node;
    return nullptr;
}

const QString kStudy = QStringLiteral("john_3_16");
const QString kLinked = QStringLiteral("romans_5_8");

BiblePassage studyOf() { return studyPassage(kStudy, QStringLiteral("John"), 3, 16); }
BiblePassage linkedOf() { return studyPassage(kLinked, QStringLiteral("Romans"), 5, 8); }

} // namespace

// The concept graph read from the study store, and the concept mode's view.
class StudyDetailConceptTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneNoteAndNothingElse()
    {
        // The empty title is what brings out the fallback name checked below.
        StudyRecords data({studyOf()}, {}, {}, {}, {studyNote("n1", kStudy, QString(), 1)});
        const ConceptGraph graph = buildConceptGraph(data.harness.store, kStudy);
        QCOMPARE(keysOf(graph), (QStringList{"p:" + kStudy, "n:n1@p:" + kStudy}));
        QCOMPARE(graph.root.title, formatReferenceShort(studyOf()));
        QCOMPARE(graph.edges.size(), 1);
        QCOMPARE(conceptWhy(graph.edges.first().from, graph.edges.first().to), "Your note on " + graph.root.title);
        // A note without a title is called "Note".
        QCOMPARE(graph.nodes.last().title, QStringLiteral("Note"));
        QCOMPARE(graph.nodes.last().label, std::optional<QString>("Note"));
    }

    void sharedTopicsAndDirectLinks()
    {
        const BiblePassage other = studyPassage("psalms_23_1", "Psalms", 23, 1);
        StudyRecords data({studyOf(), linkedOf(), other},
                          {studyTopic("a", "Love", QStringLiteral("  God's love.  ")), studyTopic("b", "Grace"),
                           studyTopic("x", "Shepherd"), studyTopic("y", "Provision"), studyTopic("z", "Rest")},
                          {{kStudy, {"a", "b"}}, {kLinked, {"a", "b"}}, {"psalms_23_1", {"x", "y", "z"}}},
                          {studyLink("L", kStudy, kLinked, ReferenceType::support), studyLink("D", "psalms_23_1", kStudy)},
                          {studyNote("m1", kLinked, "On Romans", 1), studyNote("ps", "psalms_23_1", "On the psalm", 2)});
        // Romans shares topics a and b with the study, so link L appears under each of them, while
        // its note m1 appears under the first alone. The psalm shares no topic, so link D hangs
        // from the root itself. Of the psalm's three topics and one note, two topics are shown; z
        // and the note ps are left out.
        const ConceptGraph graph = buildConceptGraph(data.harness.store, kStudy);
        const QString root = "p:" + kStudy;
        QCOMPARE(keysOf(graph), (QStringList{root, "t:a", "r:L@t:a", "n:m1@r:L@t:a", "t:b", "r:L@t:b", "r:D@" + root,
                                            "t:x@r:D@" + root, "t:y@r:D@" + root}));
        const ConceptNode *underB = nodeKeyed(graph, "r:L@t:b");
        QVERIFY(underB);
        // A link's label is the name of its type, here support, and its passage is the one at the
        // other end from the study.
        QCOMPARE(underB->label, std::optional<QString>(referenceTypeLabel(ReferenceType::support).label));
        QCOMPARE(underB->passageId, std::optional<QString>(kLinked));

        // The relation texts of each kind of edge.
        QStringList whys;
        // Each node but the root has one edge, in the order of the nodes above. Edge 5 therefore
        // leads to r:D, the sixth node after the root, and edge 6 to the psalm's topic x.
        for (const ConceptEdge &edge : graph.edges)
            whys.push_back(conceptWhy(edge.from, edge.to));
        const QString rom = formatReferenceShort(linkedOf());
        const QString psalm = formatReferenceShort(other);
        QCOMPARE(whys.mid(0, 3), (QStringList{"You tagged " + graph.root.title + " with Love", rom + " is also tagged Love",
                                              "Your note on " + rom}));
        // Link D was stored as running from the psalm to the study, and the text names the psalm
        // as the passage that was linked.
        QCOMPARE(whys.at(5), "You linked " + psalm + " to this study");
        QCOMPARE(whys.at(6), psalm + " is tagged Shepherd");

        // The details of a node under a topic, and of the topic itself.
        const ConceptDetails details =
            conceptNodeDetails(data.harness.store, *underB, kStudy, conceptTopicAbove(graph, *underB));
        // The title comes from the topic passed in, which conceptTopicAbove found for this copy of
        // the link. The copy under topic a would lead to Love instead.
        QCOMPARE(details.title, QStringLiteral("Under topic: Grace"));
        QCOMPARE(details.route, std::optional<QString>("/diagram/" + kLinked + "?mode=concept"));
        QCOMPARE(details.linkLabel, std::optional<QString>("Open " + rom + " map"));
        QCOMPARE(details.body.size(), 3);
        // The enum is compared as an int so that a failed check can print both values.
        QCOMPARE(int(details.body.first().kind), int(ConceptBlock::Kind::chip));
        QCOMPARE(details.body.at(2).heading, formatReference(linkedOf()));
        const ConceptDetails topic = conceptNodeDetails(data.harness.store, *nodeKeyed(graph, "t:a"), kStudy, std::nullopt);
        // The description was stored with two spaces at each end, and they are trimmed for
        // display.
        QCOMPARE(topic.body.first().text, QStringLiteral("God's love."));
        QCOMPARE(topic.route, std::optional<QString>("/topics/a"));
        const ConceptDetails direct =
            conceptNodeDetails(data.harness.store, *nodeKeyed(graph, "r:D@" + root), kStudy, std::nullopt);
        // With no topic passed in, a link that hangs from the root gets the general title.
        QCOMPARE(direct.title, QStringLiteral("Connection"));
    }

    void linksToOnePassageByType()
    {
        // Builds a fresh store for each list of links and counts the link nodes. With no topics or
        // notes, the graph can hold little besides the root and those nodes.
        const auto refNodes = [](const QList<ReferenceLink> &links) {
            StudyRecords data({studyOf(), linkedOf()}, {}, {}, links, {});
            int count = 0;
            // A comparison adds 1 when true and 0 when false.
            for (const ConceptNode &node : buildConceptGraph(data.harness.store, kStudy).nodes)
                count += node.kind == ConceptKind::ref;
            return count;
        };
        // The two links run in opposite directions but join the same passages with the same type,
        // so they become one node. In the next check the types differ, and each gets its own.
        QCOMPARE(refNodes({studyLink("1", kStudy, kLinked, ReferenceType::echo), studyLink("2", kLinked, kStudy, ReferenceType::echo)}),
                 1);
        QCOMPARE(refNodes({studyLink("1", kStudy, kLinked, ReferenceType::echo),
                           studyLink("2", kStudy, kLinked, ReferenceType::contrast)}),
                 2);
        // A link whose other passage is not saved is left out.
        QCOMPARE(refNodes({studyLink("1", kStudy, "missing_1_1", ReferenceType::echo)}), 0);
    }

    void frameHeights()
    {
        // The first argument may be missing, and then a set height is used. With true as the
        // second argument, 300 gives 260 and 1200 gives 520, so the frame does not grow in step
        // with the first.
        QCOMPARE(conceptFrameHeight(std::nullopt, false), 564.0);
        QCOMPARE(conceptFrameHeight(std::nullopt, true), 371.2);
        QCOMPARE(conceptFrameHeight(300, false), 280.0);
        QCOMPARE(conceptFrameHeight(300, true), 260.0);
        QCOMPARE(conceptFrameHeight(1200, true), 520.0);
    }

    void viewKeepsItsMapWhileTheShapeStands()
    {
        StudyRecords data({studyOf(), linkedOf()}, {studyTopic("a", "Love"), studyTopic("b", "Grace")},
                          {{kStudy, {"a"}}, {kLinked, {"a"}}}, {studyLink("L", kStudy, kLinked)},
                          {studyNote("n1", kStudy, "Mine", 1)});
        BibleStudyStore &store = data.harness.store;
        const std::unique_ptr<Router> routerHolder = studyModesRouter();
        Router &router = *routerHolder;
        QWidget window;
        window.resize(900, 800);
        StudyDetailServices services{.store = &store, .router = &router, .text = &BibleJsonService::instance()};
        // The window owns the tab. The records and the router are declared before the window, so
        // they are destroyed after it and the tab never outlives the store it reads.
        auto *tab = new ConceptGraphTab(kStudy, services, &window);
        tab->resize(900, 800);
        window.show();
        // The visibility checks below need the window to be really on screen, since a child of a
        // hidden window does not count as visible.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ConceptOrbitView *view = tab->orbitView();
        QVERIFY(view && !tab->emptyState());
        QVERIFY(view->hint()->isVisible());

        // The root's card offers neither an open button nor "Details".
        view->select("p:" + kStudy);
        // The root stands for the study already open. Its card must exist all the same, and the
        // first selection also puts the hint away.
        QVERIFY(view->card());
        QVERIFY(!view->card()->findChild<QWidget *>("concept-card-open"));
        QVERIFY(!view->card()->findChild<QWidget *>("concept-card-details"));
        QVERIFY(!view->hint()->isVisible());

        view->select("r:L@t:a");
        QVERIFY(view->card()->findChild<QWidget *>("concept-card-open"));
        QVERIFY(view->card()->findChild<QWidget *>("concept-card-details"));
        // The trail starts at the root and adds the node just selected. Selecting the root first
        // did not enter it twice.
        QCOMPARE(view->trail().ids(), (QStringList{"p:" + kStudy, "r:L@t:a"}));
        // Kept to tell later whether the view still holds the same graph or has built another.
        const OrbitGraphPtr before = view->orbit();

        // A change nothing shown depends on keeps the graph, selection and trail.
        runWithin(store.updateReference("L", ReferenceType::related, QStringLiteral("a reason")), 5s);
        QTRY_COMPARE(tab->orbitView(), view);
        QCOMPARE(view->orbit(), before);
        QCOMPARE(view->selectedKey(), std::optional<QString>("r:L@t:a"));
        QCOMPARE(view->trail().ids().size(), 2);

        // A new topic on the passage changes the shape: a new map, no selection.
        runWithin(store.assignTopicToPassage(kStudy, "b"), 5s);
        // Topic b was on no passage, so tagging the study adds a node. The view takes up the
        // change through the event loop, which is why the check waits and tries again.
        QTRY_VERIFY(view->orbit() != before);
        QVERIFY(!view->selectedKey());
        QVERIFY(!view->card());
        QCOMPARE(view->trail().ids(), QStringList{"p:" + kStudy});

        // "Details" opens the node's sheet, whose link closes it and opens the map.
        view->select("r:L@t:a");
        // The card was dropped with the selection, so its button has to be looked up afresh after
        // each select.
        auto *details = view->card()->findChild<QWidget *>("concept-card-details");
        QTest::mouseClick(details, Qt::LeftButton, {}, details->rect().center());
        QWidget *link = nullptr;
        // The search starts from the window because the sheet is not part of the card. The link
        // may exist before it is shown, so both are waited for, and the assignment inside the
        // check leaves the pointer set for the click.
        QTRY_VERIFY((link = window.findChild<QWidget *>("concept-open-link")) && link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QTRY_COMPARE(router.location(), "/diagram/" + kLinked + "?mode=concept");
        // Both buttons lead to the same location. Without going back to the start, the last check
        // would pass before the second click had done anything.
        router.go(QStringLiteral("/"));

        // Tapping the card's open button pushes the linked passage's map.
        view->select("r:L@t:a");
        auto *open = view->card()->findChild<QWidget *>("concept-card-open");
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
        QTRY_COMPARE(router.location(), "/diagram/" + kLinked + "?mode=concept");
    }

    void emptyStudyShowsTheEmptyState()
    {
        // A study with no topics, links or notes gives a graph of the root alone, which the tab
        // treats as empty.
        StudyRecords data({studyOf()}, {}, {}, {}, {});
        QCOMPARE(buildConceptGraph(data.harness.store, kStudy).nodes.size(), 1);
        QWidget window;
        // The router keeps its default here, since this test does not navigate.
        StudyDetailServices services{.store = &data.harness.store, .text = &BibleJsonService::instance()};
        auto *tab = new ConceptGraphTab(kStudy, services, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The map view is not built at all in this case; the empty state takes its place.
        QVERIFY(!tab->orbitView());
        // The cast gives null for a widget of another class, so the check that follows also proves
        // the kind of empty state.
        auto *empty = qobject_cast<DiagramEmptyState *>(tab->emptyState());
        QVERIFY(empty);
        QCOMPARE(empty->message(), kConceptEmpty);
    }
};

LECTORIO_TEST(StudyDetailConceptTest)

#include "study_detail_concept_test.moc"
