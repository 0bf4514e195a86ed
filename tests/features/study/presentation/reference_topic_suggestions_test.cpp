/*
 * Tests the panel that asks an AI function for topics fitting a passage and offers them as chips.
 * PanelRig joins a signed-in analysis backend with a study that has one passage; answer() sets the
 * reply before open() builds a panel on that study's store. A tap on the panel's action sends the
 * request, chips appear for names not yet on the passage, and a tap on a chip attaches its topic.
 * The panel may rebuild its widgets on a change, so the helpers look only for live ones.
 */
#include "services/study/topic_by_name.h"
#include "features/study/presentation/widgets/reference_topic_suggestions.h"
#include "support/analysis_backend_rig.h"
#include "services/analysis/topic_suggestion_service.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/booted_window.h"
#include "theme/app_colors.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Nests the topics under output inside body, beside a status of 200. A null description leaves the
// key out altogether instead of sending an empty one.
Json topicsReply(const QList<std::pair<const char *, const char *>> &topics)
{
    Json list = Json::array();
    for (const auto &[name, description] : topics) {
        Json entry{{"name", name}};
        if (description)
            entry["description"] = description;
        list.push_back(entry);
    }
    return Json{{"status", 200}, {"body", {{"output", {{"topics", list}}}}}};
}

BiblePassage romansPassage()
{
    BiblePassage passage;
    passage.id = QStringLiteral("romans_5_8");
    passage.reference = {.book = QStringLiteral("Romans"), .chapter = 5, .verseStart = 8};
    passage.text = QStringLiteral("But God commendeth his love toward us, in that, while we were yet sinners, Christ died for us.");
    return passage;
}

Topic panelTopic(const QString &id, const QString &name)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = QStringLiteral("#10B981");
    return topic;
}

// The panel gets a pointer to the rig's store, so a rig has to outlive its panels; the tests
// declare the rig first, and locals are destroyed in reverse order.
struct PanelRig {
    AnalysisRig ai;
    EmptyAnalyticsStudy study;

    PanelRig()
    {
        ai.signIn();
        // Love exists in the store but only Sin is on the passage. The later counts build on this
        // start of two stored topics and one attached.
        study.put([](BibleStudySnapshot &data) {
            data.topics = {panelTopic("love", "Love"), panelTopic("sin", "Sin")};
            data.passages = {romansPassage()};
            data.passageTopics = {{"romans_5_8", {"sin"}}};
        });
    }

    void answer(const Json &reply)
    {
        // The handler owns a copy of the reply and gives the same one for every request until
        // answer() is called again.
        ai.server().setFunctionHandler(QStringLiteral("ai-generate"), [reply](const Json &) { return reply; });
    }

    std::unique_ptr<ReferenceTopicSuggestions> open()
    {
        auto panel = std::make_unique<ReferenceTopicSuggestions>(QStringLiteral("romans_5_8"), QStringLiteral("Romans 5:8"),
                                                                 romansPassage(), &study.store,
                                                                 BibleJsonService::instance());
        panel->resize(380, 200);
        panel->show();
        return panel;
    }
};

// Not put away by a rebuild (a new widget shows on the next turn of the loop).
bool liveIn(const QWidget *widget, const QWidget &panel)
{
    // isHidden() is also true for a new child that has not been shown yet. Only an explicit show
    // or hide sets the attribute, so the two together pick out what was put away, the widget
    // itself or a parent below the panel.
    for (const QWidget *at = widget; at && at != &panel; at = at->parentWidget())
        if (at->isHidden() && at->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    return true;
}

QList<QWidget *> liveChips(const QWidget &panel)
{
    QList<QWidget *> chips;
    for (QWidget *chip : panel.findChildren<QWidget *>(QStringLiteral("ReferenceTopicChip")))
        if (liveIn(chip, panel))
            chips << chip;
    return chips;
}

QStringList chipNames(const QWidget &panel)
{
    QStringList names;
    for (const QWidget *chip : liveChips(panel))
        names << chip->accessibleName();
    return names;
}

bool panelShows(const QWidget &panel, const QString &text)
{
    for (const KitText *label : panel.findChildren<KitText *>())
        if (liveIn(label, panel) && label->text() == text)
            return true;
    return false;
}

QWidget *panelAction(const QWidget &panel)
{
    for (QWidget *action : panel.findChildren<QWidget *>(QStringLiteral("ReferenceTopicAction")))
        if (liveIn(action, panel))
            return action;
    return nullptr;
}

} // namespace

class ReferenceTopicSuggestionsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The panels are handed this shared service, so its text is loaded once before the first test
    // runs.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }

    void aNameDifferingOnlyInCaseReusesTheTopicAndHidesItsTwins()
    {
        PanelRig rig;
        rig.answer(topicsReply({{"love", "God's love shown."}, {"LOVE", nullptr}, {"Reconciliation", "Enemies made friends."}}));
        auto panel = rig.open();
        QVERIFY(panelShows(*panel, QStringLiteral("Get AI-suggested topics for this passage.")));
        QVERIFY(!panel->refreshLink());
        tap(panelAction(*panel));
        QVERIFY(panel->loading());
        // Both spellings are offered although the store already has Love, because that topic is
        // not on the passage yet.
        QTRY_COMPARE(chipNames(*panel), (QStringList{"love", "LOVE", "Reconciliation"}));
        QCOMPARE(rig.ai.lastAiBody()["passage_text"],
                 "Romans 5:8 — But God commendeth his love toward us, in that, while we were yet sinners, Christ died for us.");
        tap(liveChips(*panel).first());
        QTRY_COMPARE(chipNames(*panel), QStringList{"Reconciliation"});
        // Still two topics: the tap took the stored Love instead of making a new one. The passage
        // goes from one topic to two, and LOVE vanishes as well because it names the same topic.
        QCOMPARE(rig.study.store.topics().size(), 2);
        QCOMPARE(rig.study.store.getTopicsForPassage(QStringLiteral("romans_5_8")).size(), 2);

        // A live chip may still wait to be shown or laid out after the rebuild, so the tap waits
        // for isShown() as well.
        QTRY_VERIFY_WITH_TIMEOUT(!liveChips(*panel).isEmpty() && isShown(liveChips(*panel).last()), 15000);
        tap(liveChips(*panel).last());
        QTRY_VERIFY(panelShows(*panel, QStringLiteral("No new suggestions.")));
        const Topic made = rig.study.store.topics().last();
        QCOMPARE(made.name, QStringLiteral("Reconciliation"));
        QCOMPARE(made.color, referenceTopicColorFor(QStringLiteral("Reconciliation")));
        QCOMPARE(made.description, std::optional<QString>(QStringLiteral("Enemies made friends.")));
        // "Refresh" answers from memory and filters against the passage anew.
        QVERIFY(panel->refreshLink());
        tap(panel->refreshLink());
        QTRY_VERIFY(!panel->loading());
        QVERIFY(panelShows(*panel, QStringLiteral("No new suggestions.")));
        QCOMPARE(rig.ai.aiCalls(), 1);

        // Another panel for the passage starts from the kept answer.
        auto again = rig.open();
        // No tap was needed: requested() is true from the start, as the service keeps the answer
        // under the passage's reference.
        QVERIFY(again->requested());
        QVERIFY(panelShows(*again, QStringLiteral("No new suggestions.")));
    }

    void twoQuickChipsAssignTheirOwnTopics()
    {
        PanelRig rig;
        rig.answer(topicsReply({{"Grace", nullptr}, {"Hope", nullptr}}));
        auto panel = rig.open();
        tap(panelAction(*panel));
        QTRY_COMPARE(chipNames(*panel).size(), 2);
        // The list is taken once and the second chip tapped without a wait, so that chip must
        // still work, with its own topic, after the first tap.
        const QList<QWidget *> chips = liveChips(*panel);
        tap(chips[0]);
        tap(chips[1]);
        QTRY_COMPARE(rig.study.store.getTopicsForPassage(QStringLiteral("romans_5_8")).size(), 3);
        QStringList names;
        for (const Topic &topic : rig.study.store.getTopicsForPassage(QStringLiteral("romans_5_8")))
            names << topic.name;
        names.sort();
        QCOMPARE(names, (QStringList{"Grace", "Hope", "Sin"}));
    }

    // Something changes under a pressed chip: the chip stays where the finger
    // is and its release still takes the topic.
    void aChipPressedWhileThePanelChangesStillTakesItsTopic_data()
    {
        QTest::addColumn<bool>("resized");
        QTest::newRow("the store changes (a pull's syncing flag)") << false;
        QTest::newRow("the panel is narrowed (a scroll bar comes)") << true;
    }
    void aChipPressedWhileThePanelChangesStillTakesItsTopic()
    {
        QFETCH(bool, resized);
        PanelRig rig;
        rig.answer(topicsReply({{"Grace", nullptr}}));
        auto panel = rig.open();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        tap(panelAction(*panel));
        QTRY_COMPARE(chipNames(*panel), QStringList{"Grace"});
        QWidget *chip = liveChips(*panel).first();
        // Pressed once the panel has laid the new chip out where it is drawn.
        QTRY_VERIFY(panel->childAt(chip->mapTo(panel.get(), chip->rect().center())) == chip);
        // The point is fixed before anything changes and serves for the release too, like a finger
        // that does not move.
        const QPoint at = chip->mapTo(panel.get(), chip->rect().center());
        // Sent to the window and not to the chip, so Qt itself decides which widget gets the press
        // and the release.
        QTest::mousePress(panel->windowHandle(), Qt::LeftButton, {}, at);
        if (resized)
            panel->resize(panel->width() - 7, panel->height());
        else
            rig.study.store.setSyncing(true);
        QTest::mouseRelease(panel->windowHandle(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(rig.study.store.getTopicsForPassage(QStringLiteral("romans_5_8")).size(), 2);
        rig.study.store.setSyncing(false);
    }

    void failuresShowTheirMessageWithTryAgain_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        // Three failures at different depths: an error status whose own text is shown, a good
        // status without topics, and a topic whose name is a number, which ends in the general
        // message.
        QTest::newRow("the function's error") << R"({"status":500,"body":{"error":"Daily limit"}})" << "Daily limit";
        QTest::newRow("no topics in the answer")
            << R"({"status":200,"body":{"output":{}}})" << "No suggestions available for this passage.";
        QTest::newRow("a name of the wrong kind")
            << R"({"status":200,"body":{"output":{"topics":[{"name":4}]}}})" << "Couldn't get suggestions.";
    }
    void failuresShowTheirMessageWithTryAgain()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        PanelRig rig;
        rig.answer(Json::parse(reply.toStdString()));
        auto panel = rig.open();
        tap(panelAction(*panel));
        QTRY_VERIFY(!panel->loading());
        QCOMPARE(panel->error(), std::optional(message));
        QVERIFY(panelShows(*panel, QStringLiteral("Try again")));
        QVERIFY(panel->refreshLink());
    }

    void theChipsOnAPhone()
    {
        PanelRig rig;
        rig.answer(topicsReply({{"Love of God", nullptr}, {"Reconciliation", nullptr}, {"Justification by his blood", nullptr},
                                {"Sin", nullptr}}));
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        window.resize(420, 860);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 24, 20, 24);
        // Adding the panel to the layout makes the window its parent and owner. The window is
        // declared after the rig, so the panel goes before the store it points to.
        auto *panel = new ReferenceTopicSuggestions(QStringLiteral("romans_5_8"), QStringLiteral("Romans 5:8"),
                                                    romansPassage(), &rig.study.store, BibleJsonService::instance());
        column->addWidget(panel);
        column->addStretch(1);
        window.show();
        tap(panelAction(*panel));
        // "Sin" is on the passage already.
        QTRY_COMPARE(chipNames(*panel), (QStringList{"Love of God", "Reconciliation", "Justification by his blood"}));
        QTRY_VERIFY(panel->refreshLink() && panel->refreshLink()->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("reference-topic-suggestions-420x860.png")));
    }

    void closingThePanelMidRequestChangesNothing()
    {
        PanelRig rig;
        rig.answer(topicsReply({{"Grace", nullptr}}));
        auto panel = rig.open();
        tap(panelAction(*panel));
        // The panel is destroyed while its request may still be running, so the reply must cope
        // with having no panel to reach.
        panel.reset();
        QTRY_COMPARE(rig.ai.aiCalls(), 1);
        // The answer is kept by the service, and nothing was attached.
        QTRY_VERIFY(TopicSuggestionService::instance().cached(QStringLiteral("Romans 5:8")).has_value());
        // Sin alone, as at the start.
        QCOMPARE(rig.study.store.getTopicsForPassage(QStringLiteral("romans_5_8")).size(), 1);
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp; Qt Test finds
// the test slots through that meta-object code.
LECTORIO_TEST(ReferenceTopicSuggestionsTest)
#include "reference_topic_suggestions_test.moc"
