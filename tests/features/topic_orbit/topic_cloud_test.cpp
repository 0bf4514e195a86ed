/*
 * Checks the topic cloud without any widget, in three layers: building the model from JSON,
 * keeping it current as the study store changes, and passing requests through the controller. The
 * model tests call TopicCloud::fromJson directly with a small sample of six topics and a map of
 * names, which also decides which topics are kept. The provider tests put a loaded store and a
 * JSON source behind a memo cell and wait for that cell to settle after each change. The
 * controller tests count its change signal and then take each request, which can be taken once.
 */
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "support/topic_cloud_samples.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Passing fewer ids gives the same asset a smaller set of names, which is how the tests drop
// topics from the cloud.
TopicCloudPtr sixTopicCloud(const QStringList &ids = sixTopicIds())
{
    return TopicCloud::fromJson(sixTopicCloudJson(), topicCloudNamesFor(ids));
}

QList<Topic> studyTopics(const QStringList &ids)
{
    // The topics keep the order of the ids, which matters to the test that compares swapped lists.
    QList<Topic> topics;
    const QHash<QString, QString> names = topicCloudNamesFor(ids);
    for (const QString &id : ids)
        topics.append(Topic{.id = id, .name = names.value(id), .color = QStringLiteral("#336699")});
    return topics;
}

// A JSON source that answers the given text, as the built-in asset's provider does.
std::unique_ptr<MemoCell<TopicCloudJson>> jsonSource(std::string text)
{
    // The outer lambda keeps the text, so the cell can run it again. The inner one captures
    // nothing and takes the text as a parameter, because a coroutine copies its parameters into
    // its own frame, while captures would be lost with the temporary lambda. Text that fails to
    // decode throws inside the task and so becomes the cell's error.
    return std::make_unique<MemoCell<TopicCloudJson>>([text]() -> QCoro::Task<TopicCloudJson> {
        return [](std::string body) -> QCoro::Task<TopicCloudJson> {
            co_return decodeTopicCloudJson(QString::fromStdString(body));
        }(text);
    });
}

// A loaded study store whose topics are the given ids.
struct CloudStoreRig {
    // Members are built in this order and destroyed in reverse, so the preferences exist for the
    // whole life of the store.
    TempPreferences prefs;
    BibleStudyStore study;

    // The ids are captured by value, since the store may call the function after the constructor's
    // argument is gone.
    explicit CloudStoreRig(const QStringList &ids) : study([ids] { return studyTopics(ids); })
    {
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        // Blocks until loading is done, so a test can change topics straight away.
        runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
    }
};

// JSON written with single quotes, so that the test reads without escapes.
std::string quotedText(const char *text) { return QString::fromUtf8(text).replace(u'\'', u'"').toStdString(); }
// Each apostrophe becomes a double quote, so the text must not use one for anything else.
Json quoted(const char *text) { return Json::parse(quotedText(text)); }

// Waits for the cell's present computation. If that failed, its exception comes out of this call,
// which is what the error tests catch.
TopicCloudPtr settledCloud(MemoCell<TopicCloudPtr> &cell) { return runWithin(cell.get(), 10s); }

} // namespace

// Building is a plain synchronous call, so these tests need neither a store nor an event loop.
class TopicCloudModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anAssetWithoutTopicsIsAnEmptyCloud()
    {
        // A missing topic list is no error. The radius still comes out as 1 and not 0, so that
        // code which scales by it has a usable number.
        const TopicCloudPtr cloud = TopicCloud::fromJson(Json::object(), topicCloudNamesFor(sixTopicIds()));
        QVERIFY(cloud->nodes().empty());
        QVERIFY(cloud->edges().empty());
        QCOMPARE(cloud->radius(), 1.0);
        QCOMPARE(cloud->verses(), 0);
        QCOMPARE(sixTopicCloud()->verses(), 412); // truncated
    }

    void keepsOnlyTheStudyTopicsAndTheirLinks()
    {
        const TopicCloudPtr cloud = sixTopicCloud({"justification", "faith", "grace", "works", "hope"});
        QStringList ids;
        for (const TopicCloudNode &node : cloud->nodes())
            ids.append(node.id);
        // The names arrive in a hash, which has no order, so this sequence has to come from the
        // asset's own topic list.
        QCOMPARE(ids, (QStringList{"justification", "faith", "grace", "works", "hope"}));
        QVERIFY(!cloud->byId("love"));
        QVERIFY(!cloud->linkBetween("justification", "love"));
        // The one edge of hope in the sample leads to love. Once love is dropped, hope stays in
        // the cloud as a topic without links.
        QVERIFY(cloud->byId("hope")->links.isEmpty());
        QVERIFY(!cloud->edgeByPair(TopicCloud::pair("hope", "love")));
        for (const TopicCloudEdge &edge : cloud->edges())
            QVERIFY(edge.a->id != "love" && edge.b->id != "love");
    }

    void namesComeFromTheStudyTopicsThenTheAsset()
    {
        QHash<QString, QString> names = topicCloudNamesFor(sixTopicIds());
        // Two cases in one map: a study name replaces the asset's, and an empty study name counts
        // as no name, so grace falls through to the asset and then to its id.
        names["faith"] = "Saving Faith";
        names["grace"] = QString();
        const TopicCloudPtr cloud = TopicCloud::fromJson(sixTopicCloudJson(), names);
        QCOMPARE(cloud->byId("faith")->name, QString("Saving Faith"));
        QCOMPARE(cloud->byId("grace")->name, QString("grace")); // no name in the asset: the id
        QCOMPARE(cloud->byId("works")->verseCount, 0);
        QCOMPARE(cloud->byId("justification")->verseCount, 120);
    }

    void examplesNameTheirBookOrDrop()
    {
        const TopicCloudPtr cloud = sixTopicCloud();
        const TopicCloudLink *link = cloud->linkBetween("justification", "faith");
        QVERIFY(link);
        // "3:15" and "7:1:1" (only five books) drop; the rest keep their order.
        QCOMPARE(link->examples, (QList<TopicCloudVerse>{{"NUM", "Numbers", 15, 16}, {"GEN", "Genesis", 1, 1}}));
        // A link without usable examples is still a link, with an empty list.
        QCOMPARE(cloud->linkBetween("justification", "grace")->examples.size(), 0);
        QCOMPARE(cloud->books().size(), 5);
    }

    void examplesAreThreeIntegersWithABookOfTheList_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<bool>("kept");
        // The first number is an index from zero into the asset's books: 3 is the fourth, Numbers,
        // so 3:15:16 reads as Numbers 15:16. With five books the last valid index is 4.
        QTest::newRow("the fourth of five books") << "3:15:16" << true;
        QTest::newRow("the last book") << "4:1:1" << true;
        QTest::newRow("two parts") << "3:15" << false;
        QTest::newRow("four parts") << "1:2:3:4" << false;
        QTest::newRow("past the books") << "7:1:1" << false;
        QTest::newRow("a negative book") << "-1:1:1" << false;
        QTest::newRow("not a number") << "x:1:1" << false;
        // Parsing is strict about form: an empty part is not read as zero, and a space is not
        // skipped.
        QTest::newRow("an empty part") << "1::1" << false;
        QTest::newRow("a space") << "1: 2:3" << false;
    }

    void examplesAreThreeIntegersWithABookOfTheList()
    {
        QFETCH(QString, example);
        QFETCH(bool, kept);
        Json asset = sixTopicCloudJson();
        // Replaces the examples of the first link of the first topic, justification to faith.
        // Within a link they are the fourth element, after the target's id and two counts.
        asset["topics"][0]["nb"][0][3] = Json::array({example.toStdString()});
        const TopicCloudPtr cloud = TopicCloud::fromJson(asset, topicCloudNamesFor(sixTopicIds()));
        // The link is dereferenced in both cases, so a rejected example must not take its link
        // away with it.
        QCOMPARE(cloud->linkBetween("justification", "faith")->examples.size(), kept ? 1 : 0);
    }

    void sizesFollowTheLogOfTheVerses()
    {
        const TopicCloudPtr cloud = sixTopicCloud();
        // The size is 2.6 + 9 × ln(1 + n) / ln(1 + largest n). The largest is 300, giving 11.6; n
        // = 0 gives 2.6; and faith with 80 gives 9 × 0.770 + 2.6, about 9.53.
        QCOMPARE(cloud->byId("hope")->size, 11.6); // the largest n
        QCOMPARE(cloud->byId("works")->size, 2.6); // n = 0
        QVERIFY(std::abs(cloud->byId("faith")->size - (std::log(81.0) / std::log(301.0) * 9 + 2.6)) < 1e-12);
    }

    void onePairMakesOneEdgeBowedOutwards()
    {
        const TopicCloudPtr cloud = sixTopicCloud();
        // The ids are passed in the opposite order to the edge's own ends, as the key must not
        // depend on which topic is named first.
        const TopicCloudEdge *edge = cloud->edgeByPair(TopicCloud::pair("faith", "justification"));
        QVERIFY(edge);
        QCOMPARE(edge->a->id, QString("justification")); // first in the asset
        QCOMPARE(edge->b->id, QString("faith"));
        // Opposite positions: the midpoint is the origin, so the curve bows upwards by 18% of 200.
        QCOMPARE(edge->control, (Vec3{0, 36, 0}));
        // Counted over the whole list, because a lookup by pair would succeed just the same if the
        // edge were stored twice.
        int pairs = 0;
        for (const TopicCloudEdge &e : cloud->edges())
            pairs += TopicCloud::pair(e.a->id, e.b->id) == "faith|justification";
        QCOMPARE(pairs, 1);
        QCOMPARE(cloud->edges().size(), size_t(6)); // j–f, j–g, j–w, j–l, f–g, h–l
        QCOMPARE(TopicCloud::pair("b", "a"), QString("a|b"));
        // A capital Z comes before a small a by code unit, whereas a locale's sorting would put
        // them the other way round and make the key depend on the user's settings.
        QCOMPARE(TopicCloud::pair("Zeal", "apple"), QString("Zeal|apple")); // code-unit order
    }

    void linksHaveADirection()
    {
        const TopicCloudPtr cloud = sixTopicCloud();
        QVERIFY(cloud->linkBetween("justification", "grace"));
        // The edge between the two is shared, but the link belongs to the topic that lists it; an
        // unknown id gives null as well.
        QVERIFY(!cloud->linkBetween("grace", "justification"));
        QVERIFY(!cloud->linkBetween("nobody", "grace"));
        // The two cases enclose the limit: 2 cited of 10 is a fifth and counts as mostly tagged, 2
        // of 8 is a quarter and does not.
        QVERIFY(cloud->linkBetween("justification", "grace")->mostlyAiTagged()); // 10 shared, 2 cited
        QVERIFY(!cloud->linkBetween("justification", "works")->mostlyAiTagged()); // 8 shared, 2 cited
        QStringList neighbours;
        for (const TopicCloudNode *node : cloud->neighboursOf(*cloud->byId("justification")))
            neighbours.append(node->id);
        // The order is part of the check, not just the set of neighbours.
        QCOMPARE(neighbours, (QStringList{"faith", "grace", "works", "love"}));
    }

    void radiusIsThe95thPercentileAtLeastOne()
    {
        QCOMPARE(sixTopicCloud()->radius(), 100.0);
        const TopicCloudPtr one = sixTopicCloud({"grace"});
        // With a single topic the percentile is that topic's own distance from the origin, √(80² +
        // 40²), about 89.4.
        QVERIFY(std::abs(one->radius() - std::sqrt(80.0 * 80 + 40 * 40)) < 1e-9);
        // A distance of 0.2 is raised to the minimum of 1.
        Json nearOrigin = (quoted("{'topics': [{'id': 'a', 'p': [0.2, 0, 0], 'n': 1, 'g': 0, 'nb': []}]}"));
        QCOMPARE(TopicCloud::fromJson(nearOrigin, topicCloudNamesFor({"a"}))->radius(), 1.0);
    }

    void malformedKeptTopicsFailTheBuild_data()
    {
        // Each row breaks one thing in an otherwise valid topic. A wrong JSON type throws, unlike
        // example text of the wrong form, which is dropped quietly.
        QTest::addColumn<QString>("topic");
        QTest::newRow("n is text") << QString::fromStdString(quotedText("{'id': 'a', 'p': [1, 2, 3], 'n': 'x', 'g': 0, 'nb': []}"));
        QTest::newRow("no g") << QString::fromStdString(quotedText("{'id': 'a', 'p': [1, 2, 3], 'n': 1, 'nb': []}"));
        QTest::newRow("two coordinates") << QString::fromStdString(quotedText("{'id': 'a', 'p': [1, 2], 'n': 1, 'g': 0, 'nb': []}"));
        QTest::newRow("connection id a number") << QString::fromStdString(quotedText("{'id': 'a', 'p': [1, 2, 3], 'n': 1, 'g': 0, 'nb': [[4, 1, 1]]}"));
        QTest::newRow("examples not strings") << QString::fromStdString(quotedText("{'id': 'a', 'p': [1, 2, 3], 'n': 1, 'g': 0, 'nb': [['a', 1, 1, [3]]]}"));
        QTest::newRow("nb an object") << QString::fromStdString(quotedText("{'id': 'a', 'p': [1, 2, 3], 'n': 1, 'g': 0, 'nb': {}}"));
    }

    void malformedKeptTopicsFailTheBuild()
    {
        QFETCH(QString, topic);
        // One asset serves both checks: the same broken topic throws when its id has a name and is
        // passed over when it has none.
        const Json asset = Json::parse(("{\"topics\": [" + topic + "]}").toStdString());
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)TopicCloud::fromJson(asset, topicCloudNamesFor({"a"})));
        // A topic that is not kept is never read beyond its id.
        QVERIFY(TopicCloud::fromJson(asset, topicCloudNamesFor({"b"}))->nodes().empty());
    }

    void aMalformedBookFailsTheBuild()
    {
        // A book entry needs a code and a name, and this one has the code alone. There are no
        // topics, so the error can only come from reading the books.
        const Json asset = (quoted("{'books': [['GEN']], 'topics': []}"));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)TopicCloud::fromJson(asset, {}));
    }
};

// These tests watch a cell that depends on two sources, the store's topics and the decoded JSON.
// Object identity shows whether it rebuilt: the same pointer means the earlier cloud was kept.
class TopicCloudProviderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buildsTheStudyTopicsCloudAndRebuildsOnlyForNames()
    {
        CloudStoreRig rig(sixTopicIds());
        // The cell is built from references to the store and to this source, so it is declared
        // after both and destroyed before them.
        const auto json = jsonSource(sixTopicCloudJson().dump());
        const auto cell = makeTopicCloudProvider(rig.study, *json);
        const TopicCloudPtr first = settledCloud(*cell);
        QCOMPARE(first->nodes().size(), size_t(6));
        QCOMPARE(first->byId("faith")->name, QString("Faith"));

        // A note is another study change: the same cloud object.
        runWithin(rig.study.saveOrCreateVerseNote("JHN", 3, "A note", "Note", 16), 10s);
        // Gives a queued notification the chance to arrive; without it the comparison could pass
        // before the cell had heard of the note.
        QCoreApplication::processEvents();
        QCOMPARE(settledCloud(*cell), first);

        // Here get() is the smart pointer's own and yields the raw cell to listen to, whereas
        // (*cell).get() is the task that waits for a value.
        QSignalSpy rebuilt(cell.get(), &MemoCellSignals::changed);
        runWithin(rig.study.updateTopic("faith", QStringLiteral("Living Faith")), 10s);
        // wait() returns true for a signal emitted while it is waiting, so the change has to be
        // announced from the event loop, after updateTopic has finished.
        QVERIFY(rebuilt.wait(5000));
        const TopicCloudPtr renamed = settledCloud(*cell);
        QVERIFY(renamed != first);
        QCOMPARE(renamed->byId("faith")->name, QString("Living Faith"));

        runWithin(rig.study.deleteTopic("grace"), 10s);
        // Removing a topic alters the list of names just as renaming does, so it takes the same
        // path to a rebuild.
        QVERIFY(rebuilt.wait(5000));
        QVERIFY(!settledCloud(*cell)->byId("grace"));
    }

    void aMalformedKeptTopicIsTheErrorState()
    {
        CloudStoreRig rig({"a"});
        const auto json = jsonSource(quotedText("{'topics': [{'id': 'a', 'p': [1, 2, 3], 'n': 'x', 'g': 0, 'nb': []}]}"));
        const auto cell = makeTopicCloudProvider(rig.study, *json);
        // The JSON itself decodes well; it is the build of the cloud that throws, and the error
        // must pass through the cell unchanged in type.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)settledCloud(*cell));
        // The failure stays stored in the cell after the exception was caught, and no value stands
        // beside it.
        QVERIFY(cell->error());
        QVERIFY(!cell->value());
    }

    void textThatIsNotAnObjectFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("an array") << "[1, 2]";
        QTest::newRow("not JSON") << "{topics";
        // Deep enough to overflow the stack were the earlier value copied as the object grows.
        const int levels = 100'000;
        // The brackets balance, so the nesting is well formed. Passing both strings to one arg()
        // call fills the two places in a single pass.
        QTest::newRow("a deep value before another key")
            << QStringLiteral("{\"a\": %1%2, \"b\": 1}").arg(QString(levels, u'['), QString(levels, u']'));
    }

    void textThatIsNotAnObjectFails()
    {
        QFETCH(QString, text);
        CloudStoreRig rig(sixTopicIds());
        const auto json = jsonSource(text.toStdString());
        const auto cell = makeTopicCloudProvider(rig.study, *json);
        // The rows may fail with different exception types, so the check asks only for their
        // common base.
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)settledCloud(*cell));
        QVERIFY(cell->error());
    }

    void namesCompareTheWholeList()
    {
        // Equality covers the order as well as the content: both lists hold the same two topics,
        // and the swapped one must still differ.
        const TopicCloudNames a = TopicCloudNames::of(studyTopics({"faith", "grace"}));
        TopicCloudNames swapped = TopicCloudNames::of(studyTopics({"grace", "faith"}));
        QVERIFY(a == TopicCloudNames::of(studyTopics({"faith", "grace"})));
        QVERIFY(!(a == swapped)); // moved
        swapped.hash = a.hash;    // even a colliding hash does not make them equal
        QVERIFY(!(a == swapped));
    }

    void theBuiltInAssetBuildsTheBuiltInTopicsCloud()
    {
        TempPreferences prefs;
        BibleStudyStore study; // every new user's topics: the built-in ones
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
        // The provider returns a reference to a cell it keeps per store, so the addresses can be
        // compared, and the store has to live as long as the cell is used.
        MemoCell<TopicCloudPtr> &cell = topicCloudProvider(study);
        QCOMPARE(&topicCloudProvider(study), &cell); // one per store
        const TopicCloudPtr cloud = settledCloud(cell);
        // A loose lower bound, so that the asset may gain or lose topics without breaking the
        // test.
        QVERIFY2(cloud->nodes().size() > 100, qPrintable(QString::number(cloud->nodes().size())));
        QVERIFY(cloud->byId("justification"));
        QVERIFY(!cloud->edges().empty());
        QVERIFY(cloud->radius() > 1);
        QCOMPARE(cloud->books().size(), 66);
    }
};

// Focus and show-all are requests that vanish once taken. The spotlight is lasting state, read at
// will, with a separate flag that tells a reader once that it changed.
class TopicCloudControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void focusNotifiesEveryTimeSpotlightOnlyOnChange()
    {
        TopicCloudController controller;
        // The spy is attached before the first call and never cleared, so the sizes below are
        // running totals: 2 after the focuses, then 3, 4 and 5.
        QSignalSpy changed(&controller, &TopicCloudController::changed);
        controller.focus("faith");
        controller.focus("faith");
        // Asking for the same topic twice signals twice, so that a user can return to a topic
        // already in focus. Only one request is left to take, as the next two lines show.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(controller.takeFocus(), std::optional<QString>("faith"));
        QCOMPARE(controller.takeFocus(), std::nullopt);

        controller.spotlight(QStringLiteral("grace"));
        controller.spotlight(QStringLiteral("grace"));
        // One more than before: the repeated spotlight is silent, and taking the focus did not
        // signal either.
        QCOMPARE(changed.size(), 3);
        // Reading the flag clears it, so a second call answers false until the spotlight changes
        // again.
        QVERIFY(controller.takeSpotlightChanged());
        QVERIFY(!controller.takeSpotlightChanged());
        // Clearing the spotlight is a change like any other and is announced.
        controller.spotlight(std::nullopt);
        QCOMPARE(changed.size(), 4);
        QCOMPARE(controller.spotlightId(), std::nullopt);

        controller.showAll();
        QCOMPARE(changed.size(), 5);
        QVERIFY(controller.takeShowAll());
        QVERIFY(!controller.takeShowAll());
    }
};

// Each of the three classes needs its own registration to be run.
LECTORIO_TEST(TopicCloudModelTest)
LECTORIO_TEST(TopicCloudProviderTest)
LECTORIO_TEST(TopicCloudControllerTest)
#include "topic_cloud_test.moc"
