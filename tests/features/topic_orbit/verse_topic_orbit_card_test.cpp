/*
 * Shows the verse orbit card in a real window over a local topic backend and checks what it
 * displays while loading, when ready and when its inputs change. A rig holds the backend, the
 * study store, the window and the card; a test seeds or holds tables first and then opens the
 * card, whose load runs on the event loop. Inputs are replaced as a whole through setInputs, and
 * loadCount tells whether a change caused a new load or only a new display.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_verse_text.h"
#include "features/topic_orbit/presentation/widgets/verse_topic_orbit_card.h"
#include "orbit_card_rig.h"
#include "services/topics/book_insights_lookup.h"
#include "support/state_wait.h"
#include "support/test_registry.h"
#include "topic_backend.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QCoro::Task<std::optional<BookInsightsIndex>> noCardBookIndex(QString) { co_return std::nullopt; }

// Takes the topic id as a std::string because the study store makes it at run time, unlike the
// fixed ids of a literal table.
Json cardTie(const std::string &topicId, const char *book, int chapter, int verse, const char *source)
{
    Json row = topicVerseRow(book, chapter, verse, source);
    row["topic_id"] = topicId;
    return row;
}

// A card on screen in a window of its own, over the topic backend.
struct CardRig {
    TopicBackend backend;
    OrbitCardRig study;
    // Declared after the backend and the study rig, so it is destroyed before them. The card is
    // its child and uses the router and the study store, which must outlive it.
    QWidget window;
    Topic grace;
    VerseTopicOrbitCard *card = nullptr;

    CardRig()
    {
        // Must come before a card is opened, so that its load finds no built-in ties and uses the
        // seeded rows.
        setBookInsightsIndexLoader(noCardBookIndex);
        grace = runWithin(study.study.addTopic("Grace", "#336699"), 5s);
        window.resize(700, 900);
        new QVBoxLayout(&window);
    }
    // The index loader is process-wide, so leaving it set would change later tests.
    ~CardRig() { setBookInsightsIndexLoader({}); }

    // Romans 8:28 tied to grace, which has Romans 5:1 for a further passage.
    void seedGrace()
    {
        backend.seed("topic_verse_sources", Json::array({cardTie(grace.id.toStdString(), "romans", 8, 28, "corpus-citation"),
                                                         cardTie(grace.id.toStdString(), "romans", 5, 1, "corpus-citation")}));
    }

    // The defaults are the inputs of a first opening. Tests vary only the part they are about, so
    // any reload can be traced to that part.
    [[nodiscard]] VerseOrbitCardInputs romans828(QString translation = "kjv", QStringList topicIds = {}) const
    {
        return {.bookId = "romans", .bookLabel = "Romans", .chapter = 8, .verse = 28, .translation = std::move(translation),
                .topicIds = std::move(topicIds), .tall = false, .onInteract = {}};
    }

    // Seed or hold the tables before calling this, as the load may send its reads as soon as the
    // card is open. The window owns the card, so the rig never deletes it.
    VerseTopicOrbitCard &open(VerseOrbitCardInputs inputs)
    {
        card = new VerseTopicOrbitCard(std::move(inputs), *study.router, &study.study, VerseOrbitLoader(), &window);
        window.layout()->addWidget(card);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        return *card;
    }

    // Null while there is no map or when the panel's card is of another type. Ask again after each
    // change of selection and do not keep the pointer, since the panel may show another card by
    // then.
    [[nodiscard]] OrbitNodeCard *nodeCard() const
    {
        return card->mapPanel() ? qobject_cast<OrbitNodeCard *>(card->mapPanel()->card()) : nullptr;
    }
};

} // namespace

class VerseTopicOrbitCardTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // While the first load runs, a box of the map's height with a spinner.
    void theFirstLoadShowsASpinnerBoxOfTheMapsHeight()
    {
        CardRig rig;
        rig.seedGrace();
        local::LocalBackend &server = rig.backend.server();
        server.holdTable("topic_verse_sources", "GET");
        VerseTopicOrbitCard &card = rig.open(rig.romans828());
        // Waiting for the held request makes sure the checks below run in the middle of the load,
        // not before it has begun.
        QVERIFY(waitForState([&server] { return server.heldRequests("topic_verse_sources", "GET") > 0; }));
        QCOMPARE(card.state(), VerseTopicOrbitCard::State::loading);
        QVERIFY(card.placeholder()->isVisible());
        QCOMPARE(card.placeholder()->height(), VerseTopicOrbitCard::kHeight);
        QVERIFY(!card.mapPanel());
        server.releaseTable("topic_verse_sources", "GET");
        QTRY_VERIFY_WITH_TIMEOUT(card.mapPanel(), 20000);
        QVERIFY(!card.placeholder()->isVisible());
    }

    void aVerseWithNothingAroundItShowsNothing()
    {
        // Nothing is seeded, so the graph is the verse alone. The load still ends as ready, and
        // the card hides itself because one node is not worth a map.
        CardRig rig;
        VerseTopicOrbitCard &card = rig.open(rig.romans828());
        QTRY_COMPARE_WITH_TIMEOUT(card.state(), VerseTopicOrbitCard::State::ready, 20000);
        QCOMPARE(card.result()->graph->nodes().size(), 1);
        QVERIFY(!card.showsAnything());
        QVERIFY(!card.isVisible());
    }

    // The root's card counts what the map shows; a passage's card reads its
    // verse in the sheet's translation and follows a new one without a reload.
    void theTranslationAloneKeepsTheMap()
    {
        CardRig rig;
        rig.seedGrace();
        VerseTopicOrbitCard &card = rig.open(rig.romans828());
        QTRY_VERIFY_WITH_TIMEOUT(card.mapPanel() && rig.nodeCard(), 20000);
        QVERIFY(card.isVisible());
        QCOMPARE(card.mapPanel()->mapView()->parentWidget()->height(), VerseTopicOrbitCard::kHeight);
        QVERIFY(rig.nodeCard()->texts().contains(
            QStringLiteral("1 topics on the map \u00B7 0 church letters cite this verse. Tap anything to go to it.")));
        // Kept so that the graph after the translation change can be compared with this one; a
        // reload would build another.
        const OrbitGraphPtr graph = card.result()->graph;
        QVERIFY(graph->byId("p:romans|5|1"));
        card.mapPanel()->controller().focus("p:romans|5|1");
        OrbitVerseText *text = nullptr;
        // The pointer is looked up inside the condition, which is evaluated anew on every try, so
        // it follows a card that is replaced while waiting.
        QTRY_VERIFY_WITH_TIMEOUT(rig.nodeCard() && (text = rig.nodeCard()->findChild<OrbitVerseText *>())
                                     && text->shownText().startsWith("Therefore being justified by faith"),
                                 10000);
        QVERIFY(rig.nodeCard()->action());
        // In a narrow sheet the verse wraps, and the card makes room for every line.
        rig.window.resize(340, 900);
        // The verse label must be at least as tall as its wrapped text needs at this width;
        // otherwise the last lines would be cut off.
        QTRY_VERIFY(text->width() < 340 && text->findChild<QWidget *>()->height()
                                               >= text->findChild<QWidget *>()->heightForWidth(text->width()));

        card.setInputs(rig.romans828("web"));
        QCOMPARE(card.loadCount(), 1);
        QCOMPARE(card.result()->graph, graph);
        QCOMPARE(card.mapPanel()->selectedId().value_or(""), QStringLiteral("p:romans|5|1"));
        // An empty text is ruled out first, since it also does not start with the old words and
        // would pass before the new translation has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(rig.nodeCard() && (text = rig.nodeCard()->findChild<OrbitVerseText *>())
                                     && !text->shownText().isEmpty()
                                     && !text->shownText().startsWith("Therefore being justified by faith"),
                                 10000);
    }

    // Other topic ids load again; the map shown stays until the new one is in.
    void otherTopicIdsReloadKeepingTheMapMeanwhile()
    {
        CardRig rig;
        rig.seedGrace();
        VerseTopicOrbitCard &card = rig.open(rig.romans828());
        QTRY_VERIFY_WITH_TIMEOUT(card.mapPanel(), 20000);
        // Added after the first load, so only a later load can put it on the map.
        const Topic hope = runWithin(rig.study.study.addTopic("Hope", "#993366"), 5s);
        // A topic id that no study topic has is ignored.
        card.setInputs(rig.romans828("kjv", {"gone"}));
        // Counted within the setInputs call itself, before the event loop runs again. The id list
        // has changed, which is enough for a reload even though "gone" matches no topic.
        QCOMPARE(card.loadCount(), 2);
        QCOMPARE(card.state(), VerseTopicOrbitCard::State::loading);
        QVERIFY(card.mapPanel() && card.mapPanel()->isVisible());
        QVERIFY(!card.placeholder()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(card.state(), VerseTopicOrbitCard::State::ready, 20000);
        QVERIFY(!card.result()->graph->byId("t:gone"));

        card.setInputs(rig.romans828("kjv", {"gone", hope.id}));
        QCOMPARE(card.loadCount(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(card.state(), VerseTopicOrbitCard::State::ready, 20000);
        QCOMPARE(card.result()->graph->byId("t:" + hope.id)->sublabel, QStringLiteral("Your topic"));
        // Grace is there through its verse tie; hope has no tie at all and is there only because
        // its id was passed.
        QCOMPARE(card.result()->topicCount, 2);
        // The same verse and ids load nothing.
        card.setInputs(rig.romans828("kjv", {"gone", hope.id}));
        QCOMPARE(card.loadCount(), 3);
    }

    // The expanded sheet's taller map eases in over 250 ms.
    void theTallMapEasesToItsHeight()
    {
        CardRig rig;
        rig.seedGrace();
        VerseTopicOrbitCard &card = rig.open(rig.romans828());
        QTRY_VERIFY_WITH_TIMEOUT(card.mapPanel(), 20000);
        QWidget *box = card.mapPanel()->mapView()->parentWidget();
        VerseOrbitCardInputs tall = rig.romans828();
        tall.tall = true;
        card.setInputs(tall);
        QCOMPARE(card.loadCount(), 1);
        // Checked straight after the call: the height has started from the old value and has not
        // jumped to the new one.
        QVERIFY(box->height() < VerseTopicOrbitCard::kTallHeight);
        QTRY_COMPARE(box->height(), VerseTopicOrbitCard::kTallHeight);
    }
};

LECTORIO_TEST(VerseTopicOrbitCardTest)
#include "verse_topic_orbit_card_test.moc"
