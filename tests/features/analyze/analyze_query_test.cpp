/*
 * Checks the query behind the Analyze hub: up to six passages, a weight kind, a link type, and the
 * mode that follows from the number of passages. In the cases here, none or one gives verseWeight,
 * two give reference and four or more give synthesis. Most operations are checked from one table,
 * where each row gets a fresh controller, is arranged, and then has its signals counted for the
 * tested operation alone. The remaining slots cover the defaults, the single shared controller,
 * and the fixed labels and colours.
 */
#include "bootstrap/app_composition.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "shared/app/app_services.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace lectorio;

namespace {

// The id is simply the book name in lower case, which is enough here because results are compared
// by label. Leaving out the end makes a reference to a single verse.
PassageRef queryRef(const QString &book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return {.bookId = book.toLower(), .book = book, .chapter = chapter, .verseStart = verse, .verseEnd = end};
}

// Labels in passage order let a table row state the contents and the order in one list.
QStringList queryLabels(const AnalyzeQueryState &state)
{
    QStringList labels;
    for (const PassageRef &passage : state.passages)
        labels.push_back(passage.label());
    return labels;
}

// A, B, C, D as Genesis 1:1 … 1:4.
QList<PassageRef> queryPassages(int count)
{
    QList<PassageRef> passages;
    // Verses count from 1 and passage indexes from 0, so index 2 holds Genesis 1:3.
    for (int i = 1; i <= count; ++i)
        passages.push_back(queryRef(QStringLiteral("Genesis"), 1, i));
    return passages;
}

// One row of the operations table: how to set the controller up, the operation under test, and the
// whole state expected afterwards. The state is spelled out even where nothing should happen, so
// an unwanted side effect shows up.
struct QueryCase {
    // Printed when a check of this row fails, as all rows run inside one test function.
    const char *name;
    std::function<void(AnalyzeQueryController &)> arrange;
    std::function<void(AnalyzeQueryController &)> act;
    QStringList labels;
    AnalyzeMode mode;
    WeightKind weightKind;
    AnalyzeLinkType referenceType;
    // How often act alone emits changed: 0 for an ignored call, and more than 1 when act makes
    // several calls.
    int notifications;
};

} // namespace

class AnalyzeQueryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The table below relies on these defaults: rows that arrange nothing expect interpretive and
    // samePerson unless their operation sets something else.
    void anEmptyQueryAnalysesOneVerseWithoutAnAnchor()
    {
        AnalyzeQueryController controller;
        QCOMPARE(controller.state().mode(), AnalyzeMode::verseWeight);
        QVERIFY(!controller.state().anchor().has_value());
        QCOMPARE(controller.state().weightKind, WeightKind::interpretive);
        QCOMPARE(controller.state().referenceType, AnalyzeLinkType::samePerson);
    }

    void theAppKeepsOneQueryForItsRun()
    {
        // Declared ahead of the services, so it is destroyed after them.
        lectorio::test::TempPreferences prefs;
        AppServices services;
        composeAppServices(services);
        // Held by reference: the identity check further down compares addresses, and a copy would
        // have its own.
        AnalyzeQueryController &controller = services.featureStore<AnalyzeQueryController>();
        controller.setSingle(queryRef(QStringLiteral("John"), 3, 16), WeightKind::topic);
        // A second lookup must give the same object. The two checks after it show that the state
        // written through the first reference is visible through the store.
        QCOMPARE(&services.featureStore<AnalyzeQueryController>(), &controller);
        QCOMPARE(services.featureStore<AnalyzeQueryController>().state().weightKind, WeightKind::topic);
        QCOMPARE(services.featureStore<AnalyzeQueryController>().state().anchor()->label(),
                 QStringLiteral("John 3:16"));
    }

    void operationsChangeTheQueryAndNotifyAsTheyShould()
    {
        const auto nothing = [](AnalyzeQueryController &) {};
        const auto four = [](AnalyzeQueryController &c) { c.setCluster(queryPassages(4)); };
        const auto six = [](AnalyzeQueryController &c) { c.setCluster(queryPassages(6)); };
        // Sets no passages, only a kind and a type that differ from the defaults. A row can then
        // tell a value that was kept from one that fell back to its default.
        const auto topicPairOfTypology = [](AnalyzeQueryController &c) {
            c.setWeightKind(WeightKind::topic);
            c.setReferenceType(AnalyzeLinkType::typology);
        };
        const QStringList abcd{"Genesis 1:1", "Genesis 1:2", "Genesis 1:3", "Genesis 1:4"};
        // Serves both rows about the limit: a seventh passage is refused, and a cluster of eight
        // is cut to its first six.
        const QStringList first6{"Genesis 1:1", "Genesis 1:2", "Genesis 1:3",
                                 "Genesis 1:4", "Genesis 1:5", "Genesis 1:6"};
        // Making C the anchor moves it rather than swapping it with A: A B C D becomes C A B D,
        // where a swap would give C B A D. The ignored indexes are those just outside the valid
        // range, such as 4 with four passages and -1, and an ignored call sends no signal. Setting
        // the kind it already has is not ignored and does notify.
        const QList<QueryCase> cases{
            {"makeAnchor(2) moves C to the front",
             four,
             [](auto &c) { c.makeAnchor(2); },
             {"Genesis 1:3", "Genesis 1:1", "Genesis 1:2", "Genesis 1:4"},
             AnalyzeMode::synthesis,
             WeightKind::interpretive,
             AnalyzeLinkType::samePerson,
             1},
            {"makeAnchor(0) does nothing", four, [](auto &c) { c.makeAnchor(0); }, abcd, AnalyzeMode::synthesis,
             WeightKind::interpretive, AnalyzeLinkType::samePerson, 0},
            {"makeAnchor(4) does nothing", four, [](auto &c) { c.makeAnchor(4); }, abcd, AnalyzeMode::synthesis,
             WeightKind::interpretive, AnalyzeLinkType::samePerson, 0},
            {"addPassage with six held does nothing", six,
             [](auto &c) { c.addPassage(queryRef(QStringLiteral("John"), 3, 16)); }, first6, AnalyzeMode::synthesis,
             WeightKind::interpretive, AnalyzeLinkType::samePerson, 0},
            {"addPassage below six appends", four,
             [](auto &c) { c.addPassage(queryRef(QStringLiteral("John"), 3, 16)); }, abcd + QStringList{"John 3:16"},
             AnalyzeMode::synthesis, WeightKind::interpretive, AnalyzeLinkType::samePerson, 1},
            {"setWeightKind with the current kind still notifies",
             nothing,
             [](auto &c) { c.setWeightKind(WeightKind::interpretive); },
             {},
             AnalyzeMode::verseWeight,
             WeightKind::interpretive,
             AnalyzeLinkType::samePerson,
             1},
            {"setCluster of eight keeps the first six", nothing, [](auto &c) { c.setCluster(queryPassages(8)); },
             first6, AnalyzeMode::synthesis, WeightKind::interpretive, AnalyzeLinkType::samePerson, 1},
            {"setCluster of one analyses the verse",
             nothing,
             [](auto &c) { c.setCluster(queryPassages(1)); },
             {"Genesis 1:1"},
             AnalyzeMode::verseWeight,
             WeightKind::interpretive,
             AnalyzeLinkType::samePerson,
             1},
            {"setCluster of two analyses the pair",
             nothing,
             [](auto &c) { c.setCluster(queryPassages(2)); },
             {"Genesis 1:1", "Genesis 1:2"},
             AnalyzeMode::reference,
             WeightKind::interpretive,
             AnalyzeLinkType::samePerson,
             1},
            {"setSingle keeps the link type",
             topicPairOfTypology,
             [](auto &c) { c.setSingle(queryRef(QStringLiteral("John"), 3, 16)); },
             {"John 3:16"},
             AnalyzeMode::verseWeight,
             WeightKind::topic,
             AnalyzeLinkType::typology,
             1},
            {"setSingle with a kind switches it",
             nothing,
             [](auto &c) { c.setSingle(queryRef(QStringLiteral("John"), 3, 16), WeightKind::topic); },
             {"John 3:16"},
             AnalyzeMode::verseWeight,
             WeightKind::topic,
             AnalyzeLinkType::samePerson,
             1},
            {"setPair keeps the weight kind",
             topicPairOfTypology,
             [](auto &c) {
                 // The pair brings its own link type, so prophecy replaces the typology set
                 // before, while the topic kind stays.
                 c.setPair(queryRef(QStringLiteral("Isaiah"), 53, 5), queryRef(QStringLiteral("John"), 1, 29),
                           AnalyzeLinkType::prophecy);
             },
             {"Isaiah 53:5", "John 1:29"},
             AnalyzeMode::reference,
             WeightKind::topic,
             AnalyzeLinkType::prophecy,
             1},
            {"replacePassage in range",
             four,
             [](auto &c) { c.replacePassage(1, queryRef(QStringLiteral("John"), 1, 1)); },
             {"Genesis 1:1", "John 1:1", "Genesis 1:3", "Genesis 1:4"},
             AnalyzeMode::synthesis,
             WeightKind::interpretive,
             AnalyzeLinkType::samePerson,
             1},
            {"replacePassage out of range does nothing", four,
             [](auto &c) { c.replacePassage(4, queryRef(QStringLiteral("John"), 1, 1)); }, abcd, AnalyzeMode::synthesis,
             WeightKind::interpretive, AnalyzeLinkType::samePerson, 0},
            {"removePassage down to two changes the mode",
             four,
             [](auto &c) {
                 // The last passage goes first, so the second call still finds A at index 0. B and
                 // C remain, two passages make a pair, and each call sends its own signal.
                 c.removePassage(3);
                 // Index 0 is the anchor; once it is gone the next passage, B, takes that place.
                 c.removePassage(0);
             },
             {"Genesis 1:2", "Genesis 1:3"},
             AnalyzeMode::reference,
             WeightKind::interpretive,
             AnalyzeLinkType::samePerson,
             2},
            {"removePassage out of range does nothing", four, [](auto &c) { c.removePassage(-1); }, abcd,
             AnalyzeMode::synthesis, WeightKind::interpretive, AnalyzeLinkType::samePerson, 0},
        };
        for (const QueryCase &row : cases) {
            // A new controller for each row keeps one operation's result out of the next.
            AnalyzeQueryController controller;
            row.arrange(controller);
            // Attached after arrange, so the signals of the setup are not counted.
            QSignalSpy changed(&controller, &AnalyzeQueryController::changed);
            row.act(controller);
            const AnalyzeQueryState &state = controller.state();
            // QVERIFY2 is used for its message, which names the failing row; a plain comparison
            // inside this loop would not say which one it was.
            QVERIFY2(queryLabels(state) == row.labels, row.name);
            QVERIFY2(state.mode() == row.mode, row.name);
            QVERIFY2(state.weightKind == row.weightKind, row.name);
            QVERIFY2(state.referenceType == row.referenceType, row.name);
            QVERIFY2(changed.size() == row.notifications, row.name);
            // There is an anchor exactly when there are passages, and then it is the first of
            // them.
            QVERIFY2(state.anchor().has_value() == !row.labels.isEmpty(), row.name);
            if (state.anchor())
                QVERIFY2(state.anchor()->label() == row.labels.first(), row.name);
        }
    }

    // The kind and the link type are stored side by side and survive a spell in the other's mode.
    // The passage count moves from two to one, back to two and to one again, and each value must
    // still be there on return.
    void kindAndTypeReturnWithTheirMode()
    {
        AnalyzeQueryController controller;
        controller.setCluster(queryPassages(2));
        controller.setReferenceType(AnalyzeLinkType::quotation);
        // Down to one passage: the mode is now verseWeight, where quotation plays no part but must
        // not be lost.
        controller.removePassage(1);
        controller.setWeightKind(WeightKind::topic);
        // Back to two passages and so to reference mode, without the link type being set again.
        controller.addPassage(queryRef(QStringLiteral("John"), 1, 1));
        QCOMPARE(controller.state().mode(), AnalyzeMode::reference);
        QCOMPARE(controller.state().referenceType, AnalyzeLinkType::quotation);
        // Down to one again, now to see that topic outlasted the time as a pair.
        controller.removePassage(0);
        QCOMPARE(controller.state().weightKind, WeightKind::topic);
    }

    // The end column is a plain int, so 0 stands for a passage without an end.
    void labelsUseAnEnDashOnlyForARealRange_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("label");
        QTest::newRow("range") << "Isa" << 53 << 4 << 6 << QStringLiteral("Isa 53:4\u20136");
        // An end equal to the start is no range, so the label shows the verse once and has no
        // dash.
        QTest::newRow("end equals start") << "Romans" << 8 << 28 << 28 << "Romans 8:28";
        QTest::newRow("no end") << "1 Pet" << 2 << 24 << 0 << "1 Pet 2:24";
    }

    void labelsUseAnEnDashOnlyForARealRange()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, label);
        // The 0 of the data row is turned into an unset end here; passed on as it is, it would be
        // an end verse of 0.
        const PassageRef passage{.bookId = {},
                                 .book = book,
                                 .chapter = chapter,
                                 .verseStart = start,
                                 .verseEnd = end ? std::optional<int>(end) : std::nullopt};
        QCOMPARE(passage.label(), label);
    }

    void linkTypesAndHuesCarryTheirFixedLabelsAndColours()
    {
        // Read through the list rather than type by type, so the order is checked along with the
        // wording. The hub's chips for a pair appear in this same order.
        QStringList labels;
        for (AnalyzeLinkType type : kAnalyzeLinkTypes)
            labels.push_back(analyzeLinkTypeLabel(type));
        QCOMPARE(labels, (QStringList{"Same Person", "Typology", "Quotation", "Prophecy", "Thematic"}));
        QCOMPARE(analyzeHueArgb(AnalyzeHue::amber), 0xFFF6CF8Eu);
        QCOMPARE(analyzeHueArgb(AnalyzeHue::periwinkle), 0xFFB3AEF2u);
        QCOMPARE(analyzeHueArgb(AnalyzeHue::sky), 0xFFA9CEF7u);
        QCOMPARE(analyzeHueArgb(AnalyzeHue::teal), 0xFFA8DCC9u);
        QCOMPARE(kAnalyzeHueTextArgb, 0xFF2B3446u);
    }
};

LECTORIO_TEST(AnalyzeQueryTest)
#include "analyze_query_test.moc"
