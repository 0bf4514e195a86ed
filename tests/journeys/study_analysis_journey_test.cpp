/*
 * Follows a signed-in user's study of two linked passages through analysis, export to PDF and a
 * refused picture. The journeys begin from the same prepared study and are driven by clicks and
 * keys on the real window, while the outcome is read from several sides: the screen, the study
 * store, the requests the local server received, and files on disk. Saved analyses live inside the
 * study's note, which is why so many checks parse or search that note. Helpers that contain checks
 * return only from themselves on failure, so their callers test for a failed state before going
 * on.
 */
#include "journey_study.h"

#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/widgets/account_danger_zone.h"
#include "features/auth/presentation/widgets/account_identity_card.h"
#include "features/auth/presentation/widgets/account_legal_section.h"
#include "features/auth/presentation/widgets/guest_account_view.h"
#include "features/export/presentation/screens/export_screen.h"
#include "features/export/presentation/screens/export_screen_widgets.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "support/pdf_tools.h"
#include "features/analysis/presentation/screens/topic_verse_weight_view.h"
#include "features/analysis/presentation/widgets/analysis_span_text.h"
#include "features/analysis/presentation/widgets/rw_header.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/note_icon_button.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/xref_seed.h"
#include "features/study_detail/presentation/widgets/analysis_launchers.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_tab.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "services/bible/reader/translation_store.h"
#include "analysis_kinds.h"
#include "local_backend.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/cards/study_card_insights.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The file dialog on screen, a window of its own; none while there is none.
QFileDialog *shownFileDialog()
{
    // Hidden dialogs are passed over, so the result turns null as soon as the dialog closes, even
    // if its object lives on.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(top); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Types the path into the dialog's name field, which has the keys, from its own window.
void typePathInto(QFileDialog &dialog, const QString &path)
{
    // Select-all makes the typed path replace any suggested name. The keys reach the name field
    // only if it has the focus, so callers wait for that first, and the path must be plain
    // Latin-1.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : path)
        QTest::keyClick(dialog.windowHandle(), c.toLatin1());
}

// The id joins book, chapter and verse range. The same string is the key for store lookups and the
// tail of the card's "/diagram/" location.
const QString kStudy = QStringLiteral("romans_10_9-10");
const QString kLinked = QStringLiteral("ephesians_2_8-9");
// Words of each verse of the study, as the KJV has them.
const QString kVerseNine = QStringLiteral("confess with thy mouth");
// One phrase from each verse is looked for, because a text cut down to the first verse of the
// range would still contain the first phrase.
const QString kVerseTen = QStringLiteral("believeth unto righteousness");

// What the Studies card of the passage shows in its stats strip.
QString statsOfCard(ReadScreen &studies, const QString &passageId)
{
    // The location is matched as a prefix, so anything following the passage id is accepted.
    // Missing pieces come back as a readable text instead of failing here, and the caller's
    // message then says whether the card or its strip was absent.
    for (PassageCard *card : studies.cards())
        if (card->tapLocation() && card->tapLocation()->startsWith(QStringLiteral("/diagram/") + passageId)) {
            auto *strip = card->findChild<StatsStrip *>();
            return strip ? strip->texts().join(QLatin1Char(' ')) : QStringLiteral("no stats strip");
        }
    return QStringLiteral("no card for ") + passageId;
}

// The saved analyses of one kind in the study's note.
QList<StoredAnalysis> savedOfKind(BibleStudyStore &store, StoredAnalysisKind kind)
{
    // A study without a note is handed on as an empty optional, so that case needs no branch of
    // its own. Matches keep the order in which the note yields them.
    const std::optional<StudyNote> note = store.getNoteForPassage(kStudy);
    QList<StoredAnalysis> found;
    for (const StoredAnalysis &stored : StoredAnalysis::inNote(note ? std::optional<QString>(note->content) : std::nullopt))
        if (stored.kind == kind)
            found.append(stored);
    return found;
}

// Runs the study's topic weight from its launcher and waits for its result.
void runTopicWeight(QWidget &window)
{
    // Mode switching has checks of its own, and a failure there does not leave this function,
    // hence the test right after it.
    showMode(window, DiagramMode::topicWeight);
    if (QTest::currentTestFailed())
        return;
    // The backbone topics rebuild the launcher when they arrive: the button is clicked once it stays.
    QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<TopicWeightLaunchView>(window)
                                 && shownWidgetOf<TopicWeightLaunchView>(window)->backboneArrived(),
                             20000);
    // The launcher is looked up inside the finder and not captured, since a rebuild would leave a
    // captured pointer dangling. The return type is spelled out because the branches yield
    // different types.
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *launcher = shownWidgetOf<TopicWeightLaunchView>(window);
        return launcher ? launcher->runButton() : nullptr;
    });
    TopicVerseWeightView *topic = nullptr;
    // An error ends the wait as well as a result does, so a failed analysis is reported at once
    // with its own text and not as a timeout after 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((topic = shownWidgetOf<TopicVerseWeightView>(window)) && (topic->result() || topic->error()),
                             30000);
    QVERIFY2(!topic->error(), qPrintable(topic->error().value_or(QString())));
}

void leaveTopicWeight(QWidget &window)
{
    // Leaving goes through the view's own back button, found by object name, and is complete only
    // when the view is no longer shown. A later run could otherwise pick up the old view.
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *view = shownWidgetOf<TopicVerseWeightView>(window);
        return view ? view->findChild<QWidget *>(QStringLiteral("TopicBack")) : nullptr;
    });
    QTRY_VERIFY(!shownWidgetOf<TopicVerseWeightView>(window));
}

} // namespace

// A signed-in user's study of Romans 10:9–10, linked to Ephesians 2:8–9: the
// topic weight and the pair analysis weigh both verses and are saved into
// that study, once, and Studies lists only the two studies the user made.
class StudyAnalysisJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The steps build on each other: the first save is what the second run must recognise, the
    // rename then tests that same record, and the card counts at the end cover everything saved
    // before. Moving a step changes what the later counts mean.
    void savedIntoTheStudy()
    {
        // The first-run mark is written to the data path before the journey is built on that same
        // path.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        local::LocalBackend &server = journey.backend().server();
        openLinkedRomansStudy(journey);
        if (QTest::currentTestFailed())
            return;
        MainWindow &window = journey.window();
        // This is the store the running window itself uses, so the checks see the app's own state.
        // The reference is good only while the journey lives.
        BibleStudyStore &store = window.services()->bibleStudyStore();

        // Topic weight: the whole range is weighed, then saved into this study.
        runTopicWeight(window);
        if (QTest::currentTestFailed())
            return;
        TopicVerseWeightView *topic = shownWidgetOf<TopicVerseWeightView>(window);
        // What went to the server is checked apart from what is painted below, since a request
        // could carry the whole range while the card shows half of it, or the other way round.
        QCOMPARE(lastSent(server, "kind"), QStringLiteral("topic_verse_weight"));
        const QString sentTopic = lastSent(server, "passage_text");
        QVERIFY2(sentTopic.contains(kVerseNine) && sentTopic.contains(kVerseTen), qPrintable(sentTopic));
        QTRY_VERIFY(topic->verseCard());
        const QString painted = topic->verseCard()->textView()->shownText();
        QVERIFY2(painted.contains(kVerseNine) && painted.contains(kVerseTen), qPrintable(painted));
        JOURNEY_CLICK_FOUND(window, [&] { return shownWidgetOf<TopicVerseWeightView>(window)->saveButton(); });
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<TopicVerseWeightView>(window)->isSaved(), 20000);
        const std::optional<StudyNote> note = store.getNoteForPassage(kStudy);
        QVERIFY(note);
        // The heading has a long dash before the reference but a plain hyphen inside the range,
        // and both must match exactly.
        QVERIFY2(note->content.contains(QStringLiteral("Topic analysis \u2014 Romans 10:9-10")), qPrintable(note->content));
        // The recent and saved lists name the whole range.
        const QList<AnalysisActivityEntry> saved = AnalysisActivityStore::instance().saved();
        // Checked first because taking the first element of an empty list is not allowed.
        QVERIFY(!saved.isEmpty());
        QCOMPARE(saved.first().kind, QStringLiteral("topic"));
        QCOMPARE(saved.first().refs.first().e, std::optional<int>(10));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *view = shownWidgetOf<TopicVerseWeightView>(window);
            return view ? view->findChild<QWidget *>(QStringLiteral("TopicBack")) : nullptr;
        });
        QTRY_VERIFY(!shownWidgetOf<TopicVerseWeightView>(window));
        QCOMPARE(savedOfKind(store, StoredAnalysisKind::topic).size(), 1);

        // Run again, the saved analysis opens as Saved.
        runTopicWeight(window);
        if (QTest::currentTestFailed())
            return;
        topic = shownWidgetOf<TopicVerseWeightView>(window);
        // Nothing has been clicked to save this second run, so the Saved state can only come from
        // recognising the record stored by the first.
        QVERIFY(topic->isSaved());
        QCOMPARE(qobject_cast<AnalysisSaveButton *>(topic->saveButton())->label(), QStringLiteral("Saved"));
        leaveTopicWeight(window);
        if (QTest::currentTestFailed())
            return;

        // A topic it weighed renamed: the same analysis of the same topics, saved in the old one's place.
        const QList<Topic> tagged = store.getTopicsForPassage(kStudy);
        QVERIFY(!tagged.isEmpty());
        // Confirms that the topic about to be renamed is one the saved analysis weighed. Renaming
        // an unrelated topic would prove nothing about matching.
        QVERIFY2(savedOfKind(store, StoredAnalysisKind::topic).first().topicIds.contains(tagged.first().id),
                 qPrintable(tagged.first().id));
        runWithin(store.updateTopic(tagged.first().id, tagged.first().name + QStringLiteral(" Renamed")), 10s);
        // The list taken before the update still holds the old name, so a topic called X has to
        // read "X Renamed" in the store now.
        QCOMPARE(store.getTopicsForPassage(kStudy).first().name, tagged.first().name + QStringLiteral(" Renamed"));
        runTopicWeight(window);
        if (QTest::currentTestFailed())
            return;
        topic = shownWidgetOf<TopicVerseWeightView>(window);
        // Both outcomes are accepted after a rename: the view may already count as saved, or it
        // may need saving again. What is fixed is the result below, a single record either way.
        if (!topic->isSaved()) {
            JOURNEY_CLICK_FOUND(window, [&] { return shownWidgetOf<TopicVerseWeightView>(window)->saveButton(); });
            QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<TopicVerseWeightView>(window)->isSaved(), 20000);
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-analysis-after-rename-1280x800.png")));
        QCOMPARE(savedOfKind(store, StoredAnalysisKind::topic).size(), 1);
        // Counting headings in the raw note complements counting parsed records, as a leftover
        // heading that no longer parses as an analysis would show up only here.
        QCOMPARE(store.getNoteForPassage(kStudy)->content.count(QStringLiteral("Topic analysis \u2014 Romans 10:9-10")), 1);
        leaveTopicWeight(window);
        if (QTest::currentTestFailed())
            return;

        // The study's notes show what was saved.
        showMode(window, DiagramMode::notes);
        if (QTest::currentTestFailed())
            return;
        NoteInlineEditor *editor = nullptr;
        QTRY_VERIFY((editor = shownWidgetOf<NoteInlineEditor>(window)));
        // Polled, because the editor can be on screen before the note's text has been put into it.
        QTRY_VERIFY(editor->textEdit()->toPlainText().contains(QStringLiteral("Topic analysis \u2014 Romans 10:9-10")));
        QVERIFY(saveSettledShot(window, QStringLiteral("study-saved-analysis-1280x800.png")));

        // The pair analysis of the one connection: both verses sent, saved into this study, no second link.
        showMode(window, DiagramMode::synthesis);
        if (QTest::currentTestFailed())
            return;
        // The launcher can be shown before it has any buttons, so the finder gives null until
        // there is one. With a single connection in the study, the first button is the right one.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *launcher = shownWidgetOf<SynthesisLaunchView>(window);
            return launcher && !launcher->buttons().isEmpty() ? launcher->buttons().constFirst() : nullptr;
        });
        ReferenceWeightView *pair = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pair = shownWidgetOf<ReferenceWeightView>(window)) && (pair->result() || pair->error()),
                                 30000);
        QVERIFY2(!pair->error(), qPrintable(pair->error().value_or(QString())));
        QCOMPARE(lastSent(server, "kind"), QStringLiteral("reference_weight"));
        const QString sentPair = lastSent(server, "passage_text");
        QVERIFY2(sentPair.contains(kVerseNine) && sentPair.contains(kVerseTen), qPrintable(sentPair));
        // The source text on screen must hold the second verse too, not only the text that was
        // sent.
        QVERIFY2(pair->sourceText().contains(kVerseTen), qPrintable(pair->sourceText()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *view = shownWidgetOf<ReferenceWeightView>(window);
            return view && view->header() ? view->header()->saveButton() : nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<ReferenceWeightView>(window)->isSaved(), 20000);
        // Saving the pair must reuse the connection the study already has. A second reference
        // between the same passages would make this 2.
        QCOMPARE(store.getReferencesForPassage(kStudy).size(), 1);
        QCOMPARE(AnalysisActivityStore::instance().saved().first().refs.first().e, std::optional<int>(10));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *view = shownWidgetOf<ReferenceWeightView>(window);
            return view && view->header() ? view->header()->back() : nullptr;
        });
        QTRY_VERIFY(!shownWidgetOf<ReferenceWeightView>(window));
        // The view is left before this check, and the launcher then has to list exactly one saved
        // analysis, which ties the stored record to what the user can reach again.
        QTRY_VERIFY(shownWidgetOf<SynthesisLaunchView>(window) && shownWidgetOf<SynthesisLaunchView>(window)->savedAnalyses()
                    && shownWidgetOf<SynthesisLaunchView>(window)->savedAnalyses()->cards().size() == 1);

        // The interpretive analysis saved while reading the KJV is not the WEB's: reading the WEB it offers
        // Generate and Save, and its save is a record of its own.
        showMode(window, DiagramMode::interpretive);
        if (QTest::currentTestFailed())
            return;
        // The tab is looked up on every use, since changing the translation later in the slot may
        // replace the widget.
        const auto interpretiveTab = [&] { return shownWidgetOf<InterpretiveWeightTab>(window); };
        const auto generateButton = [&]() -> QWidget * {
            InterpretiveWeightTab *tab = interpretiveTab();
            // The tab can hold several footers, so the one wanted is picked by being visible and
            // labelled "Generate analysis". Without a tab the loop runs over an empty list,
            // written with its type so that both branches of the conditional agree.
            for (InterpretiveWeightFooter *footer :
                 tab ? tab->findChildren<InterpretiveWeightFooter *>() : QList<InterpretiveWeightFooter *>{})
                if (footer->isVisible() && footer->button() && footer->buttonLabel() == QStringLiteral("Generate analysis"))
                    return footer->button();
            return nullptr;
        };
        const auto saveButton = [&]() -> QWidget * {
            InterpretiveWeightTab *tab = interpretiveTab();
            return tab && tab->header() ? tab->header()->saveButton() : nullptr;
        };
        QTRY_VERIFY(interpretiveTab() && interpretiveTab()->translation().compare("kjv", Qt::CaseInsensitive) == 0);
        // The starting point has to be unsaved, or the Saved state awaited below would show
        // nothing.
        QVERIFY(!interpretiveTab()->isSaved());
        JOURNEY_CLICK_FOUND(window, generateButton);
        QTRY_VERIFY_WITH_TIMEOUT(interpretiveTab()->section() && interpretiveTab()->section()->result(), 30000);
        JOURNEY_CLICK_FOUND(window, saveButton);
        QTRY_VERIFY_WITH_TIMEOUT(interpretiveTab()->isSaved(), 20000);
        QCOMPARE(savedOfKind(store, StoredAnalysisKind::interpretive).size(), 1);
        // The translation is switched through the store while the tab stays open, so the tab has
        // to follow the change by itself.
        runWithin(window.services()->translationStore().setTranslationId(QStringLiteral("web")), 10s);
        QTRY_VERIFY(interpretiveTab() && interpretiveTab()->translation().compare("web", Qt::CaseInsensitive) == 0);
        // Header and section are waited for because the next lines dereference both.
        QTRY_VERIFY(interpretiveTab()->header() && interpretiveTab()->section());
        QVERIFY(!interpretiveTab()->isSaved());
        QCOMPARE(interpretiveTab()->header()->saveButton()->label(), QStringLiteral("Save"));
        // No result may be carried over either: a reading of the KJV text shown under the WEB
        // would be attributed to the wrong words.
        QVERIFY(!interpretiveTab()->section()->result());
        QVERIFY(saveSettledShot(window, QStringLiteral("interpretive-saved-kjv-read-web-1280x800.png")));
        JOURNEY_CLICK_FOUND(window, generateButton);
        QTRY_VERIFY_WITH_TIMEOUT(interpretiveTab()->section() && interpretiveTab()->section()->result(), 30000);
        // Generating alone must not mark the tab as saved, even though a record for the other
        // translation exists in the same note.
        QVERIFY(!interpretiveTab()->isSaved());
        JOURNEY_CLICK_FOUND(window, saveButton);
        QTRY_VERIFY_WITH_TIMEOUT(interpretiveTab()->isSaved(), 20000);
        const QList<StoredAnalysis> readings = savedOfKind(store, StoredAnalysisKind::interpretive);
        QCOMPARE(readings.size(), 2);
        // With the size checked as 2, first and last are the two records. Lower case and sorting
        // make the comparison independent of spelling and note order, while two records of one
        // translation, such as web and web, still fail.
        QStringList translations{readings.first().translation.toLower(), readings.last().translation.toLower()};
        translations.sort();
        QCOMPARE(translations, (QStringList{"kjv", "web"}));

        // Studies lists exactly the two studies the user made; the linked one has its one reference.
        const QString toStudies = journey.clickRailEntry(QStringLiteral("Studies"));
        QVERIFY2(toStudies.isEmpty(), qPrintable(toStudies));
        ReadScreen *studies = nullptr;
        QTRY_VERIFY((studies = shownWidgetOf<ReadScreen>(window)) && studies->cards().size() == 2);
        QStringList ids = studies->shownPassageIds();
        ids.sort();
        // Sorting puts the Ephesians id before the Romans one, which is why the expected list has
        // the linked study first. An extra study created by saving an analysis would break the
        // match.
        QCOMPARE(ids, (QStringList{kLinked, kStudy}));
        // Polled because a card may be there before its numbers are. The strip's texts are joined
        // into one line and searched, so a strip reading "2 refs" fails here and at the next
        // check.
        QTRY_VERIFY2(statsOfCard(*studies, kLinked).contains(QStringLiteral("1 ref")), qPrintable(statsOfCard(*studies, kLinked)));
        QVERIFY2(!statsOfCard(*studies, kLinked).contains(QStringLiteral("2 refs")), qPrintable(statsOfCard(*studies, kLinked)));
        QVERIFY(journey.saveScreen(QStringLiteral("study-analysis")));
    }
};

// The user's study of Romans 10:9–10 with Faith, exported from Account → Sync & Backup →
// Export Study, confirmed with Return and written where the save dialog was told: the PDF
// holds the user's study and topic, not the built-in catalogue.
class ExportStudyJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theExportHoldsTheUsersWork()
    {
        // The result is null when the study could not be opened. The failure has been recorded by
        // then, so the slot simply returns.
        const std::unique_ptr<Journey> opened = bootIntoLinkedRomansStudy();
        if (!opened)
            return;
        Journey &journey = *opened;
        MainWindow &window = journey.window();
        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY((account = journey.accountButton()) && pagesSettledIn(window));
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Account"));
        AccountScreen *page = nullptr;
        QTRY_VERIFY((page = shownWidgetOf<AccountScreen>(window)) && page->identityCard() && pagesSettledIn(window));
        JOURNEY_CLICK(window, page->identityCard()->syncRow());
        // The action is offered to the click only when it exists, is visible and the pages have
        // settled. Until then the finder gives null.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            QWidget *action = window.findChild<QWidget *>(QStringLiteral("SyncAction:Export Study"));
            return action && action->isVisible() && pagesSettledIn(window) ? action : nullptr;
        });
        ExportScreen *exporting = nullptr;
        QTRY_VERIFY((exporting = shownWidgetOf<ExportScreen>(window)) && pagesSettledIn(window));
        // Faith is the one topic the user tagged; the built-in definitions are not the user's.
        QCOMPARE(exporting->summaryRow(QStringLiteral("Topics tagged"))->value(), QStringLiteral("1"));
        // The export button can lie below the visible part of the page, where a click on the
        // window would not reach it.
        QVERIFY(scrollIntoViewOnWindow(window, exporting->exportButton()));
        JOURNEY_CLICK(window, exporting->exportButton());
        // The panel's title is compared next because the same panel type also shows the result
        // later on.
        QTRY_VERIFY((shownWidgetOf<AlertDialogPanel>(window)) && pagesSettledIn(window));
        QCOMPARE(shownWidgetOf<AlertDialogPanel>(window)->title(), QStringLiteral("Export Study"));
        pressKeyOnWindow(window, Qt::Key_Return);

        // The save dialog: a path in its name field, then Return.
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownFileDialog()), 10000);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // The folder has to last until the PDF has been read and rendered, as its destructor
        // deletes the contents.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("romans-study.pdf"));
        QTRY_VERIFY(name->hasFocus());
        typePathInto(*dialog, path);
        // Return is pressed only after the field holds the complete path; a lost key would
        // otherwise write the file under another name.
        QTRY_COMPARE(name->text(), path);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        AlertDialogPanel *done = nullptr;
        // Waiting for any alert panel would not do, since the confirmation is of the same type.
        // The title tells the two apart.
        QTRY_VERIFY_WITH_TIMEOUT((done = shownWidgetOf<AlertDialogPanel>(window)) && done->title() == QStringLiteral("Success"),
                                 20000);
        QVERIFY(QFile::exists(path));

        // The dash as output name makes pdftotext write to standard output, so the text arrives
        // without a second file.
        const QString text = pdfToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        // The references are searched by their beginnings, "Romans 10:9" and "Ephesians 2:8", so
        // the kind of dash printed in a verse range does not matter. The message quotes only the
        // first 600 characters of the PDF's text.
        for (const QString &part : {QStringLiteral("Romans 10:9"), QStringLiteral("Faith"), QStringLiteral("Ephesians 2:8")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in ") + text.left(600)));
        // A built-in topic nobody tagged here is not exported.
        QVERIFY2(!text.contains(QStringLiteral("Justification")), qPrintable(text.left(600)));
        QCOMPARE(pdfPageCount(path), QStringLiteral("1"));
        const QString stem = screenShotPath(QStringLiteral("export-study-pdf-first-page-1280x800"));
        renderPdfFirstPage(path, stem);
        // The stem has no suffix and the rendered picture is read with ".png" added. If nothing
        // was rendered the image is null with a width of 0, so this also catches a failed
        // rendering.
        QCOMPARE(QImage(stem + QStringLiteral(".png")).width(), 1280);

        // Return answers the success panel, which must be gone before the final screen is saved.
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(!shownWidgetOf<AlertDialogPanel>(window));
        QVERIFY(journey.signInWorkDone());
        QVERIFY(journey.saveScreen(QStringLiteral("export-study")));
    }
};

// A signed-in user adds a picture to the study's note on a server that has no image check:
// the picture chosen in the open dialog is refused, saying the server does not check images,
// and nothing is added.
class NoteImageNotOfferedJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order here is unusual: the answer to the file dialog is set up before the click that
    // opens it, because that click may not return until the dialog is closed.
    void thePictureIsRefusedForTheTrueReason()
    {
        const std::unique_ptr<Journey> opened = bootIntoLinkedRomansStudy();
        if (!opened)
            return;
        Journey &journey = *opened;
        MainWindow &window = journey.window();
        showMode(window, DiagramMode::notes);
        if (QTest::currentTestFailed())
            return;
        NoteInlineEditor *editor = nullptr;
        QTRY_VERIFY((editor = shownWidgetOf<NoteInlineEditor>(window)) && pagesSettledIn(window));
        // Kept for the comparison at the end, which shows that the refusal left the note as it
        // was.
        const QString before = editor->textEdit()->toPlainText();

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString picture = folder.filePath(QStringLiteral("hills.png"));
        // A real picture of 64 by 48 pixels is written, so a refusal cannot be put down to an
        // unreadable file.
        QImage hills(64, 48, QImage::Format_RGB32);
        hills.fill(Qt::darkGreen);
        QVERIFY(hills.save(picture));
        // The open dialog runs a loop of its own until answered: the user's typing reaches it there.
        QString typed;
        // The timer keeps firing inside the dialog's own event loop, which is what lets the test
        // type while the click is still in progress. It is declared after the values its handler
        // captures by reference, so it is destroyed before them.
        QTimer answering;
        answering.setInterval(50);
        QObject::connect(&answering, &QTimer::timeout, &answering, [&] {
            QFileDialog *dialog = shownFileDialog();
            auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            // Ticks before the dialog has its focused name field do nothing, and once a path has
            // been typed later ticks do nothing either, so the dialog is answered a single time.
            if (!name || !name->hasFocus() || !typed.isEmpty())
                return;
            typePathInto(*dialog, picture);
            // The field is read before Return, since the dialog and its field may be gone once it
            // is accepted.
            typed = name->text();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        });
        answering.start();
        JOURNEY_CLICK(window, editor->toolButton(QStringLiteral("Image")));
        // Both parts are needed: an absent dialog alone would also be true before it had opened.
        QTRY_VERIFY_WITH_TIMEOUT(!typed.isEmpty() && !shownFileDialog(), 20000);
        answering.stop();
        // Compared out here and not in the handler, where a failed check would leave only the
        // handler and let the slot run on.
        QCOMPARE(typed, picture);

        SnackBar *said = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((said = SnackBar::shownOver(&window)), 20000);
        // The exact wording is compared, because a general failure message would hide the true
        // reason from the user.
        QCOMPARE(said->message(),
                 QStringLiteral("This server doesn't check images, so pictures can't be added to notes here."));
        // A picture in a Qt text document stands as a placeholder character in its plain text, so
        // an inserted one would change this comparison.
        QCOMPARE(editor->textEdit()->toPlainText(), before);
        QVERIFY(saveSettledShot(window, QStringLiteral("note-image-not-offered-1280x800.png")));
        QVERIFY(journey.signInWorkDone());
        QVERIFY(journey.saveScreen(QStringLiteral("note-image-not-offered")));
    }
};

LECTORIO_JOURNEY_STAGE("study-analysis", StudyAnalysisJourney)
LECTORIO_JOURNEY_STAGE("export-study", ExportStudyJourney)
LECTORIO_JOURNEY_STAGE("note-image-not-offered", NoteImageNotOfferedJourney)
namespace {
// These constants are there for their initialisers, which register the journeys as the program
// starts.
const bool kStudyAnalysisJourney = registerJourney("study-analysis", {QStringLiteral("study-analysis")});
const bool kExportStudyJourney = registerJourney("export-study", {QStringLiteral("export-study")});
const bool kNoteImageNotOfferedJourney =
    registerJourney("note-image-not-offered", {QStringLiteral("note-image-not-offered")});
}
#include "study_analysis_journey_test.moc"
