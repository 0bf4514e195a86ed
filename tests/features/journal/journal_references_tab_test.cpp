// A sermon's references tab: the timeline's prefixes and actions, the call to
// action and the joint analyses it launches (down to the sheet's request), the
// selection of up to six, the mode pills, and the views without passages.

#include "features/journal/presentation/widgets/journal_reference_launchers.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "journal_test_host.h"
#include "models/letters/letter.h"
#include "platform/motion_preference.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One list for each kind of analysis, in the order of launch, so a test can check both what was
// launched and that the other kinds were not.
struct LaunchedAnalyses {
    QList<MultiReferenceRequest> synthesis;
    QList<ReferenceWeightRequest> reference;
    QList<InterpretiveWeightRequest> interpretive;
};

// The recording functions below are plain functions that capture nothing, so they share their
// record through this one static object.
LaunchedAnalyses &launched()
{
    static LaunchedAnalyses analyses;
    return analyses;
}

// Stands in for the sheet: it notes the request and ends at once, so nothing opens. The co_return
// is what makes the function a coroutine and lets it match the launcher's signature.
QCoro::Task<> recordSynthesis(QPointer<QWidget>, MultiReferenceRequest request, AnalysisViewServices, AnalysisInlinePresenter)
{
    launched().synthesis.append(request);
    co_return;
}

QCoro::Task<> recordReference(QPointer<QWidget>, ReferenceWeightRequest request, AnalysisViewServices, AnalysisInlinePresenter)
{
    launched().reference.append(request);
    co_return;
}

QCoro::Task<> recordInterpretive(QPointer<QWidget>, InterpretiveWeightRequest request, AnalysisViewServices,
                                 AnalysisInlinePresenter)
{
    launched().interpretive.append(request);
    co_return;
}

// Gives the same verse whatever passage is asked for, so the analyses get their text without a
// lookup.
QCoro::Task<QString> refVerseText(QString, int, int, int, QString) { co_return QStringLiteral("16 For God so loved the world"); }

QCoro::Task<QList<Letter>> noLetters() { co_return QList<Letter>{}; }

// Clears the record as well as building the services. Each RefsRig calls this, so a new rig starts
// with no launches, and making a second rig within a test also wipes those of the first.
JournalReferencesServices recordingServices()
{
    launched() = {};
    JournalReferencesServices services;
    services.analyze.sheets.synthesis = &recordSynthesis;
    services.analyze.sheets.reference = &recordReference;
    services.analyze.sheets.interpretive = &recordInterpretive;
    services.analyze.verseText = &refVerseText;
    services.letters = &noLetters;
    return services;
}

// Passages read from an envelope, as a processed sermon stores them.
const char *const kRefNames[] = {"John 3:16", "Romans 8:28", "Psalm 23:1", "Isaiah 40:31", "Matthew 5:3",
                                 "Genesis 1:1", "Ephesians 2:8-9", "Hebrews 11:1", "James 1:5"};
// Runs parallel to kRefNames: the entry at an index is the kind of the passage at that index.
// Matthew 5:3, at index 4, is the one of kind "other". Both arrays hold nine entries and have to
// grow together.
const char *const kRefTypes[] = {"quoted", "referenced", "turn_to", "suggested", "other",
                                 "quoted", "referenced", "turn_to", "suggested"};

// Builds the envelope as JSON and lets JournalReferenceSet read it, so the tests cover the parsing
// too. The count may be at most 9, the length of the two arrays. Times start at 12 seconds and go
// up by 30: the third passage has 12 + 30 * 2 = 72 seconds, shown as 1:12.
JournalReferencesData passagesData(int count, bool withTimes = true)
{
    Json items = Json::array();
    for (int i = 0; i < count; ++i) {
        Json item{{"ref", kRefNames[i]}, {"type", kRefTypes[i]}, {"gloss", "A word on grace."}};
        if (withTimes)
            item["timestamp"] = 12 + 30 * i;
        items.push_back(item);
    }
    // The main text is also the first item of the list, so with one passage or more the tile at
    // index 0 is the main passage.
    const QString envelope = json::dump(Json{{"mainText", "John 3:16"}, {"items", items}});
    const JournalReferenceSet set = JournalReferenceSet::forEntry(std::nullopt, envelope);
    return {.references = set.items, .mainText = set.main};
}

// An entry with an uploaded recording behind it. Given as audioEntry, it is what makes the tiles
// offer "Listen from here".
JournalEntry recordedEntry()
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-r1");
    entry.kind = JournalEntryKind::uploadAudio;
    entry.title = QStringLiteral("Grace");
    entry.sourceUrl = QStringLiteral("user/journal-r1.m4a");
    return entry;
}

// A references view that fills a window of the given size. The window is declared before the view
// and so is constructed first, which the view needs because it takes the window as its parent. The
// window then deletes the view, and the raw pointer is not to be deleted.
struct RefsRig {
    explicit RefsRig(JournalReferencesData data, QSize size = {420, 860})
        : window(journalHostWindow(size)), view(new JournalReferencesView(std::move(data), recordingServices(), window.get()))
    {
        view->setGeometry(window->rect());
        // A child added to a window that is already visible stays hidden until it is shown itself.
        view->show();
    }
    // Gives an empty title when there is no call to action, so tests can compare it without a null
    // check.
    [[nodiscard]] QString ctaTitle() const { return view->callToAction() ? view->callToAction()->title() : QString(); }
    // The button is a toggle: while selecting it reads "Done", and a tap on it ends the selection.
    void tapSelect() { tap(view->toolbar()->selectButton()); }
    std::unique_ptr<QWidget> window;
    JournalReferencesView *view;
};

} // namespace

class JournalReferencesTabTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With animations off, state changes take their final look at once and can be compared right
    // after a tap. pillsSwitchTheList turns them on for its last steps.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }

    void theCallToActionFollowsTheCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("select");
        // A single passage has nothing to be compared with, so it gets neither a call to action
        // nor a Select button.
        QTest::newRow("one") << 1 << "" << false;
        QTest::newRow("two") << 2 << "Analyze all 2 references together" << true;
        QTest::newRow("six") << 6 << "Analyze all 6 references together" << true;
        // Seven is the first count over the limit of six, so the action offers to choose instead
        // of analysing everything.
        QTest::newRow("seven") << 7 << "Select up to 6 to compare" << true;
    }

    void theCallToActionFollowsTheCount()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        QFETCH(bool, select);
        RefsRig rig(passagesData(count));
        QCOMPARE(rig.ctaTitle(), title);
        // The button is a null pointer where selection is not offered, and the conversion to bool
        // tests for that.
        QCOMPARE(bool(rig.view->toolbar()->selectButton()), select);
        QCOMPARE(rig.view->toolbar()->leadText(), QStringLiteral("%1 references").arg(count));
        QCOMPARE(rig.view->tiles().size(), count);
    }

    void theCallToActionLaunchesTheJointAnalysis()
    {
        {
            // With six passages the main one becomes the source and the other five are the refs,
            // so size() is 5 and not 6.
            RefsRig rig(passagesData(6));
            tap(rig.view->callToAction());
            // The launch may come after the tap returns, so its arrival is waited for.
            QTRY_COMPARE(launched().synthesis.size(), 1);
            const MultiReferenceRequest &request = launched().synthesis.first();
            QCOMPARE(request.sourceLabel, QStringLiteral("John 3:16"));
            QCOMPARE(request.refs.size(), 5);
            QVERIFY(launched().reference.isEmpty());
        }
        {
            // Exactly two passages go to the reference weight analysis, from the main passage to
            // the other, and not to the synthesis.
            RefsRig rig(passagesData(2));
            tap(rig.view->callToAction());
            QTRY_COMPARE(launched().reference.size(), 1);
            QCOMPARE(launched().reference.first().sourceLabel, QStringLiteral("John 3:16"));
            QCOMPARE(launched().reference.first().targetLabel, QStringLiteral("Romans 8:28"));
            QVERIFY(launched().synthesis.isEmpty());
        }
        {
            // Over the limit the call to action launches nothing: it turns selection on,
            // disappears, and the selection bar takes its place.
            RefsRig rig(passagesData(7));
            tap(rig.view->callToAction());
            QVERIFY(rig.view->picking().selecting);
            QVERIFY(!rig.view->callToAction());
            QVERIFY(rig.view->selectionBar() && rig.view->selectionBar()->isVisible());
            QVERIFY(launched().synthesis.isEmpty() && launched().reference.isEmpty());
        }
    }

    void selectingPicksAtMostSix()
    {
        RefsRig rig(passagesData(9));
        rig.tapSelect();
        QVERIFY(rig.view->picking().selecting);
        QCOMPARE(rig.view->toolbar()->selectButton()->label(), QStringLiteral("Done"));
        QCOMPARE(rig.view->toolbar()->selectAllButton()->label(), QStringLiteral("Select all"));

        // One picked: not enough to compare.
        tap(rig.view->tiles()[4]);
        QCOMPARE(rig.view->toolbar()->leadText(), QStringLiteral("1 selected"));
        ReferenceSelectionBar *bar = rig.view->selectionBar();
        QCOMPARE(bar->countText(), QStringLiteral("1 selected"));
        // A comparison takes at least two passages, so with one picked the action stays disabled
        // and the bar states the range, 2 to 6.
        QVERIFY(!bar->actionButton()->isEnabled());
        QVERIFY(!bar->findChildren<KitText *>().isEmpty());
        QStringList barTexts;
        for (KitText *text : bar->findChildren<KitText *>())
            barTexts << text->text();
        QVERIFY2(barTexts.contains(QStringLiteral("Choose 2\u20136 references")), qPrintable(barTexts.join('|')));

        // A tap has to land on a button that is visible and in place, and the toolbar changes with
        // the selection, so the test waits before each such tap.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(rig.view->toolbar()->selectAllButton()), 15000);
        tap(rig.view->toolbar()->selectAllButton());
        // Select all stops at six of the nine and takes them from the top of the list. The tile
        // picked by hand, index 4, is among those six, so the result is exactly 0 to 5.
        QCOMPARE(rig.view->picking().picked.size(), 6);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(rig.view->tiles()[i]->isPicked(), i < 6);
        // With the limit reached the same button clears the selection, which a later tap uses.
        QCOMPARE(rig.view->toolbar()->selectAllButton()->label(), QStringLiteral("Clear"));
        // A seventh does nothing.
        tap(rig.view->tiles()[7]);
        QCOMPARE(rig.view->picking().picked.size(), 6);
        QVERIFY(!rig.view->tiles()[7]->isPicked());

        // Together: the picked ones in list order.
        QVERIFY(rig.view->selectionBar()->actionButton()->isEnabled());
        tap(rig.view->selectionBar()->actionButton());
        QTRY_COMPARE(launched().synthesis.size(), 1);
        // The six picked passages make one source and five refs, as in the call to action.
        QCOMPARE(launched().synthesis.first().refs.size(), 5);

        QTRY_VERIFY_WITH_TIMEOUT(isShown(rig.view->toolbar()->selectAllButton()), 15000);
        tap(rig.view->toolbar()->selectAllButton());
        QVERIFY(rig.view->picking().picked.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(rig.view->toolbar()->selectButton()), 15000);
        // The button reads "Done" here, so this tap ends the selection and takes the bar away.
        tap(rig.view->toolbar()->selectButton());
        QVERIFY(!rig.view->picking().selecting);
        QVERIFY(!rig.view->selectionBar());
    }

    void pillsSwitchTheList()
    {
        JournalReferencesData data = passagesData(4);
        // One citation beside the passages gives the view a second list, and with it a second pill
        // to switch to.
        data.citations = JournalCitation::listFromEnvelope(json::dump(
            Json{{"items", Json::array({Json{{"ref", "John 3:16"}}})},
                 {"citations", Json::array({Json{{"author", "Augustine"}, {"work", "Confessions"}, {"kind", "book"}}})}}));
        QCOMPARE(data.citations.size(), 1);
        RefsRig rig(std::move(data));
        JournalRefsModePills *pills = rig.view->toolbar()->pills();
        QVERIFY(pills);
        QCOMPARE(pills->pills().size(), 2);
        QCOMPARE(pills->pills()[0]->look(), JournalRefButton::Look::modeCurrent);
        // While selecting the toolbar counts the picks in place of the pills.
        rig.tapSelect();
        tap(rig.view->tiles()[0]);
        tap(rig.view->tiles()[1]);
        QCOMPARE(rig.view->toolbar()->leadText(), QStringLiteral("2 selected"));
        // The pills are gone while selecting, so the pointer taken above is not used again: later
        // steps ask the toolbar for its pills each time.
        QVERIFY(!rig.view->toolbar()->pills());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(rig.view->toolbar()->selectButton()), 15000);
        tap(rig.view->toolbar()->selectButton());
        QVERIFY(!rig.view->picking().selecting && rig.view->picking().picked.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(rig.view->toolbar()->pills()->pills()[1]), 15000);
        tap(rig.view->toolbar()->pills()->pills()[1]);
        QCOMPARE(rig.view->picking().mode, JournalRefsMode::theologians);
        QVERIFY(!rig.view->picking().selecting);
        QVERIFY(qobject_cast<JournalCitationsSection *>(rig.view->sectionShown()));
        // Switching the list hides the passage tiles but keeps them, so they can still be reached
        // here and are visible again after the switch back.
        QVERIFY(!rig.view->tiles()[0]->isVisible());
        QVERIFY(!rig.view->toolbar()->selectButton());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(rig.view->toolbar()->pills()->pills()[0]), 15000);
        tap(rig.view->toolbar()->pills()->pills()[0]);
        QCOMPARE(rig.view->picking().mode, JournalRefsMode::passages);
        QVERIFY(rig.view->tiles()[0]->isVisible());

        // With motion on, the two pills ease into their new looks.
        MotionPreference::instance().setAnimationsDisabled(false);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(rig.view->toolbar()->pills()->pills()[1]), 15000);
        tap(rig.view->toolbar()->pills()->pills()[1]);
        QList<JournalRefButton *> eased = rig.view->toolbar()->pills()->pills();
        // Read straight after the tap, while the change is under way: the new pill has not reached
        // 1 and the old one has not reached 0. The wait below then sees both arrive.
        QVERIFY(eased[1]->currentness() < 1 && eased[0]->currentness() > 0);
        QTRY_VERIFY(eased[1]->currentness() == 1 && eased[0]->currentness() == 0);
        // Motion goes off again as soon as the easing has been seen, the setting being shared by
        // the whole process.
        MotionPreference::instance().setAnimationsDisabled(true);
    }

    // Whatever changes the mode, the current one too, ends the selection with nothing picked.
    void aModeChangeWhileSelectingEndsIt()
    {
        const JournalReferencesData data = passagesData(9);
        for (JournalRefsMode mode : {JournalRefsMode::passages, JournalRefsMode::theologians}) {
            // The picking state is tried without a view, and a new one is made for each mode so
            // the rounds do not affect each other.
            JournalRefsPicking picking;
            picking._toggleSelecting();
            picking._selectAllOrClear(data.references);
            // Shows that something was picked before the mode changes, for otherwise the empty
            // list at the end would prove nothing.
            QCOMPARE(picking.picked.size(), 6);
            picking._setMode(mode);
            QCOMPARE(picking.mode, mode);
            QVERIFY(!picking.selecting);
            QVERIFY(picking.picked.isEmpty());
        }
    }

    void tilesOfferWhatThePassageAllows()
    {
        JournalReferencesData data = passagesData(3);
        data.audioEntry = recordedEntry();
        RefsRig rig(data);
        JournalReferenceTile *main = rig.view->tiles()[0];
        JournalReferenceTile *other = rig.view->tiles()[1];
        // A folded tile offers no chips; they appear once it is tapped open.
        QVERIFY(main->chipLabels().isEmpty());
        tap(main);
        QVERIFY(main->isExpanded());
        // The main passage has no "Reference Weight", which weighs a passage against the main one
        // and would here compare it with itself.
        QCOMPARE(main->chipLabels(), (QStringList{"Listen from here", "Preview", "Interpretive Analysis", "Open in Bible"}));
        tap(other);
        QCOMPARE(other->chipLabels(),
                 (QStringList{"Listen from here", "Preview", "Reference Weight", "Interpretive Analysis", "Open in Bible"}));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(other->chip(QStringLiteral("Reference Weight"))), 15000);
        tap(other->chip(QStringLiteral("Reference Weight")));
        QTRY_COMPARE(launched().reference.size(), 1);
        // The source is the main passage and the target is the passage of the tile whose chip was
        // tapped.
        QCOMPARE(launched().reference.first().sourceLabel, QStringLiteral("John 3:16"));
        QCOMPARE(launched().reference.first().targetLabel, QStringLiteral("Romans 8:28"));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(other->chip(QStringLiteral("Interpretive Analysis"))), 15000);
        tap(other->chip(QStringLiteral("Interpretive Analysis")));
        QTRY_COMPARE(launched().interpretive.size(), 1);
        QCOMPARE(launched().interpretive.first().referenceLabel, QStringLiteral("Romans 8:28"));

        // Turning selection on folds the open tiles.
        rig.tapSelect();
        QVERIFY(!main->isExpanded() && !other->isExpanded());

        // A video entry has no recording to listen to, times or not.
        RefsRig video(passagesData(3));
        tap(video.view->tiles()[1]);
        QVERIFY(!video.view->tiles()[1]->chipLabels().contains(QStringLiteral("Listen from here")));
    }

    void kindsLeadTheirPassages()
    {
        RefsRig rig(passagesData(5), {1280, 800});
        // One passage of each kind, in the order of kRefTypes. The kind "other" has no words of
        // its own, so its headline starts with the passage; its time is 12 + 30 * 4 = 132 seconds,
        // shown as 2:12.
        const QStringList expected{"Speaker quoted John 3:16  \u00B7  0:12", "Speaker referenced Romans 8:28  \u00B7  0:42",
                                   "Turn to Psalm 23:1  \u00B7  1:12", "Study Assistant suggested Isaiah 40:31  \u00B7  1:42",
                                   "Matthew 5:3  \u00B7  2:12"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(rig.view->tiles()[i]->headline(), expected[i]);
        QCOMPARE(journalReferenceIcon(ReferenceKind::other), QStringLiteral("menu_book"));
        QCOMPARE(journalReferenceHue(ReferenceKind::other), QColor(0xFC, 0xD3, 0x4D));
    }

    void withoutPassagesTheListsStandUnderTheirLabels()
    {
        JournalReferencesData data;
        data.citations = JournalCitation::listFromEnvelope(json::dump(
            Json{{"items", Json::array()},
                 {"citations", Json::array({Json{{"author", "Augustine"}, {"work", "Confessions"}, {"kind", "book"}}})}}));
        QCOMPARE(data.citations.size(), 1);
        RefsRig rig(std::move(data));
        QVERIFY(!rig.view->toolbar());
        QVERIFY(rig.view->sectionShown());
        // findChild looks at descendants and not at the widget itself, so here the citations
        // section lies inside the section shown. In pillsSwitchTheList the section shown is the
        // citations section.
        auto *section = rig.view->sectionShown()->findChild<JournalCitationsSection *>();
        QVERIFY(section);
        QStringList texts;
        for (KitText *text : section->findChildren<KitText *>())
            texts << text->text();
        // QTRY_VERIFY evaluates its expression again on each try, so the lambda collects the texts
        // afresh every time and sees a label that appears late.
        QTRY_VERIFY([&] {
            texts.clear();
            for (KitText *text : section->findChildren<KitText *>())
                texts << text->text();
            return texts.contains(QStringLiteral("THEOLOGIANS CITED"));
        }());

        // With neither passages nor citations the view falls back to its empty state, whose one
        // text is compared whole.
        RefsRig nothing({});
        QVERIFY(nothing.view->showsEmpty());
        QVERIFY(!nothing.view->toolbar());
        auto *empty = nothing.view->findChild<JournalRefEmpty *>();
        QVERIFY(empty);
        QStringList emptyTexts;
        for (KitText *text : empty->findChildren<KitText *>())
            emptyTexts << text->text();
        QCOMPARE(emptyTexts, QStringList{"No Scripture references were detected in this summary."});
    }

    void aNewListKeepsTheSelection()
    {
        RefsRig rig(passagesData(8));
        rig.tapSelect();
        tap(rig.view->tiles()[1]);
        // The new list has the same first eight passages and one more, so the picked one, Romans
        // 8:28, is still at index 1. New data must neither end the selection nor drop the pick.
        rig.view->setData(passagesData(9));
        QVERIFY(rig.view->picking().selecting);
        QCOMPARE(rig.view->picking().picked.size(), 1);
        QVERIFY(rig.view->tiles()[1]->isPicked());
        QCOMPARE(rig.view->tiles().size(), 9);
    }
};

LECTORIO_TEST(JournalReferencesTabTest)
#include "journal_references_tab_test.moc"
