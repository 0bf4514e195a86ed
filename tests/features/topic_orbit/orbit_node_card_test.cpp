/*
 * Builds topic orbit card widgets in memory and compares their texts, buttons and routes with
 * fixed expectations. The node card tests go through a shared path: a payload is wrapped in a
 * node, a card is built on a rig that supplies the router and the study store, and then the card's
 * texts or action are read back. Where a button is clicked, the router's location shows the
 * outcome. The verse text tests wait for a load to settle before reading, while the frame and
 * legend tests need no rig.
 */
#include "features/topic_orbit/presentation/widgets/orbit_card_frame.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_legend.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"
#include "features/topic_orbit/presentation/widgets/orbit_verse_text.h"
#include "orbit_card_rig.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The id is fixed at "n" because no test looks a node up by it. The label matters more: a topic
// card falls back to it once its topic is gone from the store.
OrbitNode nodeWith(OrbitNodeKind kind, const QString &label, OrbitPayloadPtr payload)
{
    return {.id = "n", .kind = kind, .label = label, .payload = std::move(payload)};
}

// The services refer into the rig, so the rig has to outlive the card. The tests get this by
// declaring the rig first, since locals are destroyed in reverse order.
std::unique_ptr<OrbitNodeCard> cardFor(OrbitCardRig &rig, OrbitNode node, bool isRoot = false)
{
    return std::make_unique<OrbitNodeCard>(
        OrbitNodeCardOptions{.node = std::move(node), .translation = "kjv", .isRoot = isRoot},
        OrbitCardServices{.router = *rig.router, .study = &rig.study});
}

// A missing button reads as "-", which lets the data table state "no action" as an ordinary
// expected string.
QString actionOf(const OrbitNodeCard &card) { return card.action() ? card.action()->label() : QStringLiteral("-"); }

// Runs the card's action and answers where the router went.
QString locationAfterAction(OrbitCardRig &rig, OrbitNodeCard &card)
{
    // The card needs a size and an exposed window before the click, because mouseClick aims at the
    // middle of the button as laid out. The caller has to check that action() is not null first.
    card.resize(400, 300);
    card.show();
    // QVERIFY holds a bare return and so cannot be used in a function that returns a string. The
    // text "not shown" matches none of the route patterns, so the caller fails and prints it.
    if (!QTest::qWaitForWindowExposed(&card))
        return QStringLiteral("not shown");
    QTest::mouseClick(card.action(), Qt::LeftButton);
    return rig.router->location();
}

OrbitVersePayload john316() { return {.bookId = "john", .bookLabel = "John", .chapter = 3, .verse = 16}; }

} // namespace

class OrbitNodeCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actionsByPayload_data()
    {
        // Values streamed into a row must follow the order and types of these columns, and the
        // names must match the QFETCH calls. Kinds are stored as int and cast back to
        // OrbitNodeKind in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("isRoot");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("action");
        const int topic = int(OrbitNodeKind::topic), related = int(OrbitNodeKind::related);
        const int hymn = int(OrbitNodeKind::hymn), verse = int(OrbitNodeKind::verse);
        const int passage = int(OrbitNodeKind::passage), letter = int(OrbitNodeKind::letter);
        const int greek = int(OrbitNodeKind::greek), note = int(OrbitNodeKind::note);
        // Being the root takes the button away from the topic, verse and info rows, but a hymn
        // keeps "Play hymn" either way. An info payload with a route and no action label gets the
        // plain "Open".
        QTest::newRow("root topic") << topic << true << "topic" << "-";
        QTest::newRow("related topic") << related << false << "topic" << "Open topic";
        QTest::newRow("hymn") << hymn << false << "hymn" << "Play hymn";
        QTest::newRow("hymn as the root") << hymn << true << "hymn" << "Play hymn";
        QTest::newRow("verse") << verse << true << "verse" << "-";
        QTest::newRow("passage") << passage << false << "verse" << "Read in Bible";
        QTest::newRow("letter") << letter << false << "letter" << "Read letter";
        QTest::newRow("info with a route") << greek << false << "info" << "Word study";
        QTest::newRow("info as the root") << greek << true << "info" << "-";
        QTest::newRow("info without a label") << greek << false << "info-open" << "Open";
        QTest::newRow("no payload") << note << false << "none" << "-";
    }

    void actionsByPayload()
    {
        QFETCH(int, kind);
        QFETCH(bool, isRoot);
        QFETCH(QString, payload);
        QFETCH(QString, action);
        // Stays null when no branch matches, which is how the "none" row produces a card without a
        // payload.
        OrbitPayloadPtr made;
        if (payload == "topic")
            made = makeOrbitPayload(OrbitTopicPayload{.topicId = "grace"});
        else if (payload == "hymn")
            made = makeOrbitPayload(OrbitHymnPayload{.hymnId = "amazing-grace", .title = "Amazing Grace"});
        else if (payload == "verse")
            made = makeOrbitPayload(john316());
        else if (payload == "letter")
            made = makeOrbitPayload(OrbitLetterPayload{.letterId = "l1", .title = "On Grace"});
        else if (payload == "info")
            made = makeOrbitPayload(OrbitInfoPayload{.title = "χάρις", .route = "/lexicon/G5485",
                                                     .actionLabel = "Word study"});
        else if (payload == "info-open")
            made = makeOrbitPayload(OrbitInfoPayload{.title = "χάρις", .route = "/lexicon/G5485"});
        OrbitCardRig rig;
        const auto card = cardFor(rig, nodeWith(OrbitNodeKind(kind), "Node", made), isRoot);
        QCOMPARE(actionOf(*card), action);
    }

    void actionsGoWhereTheyName_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("location"); // a pattern
        // The ids used here hold a space and a slash on purpose. "amazing grace/1" has to arrive
        // as amazing+grace%2F1 or amazing%20grace%2F1, and "l/1" as l%2F1, so the slash does not
        // split the path into another segment. The anchors ^ and $ make the pattern cover the
        // whole location.
        QTest::newRow("hymn") << "hymn" << "^/now-playing\\?play=amazing(\\+|%20)grace%2F1$";
        QTest::newRow("letter") << "letter" << "^/letters/l%2F1$";
        QTest::newRow("topic") << "topic" << "^/topics/grace$";
        // The flash value is not known to the test, so one or more digits are accepted, while
        // book, chapter and verse must match exactly and in this order.
        QTest::newRow("passage") << "verse" << "^/bible\\?book=john&chapter=3&verse=16&flash=\\d+$";
        QTest::newRow("info") << "info" << "^/lexicon/G5485$";
    }

    void actionsGoWhereTheyName()
    {
        QFETCH(QString, payload);
        QFETCH(QString, location);
        OrbitNode node;
        if (payload == "hymn") // ids are encoded, never pasted in raw
            node = nodeWith(OrbitNodeKind::hymn, "Hymn",
                            makeOrbitPayload(OrbitHymnPayload{.hymnId = "amazing grace/1", .title = "Amazing Grace"}));
        else if (payload == "letter")
            node = nodeWith(OrbitNodeKind::letter, "Letter",
                            makeOrbitPayload(OrbitLetterPayload{.letterId = "l/1", .title = "On Grace"}));
        else if (payload == "topic")
            node = nodeWith(OrbitNodeKind::related, "Grace", makeOrbitPayload(OrbitTopicPayload{.topicId = "grace"}));
        else if (payload == "verse")
            node = nodeWith(OrbitNodeKind::passage, "John 3:16", makeOrbitPayload(john316()));
        else
            node = nodeWith(OrbitNodeKind::greek, "charis",
                            makeOrbitPayload(OrbitInfoPayload{.title = "χάρις", .route = "/lexicon/G5485"}));
        OrbitCardRig rig;
        const auto card = cardFor(rig, node);
        // Ends the test here if there is no button, before the helper would click a null widget.
        QVERIFY(card->action());
        const QString went = locationAfterAction(rig, *card);
        QVERIFY2(QRegularExpression(location).match(went).hasMatch(), qPrintable(went));
    }

    void aLetterCardJoinsWhatItKnows_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("tradition");
        QTest::addColumn<QString>("meta");
        // Empty parts drop out together with their separator, so year 397 alone reads "AD 397"
        // with no stray dot. The rows also fix how years read: 397 and 426 carry "AD", 1536 stands
        // bare.
        QTest::newRow("year only") << "" << 397 << "" << "AD 397";
        QTest::newRow("author and year") << "John Calvin" << 1536 << "" << "John Calvin · 1536";
        QTest::newRow("all three") << "Augustine of Hippo" << 426 << "Latin" << "Augustine of Hippo · AD 426 · Latin";
    }

    void aLetterCardJoinsWhatItKnows()
    {
        QFETCH(QString, author);
        QFETCH(int, year);
        QFETCH(QString, tradition);
        QFETCH(QString, meta);
        OrbitCardRig rig;
        const auto card = cardFor(rig, nodeWith(OrbitNodeKind::letter, "Letter",
                                                makeOrbitPayload(OrbitLetterPayload{
                                                    .letterId = "l1", .title = "On Grace", .author = author,
                                                    .year = year, .tradition = tradition, .why = "Cites grace"})));
        // The expected order is kind, title, joined meta line, reason. The title comes from the
        // payload; the node's own label "Letter" does not appear.
        QCOMPARE(card->texts(), (QStringList{"CHURCH LETTER", "On Grace", meta, "Cites grace"}));
    }

    void aHymnCardShowsItsLines()
    {
        OrbitCardRig rig;
        // The label is a shortened form that differs from the payload's title, so the comparison
        // below shows that the card prints the full title.
        const auto card = cardFor(rig, nodeWith(OrbitNodeKind::hymn, "Amazing…",
                                                makeOrbitPayload(OrbitHymnPayload{
                                                    .hymnId = "h", .title = "Amazing Grace", .author = "John Newton",
                                                    .firstLine = "Amazing grace! how sweet the sound"})));
        QCOMPARE(card->texts(),
                 (QStringList{"HYMN", "Amazing Grace", "John Newton", "Amazing grace! how sweet the sound"}));
    }

    void aTopicCardFollowsTheStudyStore()
    {
        OrbitCardRig rig;
        // The store supplies the topic's id, so the payload has to take it from the returned topic
        // for the card to find it.
        const Topic topic = runToEnd(rig.study.addTopic("Grace", "#34C46B", QString("Unmerited favour")));
        OrbitCardRig *held = &rig;
        const auto card = cardFor(*held, nodeWith(OrbitNodeKind::related, "Grace (old)",
                                                  makeOrbitPayload(OrbitTopicPayload{.topicId = topic.id,
                                                                                     .why = "Tagged together"})));
        // The label "Grace (old)" is deliberately stale: while the topic exists, its name in the
        // store wins. The topic's description comes last, after the reason from the payload.
        QCOMPARE(card->texts(), (QStringList{"RELATED TOPIC", "Grace", "Tagged together", "Unmerited favour"}));
        // The same card object is read again after each change, so its texts have to follow the
        // store without the card being rebuilt.
        runToEnd(rig.study.updateTopic(topic.id, QString("Free grace")));
        QCOMPARE(card->texts(), (QStringList{"RELATED TOPIC", "Free grace", "Tagged together", "Unmerited favour"}));
        runToEnd(rig.study.deleteTopic(topic.id));
        // With the topic deleted, the title falls back to the node's label and the description
        // disappears. "Tagged together" stays because it belongs to the payload, not to the store.
        QCOMPARE(card->texts(), (QStringList{"RELATED TOPIC", "Grace (old)", "Tagged together"}));
    }

    void theRelationLineAndFootnoteFrameTheContent()
    {
        OrbitCardRig rig;
        const OrbitNode from{.id = "l", .kind = OrbitNodeKind::letter, .label = "Luther"};
        // This card gets a router but no study store, and its payload is null, so what it shows
        // comes from the kind, the relation and the footnote.
        OrbitNodeCard card({.node = nodeWith(OrbitNodeKind::note, "A note", nullptr),
                            .footnote = "Added by you",
                            .relation = OrbitRelation{from, "quotes"}},
                           {.router = *rig.router});
        auto *line = card.findChild<OrbitRelationLine *>();
        QVERIFY(line);
        QCOMPARE(line->relation().from.id, QString("l"));
        // The relation's label leads and the footnote closes the list. Neither the node's label "A
        // note" nor the source's label "Luther" is among the texts.
        QCOMPARE(card.texts(), (QStringList{"quotes", "NOTE", "Added by you"}));
        QVERIFY(!card.action());
    }
};

// Waits for the view's load unless the verse was at hand at once.
bool verseSettled(OrbitVerseText &text)
{
    // wait() runs the event loop until the signal arrives or 20000 ms pass, and a timeout returns
    // false. When nothing is loading the wait is skipped, since it would run out waiting for a
    // signal that had already been sent.
    QSignalSpy settled(&text, &OrbitVerseText::settled);
    return !text.isLoading() || settled.wait(20000);
}

class OrbitVerseTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheVerseOfTheTranslation()
    {
        OrbitVerseText text(john316(), "kjv");
        // The verse may be there at once or arrive later, and both are accepted. If it is still
        // loading, the text has to be empty rather than a placeholder.
        if (text.isLoading())
            QVERIFY(text.shownText().isEmpty()); // only a gap while it loads
        QVERIFY(verseSettled(text));
        QVERIFY2(text.shownText().startsWith("For God so loved the world"), qPrintable(text.shownText()));
    }

    void aMissingVerseLeavesOnlyAGap()
    {
        // John 3 has no verse 99. The load still has to settle, or verseSettled would time out,
        // and it has to leave the text empty and the height at the gap, with one pixel of slack.
        OrbitVerseText text({.bookId = "john", .bookLabel = "John", .chapter = 3, .verse = 99}, "kjv");
        QVERIFY(verseSettled(text));
        QVERIFY(text.shownText().isEmpty());
        QVERIFY(text.sizeHint().height() <= OrbitVerseText::gapHeight + 1);
    }

    void anotherReferenceLoadsAgainTheSameOneDoesNot()
    {
        OrbitVerseText text(john316(), "kjv");
        QVERIFY(verseSettled(text));
        text.setVerse(john316(), "kjv");
        // Read straight after setVerse, before the event loop runs, so a load that had just begun
        // would still be visible here. john316() returns a fresh object each time, so the
        // reference has to be recognised by its value.
        QVERIFY(!text.isLoading());
        QVERIFY(!text.shownText().isEmpty()); // kept: nothing to load
        text.setVerse({.bookId = "genesis", .bookLabel = "Genesis", .chapter = 1, .verse = 1}, "kjv");
        QVERIFY(verseSettled(text));
        QVERIFY2(text.shownText().startsWith("In the beginning"), qPrintable(text.shownText()));
    }
};

class OrbitCardFrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFrameHoldsItsPartsAndCloses()
    {
        int closed = 0;
        auto *action = new OrbitCardAction("Open", [] {});
        // The title, relation line and action are created without a parent and handed over. The
        // checks below find the action and the line among the frame's children, so Qt deletes them
        // with the frame. The counter is declared earlier and so outlives the callback that refers
        // to it.
        OrbitCardFrame frame({.color = QColor(0x4FA3F7),
                              .kindLabel = "Witness",
                              .onClose = [&closed] { ++closed; },
                              .body = {orbitCardTitle("Codex")},
                              .relationLine = new OrbitRelationLine({{.id = "a", .label = "Unit 3"}, "reads"}),
                              .action = action});
        frame.resize(360, 220);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto *close = frame.findChild<PaintedIconButton *>();
        QVERIFY(close);
        // findChild looks up by type alone, so the tooltip confirms that the button found is the
        // close button before it is clicked.
        QCOMPARE(close->toolTip(), QString("Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(closed, 1);
        QCOMPARE(action->parentWidget(), &frame);
        QVERIFY(frame.findChild<OrbitRelationLine *>());
    }
};

class OrbitLegendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsTheKindsInOrder()
    {
        // The labels come back in the order the kinds were passed in. The true flag adds
        // "AI-tagged" at the end, and false leaves it out.
        const OrbitLegend legend({OrbitNodeKind::verse, OrbitNodeKind::topic, OrbitNodeKind::letter}, true);
        QCOMPARE(legend.labels(), (QStringList{"Verse", "Topic", "Church letter", "AI-tagged"}));
        const OrbitLegend plain({OrbitNodeKind::passage}, false);
        QCOMPARE(plain.labels(), QStringList{"Passage"});
    }
};

// The moc include has to come after the classes, because they declare Q_OBJECT in a .cpp file and
// the generated code needs their full definitions.
LECTORIO_TEST(OrbitNodeCardTest)
LECTORIO_TEST(OrbitVerseTextTest)
LECTORIO_TEST(OrbitCardFrameTest)
LECTORIO_TEST(OrbitLegendTest)
#include "orbit_node_card_test.moc"
