/*
 * Drives the topics tab of a verse sheet as a user would, from taps and typing through to the
 * study store and a fake AI server. The rig holds the server, the store and a window; open() puts
 * a sheet on John 3:16 into it, and the helpers find widgets that are currently part of the sheet.
 * Cited topics, AI answers and rebuilt cards arrive later through the event loop, so most of those
 * checks wait with QTRY. Where a result must be there in the same turn, the test looks at once
 * instead. The loader for cited topics is shared state that each rig sets and clears.
 */
#include "features/analysis/presentation/screens/topic_verse_weight_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_ai_suggestions.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_picker_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_tab.h"
#include "services/study/topic_by_name.h"
#include "platform/motion_preference.h"
#include "support/analysis_backend_rig.h"
#include "services/analysis/topic_suggestion_service.h"
#include "services/bible/bible_json_service.h"
#include "services/topics/book_insights_lookup.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/state_wait.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Stands in for the lookup of cited topics. The book id is taken by value, so the coroutine owns
// its copy however long it is suspended. Another book gets an empty index, not a missing one.
QCoro::Task<std::optional<BookInsightsIndex>> citedForJohn(QString bookId)
{
    BookInsightsIndex index;
    // Keyed by chapter, then verse, so other verses of John have no cited topics;
    // anotherVerseEmptiesTheSelectionAndTheCitedTopics depends on that. Each entry pairs a topic
    // id with a source tag, and the one tagged "l" is the one the tab leaves out.
    if (bookId == QLatin1String("john"))
        index.topics[3][16] = {{"faith", "c"}, {"love", "r"}, {"hope", "l"}};
    co_return index;
}

Topic tabTopic(const QString &id, const QString &name, std::optional<QString> description = std::nullopt)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = QStringLiteral("#2ECC71");
    topic.description = std::move(description);
    return topic;
}

BiblePassage tabPassage(const QString &id, int first, int last)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = {.book = QStringLiteral("John"), .chapter = 3, .verseStart = first, .verseEnd = last};
    passage.text = QStringLiteral("For God so loved the world.");
    return passage;
}

// Not put away by a rebuild (a new widget shows on the next turn of the loop).
bool liveUnder(const QWidget *widget, const QWidget *root)
{
    // A child not shown yet also reports isHidden(), so that alone would drop new widgets. The
    // second attribute is set once show or hide was called on the widget; both together mean it
    // was put away on purpose. Parents are checked up to the root, because a widget inside a
    // hidden container counts as gone too.
    for (const QWidget *at = widget; at && at != root; at = at->parentWidget())
        if (at->isHidden() && at->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    return true;
}

// Old widgets can still be children of the tree after a rebuild, so a plain findChildren would mix
// them with their replacements. Tests that count cards, chips or bars depend on this filter.
template <typename T> QList<T *> shownUnder(QWidget *root)
{
    QList<T *> shown;
    for (T *widget : root->findChildren<T *>())
        if (liveUnder(widget, root))
            shown << widget;
    return shown;
}

// Compares the whole text of a label, so a part of a sentence does not match.
bool showsText(QWidget *root, const QString &text)
{
    for (KitText *label : shownUnder<KitText>(root))
        if (label->text() == text)
            return true;
    return false;
}

QString semanticLabel(const QWidget *widget) { return widget->property("kitSemanticLabel").toString(); }

QStringList cardNames(const QList<BackboneTopicCard *> &cards)
{
    QStringList names;
    for (const BackboneTopicCard *card : cards)
        names << card->topic().name;
    return names;
}

// Every "ai-generate" call for topics answers with these.
void answerTopics(AnalysisRig &ai, const Json &reply)
{
    // The reply is captured by value because the handler is called long after this function has
    // returned. A later call gives the next requests a different answer, as
    // aRefusalShowsItsMessageWithTryAgain does before trying again.
    ai.server().setFunctionHandler(QStringLiteral("ai-generate"), [reply](const Json &) { return reply; });
}

// A successful answer with three topics. The middle one has no description, and two share their
// names with topics cited for John 3:16, so the number of chips offered depends on what the verse
// already has.
const Json kThreeTopics{{"status", 200},
                        {"body",
                         {{"output",
                           {{"topics",
                             {{{"name", "Love"}, {"description", "God's love for the world."}},
                              {{"name", "Eternal life"}},
                              {{"name", "Faith"}, {"description", "Believing in the Son."}}}}}}}}};

// The window is declared last and so destroyed first, taking the sheets it owns with it while the
// store and the server they use still exist.
struct VerseTopicsRig {
    AnalysisRig ai;
    EmptyAnalyticsStudy study;
    QWidget window;

    VerseTopicsRig()
    {
        window.resize(420, 860);
        // Set before any sheet is opened, since a sheet asks for its cited topics through this
        // loader. A test that needs other citations replaces it between making the rig and calling
        // open().
        setBookInsightsIndexLoader(citedForJohn);
        study.put([](BibleStudySnapshot &data) {
            data.topics = {tabTopic("grace", "Grace"), tabTopic("faith", "Faith", "Trust in God."),
                           tabTopic("love", "Love"), tabTopic("hope", "Hope")};
        });
    }
    // The loader outlives the rig, so it is cleared here to keep one test's citations out of the
    // next.
    ~VerseTopicsRig() { setBookInsightsIndexLoader({}); }

    // Each call adds another sheet to the same window and leaves the earlier one in place. The
    // window owns them, so callers must not delete the returned pointer.
    VerseSheetBody *open(int verse = 16)
    {
        VerseSheetServices services;
        services.text = &BibleJsonService::instance();
        services.study = &study.store;
        auto *body = new VerseSheetBody({.bookId = QStringLiteral("john"), .bookName = QStringLiteral("John"),
                                         .chapter = 3, .verse = verse, .translationId = QStringLiteral("kjv"),
                                         .initialTab = VerseSheetTab::topics},
                                        std::move(services), &window);
        body->resize(window.size());
        window.show();
        body->show();
        return body;
    }
};

// Gives an empty list when the section is not there, so QTRY_COMPARE can poll this while the
// citations are still loading.
QList<BackboneTopicCard *> citedCards(VerseSheetBody *body)
{
    const QList<BackboneTopicsSection *> sections = shownUnder<BackboneTopicsSection>(body);
    return sections.isEmpty() ? QList<BackboneTopicCard *>{} : sections.first()->cards();
}

QList<StudyTopicsGroup *> groups(VerseSheetBody *body) { return shownUnder<StudyTopicsGroup>(body); }

// Null means that no bar is shown; tests wait for it to appear and to go away by that.
ReferenceSelectionBar *weighBar(VerseSheetBody *body)
{
    const QList<ReferenceSelectionBar *> bars = shownUnder<ReferenceSelectionBar>(body);
    return bars.isEmpty() ? nullptr : bars.first();
}

// Surfaces carry their name either in the semantic label property or as the accessible name, so
// both are tried. Null means that no such action is on screen.
TapSurface *shownAction(VerseSheetBody *body, const QString &label)
{
    for (TapSurface *surface : shownUnder<TapSurface>(body))
        if (semanticLabel(surface) == label || surface->accessibleName() == label)
            return surface;
    return nullptr;
}

} // namespace

class VerseTopicsTabTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Animations are switched off for the whole class so that sizes and states settle without
        // running transitions. The preference is a single shared object, which is why
        // cleanupTestCase turns them on again.
        MotionPreference::instance().setAnimationsDisabled(true);
        // The KJV text is loaded to the end before the first test, because sheets read their verse
        // from this service.
        runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
    }
    void cleanupTestCase() { MotionPreference::instance().setAnimationsDisabled(false); }

    void aVerseInNoStudyGetsItsPassageOnTheFirstTopic()
    {
        VerseTopicsRig rig;
        VerseSheetBody *body = rig.open();
        QCOMPARE(body->content()->objectName(), QStringLiteral("VerseTopicsTab"));
        QVERIFY(showsText(body, QStringLiteral("No topics on John 3:16 yet. Add one above, or tap an AI suggestion "
                                               "below. Topics group under each study that includes this verse.")));
        QVERIFY(showsText(body, QStringLiteral("SUGGESTIONS")));
        QVERIFY(showsText(body, QStringLiteral("Get a few topic ideas drawn from this verse\u2019s themes.")));
        // The confessional and the cited topics; the AI-tagged one is left out.
        QTRY_COMPARE(cardNames(citedCards(body)), (QStringList{"Faith", "Love"}));
        QVERIFY(showsText(body, QStringLiteral("CITED BY THE REFORMERS")));
        // Cited topics don't belong to the user's study, so their cards offer nothing to remove.
        for (BackboneTopicCard *card : citedCards(body))
            QVERIFY(!card->removeButton());

        // "Add", "gra": Grace and the offer to create "gra"; Grace goes to the verse.
        tap(shownAction(body, QStringLiteral("Add")));
        TopicPickerSheet *picker = nullptr;
        // The assignment sits inside the condition on purpose: it is repeated on each poll until
        // the picker exists, and leaves the found pointer for the lines below.
        QTRY_VERIFY((picker = shownWidgetOf<TopicPickerSheet>(rig.window)));
        QTest::keyClicks(picker->searchField(), QStringLiteral("gra"));
        QCOMPARE(picker->rows().size(), 1);
        QVERIFY(picker->createRow());
        QCOMPARE(picker->createRow()->findChild<KitText *>()->text(), QStringLiteral("Create \"gra\""));
        // The tap needs a row that is really on screen, so this waits for it, with more time than
        // QTRY_VERIFY's usual limit.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(picker->rows().first()), 15000);
        tap(picker->rows().first());
        QTRY_COMPARE(groups(body).size(), 1);
        // The study had no passage here. Attaching the first topic makes one, with an id built
        // from book, chapter and verse.
        QCOMPARE(groups(body).first()->passage().id, QStringLiteral("john_3_16"));
        QTRY_COMPARE(cardNames(groups(body).first()->cards()), QStringList{"Grace"});
        QVERIFY(!shownWidgetOf<TopicsEmptyState>(*body));
        QVERIFY(!shownWidgetOf<TopicPickerSheet>(rig.window));
    }

    void theCreateRowMakesATopicColouredByItsName()
    {
        VerseTopicsRig rig;
        VerseSheetBody *body = rig.open();
        tap(shownAction(body, QStringLiteral("Add")));
        TopicPickerSheet *picker = nullptr;
        QTRY_VERIFY((picker = shownWidgetOf<TopicPickerSheet>(rig.window)));
        QTest::keyClicks(picker->searchField(), QStringLiteral("  Hope "));
        // "  Hope " is trimmed before it is compared, so it equals an existing topic and no create
        // row is offered.
        QVERIFY(!picker->createRow());
        // Replaces the typed text as a whole. No topic contains "Mercy", so the create row is the
        // one thing left to tap.
        picker->searchField()->setText(QStringLiteral("Mercy"));
        QVERIFY(picker->rows().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(picker->createRow()), 15000);
        tap(picker->createRow());
        QTRY_COMPARE(rig.study.store.getTopicsForPassage(QStringLiteral("john_3_16")).size(), 1);
        const Topic made = rig.study.store.getTopicsForPassage(QStringLiteral("john_3_16")).first();
        QCOMPARE(made.name, QStringLiteral("Mercy"));
        // The colour is worked out from the name by the verse rule and stored with the topic. A
        // typed topic has no description.
        QCOMPARE(made.color, topicColorFor(QStringLiteral("Mercy")));
        QVERIFY(!made.description);
    }

    void aChoiceClosesThePickerFirst()
    {
        VerseTopicsRig rig;
        QStringList order;
        // The three callbacks write to one list, which makes their order visible. The close
        // callback just logs, so the same sheet can be used for a second choice.
        TopicPickerSheet sheet(rig.study.store, [&order](const QString &id) { order << QStringLiteral("pick ") + id; },
                               [&order](const QString &name) { order << QStringLiteral("create ") + name; },
                               [&order] { order << QStringLiteral("close"); });
        sheet.searchField()->setText(QStringLiteral("grace"));
        QVERIFY(!sheet.createRow());
        tap(sheet.rows().first());
        sheet.searchField()->setText(QStringLiteral("gr"));
        tap(sheet.createRow());
        // Close comes before the choice for picking and for creating alike. "gr" is just part of
        // "Grace", so the create row is there the second time.
        QCOMPARE(order, (QStringList{"close", "pick grace", "close", "create gr"}));
    }

    void citedTopicsTheUserAttachedShowUnderThePassageAndRemovalStaysInItsStudy()
    {
        VerseTopicsRig rig;
        rig.study.put([](BibleStudySnapshot &data) {
            data.passages = {tabPassage("john_3_16", 16, 16), tabPassage("john_3_14", 14, 17)};
            data.passageTopics = {{"john_3_16", {"love", "grace"}}, {"john_3_14", {"grace"}}};
        });
        VerseSheetBody *body = rig.open();
        // Love is cited but also attached to John 3:16, so it moves from the cited section into
        // the passage's group.
        QTRY_COMPARE(cardNames(citedCards(body)), QStringList{"Faith"});
        QCOMPARE(groups(body).size(), 2);
        // Attached as love, then grace, but shown in the order of the study's topic list, where
        // Grace comes first.
        QCOMPARE(cardNames(groups(body)[0]->cards()), (QStringList{"Grace", "Love"}));
        // Takes Grace off the 3:16 passage. The wider passage 3:14–17 holds Grace as well and must
        // keep it, on screen and in the store, so removal works on one passage's link and not on
        // the topic.
        tap(groups(body)[0]->cards()[0]->removeButton());
        QTRY_COMPARE(cardNames(groups(body)[0]->cards()), QStringList{"Love"});
        QCOMPARE(cardNames(groups(body)[1]->cards()), QStringList{"Grace"});
        QCOMPARE(rig.study.store.getTopicsForPassage(QStringLiteral("john_3_14")).size(), 1);
    }

    void theTopicStripFollowsTheVerseButTakesNoRoom()
    {
        VerseTopicsRig rig;
        VerseSheetBody *body = rig.open();
        auto *strip = body->header()->findChild<VerseTopicStrip *>();
        QVERIFY(strip);
        QCOMPARE(strip->entryCount(), 0);
        rig.study.put([](BibleStudySnapshot &data) {
            data.passages = {tabPassage("john_3_16", 16, 16)};
            data.passageTopics = {{"john_3_16", {"love", "grace"}}};
        });
        // Looked up again and not reused, since a change in the study may have replaced the strip
        // in the header.
        strip = body->header()->findChild<VerseTopicStrip *>();
        QCOMPARE(strip->entryCount(), 2);
        // The strip knows its two topics but has no height, so nothing in the header moves when
        // topics are added.
        QCOMPARE(strip->height(), 0);
        QVERIFY(!strip->fadesStart());
    }

    void selectingExpandsBringsTheWeighBarAndCancelCollapses()
    {
        VerseTopicsRig rig;
        VerseSheetBody *body = rig.open();
        QTRY_COMPARE(citedCards(body).size(), 2);
        QVERIFY(!body->state().expanded());
        // Ticking the first topic is what expands the sheet; no other action is taken before the
        // bar is expected.
        tap(citedCards(body)[0]->checkbox());
        QTRY_VERIFY(body->state().expanded());
        QTRY_VERIFY(weighBar(body));
        QCOMPARE(weighBar(body)->countText(), QStringLiteral("1 selected"));
        QCOMPARE(semanticLabel(weighBar(body)->actionButton()), QStringLiteral("Analyze"));
        // A tap on the card's name toggles like its box.
        tap(citedCards(body)[1]->findChild<KitText *>(QStringLiteral("BackboneTopicName")));
        // The action's label depends on the count: "Analyze" for one topic, "Analyze together" for
        // two.
        QTRY_COMPARE(semanticLabel(weighBar(body)->actionButton()), QStringLiteral("Analyze together"));
        QCOMPARE(weighBar(body)->countText(), QStringLiteral("2 selected"));

        // Collapsed by the header's toggle: the header offers the analysis instead of the bar.
        tap(shownUnder<VerseTabHeader>(body).first()->expandButton());
        QTRY_VERIFY(!body->state().expanded());
        QTRY_VERIFY(!weighBar(body));
        QList<AiSynthButton *> analyze = shownUnder<AiSynthButton>(body);
        QCOMPARE(analyze.size(), 1);
        QCOMPARE(semanticLabel(analyze.first()), QStringLiteral("Analyze 2 topics"));

        tap(shownUnder<VerseTabHeader>(body).first()->expandButton());
        QTRY_VERIFY(weighBar(body));
        // The bar's first tap surface is its cancel action. It both empties the selection and
        // collapses the sheet, so no analyze button is left in the header either.
        tap(weighBar(body)->findChildren<TapSurface *>().first());
        QTRY_VERIFY(!body->state().expanded());
        QVERIFY(VerseTopicsTabState::of(*body).selectedIds().isEmpty());
        QVERIFY(shownUnder<AiSynthButton>(body).isEmpty());
    }

    void anotherVerseEmptiesTheSelectionAndTheCitedTopics()
    {
        VerseTopicsRig rig;
        VerseSheetBody *body = rig.open();
        QTRY_COMPARE(citedCards(body).size(), 2);
        tap(citedCards(body)[0]->checkbox());
        QCOMPARE(VerseTopicsTabState::of(*body).selectedIds(), QStringList{"faith"});
        // The same sheet is moved to verse 17 instead of a new one being opened, so anything kept
        // from verse 16 would show up here.
        body->setInputs({.bookId = QStringLiteral("john"), .bookName = QStringLiteral("John"), .chapter = 3,
                         .verse = 17, .translationId = QStringLiteral("kjv"), .initialTab = VerseSheetTab::topics});
        // Checked without waiting: the old selection and citations must be gone as soon as
        // setInputs returns, not once the new lookup ends.
        QVERIFY(VerseTopicsTabState::of(*body).selectedIds().isEmpty());
        QVERIFY(VerseTopicsTabState::of(*body).backboneIds().isEmpty());
        QVERIFY(citedCards(body).isEmpty());
        QVERIFY(showsText(body, TopicsEmptyState::messageFor(QStringLiteral("John 3:17"))));
    }

    void eightSelectedSendTheFirstSixCitedFirst()
    {
        VerseTopicsRig rig;
        rig.ai.signIn();
        rig.study.put([](BibleStudySnapshot &data) {
            for (int i = 0; i < 6; ++i)
                data.topics << tabTopic(QStringLiteral("extra%1").arg(i), QStringLiteral("Extra %1").arg(i));
            data.passages = {tabPassage("john_3_16", 16, 16)};
            data.passageTopics = {{"john_3_16", {"extra0", "extra1", "extra2", "extra3", "extra4", "extra5"}}};
        });
        VerseSheetBody *body = rig.open();
        QTRY_COMPARE(citedCards(body).size(), 2);
        // The weigh bar is absent from a collapsed sheet, so the sheet is expanded by hand before
        // the ids are set on the state.
        body->toggleExpanded();
        VerseTopicsTabState &state = VerseTopicsTabState::of(*body);
        // The order is mixed on purpose, with the cited topics last. If the order of selection
        // counted, faith and love would be cut off by the limit of six.
        for (const char *id : {"extra5", "extra0", "extra1", "extra2", "extra3", "extra4", "love", "faith"})
            state.toggle(QString::fromLatin1(id));
        QTRY_VERIFY(weighBar(body) && weighBar(body)->countText() == QStringLiteral("8 selected"));
        tap(weighBar(body)->actionButton());
        TopicVerseWeightView *view = nullptr;
        QTRY_VERIFY((view = shownWidgetOf<TopicVerseWeightView>(rig.window)));
        QCOMPARE(view->request().referenceLabel, QStringLiteral("John 3:16"));
        // Two cited topics lead and leave room for four of the six extras, so extra4 and extra5
        // are not sent. All eight stay selected.
        QList<TopicWeightInput> expected{{"faith", "Faith", "Trust in God."}, {"love", "Love", ""}};
        for (int i = 0; i < 4; ++i)
            expected << TopicWeightInput{QStringLiteral("extra%1").arg(i), QStringLiteral("Extra %1").arg(i), ""};
        QCOMPARE(view->request().topics, expected);
        // Opening the analysis keeps the selection.
        QCOMPARE(state.selectedIds().size(), 8);
        // Lets the analysis request finish before the rig, with the server it talks to, is torn
        // down.
        QTRY_VERIFY_WITH_TIMEOUT(!view->isLoading(), 15000);
    }

    void theSuggestionCardAsksOnceAndAddsTopicsFromItsChips()
    {
        VerseTopicsRig rig;
        rig.ai.signIn();
        answerTopics(rig.ai, kThreeTopics);
        VerseSheetBody *body = rig.open();
        // The cited topics have to be in place before the request, since the chips are filtered
        // against the names already on the verse.
        QTRY_COMPARE(citedCards(body).size(), 2);
        tap(shownAction(body, QStringLiteral("Suggest topics")));
        // The loading state is set by the tap itself, so it is checked without waiting for the
        // server.
        QVERIFY(VerseTopicsTabState::of(*body).suggestions().loading());
        QVERIFY(showsText(body, QStringLiteral("Reading the verse\u2026")));
        // Love and Faith are cited already: only the new name is offered.
        QTRY_COMPARE(shownUnder<SuggestionChip>(body).size(), 1);
        QCOMPARE(shownUnder<SuggestionChip>(body).first()->suggestion().name, QStringLiteral("Eternal life"));
        const Json asked = rig.ai.lastAiBody();
        QCOMPARE(asked["passage_ref"], "John 3:16");
        // The text sent starts with the reference, an em dash and then the verse, so the model
        // sees which verse it is about.
        QVERIFY(QString::fromStdString(asked["passage_text"].get<std::string>())
                    .startsWith(QStringLiteral("John 3:16 \u2014 For God so loved the world")));
        tap(shownUnder<SuggestionChip>(body).first());
        QTRY_VERIFY(showsText(body, QStringLiteral("All suggested topics added.")));
        QVERIFY(shownUnder<TopicAiSuggestions>(body).first()->refreshLink());
        QTRY_COMPARE(cardNames(groups(body).first()->cards()), QStringList{"Eternal life"});

        // A new sheet for the verse shows the kept answer without asking again.
        VerseSheetBody *again = rig.open();
        QVERIFY(showsText(again, QStringLiteral("All suggested topics added.")));
        // Two sheets were opened but one call was made: the answer is kept outside the sheet, and
        // so is the fact that its last topic has been added.
        QCOMPARE(rig.ai.aiCalls(), 1);
    }

    // A search builds the picker's rows again: they are shown the turn they come, the keys left in the field.
    void thePickersRowsAreShownTheTurnTheSearchChanges()
    {
        VerseTopicsRig rig;
        TopicPickerSheet sheet(rig.study.store, [](const QString &) {}, [](const QString &) {}, [] {});
        sheet.resize(420, 600);
        sheet.show();
        // Keyboard focus needs an active window; without it the focus check at the end could not
        // hold.
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        sheet.searchField()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(sheet.searchField(), QStringLiteral("gr"));
        // Looked at directly, without QTRY: waiting would run the event loop, and a row that was
        // shown a turn too late would pass unnoticed.
        QVERIFY(sheet.createRow());
        QList<QWidget *> rows{sheet.createRow()};
        for (TopicPickerRow *row : sheet.rows())
            rows.append(row);
        // One create row and one match: "gr" is part of Grace and of no other topic in the rig.
        QCOMPARE(rows.size(), 2);
        for (QWidget *row : rows)
            QVERIFY2(row->isVisible(), qPrintable(QString::fromLatin1(row->metaObject()->className())
                                                  + QStringLiteral(" arrived hidden")));
        QCOMPARE(QApplication::focusWidget(), sheet.searchField());
    }

    // Stepped one turn at a time: what the suggestion card builds for the asking and for the answer is shown the turn
    // it comes.
    void theSuggestionCardShowsEachStateTheTurnItComes()
    {
        VerseTopicsRig rig;
        rig.ai.signIn();
        answerTopics(rig.ai, kThreeTopics);
        VerseSheetBody *body = rig.open();
        QTRY_COMPARE(citedCards(body).size(), 2);
        TapSurface *suggest = shownAction(body, QStringLiteral("Suggest topics"));
        QVERIFY(suggest);
        // A key press is handled before the call returns, so the next lines see the card in the
        // very turn the request starts.
        QTest::keyClick(suggest, Qt::Key_Space);
        TopicAiSuggestions *card = shownUnder<TopicAiSuggestions>(body).first();
        // Gives the widgets that make up the card's present state: its body while there are no
        // chips, and the chips once they exist. findChildren is used without the filter because a
        // hidden widget is just what this test looks for.
        const auto built = [card] {
            QList<QWidget *> built = card->findChildren<SuggestionChip *>().isEmpty()
                                             ? card->findChildren<QWidget *>(QStringLiteral("TopicAiSuggestionsBody"))
                                             : QList<QWidget *>();
            for (SuggestionChip *chip : card->findChildren<SuggestionChip *>())
                built.append(chip);
            return built;
        };
        // Returns the class name of the first widget that is not visible, or an empty string if
        // all are, so that a failure names the culprit.
        const auto allShown = [&built] {
            for (QWidget *widget : built())
                if (!widget->isVisible())
                    return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" arrived hidden");
            return QString();
        };
        QString hidden = allShown();
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        // The condition stops on either outcome, a hidden widget or the first chip. The check
        // after it tells the two apart, so a widget that was hidden for just one of the observed
        // turns still fails the test.
        QVERIFY(waitForState([&] {
            hidden = allShown();
            return !hidden.isEmpty() || !card->findChildren<SuggestionChip *>().isEmpty();
        }));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QCOMPARE(card->findChildren<SuggestionChip *>().size(), 1);
    }

    void twoQuickChipsAttachTwoDifferentTopicsWithTheirDescriptions()
    {
        VerseTopicsRig rig;
        rig.ai.signIn();
        answerTopics(rig.ai, kThreeTopics);
        // With no index at all there are no cited topics, and the study's own topics are cleared
        // below, so none of the three suggested names is filtered out.
        setBookInsightsIndexLoader([](QString) -> QCoro::Task<std::optional<BookInsightsIndex>> { co_return std::nullopt; });
        rig.study.put([](BibleStudySnapshot &data) { data.topics.clear(); });
        VerseSheetBody *body = rig.open();
        tap(shownAction(body, QStringLiteral("Suggest topics")));
        QTRY_COMPARE(shownUnder<SuggestionChip>(body).size(), 3);
        const QList<SuggestionChip *> chips = shownUnder<SuggestionChip>(body);
        tap(chips[0]);
        // Tapped straight after the first chip, with no wait between. Both must land on the one
        // passage for the verse, although neither finds it there beforehand.
        tap(chips[2]);
        QTRY_COMPARE(rig.study.store.getTopicsForPassage(QStringLiteral("john_3_16")).size(), 2);
        QStringList attached;
        for (const Topic &topic : rig.study.store.getTopicsForPassage(QStringLiteral("john_3_16")))
            attached << topic.name + QStringLiteral(": ") + topic.description.value_or(QStringLiteral("none"));
        // Sorted so that the comparison doesn't depend on which of the two was stored first.
        attached.sort();
        QCOMPARE(attached, (QStringList{"Faith: Believing in the Son.", "Love: God's love for the world."}));
        QTRY_COMPARE(shownUnder<SuggestionChip>(body).size(), 1);
    }

    void aRefusalShowsItsMessageWithTryAgain()
    {
        VerseTopicsRig rig;
        rig.ai.signIn();
        // The error text in the body is shown to the user as it stands, in place of any chips.
        answerTopics(rig.ai, Json{{"status", 500}, {"body", {{"error", "Daily limit"}}}});
        VerseSheetBody *body = rig.open();
        tap(shownAction(body, QStringLiteral("Suggest topics")));
        QTRY_VERIFY(showsText(body, QStringLiteral("Daily limit")));
        QVERIFY(shownAction(body, QStringLiteral("Try again")));
        // The link for fresh suggestions belongs to a card that has an answer; after a refusal
        // "Try again" takes its place.
        QVERIFY(!shownUnder<TopicAiSuggestions>(body).first()->refreshLink());
        answerTopics(rig.ai, kThreeTopics);
        tap(shownAction(body, QStringLiteral("Try again")));
        QTRY_VERIFY(!shownUnder<SuggestionChip>(body).isEmpty());
    }
};

LECTORIO_TEST(VerseTopicsTabTest)
#include "verse_topics_tab_test.moc"
