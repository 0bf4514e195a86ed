/*
 * Drives the sheet that shows an interpretive analysis the way a reader would: it opens over the
 * rig's window, its save button is tapped, and the note and the activity lists are read back.
 * openSheet starts the sheet and returns its body, and closeSheets waits until that body has gone.
 * Results come from the analysis service's memory cache, seeded by reference label and
 * translation, so a save needs no generation. That cache and the activity store are shared by the
 * whole process, hence the clearing after each test and the counts taken before a save.
 */
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_sheet.h"
#include "interpretive_rig.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

SenseWeight sheetSense(const char *key, const char *label, int percent)
{
    return {QString::fromLatin1(key), QString::fromLatin1(label), percent, QStringLiteral("Read so.")};
}

// Four senses, so that only the first three are shared.
InterpretiveWeight sheetWeight()
{
    // The shares add up to 100 and run downwards, so the three that reach the activity list are
    // also the three largest.
    InterpretiveWeight weight;
    weight.primaryReading = QStringLiteral("God so loved the world");
    weight.senses = {sheetSense("literal", "Literal", 55), sheetSense("typological", "Typological", 25),
                     sheetSense("moral", "Moral", 15), sheetSense("anagogical", "Anagogical", 5)};
    // A highlight names its sense by key, not by label, and both phrases occur word for word in
    // kJohn316Text.
    weight.highlights = {{QStringLiteral("loved"), QStringLiteral("literal")},
                         {QStringLiteral("everlasting life"), QStringLiteral("anagogical")}};
    weight.evidence = {{QStringLiteral("Context"), QStringLiteral("Jesus speaks with Nicodemus.")}};
    weight.explanation = QStringLiteral("Chiefly the plain sense, with the promise of life to come.");
    return weight;
}

const QString kJohn316Text = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, "
    "but have everlasting life.");

InterpretiveWeightRequest sheetRequest(const QString &book, int chapter, int verse, const QString &label, const QString &text)
{
    // The last verse stays unset, which makes this a request for one verse; a caller that wants a
    // range sets verseEnd afterwards. Reader and analysis share one translation.
    return {.analysisTranslation = QStringLiteral("kjv"), .bookId = book, .chapter = chapter, .referenceLabel = label,
            .verseText = text, .readerTranslation = QStringLiteral("kjv"), .verse = verse};
}

InterpretiveWeightSheetBody *openSheet(StudyDetailRig &rig, InterpretiveWeightRequest request)
{
    // These are pointers into the rig, so the rig has to outlive the sheet.
    const AnalysisViewServices services{.app = nullptr,
                                        .actions = {rig.studies.router.get(), &rig.studies.store(), &rig.translations}};
    // Detached rather than awaited, because the tests have to act while the sheet is open.
    startDetached(showInterpretiveWeightSheet(&rig.studies.window, std::move(request), services));
    // The condition itself stores the body, so the result of the wait can be dropped: a null
    // return means that no sheet appeared within 5 seconds.
    InterpretiveWeightSheetBody *body = nullptr;
    (void)QTest::qWaitFor([&] { return (body = shownIn<InterpretiveWeightSheetBody>(rig.studies.window)) != nullptr; }, 5000);
    return body;
}

void closeSheets(StudyDetailRig &rig)
{
    for (ModalSheet *sheet : rig.studies.window.findChildren<ModalSheet *>())
        sheet->close();
    // Bodies are found by type, so one still on its way out could be taken for the sheet that a
    // test opens next.
    QTRY_VERIFY(!shownIn<InterpretiveWeightSheetBody>(rig.studies.window));
}

} // namespace

class InterpretiveWeightSheetTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { InterpretiveWeightService::clearMemoryCache(); }

    void openingRecordsAndSaveWaitsForTheResult()
    {
        // Declared before the rig, the backend is up when the rig is built and is torn down after
        // it.
        InterpretiveBackend backend;
        StudyDetailRig rig({420, 860});
        rig.studies.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.studies.window));
        InterpretiveWeightSheetBody *body = openSheet(rig, sheetRequest("john", 3, 16, "John 3:16", kJohn316Text));
        QVERIFY(body);
        // At the top of the recent list at once, without shares.
        QTRY_VERIFY(!AnalysisActivityStore::instance().recent().isEmpty()
                    && AnalysisActivityStore::instance().recent().first().refs.first().key() == QStringLiteral("john.3:16-16"));
        const AnalysisActivityEntry recent = AnalysisActivityStore::instance().recent().first();
        QCOMPARE(recent.kind, QStringLiteral("interpretive"));
        QVERIFY(recent.shares.isEmpty());
        // The reference keeps the book's name in b, while key() is written with the id and repeats
        // a single verse as its own end: "john.3:16-16".
        QCOMPARE(recent.refs.first().b, QStringLiteral("John"));
        QVERIFY(body->saveButton());
        QVERIFY(!body->saveButton()->isSaved());
        QVERIFY(body->panel());
        // No "Analyzed on" line, since the reader's translation is the analysed one.
        QVERIFY(!body->panel()->analyzedOn());

        // Signed out, the run fails and nothing is there to save.
        tap(body->saveButton());
        QTRY_COMPARE(interpretiveSnackText(body), QStringLiteral("Still analyzing \u2014 try again in a moment."));
        // The refused tap leaves neither flag set, so the button can still save once there is a
        // result.
        QVERIFY(!body->state().saving && !body->state().saved);
        closeSheets(rig);
    }

    void savingACachedResultOnce()
    {
        InterpretiveBackend backend;
        StudyDetailRig rig({420, 860});
        rig.studies.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.studies.window));
        // Label and translation must equal those of the request below, or the sheet would not find
        // this result and, signed out, could not generate one.
        InterpretiveWeightService::seed(QStringLiteral("John 3:16"), sheetWeight(), QStringLiteral("kjv"));
        InterpretiveWeightSheetBody *body = openSheet(rig, sheetRequest("john", 3, 16, "John 3:16", kJohn316Text));
        QVERIFY(body);
        QTRY_VERIFY(body->panel()->section()->result());
        const int savedBefore = int(AnalysisActivityStore::instance().saved().size());
        // Two quick taps: the second finds the save running.
        QPointer<AnalysisSaveButton> button = body->saveButton();
        tap(button);
        // The flag is up as soon as the tap returns; that is what turns the second tap away.
        QVERIFY(body->state().saving);
        tap(button);
        QTRY_VERIFY(body->state().saved);
        QVERIFY(!body->state().saving);
        QTRY_COMPARE(interpretiveSnackText(body), QStringLiteral("Saved to Studies"));
        QVERIFY(body->saveButton()->isSaved());
        QCOMPARE(body->saveButton()->label(), QStringLiteral("Saved"));
        const std::optional<StudyNote> note = rig.studies.store().getNoteForPassage(QStringLiteral("john_3_16"));
        QVERIFY(note);
        QCOMPARE(note->title, QStringLiteral("Interpretive Analysis \u00B7 John 3:16"));
        QCOMPARE(StoredAnalysis::inNote(note->content).size(), 1);
        QCOMPARE(int(AnalysisActivityStore::instance().saved().size()), savedBefore + 1);
        const AnalysisActivityEntry saved = AnalysisActivityStore::instance().saved().first();
        QCOMPARE(saved.kind, QStringLiteral("interpretive"));
        // The shares are copied, not scaled up to 100: 55, 25 and 15 stay as they are when the 5 %
        // sense is left out.
        QCOMPARE(saved.shares, (QList<AnalysisShare>{{"Literal", 55}, {"Typological", 25}, {"Moral", 15}}));
        // A tap on "Saved" does nothing.
        tap(body->saveButton());
        QVERIFY(!body->state().saving);
        // A picture taken while a tab's fill still moves would differ from run to run.
        const auto tabsSettled = [body] {
            for (AnimationController *fill : body->panel()->tabs()->findChildren<AnimationController *>())
                if (fill->isAnimating())
                    return false;
            return true;
        };
        QTRY_VERIFY(tabsSettled() && interpretiveRevealsSettled(&rig.studies.window));
        QVERIFY(saveSettledShot(rig.studies.window, QStringLiteral("interpretive-sheet-john-3-16-420x860.png")));
        closeSheets(rig);

        // A range is kept as its range: listed, saved and opened again, it is the whole range.
        InterpretiveWeightService::seed(QStringLiteral("Romans 8:28-30"), sheetWeight(), QStringLiteral("kjv"));
        InterpretiveWeightRequest rangeRequest =
            sheetRequest("romans", 8, 28, "Romans 8:28-30", QStringLiteral("And we know that all things"));
        // The end verse carries through to the activity key, the passage id "romans_8_28-30" and
        // the reference's e.
        rangeRequest.verseEnd = 30;
        InterpretiveWeightSheetBody *range = openSheet(rig, rangeRequest);
        QVERIFY(range);
        QTRY_COMPARE(AnalysisActivityStore::instance().recent().first().refs.first().key(),
                     QStringLiteral("romans.8:28-30"));
        tap(range->saveButton());
        QTRY_VERIFY(range->state().saved);
        // Nothing may be filed under the first verse alone.
        QVERIFY(!rig.studies.store().getNoteForPassage(QStringLiteral("romans_8_28")));
        const std::optional<StudyNote> romans = rig.studies.store().getNoteForPassage(QStringLiteral("romans_8_28-30"));
        QVERIFY(romans);
        QCOMPARE(romans->title, QStringLiteral("Interpretive Analysis \u00B7 Romans 8:28-30"));
        QCOMPARE(AnalysisActivityStore::instance().saved().first().refs.first().e, std::optional<int>(30));
        closeSheets(rig);
        QVERIFY(openSheet(rig, rangeRequest)->saveButton()->isSaved());
        closeSheets(rig);
    }

    void thePresenterGetsTheBody()
    {
        InterpretiveBackend backend;
        StudyDetailRig rig({420, 860});
        AnalysisViewBuilder given;
        bool finished = false;
        // The lambda captures nothing: its closure dies with this statement, whereas parameters
        // are kept in the coroutine's own frame. The pointers refer to locals of the test, which
        // outlive the task.
        startDetached([](StudyDetailRig *rig, AnalysisViewBuilder *given, bool *finished) -> QCoro::Task<> {
            co_await showInterpretiveWeightSheet(&rig->studies.window, sheetRequest("john", 3, 16, "John 3:16", kJohn316Text),
                                                 {}, [given](AnalysisViewBuilder build) { *given = std::move(build); });
            *finished = true;
        }(&rig, &given, &finished));
        // With a presenter the call ends as soon as the builder is handed over; no event loop runs
        // before this check.
        QVERIFY(finished);
        QVERIFY(given);
        QVERIFY(rig.studies.window.findChildren<ModalSheet *>().isEmpty());
        int closes = 0;
        // The built view has no parent, so the test owns it. The counter is declared first because
        // the view's close callback refers to it.
        std::unique_ptr<QWidget> view(given([&closes] { ++closes; }));
        auto *body = qobject_cast<InterpretiveWeightSheetBody *>(view.get());
        QVERIFY(body);
        view->resize(420, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        tap(body->backButton());
        QCOMPARE(closes, 1);
    }
};

LECTORIO_TEST(InterpretiveWeightSheetTest)
#include "interpretive_weight_sheet_test.moc"
