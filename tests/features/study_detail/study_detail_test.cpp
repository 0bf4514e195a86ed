/*
 * Checks the study detail at two levels. The rules call the functions for modes, geometry, graphs
 * and requests directly and compare their results, with no window shown. The screen tests mostly
 * build a fresh StudyDetailRig, change its store or tap its widgets, and read the result back from
 * the widgets or from the rig's records. Store tasks are run to their end with runWithin; after
 * that, a plain check demands a result at once, and a QTRY check allows for work that finishes in
 * the event loop.
 */
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/study_passage_text.h"
#include "features/study/presentation/widgets/study_swipe_to_delete.h"
#include "features/study_detail/application/reference_orbit_graph.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/presentation/widgets/reference_orbit_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/widgets/effects/cast_shadow.h"
#include "theme/app_colors.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/text/kit_text.h"
#include "study_detail_rig.h"
#include "support/kit_pointer.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QFuture>
#include <QPlainTextEdit>
#include <QPromise>

#include <qcoro/qcorofuture.h>
#include <QScrollArea>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Clicks the centre of the widget directly. The pointer is used unchecked, so callers make sure
// that the widget exists first.
void tapWidget(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// A text load that finishes when the test says.
QCoro::Task<QString> gatedPassageText(QFuture<QString> answer, std::shared_ptr<int> finished)
{
    // Suspends here until the test finishes the promise behind the future. Both parameters are
    // taken by value, so they live in the coroutine for as long as it waits.
    QString text = co_await answer;
    // Counts answered loads, so a test can wait for one whose text leaves no trace on the screen.
    ++*finished;
    co_return text;
}

// Waits out the selection animation, whether it opens or closes. The tests look for the
// explanation after this, not right after the tap.
void settle(ReferenceDiagramCanvas &canvas) { QTRY_VERIFY(!canvas.selectAnimation().isAnimating()); }

} // namespace

// The pure rules of the study detail: modes, the diagram's geometry, the
// orbit graph and the analysis requests.
class StudyDetailRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void routeModes_data()
    {
        // A QVariant column lets the last row hold an invalid value, which stands for a route
        // without the key. Qt Test runs routeModes() once per row.
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("notes") << QVariant(QStringLiteral("notes")) << int(DiagramMode::notes);
        QTest::newRow("topics") << QVariant(QStringLiteral("topics")) << int(DiagramMode::topicWeight);
        QTest::newRow("topic-weight") << QVariant(QStringLiteral("topic-weight")) << int(DiagramMode::topicWeight);
        // An unknown word falls back to the reference mode. So does "Notes" in the next row,
        // because the match is case-sensitive.
        QTest::newRow("map") << QVariant(QStringLiteral("map")) << int(DiagramMode::reference);
        QTest::newRow("capital Notes") << QVariant(QStringLiteral("Notes")) << int(DiagramMode::reference);
        QTest::newRow("connections") << QVariant(QStringLiteral("connections")) << int(DiagramMode::connections);
        QTest::newRow("no key") << QVariant() << int(DiagramMode::reference);
    }
    void routeModes()
    {
        QFETCH(QVariant, mode);
        QFETCH(int, expected);
        const std::optional<QString> value = mode.isValid() ? std::optional<QString>(mode.toString()) : std::nullopt;
        QCOMPARE(int(diagramModeFromQuery(value)), expected);
    }

    void diagramGeometry()
    {
        // Half of this canvas is 220 by 150, so radii of 140 and 110 leave 80 at the sides and 40
        // above and below. A node is 48 high and reaches 24 past its centre, so it still fits.
        QCOMPARE(diagramRadii({440, 300}), QPointF(140, 110));
        QCOMPARE(diagramRadii({300, 320}), QPointF(120, 120));

        StudiesFixture fixture;
        BibleStudyStore &store = fixture.harness.store;
        const QStringList targets{kFirstJohn, kActs, kFirstCorinthians};
        QList<ReferenceLink> links;
        for (const QString &target : targets)
            links.push_back(studyLink(QStringLiteral("l-") + target, kGenesis1, target, ReferenceType::echo));
        // A link to a passage that is not stored gets no node.
        links.insert(1, studyLink(QStringLiteral("gone"), QStringLiteral("nowhere_1_1"), kGenesis1));
        const QSizeF canvas(440, 300);
        const auto angleOf = [&](const DiagramNodeLayout &node) {
            const QPointF d = node.centre - QPointF(220, 150);
            // Dividing by the radii turns the ellipse into a circle, and the swapped arguments put
            // 0 at the top and count clockwise. A node at about (121, 55) from the centre gives
            // atan2(0.87, -0.5), or 120 degrees. Its mirror image at (-121, 55) gives -120, which
            // adding 360 turns into 240.
            return std::lround(std::atan2(d.x() / 140, -d.y() / 110) * 180 / std::numbers::pi + 360) % 360;
        };
        const struct {
            int count;
            QList<long> angles;
        } cases[] = {{1, {0}}, {2, {0, 180}}, {3, {0, 120, 240}}};
        for (const auto &c : cases) {
            // One link more than the count is taken, because the link at index 1 has no stored
            // passage. For a count of 2 three links go in and two nodes come out at 0 and 180
            // degrees, so the missing one leaves no gap in the circle.
            const QList<DiagramNodeLayout> nodes =
                computeDiagramNodeLayout(kGenesis1, links.mid(0, c.count + 1), canvas, store);
            QCOMPARE(nodes.size(), c.count);
            QList<long> angles;
            for (const DiagramNodeLayout &node : nodes) {
                angles.push_back(angleOf(node));
                QVERIFY(node.rect.width() >= 60);
                QCOMPARE(node.rect.height(), 48.0);
                QVERIFY(node.id != QStringLiteral("gone"));
            }
            QCOMPARE(angles, c.angles);
        }
        // The function passed in measures any text as 1 wide, which leaves the node at its least
        // width of 60.
        const QList<DiagramNodeLayout> tiny =
            computeDiagramNodeLayout(kGenesis1, links.mid(0, 1), canvas, store, [](const QString &, double) { return 1.0; });
        QCOMPARE(tiny.first().rect.width(), 60.0);
        QCOMPARE(tiny.first().typeLabel, QStringLiteral("Echo"));
        QCOMPARE(tiny.first().colour, QColor(0x8E, 0x44, 0xAD));
    }

    void explanationCardPlace()
    {
        const QSizeF canvas(440, 300);
        // The node starts at 240, so a card ending at 232 keeps a gap of 8 and, being 120 high,
        // starts at 112. Centred on the node at x 40, a card 248 wide would start at -84; it is
        // held 8 from the left edge instead.
        const DiagramCardPlace low = diagramCardPlace(canvas, QRectF(10, 240, 60, 48), 120);
        QVERIFY(!low.below);
        QCOMPARE(low.box.bottom(), 232.0);
        QCOMPARE(low.box.left(), 8.0);
        // Above this node the card would start at 16 - 8 - 120 = -112, outside the canvas. It goes
        // below: the node ends at 64, and 8 more gives 72.
        const DiagramCardPlace high = diagramCardPlace(canvas, QRectF(200, 16, 60, 48), 120);
        QVERIFY(high.below);
        QCOMPARE(high.box.top(), 72.0);
        QCOMPARE(high.box.width(), 248.0);
    }

    void orbitGraphJoinsLinkedPassagesOnce()
    {
        StudiesFixture fixture;
        BibleStudyStore &store = fixture.harness.store;
        // The graph gets its root and these two targets, so three nodes. The link between the
        // targets comes from the fixture.
        runWithin(store.addReference(kGenesis10, kActs, ReferenceType::parallel), 5s);
        runWithin(store.addReference(kGenesis10, kFirstCorinthians, ReferenceType::quotation), 5s);
        // Acts 2:1 and 1 Corinthians 13:4 are linked to each other (a fulfillment).
        const OrbitGraph graph = referenceOrbitGraph(kGenesis10, store.getReferencesForPassage(kGenesis10), store);
        QCOMPARE(graph.nodes().size(), 3);
        QCOMPARE(graph.root()->sublabel, QStringLiteral("This passage"));
        QList<OrbitEdge> cross;
        // Edges that miss the root are links between two outer passages. The link belongs to both
        // of its ends, yet it must appear as one edge.
        for (const OrbitEdge &edge : graph.edges())
            if (!edge.touches(graph.rootId()))
                cross.push_back(edge);
        QCOMPARE(cross.size(), 1);
        QCOMPARE(cross.first().label, QStringLiteral("You linked these as Promise/Fulfillment"));
        QCOMPARE(orbitRootCountText(9), QStringLiteral("9 connected references \u00B7 tap a pill to see why it links here."));
        // Two graphs built from unchanged data are different objects with equal shapes, so
        // comparing shapes shows whether anything has really changed.
        QCOMPARE(referenceOrbitShape(graph),
                 referenceOrbitShape(referenceOrbitGraph(kGenesis10, store.getReferencesForPassage(kGenesis10), store)));
    }

    void pairRequestCarriesBothEnds()
    {
        const BiblePassage source = studyPassage(QStringLiteral("romans_8_28-30"), QStringLiteral("Romans"), 8, 28, 30);
        // No end verse is given here, so the request must carry 16 as both start and end. The
        // source shows the other case, a range from 28 to 30.
        const BiblePassage target = studyPassage(QStringLiteral("john_3_16"), QStringLiteral("John"), 3, 16);
        const ReferenceWeightRequest request = studyPairRequest(source, target, ReferenceType::typology, QStringLiteral("web"));
        QCOMPARE(request.referenceType, ReferenceType::typology);
        QCOMPARE(request.sourceBookId, QStringLiteral("romans"));
        QCOMPARE(request.sourceVerseStart, 28);
        QCOMPARE(request.sourceVerseEnd, 30);
        QCOMPARE(request.sourceLabel, QStringLiteral("Romans 8:28-30"));
        QCOMPARE(request.targetBookId, QStringLiteral("john"));
        QCOMPARE(request.targetVerseStart, 16);
        QCOMPARE(request.targetVerseEnd, 16);
        QCOMPARE(request.translationId, QStringLiteral("web"));
    }
};

// The screen over real studies: the toolbar, the diagram's explanations,
// the cards and the selection bar, the orbit and the passage text.
class StudyDetailScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unknownIdShowsNotFound()
    {
        // An id that is not stored and an empty one end the same way: the notice is shown and no
        // toolbar is built.
        for (const QString &id : {QStringLiteral("nowhere_1_1"), QString()}) {
            StudyDetailRig rig({420, 900});
            DiagramScreen &screen = rig.open(id);
            QVERIFY(screen.showsNotFound());
            QVERIFY(!screen.toolbar());
        }
    }

    void connectionsModeSelectsNothing()
    {
        // One width on either side of 1180, where the toolbar changes to its desktop form.
        for (const QSize size : {QSize(420, 900), QSize(1280, 800)}) {
            StudyDetailRig rig(size);
            DiagramScreen &screen = rig.open(kGenesis1, DiagramMode::connections);
            QVERIFY(screen.toolbar());
            QCOMPARE(screen.toolbar()->isDesktop(), size.width() >= 1180);
            // The toolbar has no selected entry for this mode, so the list must be empty and not
            // fall back to Reference.
            QCOMPARE(screen.toolbar()->selectedLabels(), QStringList());
            // Switches the open screen to another mode: both the toolbar and the view inside must
            // follow.
            screen.setMode(DiagramMode::notes);
            QCOMPARE(screen.toolbar()->selectedLabels(), QStringList{QStringLiteral("Notes")});
            QCOMPARE(screen.modeView()->objectName(), QStringLiteral("note-editor-") + kGenesis1);
        }
    }

    void explanationOpensAndCloses()
    {
        StudyDetailRig rig({420, 900});
        DiagramScreen &screen = rig.open(kGenesis1);
        ReferenceDiagramCanvas *canvas = screen.mapView()->canvas();
        QVERIFY(canvas);
        // Node positions are worked out from the canvas size, so the layout is read once the
        // canvas has a width.
        QTRY_VERIFY(canvas->width() > 0);
        // A copy, so its centre and id stay usable through the later taps and the deletion at the
        // end. The taps rely on the canvas keeping its size.
        const DiagramNodeLayout node = canvas->layoutNow().first();
        canvas->tapAt(node.centre);
        QVERIFY(canvas->selected());
        settle(*canvas);
        QVERIFY(canvas->explanation());
        // This link has no note, so the card shows the standard text for a missing reason.
        QCOMPARE(canvas->explanation()->noteText(), kNoReasonSaved);
        {
            // The card's shadow falls below it, outside its own rectangle.
            CastShadow *shadow = canvas->explanation()->castShadow();
            QVERIFY(shadow && shadow->isVisible());
            // A transparent image, so the alpha read below comes from the shadow alone.
            QImage shade(shadow->size(), QImage::Format_ARGB32_Premultiplied);
            shade.fill(Qt::transparent);
            // Empty flags leave out the window background and the child widgets, so just the
            // shadow's own painting reaches the image.
            shadow->render(&shade, QPoint(), QRegion(), QWidget::RenderFlags());
            const QRectF card = shadow->boxRect();
            const auto alphaAt = [&](double x, double y) { return shade.pixelColor(int(x), int(y)).alpha(); };
            QVERIFY(alphaAt(card.center().x(), card.bottom() + 4) > 40);
            // The shade must be stronger below the card than above it, which an even glow would
            // not meet. The maximum keeps the upper sample inside the image: a top of 2 would
            // otherwise be read at -2.
            QVERIFY(alphaAt(card.center().x(), card.bottom() + 4) > alphaAt(card.center().x(), std::max(0.0, card.top() - 4)));
        }
        // A tap on the card itself keeps the selection; the second tap on its node is what closes
        // it.
        tapWidget(canvas->explanation());
        QVERIFY(canvas->selected());
        canvas->tapAt(node.centre);
        settle(*canvas);
        QVERIFY(!canvas->selected());
        QVERIFY(!canvas->explanation());

        canvas->tapAt(node.centre);
        settle(*canvas);
        canvas->tapAt({1, 1});
        settle(*canvas);
        QVERIFY(!canvas->selected());

        // The banner style explains the same node along the canvas's bottom edge.
        tapWidget(screen.mapView()->styleToggle());
        QTRY_COMPARE(screen.mapView()->styleToggle()->label(), QStringLiteral("Banner"));
        canvas->tapAt(node.centre);
        settle(*canvas);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
        // height - 9 means a gap of 8 pixels. The width check leaves the same 8 on either side.
        QCOMPARE(canvas->explanation()->geometry().bottom(), canvas->height() - 9);
        QCOMPARE(canvas->explanation()->width(), canvas->width() - 16);
        // A tap on the selected node deselects it, so the banner is closed here; otherwise the
        // next tap would close it and not select.
        canvas->tapAt(node.centre);
        settle(*canvas);

        // Deleting the selected link removes the explanation at once.
        canvas->tapAt(node.centre);
        QVERIFY(canvas->selected());
        // A node carries the id of its link, so it can be used to delete that link.
        runWithin(rig.studies.store().removeReference(node.id), 5s);
        // Checked without waiting. The canvas may itself be gone once its link is deleted, and
        // that counts as deselected too.
        QVERIFY(!screen.mapView()->canvas() || !screen.mapView()->canvas()->selected());
    }

    // The Card and Banner toggle changes its label in place: the keys stay on it and a second tap lands on it.
    void theStyleToggleChangesInPlace()
    {
        StudyDetailRig rig({1280, 800});
        rig.linkVerses(kGenesis10, 2);
        DiagramScreen &screen = rig.open(kGenesis10);
        // A QPointer turns null when its widget is deleted, which tells a relabelled toggle from a
        // new one put in its place.
        const QPointer<DiagramPill> toggle = screen.mapView()->styleToggle();
        QVERIFY(toggle);
        QTRY_VERIFY(isShown(toggle));
        rig.studies.window.activateWindow();
        // A widget has the keyboard focus only in the active window, so the activation is waited
        // for before setFocus().
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &rig.studies.window, 15000);
        toggle->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(toggle->hasFocus());

        // The key goes to the window and is passed on to the focused widget, so this also proves
        // that the toggle holds the focus.
        QTest::keyClick(rig.studies.window.windowHandle(), Qt::Key_Space);
        // Lets queued work run first, so that a deletion put off until later would show in the
        // pointer.
        drainQueuedWork();
        QVERIFY2(toggle, "the tapped toggle was thrown away");
        QCOMPARE(screen.mapView()->styleToggle(), toggle.data());
        QCOMPARE(toggle->label(), QStringLiteral("Banner"));
        QCOMPARE(screen.mapView()->explainStyle(), NodeExplainStyle::banner);
        QCOMPARE(QApplication::focusWidget(), toggle.data());

        // Three taps lead from Banner to Card, Banner and Card again. An odd number ends on the
        // other style, so a lost tap would show.
        tap(toggle);
        tap(toggle);
        tap(toggle);
        drainQueuedWork();
        QCOMPARE(screen.mapView()->styleToggle(), toggle.data());
        QCOMPARE(toggle->label(), QStringLiteral("Card"));
        QCOMPARE(screen.mapView()->explainStyle(), NodeExplainStyle::card);
    }

    void sixShowTheCanvasSevenTheOrbit()
    {
        StudyDetailRig rig({1280, 800});
        // Six links are the most that the canvas takes; the seventh, added below, swaps it for the
        // orbit and removes the style toggle.
        rig.linkVerses(kGenesis10, 6);
        DiagramScreen &screen = rig.open(kGenesis10);
        QVERIFY(screen.mapView()->canvas());
        QVERIFY(screen.mapView()->styleToggle());
        QCOMPARE(screen.mapView()->styleToggle()->label(), QStringLiteral("Card"));
        runWithin(rig.studies.store().addReference(kGenesis10, kFirstJohn, ReferenceType::contrast), 5s);
        QTRY_VERIFY(screen.mapView()->orbit());
        QVERIFY(!screen.mapView()->canvas());
        QVERIFY(!screen.mapView()->styleToggle());

        ReferenceOrbitView *orbit = screen.mapView()->orbit();
        // Held to the end of the test, so the old graph can be compared with the new one by
        // pointer as well as by position.
        const OrbitGraphPtr graph = orbit->graph();
        // A notification that changes nothing shown keeps the graph and the selection.
        QTRY_VERIFY(orbit->panel()->mapView() && orbit->panel()->mapView()->width() > 0);
        {
            // The map sits in a frame of radius 18 outlined in the border colour.
            OrbitMapView *map = orbit->panel()->mapView();
            QCOMPARE(map->cornerRadius(), 18.0);
            // Copied, so the pixels read below do not depend on the map's own image.
            const QImage frame = map->paintFrame().copy();
            const QColor edge = frame.pixelColor(frame.width() / 2, 0);
            const QColor border = AppColors::border();
            // The three channel differences are added up, and a sum below 40 leaves room for the
            // edge being blended with its surroundings.
            QVERIFY2(qAbs(edge.red() - border.red()) + qAbs(edge.green() - border.green()) + qAbs(edge.blue() - border.blue()) < 40,
                     qPrintable(edge.name() + QStringLiteral(" against ") + border.name()));
            // The corner is cut away along the radius.
            QCOMPARE(frame.pixelColor(1, 1).alpha(), 0);
        }
        orbit->selectNode(graph->nodes().at(2).id);
        QTRY_VERIFY(orbit->panel()->selectedId());
        // A topic on the central passage alters the store but nothing that the orbit shows. The
        // graph must remain the same object and the selection must survive.
        runWithin(rig.studies.store().assignTopicToPassage(kGenesis10, fixtureTopic(rig)), 5s);
        QCOMPARE(orbit->graph(), graph);
        QVERIFY(orbit->panel()->selectedId());
        // An edited note lays the graph out again from the same seed and clears the selection.
        const QString linkId = graph->nodes().at(2).id.mid(2);
        // The link's id is the node's id without its first two characters. Changing the note
        // changes what the orbit shows, so a new graph is due.
        runWithin(rig.studies.store().updateReference(linkId, ReferenceType::parallel, QStringLiteral("Light")), 5s);
        QVERIFY(orbit->graph() != graph);
        QVERIFY(!orbit->panel()->selectedId());
        QCOMPARE(orbit->graph()->nodes().at(3).position.x, graph->nodes().at(3).position.x);
    }

    void selectionBarRunsTheAnalyses()
    {
        StudyDetailRig rig({1280, 800});
        const QList<QString> linked = rig.linkVerses(kGenesis10, 7);
        DiagramScreen &screen = rig.open(kGenesis10);
        const QList<ReferenceLink> links = rig.studies.store().getReferencesForPassage(kGenesis10);
        // All seven links are toggled but six stay selected: the toggle beyond the limit is
        // ignored.
        for (const ReferenceLink &link : links)
            screen.selection().toggle(link.id);
        QCOMPARE(screen.selection().ids().size(), 6);
        // Toggling a selected link takes it out, which makes room for the seventh; that one joins
        // at the end of the list.
        screen.selection().toggle(links.at(0).id);
        screen.selection().toggle(links.at(6).id);
        QCOMPARE(screen.selection().ids().last(), links.at(6).id);
        screen.selection().clear();

        // The links begin at verse 2, so index 2 is Genesis 1:4. The recorded pair is checked for
        // that verse.
        screen.selection().toggle(links.at(2).id);
        ReferenceSelectionBar *bar = nullptr;
        QTRY_VERIFY((bar = screen.mapView()->selectionBar()));
        QCOMPARE(bar->countText(), QStringLiteral("1 selected"));
        QCOMPARE(bar->actionButton()->accessibleName(), QStringLiteral("Analyze"));
        // One link is analysed as a pair: the hint asks for no second one.
        QVERIFY(bar->actionButton()->isEnabled());
        QCOMPARE(bar->hintText(), QStringLiteral("Analyze this pair, or choose up to 6 to compare"));
        // Called directly and not through the bar's button. A single link goes to the pair
        // analysis, which the rig records, and the selection is cleared afterwards.
        runConnectedSelection(&screen, kGenesis10, links, screen.selection(), rig.services);
        QCOMPARE(rig.pairs.size(), 1);
        QCOMPARE(rig.pairs.first().referenceType, ReferenceType::parallel);
        QCOMPARE(rig.pairs.first().targetVerseStart, 4);
        QVERIFY(screen.selection().isEmpty());

        // Chosen as verses 7, 3 and 5. The request lists them as 3, 5 and 7, in the order of the
        // links and not of the taps.
        for (int i : {5, 1, 3})
            screen.selection().toggle(links.at(i).id);
        // The bar is fetched again at each retry and may be absent for a while, so a missing bar
        // counts as an empty name and the wait goes on.
        QTRY_COMPARE(screen.mapView()->selectionBar() ? screen.mapView()->selectionBar()->actionButton()->accessibleName()
                                                      : QString(),
                     QStringLiteral("Synthesize"));
        QCOMPARE(screen.mapView()->selectionBar()->hintText(), QStringLiteral("Ready to compare"));
        runConnectedSelection(&screen, kGenesis10, links, screen.selection(), rig.services);
        QCOMPARE(rig.syntheses.size(), 1);
        QCOMPARE(rig.syntheses.first().mode, QStringLiteral("deep"));
        QStringList labels;
        for (const MultiRefInput &ref : rig.syntheses.first().refs)
            labels.push_back(ref.label);
        QCOMPARE(labels, (QStringList{"Genesis 1:3", "Genesis 1:5", "Genesis 1:7"}));
        QVERIFY(screen.selection().isEmpty());
        Q_UNUSED(linked);
    }

    void cardsLieInMasonryColumns()
    {
        StudyDetailRig rig({1280, 800});
        rig.linkVerses(kGenesis10, 5);
        DiagramScreen &screen = rig.open(kGenesis10);
        ConnectedReferencesList *list = screen.mapView()->list();
        QCOMPARE(list->cards().size(), 5);
        const QList<ConnectedReferenceCard *> &cards = list->cards();
        // Cards take turns between the columns: 0, 2 and 4 go left, 1 and 3 go right.
        QCOMPARE(list->column(0), (QList<ConnectedReferenceCard *>{cards[0], cards[2], cards[4]}));
        QCOMPARE(list->column(1), (QList<ConnectedReferenceCard *>{cards[1], cards[3]}));
        QVERIFY(cards[0]->actionButton(QStringLiteral("Delete reference")));
        // The desktop list offers a delete button on the card instead of swipe rows.
        QVERIFY(list->swipeRows().isEmpty());
        QCOMPARE(deleteReferenceMessage(cards[0]->targetLabel()),
                 QStringLiteral("Remove the link to Gen 1:2? This only deletes the reference, not the passage or its "
                                "notes."));
    }

    // The desktop list as narrow as the docked assistant leaves it: one
    // column in order, and two again once there is room.
    void aNarrowListStacksItsCardsInOneColumn()
    {
        StudyDetailRig rig({1280, 800});
        rig.linkVerses(kGenesis10, 3);
        // Declared before the list that is given it, so it is destroyed after that list.
        StudyRefSelection selection;
        ConnectedReferencesList list(kGenesis10, rig.studies.store().getReferencesForPassage(kGenesis10), true,
                                     selection, rig.services);
        // Exactly two card widths leave no room for the gap between columns, so the cards stack.
        // The resize below adds 12 pixels and brings the second column back.
        list.resize(2 * ConnectedReferencesList::kMasonryCardWidth, 900);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QList<ConnectedReferenceCard *> cards = list.cards();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(list.column(0), cards);
        QVERIFY(list.column(1).isEmpty());
        QTRY_VERIFY(cards[1]->geometry().top() > cards[0]->geometry().bottom());
        QCOMPARE(cards[1]->width(), cards[0]->width());
        list.resize(2 * ConnectedReferencesList::kMasonryCardWidth + 12, 900);
        QTRY_COMPARE(list.column(1), QList<ConnectedReferenceCard *>{cards[1]});
        // Equal tops show that the second card has moved up beside the first and was not just
        // listed in another column.
        QTRY_COMPARE(cards[1]->geometry().top(), cards[0]->geometry().top());
    }

    // A card as narrow as the docked assistant leaves it puts the type under
    // the reference; both are drawn whole at every width.
    void aNarrowCardKeepsItsReferenceAndType_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("under");
        // At 175 wide the type goes under the reference, and at 320 it stays beside it.
        QTest::newRow("docked column") << 175 << true;
        QTest::newRow("half of a wide column") << 320 << false;
    }

    void aNarrowCardKeepsItsReferenceAndType()
    {
        QFETCH(int, width);
        QFETCH(bool, under);
        StudyDetailRig rig({1280, 800});
        rig.linkVerses(kGenesis10, 1);
        DiagramScreen &screen = rig.open(kGenesis10);
        ConnectedReferenceCard *card = screen.mapView()->list()->cards().first();
        // Taken out of the list, the card becomes a window of its own that keeps the width it is
        // given. It has no parent to delete it any more, so the test does that at the end.
        card->setParent(nullptr);
        // heightForWidth() gives -1 for a widget whose height does not depend on its width; 200 is
        // used then.
        card->resize(width, card->heightForWidth(width) > 0 ? card->heightForWidth(width) : 200);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card));
        QCOMPARE(card->typeUnderLabel(), under);
        // A pill at its preferred width has not been squeezed, so its label is drawn whole.
        QTRY_COMPARE(card->typePill()->width(), card->typePill()->sizeHint().width());
        const QFontMetrics label(kitFont(15, 700));
        auto *reference = card->findChild<KitText *>();
        QVERIFY(reference && reference->text() == card->targetLabel());
        // A short label must get its full text width, while a longer one must get at least 96
        // pixels.
        QVERIFY2(reference->width() >= std::min(label.horizontalAdvance(card->targetLabel()), 96),
                 qPrintable(QString::number(reference->width())));
        delete card;
    }

    void topicChipsFoldAfterTwo()
    {
        StudyDetailRig rig({420, 900});
        BibleStudyStore &store = rig.studies.store();
        const Topic hope = runWithin(store.addTopic(QStringLiteral("Hope"), QStringLiteral("#2ECC71")), 5s);
        const Topic grace = runWithin(store.addTopic(QStringLiteral("Grace"), QStringLiteral("#9B59B6")), 5s);
        // First John already has the topic Love, so these two bring it to three: two are shown and
        // "+1" stands for the third.
        runWithin(store.assignTopicToPassage(kFirstJohn, hope.id), 5s);
        runWithin(store.assignTopicToPassage(kFirstJohn, grace.id), 5s);
        DiagramScreen &screen = rig.open(kGenesis1);
        ConnectedReferencesList *list = screen.mapView()->list();
        QVERIFY(list);
        QVERIFY(!list->swipeRows().isEmpty());
        RefTopicChips *chips = list->cards().first()->topicChips();
        QVERIFY(chips);
        QCOMPARE(chips->pillLabels(), (QStringList{"Love", "Hope", "+1"}));
        chips->pills().last()->setFocus();
        // The pills are asked for again before each tap, because unfolding and folding change the
        // list. Its last entry is the switch, first "+1" and then "Less".
        tapWidget(chips->pills().last());
        QTRY_COMPARE(chips->pillLabels(), (QStringList{"Love", "Hope", "Grace", "Less"}));
        tapWidget(chips->pills().last());
        QTRY_COMPARE(chips->pillLabels(), (QStringList{"Love", "Hope", "+1"}));
    }

    void editDialogOfALinkWithoutNote()
    {
        StudyDetailRig rig({1280, 800});
        DiagramScreen &screen = rig.open(kGenesis1);
        ConnectedReferenceCard *card = screen.mapView()->list()->cards().first();
        tapWidget(card->actionButton(QStringLiteral("Edit reference")));
        ReferenceEditPanel *panel = nullptr;
        QTRY_VERIFY((panel = rig.studies.window.findChild<ReferenceEditPanel *>()));
        // With no note on the link, the dialog offers to add one and has no action to remove one.
        QCOMPARE(panel->title(), QStringLiteral("Add note"));
        QVERIFY(!panel->action(QStringLiteral("Remove note")));
        // A note of nothing but spaces must be saved as no note at all, which the last check reads
        // as nullopt.
        panel->noteField()->setPlainText(QStringLiteral("   "));
        panel->chooseType(ReferenceType::contrast);
        tapWidget(panel->action(QStringLiteral("Save")));
        // The new type shows that the save has reached the store, so the note can be read straight
        // afterwards.
        QTRY_COMPARE(rig.studies.store().getReferencesForPassage(kGenesis1).first().type, ReferenceType::contrast);
        QCOMPARE(rig.studies.store().getReferencesForPassage(kGenesis1).first().note, std::nullopt);
    }

    void passageTextInTheReadingTranslation()
    {
        StudyDetailRig rig({420, 900});
        // The fixture's passage is stored with its KJV text, so this translation needs no load, as
        // the empty record confirms.
        runWithin(rig.translations.setTranslationId(QStringLiteral("KJV")), 1s);
        DiagramScreen &screen = rig.open(kGenesis1);
        QCOMPARE(screen.passageText()->text(), QStringLiteral("In the beginning God created the heaven and the earth."));
        QVERIFY(rig.textLoads.isEmpty());
        // Changing the translation while the screen is open makes it load the text again, once.
        runWithin(rig.translations.setTranslationId(QStringLiteral("web")), 1s);
        QTRY_COMPARE(screen.passageText()->text(), QStringLiteral("In the beginning, God created the heavens and the earth."));
        QCOMPARE(rig.textLoads.size(), 1);
    }

    void overtakenTextLoadIsIgnored()
    {
        StudyDetailRig rig({420, 900});
        QList<std::shared_ptr<QPromise<QString>>> pending;
        auto finished = std::make_shared<int>(0);
        PassageTextLoader loader = [&pending, finished](QString, QString) {
            // The shared pointer in the list keeps the promise alive after the loader returns; a
            // QPromise destroyed before it is finished would cancel its future.
            auto promise = std::make_shared<QPromise<QString>>();
            promise->start();
            pending.push_back(promise);
            return gatedPassageText(promise->future(), finished);
        };
        runWithin(rig.translations.setTranslationId(QStringLiteral("web")), 1s);
        DiagramScreen &screen = rig.open(kGenesis1, DiagramMode::reference, loader);
        QCOMPARE(pending.size(), 1);
        // The stored text shows while the live one loads.
        QCOMPARE(screen.passageText()->text(), QStringLiteral("In the beginning God created the heaven and the earth."));
        // Starts a second load while the first is still waiting. The two are then answered in
        // reverse order, the newer one first.
        runWithin(rig.translations.setTranslationId(QStringLiteral("bsb")), 1s);
        QCOMPARE(pending.size(), 2);
        // The spaces at both ends must be trimmed before the text is shown.
        pending.at(1)->addResult(QStringLiteral("  The newer text.  "));
        pending.at(1)->finish();
        QTRY_COMPARE(screen.passageText()->text(), QStringLiteral("The newer text."));
        pending.at(0)->addResult(QStringLiteral("The older text."));
        pending.at(0)->finish();
        // Waits until the older load has run through as well. Checked any sooner, the last line
        // could pass before the late text had its chance to replace the newer one.
        QTRY_COMPARE(*finished, 2);
        QCOMPARE(screen.passageText()->text(), QStringLiteral("The newer text."));
    }

    void passageTextFolds_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("box");
        // A window two and a half times as high raises the box from 140 to 190, not to 350, so its
        // height does not grow in proportion.
        QTest::newRow("400 high") << 400 << 140;
        QTest::newRow("1000 high") << 1000 << 190;
    }
    void passageTextFolds()
    {
        QFETCH(int, windowHeight);
        QFETCH(int, box);
        QWidget window;
        window.resize(400, windowHeight);
        auto *text = new StudyPassageText(QStringLiteral("Short text."), &window);
        text->setGeometry(0, 0, 400, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!text->overflows());
        QVERIFY(!text->chevron()->isVisible());
        // Text that fits has nothing to unfold, so the tap must leave it folded.
        tapWidget(text);
        QVERIFY(!text->isExpanded());

        // Three copies of the sentence are too long for the folded text at this width.
        text->setText(QStringLiteral("In the beginning God created the heaven and the earth. ").repeated(3));
        text->resize(400, text->height());
        QVERIFY(text->overflows());
        tapWidget(text);
        QVERIFY(text->isExpanded());
        QCOMPARE(text->expandedBoxHeight(), box);
        QCOMPARE(text->expandedBox()->height(), box);
        // New text folds the box again, so an unfolded state never carries over from one passage
        // to the next.
        text->setText(QStringLiteral("Another passage."));
        QVERIFY(!text->isExpanded());
        // At 30 pixels no width is left for the text, and the measure stops at 1 instead of
        // reaching zero or less.
        text->resize(30, text->height());
        QCOMPARE(text->measureWidth(), 1.0);
    }

private:
    // Returns the id of a topic that the fixture already holds, so assigning it needs no new
    // topic.
    static QString fixtureTopic(StudyDetailRig &rig) { return rig.studies.fixture->creation.id; }
};

LECTORIO_TEST(StudyDetailRules)
LECTORIO_TEST(StudyDetailScreen)

#include "study_detail_test.moc"
