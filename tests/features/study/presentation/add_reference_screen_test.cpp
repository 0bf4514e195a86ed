/*
 * Tests the screen that links one Bible passage to another, along with its suggestion list, rows
 * and preview box, without booting the app. Most slots build a rig holding a real store, a local
 * backend and a shown window, and the screen reaches its surroundings through callbacks that the
 * rig counts, records or answers. A test usually sets the next passage to be picked, drives the
 * screen by taps or direct calls, then polls until the asynchronous result arrives. Checks made
 * without polling expect the state to have changed by the time the call returns.
 */
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "features/study/presentation/screens/add_reference_screen.h"
#include "features/study/presentation/widgets/passage_preview_box.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "features/study/xref_seed.h"
#include "support/analysis_backend_rig.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>

#include <qcoro/qcorosignal.h>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A null widget gives false, so a part that does not exist yet can be polled directly. The visible
// region is empty for a widget that is scrolled out or clipped away, even when isVisible() is
// true.
bool shownAndTappable(QWidget *widget) { return widget && widget->isVisible() && !widget->visibleRegion().isEmpty(); }

template <typename Shown> Shown *shownOf(QWidget &window)
{
    for (Shown *widget : window.findChildren<Shown *>())
        if (widget->isVisible())
            return widget;
    return nullptr;
}

// The tappable surface in the panel whose accessible name is that.
TapSurface *surfaceNamed(QWidget *panel, const QString &name)
{
    for (TapSurface *surface : panel->findChildren<TapSurface *>())
        if (surface->accessibleName() == name)
            return surface;
    return nullptr;
}

// Finishes at once, so the screen goes on as if the analysis had been opened and closed again.
QCoro::Task<> analysisClosed() { co_return; }
QCoro::Task<QList<CrossReference>> noXrefs() { co_return QList<CrossReference>{}; }
// Takes the id by value: a coroutine keeps its own copy of a value parameter, so a later change to
// nextPick cannot alter a pick already under way.
QCoro::Task<std::optional<QString>> pickedPassage(std::optional<QString> id) { co_return id; }

// A store with KJV passages, the local backend (cross-references seeded,
// analysis kinds answered), and the screen in a shown window.
struct AddRefRig {
    AddRefRig()
    {
        // Verse text has to be loaded before a test creates passages or checks their text, as the
        // analysis request's target text does.
        runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), 30s);
        // The cross-reference service asks only a configured backend.
        qputenv("SUPABASE_URL", ai.server().url().toString().toUtf8());
        ai.server().seedRows(QStringLiteral("cross_references"), seededCrossReferences());
        // The service is shared by the whole process, so it is reset after the address and the
        // rows are in place, and again in the destructor once the old address is back.
        CrossReferenceService::instance().resetForTesting();
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&window);
        // Without margins the screen gets the full window size, so 420 or 1280 pixels in a test is
        // the width the screen itself sees.
        layout->setContentsMargins(0, 0, 0, 0);
    }
    ~AddRefRig()
    {
        qputenv("SUPABASE_URL", previousUrl);
        CrossReferenceService::instance().resetForTesting();
        // Members are destroyed only after this body has run. Deleting the screen here means it
        // goes while closes, analyses and nextPick, which its callbacks use through the rig, still
        // exist.
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete child;
    }

    // Creates the passage if needed and returns its id: "romans", 5, 8, 8 gives romans_5_8, and a
    // range such as 8 to 9 gives romans_5_8-9. The result is dereferenced unchecked, so the call
    // must finish within 30 seconds.
    QString passage(const char *book, int chapter, int first, int last)
    {
        return *runWithin(study.store.ensurePassageForRange(QString::fromLatin1(book), chapter, first, last), 30s);
    }

    // The callbacks capture the rig by pointer, so the rig has to outlive every screen built with
    // them.
    AddReferenceServices services()
    {
        AddReferenceServices s;
        s.store = &study.store;
        s.translations = &translations;
        s.text = &BibleJsonService::instance();
        s.close = [this] { ++closes; };
        // Records the request instead of showing anything, so a test can check both that an
        // analysis was asked for and what it would cover.
        s.openAnalysis = [this](QWidget *, ReferenceWeightRequest request) {
            analyses.push_back(std::move(request));
            return analysisClosed();
        };
        // nextPick is read when the picker is called, not when the services are built, so a test
        // sets it just before each pick. An empty value stands for a picker that returned nothing.
        s.pickPassage = [this](QWidget *) { return pickedPassage(nextPick); };
        return s;
    }

    // Returns null if the window is not exposed or the prefill does not end within 30 seconds.
    // Callers check the pointer before they use it.
    AddReferenceScreen *open(AddReferenceArguments arguments, QSize size = {420, 900})
    {
        screen = new AddReferenceScreen(std::move(arguments), services());
        window.layout()->addWidget(screen);
        // The size is set before the window is shown, so the screen first appears in the layout
        // under test: narrow at 420 pixels, desktop at 1280.
        window.resize(size);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        // Passages named by the arguments are resolved asynchronously, so source and target can be
        // checked only once prefilling has ended.
        if (!QTest::qWaitFor([this] { return !screen->isPrefilling(); }, 30000))
            return nullptr;
        return screen;
    }

    // The screen on the source with the target picked.
    AddReferenceScreen *openPicked(const QString &source, const QString &target)
    {
        // nextPick keeps this id afterwards, and the failed-save test later compares the target
        // against it.
        nextPick = target;
        AddReferenceScreen *opened = open({.passageId = source});
        if (!opened)
            return nullptr;
        opened->pickTargetPassage();
        const auto picked = [&] { return opened->targetPassageId() == std::optional(target); };
        return QTest::qWaitFor(picked, 10000) ? opened : nullptr;
    }

    // The alert shown over the window with that body, if any.
    AlertDialogPanel *alert(const QString &body = {})
    {
        // An empty body matches any visible alert, so a test can check the text once and then call
        // alert() without arguments to read the title or the labels.
        for (AlertDialogPanel *panel : window.findChildren<AlertDialogPanel *>())
            if (panel->isVisible() && (body.isEmpty() || panel->body() == body))
                return panel;
        return nullptr;
    }
    // Returns nothing because QVERIFY can only be used in a void function. A dialog that stays
    // open for 5 seconds fails the running test.
    void dismissDialogs()
    {
        for (BarrierDialog *dialog : window.findChildren<BarrierDialog *>())
            dialog->close();
        QVERIFY(QTest::qWaitFor([this] { return window.findChildren<BarrierDialog *>().isEmpty(); }, 5000));
    }

    // Declared before the backend and read by its initializer, so it holds the value from before
    // the constructor body points the variable at the local server.
    QByteArray previousUrl = qgetenv("SUPABASE_URL");
    AnalysisRig ai;
    EmptyAnalyticsStudy study;
    TranslationStore translations;
    QWidget window;
    AddReferenceScreen *screen = nullptr;
    int closes = 0;
    QList<ReferenceWeightRequest> analyses;
    std::optional<QString> nextPick;
};

// Gives null when the screen has no suggestion list, which is the case once a target is picked or
// when there is no source.
SuggestedCrossReferences *xrefsOf(AddReferenceScreen &screen)
{
    return qobject_cast<SuggestedCrossReferences *>(screen.part(QStringLiteral("xrefs")));
}

// A missing box and a hidden one both give an empty string, so comparing with QString() checks
// that no hint can be seen.
QString hintText(AddReferenceScreen &screen)
{
    auto *hint = qobject_cast<TypeHintBox *>(screen.part(QStringLiteral("hint")));
    return hint && hint->isVisible() ? hint->text() : QString();
}

// Holds lookups until opened.
class LookupGate final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// A lookup answering one row per verse; John's verses wait for the gate.
QCoro::Task<QList<CrossReference>> heldLookup(QPointer<LookupGate> gate, QString bookId, int chapter, int verse)
{
    // Only lookups for John wait, and a gate that is already gone is not waited for. The
    // parameters are taken by value because the coroutine is still suspended after its caller has
    // returned.
    if (bookId == QStringLiteral("john") && gate)
        co_await qCoro(gate.data(), &LookupGate::opened);
    CrossReference xref;
    xref.sourceVerse = verse;
    // The target shows which lookup a row came from: John 3:16 answers Romans 3:16, while Psalms
    // 23:1 answers itself. The source-change test relies on this.
    xref.targetBook = bookId == QStringLiteral("john") ? QStringLiteral("romans") : QStringLiteral("psalms");
    xref.targetChapter = chapter;
    xref.targetVerseStart = verse;
    xref.targetVerseEnd = verse;
    xref.votes = 3;
    co_return QList<CrossReference>{xref};
}

} // namespace

class AddReferenceScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void suggestionsForASourceAndTheirRows()
    {
        AddRefRig rig;
        // The source covers two verses, so the list has to combine the results of two lookups into
        // one order.
        const QString source = rig.passage("john", 3, 16, 17);
        AddReferenceScreen *screen = rig.open({.passageId = source});
        QVERIFY(screen);
        SuggestedCrossReferences *list = xrefsOf(*screen);
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), 20000);
        // 9 from 3:16 and 6 from 3:17, merged and most voted first.
        QVERIFY(!list->suggestions().isEmpty());
        // Equal votes are allowed side by side; a later row just may not have more votes than the
        // one before it.
        for (qsizetype i = 1; i < list->suggestions().size(); ++i)
            QVERIFY(list->suggestions().at(i - 1).votes >= list->suggestions().at(i).votes);
        QCOMPARE(list->rows().first()->label(), QStringLiteral("Romans 5:8"));
        // A page shorter than the window does not scroll.
        auto *page = qobject_cast<QScrollArea *>(screen->part(QStringLiteral("page")));
        QVERIFY(page);
        QTRY_COMPARE(page->verticalScrollBar()->maximum(), 0);
        QVERIFY(!list->rows().first()->votesText().isEmpty());

        // A tapped row becomes the target.
        tap(list->rows().first());
        // The tapped suggestion has no stored passage yet. The target is set only after that
        // passage is there, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(screen->targetPassageId() == std::optional(QStringLiteral("romans_5_8")), 20000);
        QVERIFY(screen->part(QStringLiteral("banner")));
        // The banner takes the list's place as soon as there is a target, so the suggestions must
        // be gone here.
        QVERIFY(!xrefsOf(*screen));
    }

    void aSourceWithoutARangeLooksNothingUp()
    {
        int lookups = 0;
        // "john_three_16" has a word where the chapter number belongs, so no verse range can be
        // read from it. The list must finish loading and show its empty text without calling the
        // lookup once.
        SuggestedCrossReferences list(QStringLiteral("john_three_16"), std::nullopt, {}, [&lookups](QString, int, int) {
            ++lookups;
            return noXrefs();
        });
        QTRY_VERIFY(!list.isLoading());
        QCOMPARE(lookups, 0);
        QCOMPARE(list.emptyText(), QStringLiteral("No OpenBible cross-references for this passage."));
    }

    void aSourceChangeDropsTheEarlierLoad()
    {
        LookupGate gate;
        // The lookup gets a guarded pointer, which turns null if the gate is destroyed, instead of
        // a raw one that would be left dangling.
        const QPointer<LookupGate> held(&gate);
        SuggestedCrossReferences list(QStringLiteral("john_3_16"), std::nullopt, {},
                                      [held](QString book, int chapter, int verse) {
                                          return heldLookup(held, std::move(book), chapter, verse);
                                      });
        // The first load starts with the list itself and is now held at the gate, so the source
        // changes while a lookup is still pending.
        QVERIFY(list.isLoading());
        list.setSourcePassageId(QStringLiteral("psalms_23_1"));
        QTRY_VERIFY(!list.isLoading());
        QCOMPARE(suggestedXrefTargetId(list.suggestions().first()), QStringLiteral("psalms_23_1"));
        // Opening the gate lets John's lookup finish last, with romans_3_16 as its target. That
        // late answer must neither replace the Psalms row nor be added to it, so the size stays 1
        // and the target stays psalms_23_1.
        Q_EMIT gate.opened();
        QCoreApplication::processEvents();
        QCOMPARE(list.suggestions().size(), 1);
        QCOMPARE(suggestedXrefTargetId(list.suggestions().first()), QStringLiteral("psalms_23_1"));
    }

    void rowsShowVotesOnlyAboveZeroAndMarkTheSelected()
    {
        // The votes are left at their default, for which the row shows an empty text rather than a
        // 0. The same reference with 7 votes shows "7".
        CrossReference none;
        none.targetBook = QStringLiteral("song-of-solomon");
        none.targetChapter = 2;
        none.targetVerseStart = 4;
        none.targetVerseEnd = 4;
        SuggestedXrefRow row(none, false, {});
        // The label is built from the book id by splitting at the hyphens and capitalizing each
        // word, "Of" included. Equal first and last verses give 2:4, not a range.
        QCOMPARE(row.label(), QStringLiteral("Song Of Solomon 2:4"));
        QCOMPARE(row.votesText(), QString());
        none.votes = 7;
        QCOMPARE(SuggestedXrefRow(none, true, {}).votesText(), QStringLiteral("7"));
    }

    void previewOfABlankPassage()
    {
        BiblePassage blank;
        blank.id = QStringLiteral("john_3_16");
        blank.reference = {.book = QStringLiteral("John"), .chapter = 3, .verseStart = 16};
        // Spaces and a line break alone count as no text, so the box shows its placeholder instead
        // of an empty area.
        blank.text = QStringLiteral("  \n ");
        PassagePreviewBox box(blank, PassagePreviewBox::kNarrowHeight);
        QCOMPARE(box.reference(), QStringLiteral("John 3:16"));
        QVERIFY(box.showsEmpty());
        QCOMPARE(box.shownText(), QStringLiteral("No verse text available."));
        // The height depends on the layout and not on the text: the blank box keeps the full
        // narrow height of 132, and the filled desktop box has 176.
        QCOMPARE(box.height(), 132);
        blank.text = QStringLiteral("For God so loved the world");
        PassagePreviewBox filled(blank, PassagePreviewBox::kDesktopHeight);
        QVERIFY(!filled.showsEmpty());
        QCOMPARE(filled.height(), 176);
    }

    // Each case has its own scope, so one rig is destroyed and has restored the backend address
    // before the next one reads it.
    void argumentsChooseTheSourceAndTarget()
    {
        {
            AddRefRig rig;
            const QString source = rig.passage("john", 3, 16, 16);
            // Both ways of naming a source are given. The passage id wins, and the Genesis verse
            // is not even created in the store.
            AddReferenceScreen *screen = rig.open({.passageId = source, .fromBook = QStringLiteral("genesis"),
                                                   .fromChapter = 1, .fromVerse = 1});
            QVERIFY(screen);
            QCOMPARE(screen->sourcePassageId(), std::optional(source));
            QVERIFY(screen->part(QStringLiteral("fromRow")));
            QVERIFY(!rig.study.store.getPassageById(QStringLiteral("genesis_1_1")));
        }
        {
            AddRefRig rig;
            // Without a passage id the source is made from book, chapter and verse, here
            // genesis_1_3, and no target comes with it.
            AddReferenceScreen *screen =
                rig.open({.fromBook = QStringLiteral("genesis"), .fromChapter = 1, .fromVerse = 3});
            QVERIFY(screen);
            QCOMPARE(screen->sourcePassageId(), std::optional(QStringLiteral("genesis_1_3")));
            QVERIFY(!screen->targetPassageId());
        }
        {
            AddRefRig rig;
            // A target needs its last verse as well. With only the first verse given, nothing is
            // prefilled; the next case adds verse 9 and gets romans_5_8-9.
            AddReferenceScreen *screen = rig.open({.toBook = QStringLiteral("romans"), .toChapter = 5, .toVerseStart = 8});
            QVERIFY(screen);
            QVERIFY(!screen->targetPassageId());
        }
        {
            AddRefRig rig;
            AddReferenceScreen *screen = rig.open(
                {.toBook = QStringLiteral("romans"), .toChapter = 5, .toVerseStart = 8, .toVerseEnd = 9});
            QVERIFY(screen);
            QCOMPARE(screen->targetPassageId(), std::optional(QStringLiteral("romans_5_8-9")));
            QVERIFY(!screen->sourcePassageId());
            QVERIFY(!screen->part(QStringLiteral("fromRow")));
            // A type can be chosen by hand with only a target, but a suggestion compares two
            // passages, so its button is left out while the source is missing.
            QVERIFY(!screen->part(QStringLiteral("suggest")));
            QVERIFY(screen->part(QStringLiteral("typeField")));
            // Saving stops at the missing source: the user gets an error with a single Close
            // button, and no link is written.
            screen->save();
            QTRY_VERIFY(rig.alert(QStringLiteral("No source passage selected")));
            QCOMPARE(rig.alert()->title(), QStringLiteral("Error"));
            QCOMPARE(rig.alert()->actionLabels(), QStringList{QStringLiteral("Close")});
            QVERIFY(rig.study.store.references().isEmpty());
        }
    }

    void aSourceIdTheStoreLacksStillLinks()
    {
        AddRefRig rig;
        const QString target = rig.passage("romans", 5, 8, 8);
        // The id has the right form, but no such passage was created in this rig. There is nothing
        // to show as a preview, yet the id is enough to look up suggestions and to store a link.
        AddReferenceScreen *screen = rig.open({.passageId = QStringLiteral("john_3_16")});
        QVERIFY(screen);
        QVERIFY(!screen->part(QStringLiteral("fromRow")));
        QVERIFY(!screen->part(QStringLiteral("sourcePreview")));
        QVERIFY(xrefsOf(*screen));
        rig.nextPick = target;
        screen->pickTargetPassage();
        QTRY_COMPARE(screen->targetPassageId(), std::optional(target));
        QVERIFY(screen->part(QStringLiteral("suggest")));
        // The button is present, but the call ends before any request because the source has no
        // stored passage. Both the flag and the number of AI calls show that nothing was started.
        screen->suggestReferenceType();
        QVERIFY(!screen->isSuggesting());
        QCOMPARE(rig.ai.aiCalls(), 0);
        // Saved without the analysis prompt, and closed.
        screen->save();
        // The analysis prompt needs both passages. Without the source the screen closes straight
        // after the save, and the link still carries the source id it was given.
        QTRY_COMPARE(rig.closes, 1);
        QVERIFY(!rig.alert());
        QCOMPARE(rig.study.store.references().size(), 1);
        QCOMPARE(rig.study.store.references().first().fromPassageId, QStringLiteral("john_3_16"));
    }

    void saveWithoutATargetAndWithBoth()
    {
        AddRefRig rig;
        const QString source = rig.passage("john", 3, 16, 16);
        AddReferenceScreen *screen = rig.open({.passageId = source});
        QVERIFY(screen);
        // The button is drawn as disabled while there is no target, but the check button can still
        // be tapped and explains what is missing.
        auto *add = qobject_cast<ReferenceFilledButton *>(screen->part(QStringLiteral("addReference")));
        QVERIFY(add && !add->isEnabledLook());
        tap(screen->part(QStringLiteral("check")));
        QTRY_VERIFY(rig.alert(QStringLiteral("Please select a passage to reference")));
        rig.dismissDialogs();

        rig.nextPick = rig.passage("romans", 5, 8, 8);
        tap(screen->part(QStringLiteral("pickButton")));
        QTRY_COMPARE(screen->targetPassageId(), rig.nextPick);
        QVERIFY(qobject_cast<ReferenceFilledButton *>(screen->part(QStringLiteral("addReference")))->isEnabledLook());
        // The spaces and the line break around the note are there to be trimmed: the saved link
        // must hold exactly "Love shown".
        screen->noteDocument()->setPlainText(QStringLiteral("  Love shown  \n"));
        screen->save();
        AlertDialogPanel *prompt = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((prompt = rig.alert(QStringLiteral("Analyze how Romans 5:8 connects to John 3:16?"))), 10000);
        QCOMPARE(prompt->title(), QStringLiteral("Reference added"));
        // The link is already in the store while the prompt is open, so the answer to the prompt
        // decides only about the analysis.
        const QList<ReferenceLink> links = rig.study.store.references();
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.first().fromPassageId, source);
        QCOMPARE(links.first().toPassageId, QStringLiteral("romans_5_8"));
        // No type was chosen in this test, so this is the default.
        QCOMPARE(links.first().type, ReferenceType::parallel);
        QCOMPARE(links.first().note, std::optional(QStringLiteral("Love shown")));
        // Dismissed is "Not now": no analysis, the screen closes.
        rig.dismissDialogs();
        QTRY_COMPARE(rig.closes, 1);
        QVERIFY(rig.analyses.isEmpty());
    }

    void analyzeOpensTheWeightOfTheLink()
    {
        AddRefRig rig;
        const QString source = rig.passage("john", 3, 16, 17);
        const QString target = rig.passage("romans", 5, 8, 9);
        AddReferenceScreen *screen = rig.openPicked(source, target);
        QVERIFY(screen);
        // A type other than the default is set, so the request further down proves that the choice
        // travels from the screen to the analysis.
        screen->setSelectedType(ReferenceType::fulfillment);
        screen->save();
        QWidget *analyze = nullptr;
        // The button can be found as soon as it is built, possibly before it can be seen, so the
        // poll waits for both before the tap.
        QTRY_VERIFY_WITH_TIMEOUT((analyze = rig.window.findChild<QWidget *>(QStringLiteral("AnalyzeReference"))) &&
                                     shownAndTappable(analyze),
                                 10000);
        // An untouched note is stored as no note at all, not as an empty string.
        QVERIFY(rig.study.store.references().first().note == std::nullopt);
        tap(analyze);
        QTRY_COMPARE(rig.closes, 1);
        QCOMPARE(rig.analyses.size(), 1);
        // Both ranges have to arrive whole: John 3:16-17 as verses 16 and 17 with its label, and
        // Romans 5:8-9 as verses 8 and 9 with the loaded KJV text.
        const ReferenceWeightRequest &request = rig.analyses.first();
        QCOMPARE(request.referenceType, ReferenceType::fulfillment);
        QCOMPARE(request.sourceBookId, QStringLiteral("john"));
        QCOMPARE(request.sourceVerseStart, 16);
        QCOMPARE(request.sourceVerseEnd, 17);
        QCOMPARE(request.sourceLabel, QStringLiteral("John 3:16-17"));
        QCOMPARE(request.targetBookId, QStringLiteral("romans"));
        QCOMPARE(request.targetVerseStart, 8);
        QCOMPARE(request.targetVerseEnd, 9);
        QVERIFY2(request.targetText.contains(QStringLiteral("But God commendeth")), qPrintable(request.targetText));
    }

    void aFailedSaveSaysSoAndKeepsTheState()
    {
        AddRefRig rig;
        const QString source = rig.passage("john", 3, 16, 16);
        AddReferenceScreen *screen = rig.openPicked(source, rig.passage("romans", 5, 8, 8));
        QVERIFY(screen);
        screen->setSelectedType(ReferenceType::echo);
        screen->noteDocument()->setPlainText(QStringLiteral("kept"));
        // A store that could not be loaded refuses every write.
        BibleStudyStoreLifecycle::clear(rig.study.store);
        // The store is cleared only after the pick, because both passages first had to be created
        // in it. The screen therefore has source and target, and it is the write itself that
        // fails.
        screen->save();
        QTRY_VERIFY_WITH_TIMEOUT(rig.alert(QStringLiteral("Couldn't save the reference.")), 10000);
        // The screen stays open with type, note and target unchanged, so the user can try again
        // without entering them anew.
        QCOMPARE(rig.closes, 0);
        QCOMPARE(screen->selectedType(), ReferenceType::echo);
        QCOMPARE(screen->noteText(), QStringLiteral("kept"));
        QCOMPARE(screen->targetPassageId(), rig.nextPick);
    }

    void typeSuggestionOutcomes()
    {
        AddRefRig rig;
        // Signing in comes before the screen is opened, so the suggestion requests below are made
        // for a signed-in user.
        rig.ai.signIn();
        const QString source = rig.passage("john", 3, 16, 16);
        const QString loved = rig.passage("1-john", 4, 9, 9);
        const QString other = rig.passage("genesis", 1, 1, 1);
        AddReferenceScreen *screen = rig.openPicked(source, loved);
        QVERIFY(screen);
        // This text is there to be overwritten: a successful suggestion puts its reason into the
        // note, as checked below.
        screen->noteDocument()->setPlainText(QStringLiteral("typed first"));
        QWidget *suggest = screen->part(QStringLiteral("suggest"));
        QVERIFY(suggest);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(suggest), 15000);
        tap(suggest);
        // Checked without waiting: the flag has to be set by the time the tap returns, or a quick
        // second tap could start another request.
        QVERIFY(screen->isSuggesting());
        // Taps while it runs are ignored.
        auto *busy = qobject_cast<SuggestTypeButton *>(screen->part(QStringLiteral("suggest")));
        QVERIFY(busy && busy->isBusy());
        // The method is called directly, past the button, so the guard against a second run has to
        // be in the method itself. The count of one AI call below confirms it.
        screen->suggestReferenceType();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isSuggesting(), 20000);
        QCOMPARE(rig.ai.aiCalls(), 1);
        QCOMPARE(screen->typeHintTone(), TypeHintTone::suggestion);
        QVERIFY(screen->selectedType() == ReferenceType::typology || screen->selectedType() == ReferenceType::echo);
        // The label is taken from the type that was set, so the hint is checked against whichever
        // of the two accepted types came back.
        const QString label = addReferenceTypeLabel(screen->selectedType());
        // The hint box shows on the event loop's next pass after the suggestion lands.
        QTRY_VERIFY2(hintText(*screen).startsWith(label + QStringLiteral(" \u2014 Both passages speak of")),
                     qPrintable(hintText(*screen)));
        QVERIFY(screen->noteText().startsWith(QStringLiteral("Both passages speak of")));

        // Another target hides the hint; coming back shows it again.
        rig.nextPick = other;
        screen->pickTargetPassage();
        QTRY_COMPARE(screen->targetPassageId(), std::optional(other));
        // A hint belongs to the pair it was made for. Moving from 1 John 4:9 to Genesis 1:1 hides
        // it at once, and going back to 1 John brings the same hint up again.
        QVERIFY(!screen->showsTypeHint());
        QCOMPARE(hintText(*screen), QString());
        rig.nextPick = loved;
        screen->pickTargetPassage();
        QTRY_COMPARE(screen->targetPassageId(), std::optional(loved));
        QTRY_VERIFY(hintText(*screen).startsWith(label));

        // No type and no reason: the unrelated tone with its own words; the type stays.
        const ReferenceType before = screen->selectedType();
        // From here on the backend answers this kind of request with the type "none" and gives no
        // reason, so the words shown have to come from the screen.
        rig.ai.server().registerAiGenerateResponder(QStringLiteral("suggest_reference_type"), [](const Json &) {
            return Json{{"status", 200}, {"body", {{"output", {{"reference_type", "none"}}}}}};
        });
        rig.nextPick = other;
        screen->pickTargetPassage();
        QTRY_COMPARE(screen->targetPassageId(), std::optional(other));
        screen->suggestReferenceType();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isSuggesting() && screen->showsTypeHint(), 20000);
        QCOMPARE(screen->typeHintTone(), TypeHintTone::unrelated);
        QTRY_COMPARE(hintText(*screen),
                 QStringLiteral("These passages don't appear to be related \u2014 a cross-reference may not be warranted."));
        QCOMPARE(screen->selectedType(), before);

        // A failure keeps the type and the note.
        rig.ai.server().registerAiGenerateResponder(QStringLiteral("suggest_reference_type"), [](const Json &) {
            return Json{{"status", 500}, {"body", {{"error", "The assistant is busy."}}}};
        });
        // This pair has just been answered. Clearing the caches in memory makes the next request
        // reach the server and meet the 500.
        AnalysisRig::clearMemoryCaches();
        screen->noteDocument()->setPlainText(QStringLiteral("mine"));
        screen->suggestReferenceType();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isSuggesting() && screen->showsTypeHint(), 20000);
        // An error has its own tone, apart from the unrelated one, although both leave the type as
        // it was.
        QCOMPARE(screen->typeHintTone(), TypeHintTone::error);
        // The service's own message for the user.
        QTRY_COMPARE(hintText(*screen), QStringLiteral("The assistant is busy."));
        QCOMPARE(screen->selectedType(), before);
        QCOMPARE(screen->noteText(), QStringLiteral("mine"));
    }

    void narrowTypeSheetInItsOrder()
    {
        // The list must be as long as the number of types, so a type added without a place in the
        // order fails here. Positions count from 0, so Contrast is the second entry and Echo the
        // eleventh.
        QCOMPARE(addReferenceTypeOrder().size(), kReferenceTypeCount);
        QCOMPARE(addReferenceTypeOrder().at(1), ReferenceType::contrast);
        QCOMPARE(addReferenceTypeOrder().at(10), ReferenceType::echo);
        QCOMPARE(addReferenceTypeLabel(ReferenceType::fulfillment), QStringLiteral("Promise/Fulfillment"));
        QCOMPARE(addReferenceTypeColor(ReferenceType::parallel).alpha(), 255);
        AddRefRig rig;
        const QString source = rig.passage("john", 3, 16, 16);
        AddReferenceScreen *screen = rig.openPicked(source, rig.passage("romans", 5, 8, 8));
        QVERIFY(screen);
        QTRY_VERIFY(shownAndTappable(screen->part(QStringLiteral("typeField"))));
        tap(screen->part(QStringLiteral("typeField")));
        QWidget *sheet = nullptr;
        QTRY_VERIFY((sheet = rig.window.findChild<QWidget *>(QStringLiteral("AddReferenceTypeSheet"))) && sheet->isVisible());
        // Only the sheet is searched, so a surface elsewhere in the window with the same
        // accessible name cannot be tapped by mistake.
        QWidget *contrast = surfaceNamed(sheet, QStringLiteral("Contrast"));
        QVERIFY(contrast);
        QTRY_VERIFY(shownAndTappable(contrast));
        tap(contrast);
        QTRY_COMPARE(screen->selectedType(), ReferenceType::contrast);
        // One tap both picks the type and closes the sheet. The type is waited for first, then the
        // sheet's removal.
        QTRY_VERIFY(rig.window.findChildren<ModalSheet *>().isEmpty());
    }

    void desktopLayoutAndItsSwitch()
    {
        AddRefRig rig;
        // Opens with a target but no source, so the desktop layout has to show an empty place for
        // the source and still offer the relationship part.
        AddReferenceScreen *screen = rig.open({.toBook = QStringLiteral("romans"), .toChapter = 5, .toVerseStart = 8,
                                               .toVerseEnd = 8},
                                              {1280, 800});
        QVERIFY(screen);
        QVERIFY(screen->isDesktop());
        QVERIFY(screen->part(QStringLiteral("sourceEmpty")));
        QVERIFY(!screen->part(QStringLiteral("suggest")));
        QVERIFY(screen->part(QStringLiteral("relationship")));
        screen->clearTarget();
        // Checked straight after clearTarget(), so the parts must be rebuilt within the call and
        // not on a later pass of the event loop.
        QVERIFY(!screen->part(QStringLiteral("relationship")));
        auto *footer = qobject_cast<KitText *>(screen->part(QStringLiteral("footerText")));
        QVERIFY(footer);
        QCOMPARE(footer->text(), QStringLiteral("Choose a target passage to enable Add Reference."));
        QVERIFY(!qobject_cast<ReferenceFilledButton *>(screen->part(QStringLiteral("addReference")))->isEnabledLook());
        // Having no target is not enough for the suggestions to appear: they are looked up for a
        // source, and this screen has none.
        QVERIFY(!screen->part(QStringLiteral("xrefs")));

        rig.nextPick = rig.passage("romans", 5, 8, 8);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(screen->part(QStringLiteral("targetPlaceholder"))), 15000);
        // On the desktop the empty target area itself opens the picker, which answers with the
        // passage set above.
        tap(screen->part(QStringLiteral("targetPlaceholder")));
        QTRY_VERIFY(screen->part(QStringLiteral("relationship")));
        QVERIFY(!screen->part(QStringLiteral("footerText")));
        QVERIFY(qobject_cast<ReferenceFilledButton *>(screen->part(QStringLiteral("addReference")))->isEnabledLook());

        // The type dialog: a pill picks and closes; the close button keeps the type.
        QTRY_VERIFY(shownAndTappable(screen->part(QStringLiteral("typeField"))));
        tap(screen->part(QStringLiteral("typeField")));
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = rig.window.findChild<QWidget *>(QStringLiteral("AddReferenceTypeDialog"))) && dialog->isVisible());
        QWidget *close = dialog->findChild<QWidget *>(QStringLiteral("TypeDialogClose"));
        QTRY_VERIFY(shownAndTappable(close));
        tap(close);
        QTRY_VERIFY(rig.window.findChildren<BarrierDialog *>().isEmpty());
        QCOMPARE(screen->selectedType(), ReferenceType::parallel);
        tap(screen->part(QStringLiteral("typeField")));
        // The first dialog has been removed, so its pointer is not used again and the new one is
        // looked up by name.
        QTRY_VERIFY((dialog = rig.window.findChild<QWidget *>(QStringLiteral("AddReferenceTypeDialog"))) && dialog->isVisible());
        QWidget *echo = surfaceNamed(dialog, QStringLiteral("Echo"));
        QTRY_VERIFY(shownAndTappable(echo));
        tap(echo);
        QTRY_VERIFY(rig.window.findChildren<BarrierDialog *>().isEmpty());
        QCOMPARE(screen->selectedType(), ReferenceType::echo);

        // The note typed here is still there in the narrow layout, and back.
        auto *note = screen->part(QStringLiteral("note"))->findChild<QPlainTextEdit *>();
        QVERIFY(note);
        // The text is typed as key events into the editor rather than set on the document, so this
        // also covers the way from the visible field to noteText().
        note->setFocus();
        QTest::keyClicks(note, QStringLiteral("Both of love"));
        rig.window.resize(420, 900);
        QTRY_VERIFY(!screen->isDesktop());
        QCOMPARE(screen->noteText(), QStringLiteral("Both of love"));
        QCOMPARE(screen->selectedType(), ReferenceType::echo);
        // In the narrow layout the note sits inside the details, so they have to be opened before
        // the field can be found.
        screen->toggleDetails();
        QTRY_VERIFY(screen->part(QStringLiteral("note")));
        // The editor is looked up anew after each switch of layout. That it shows the same text
        // means that the note outlives the field it was typed into.
        QCOMPARE(screen->part(QStringLiteral("note"))->findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("Both of love"));
        rig.window.resize(1280, 800);
        QTRY_VERIFY(screen->isDesktop());
        QCOMPARE(screen->part(QStringLiteral("note"))->findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("Both of love"));
    }
};

LECTORIO_TEST(AddReferenceScreenTest)
#include "add_reference_screen_test.moc"
