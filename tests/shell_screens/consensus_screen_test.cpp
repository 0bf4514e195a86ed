/*
 * Compares commentators on Bible passages through the booted app, with a local backend serving
 * both the commentaries and the generated answers. One window and one backend are set up for the
 * whole class, and the slots drive the comparison from the verse sheet, from bare views, from the
 * panel and from the desktop inspector. A request observer counts the calls to the generating
 * function, which is how the slots tell a kept or shared answer from a new request. Answers stay
 * in memory between slots, so a later slot can find a comparison finished that an earlier one ran.
 */
#include "analysis_kinds.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "consensus_kind.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/consensus/application/commentary_consensus_service.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/consensus/presentation/widgets/commentary_consensus_button.h"
#include "features/consensus/presentation/widgets/commentary_consensus_panel.h"
#include "features/consensus/presentation/widgets/commentary_consensus_rose.h"
#include "features/consensus/presentation/widgets/commentary_consensus_view.h"
#include "features/consensus/presentation/widgets/consensus_cards.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/consensus/presentation/widgets/consensus_parts.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "services/library/commentary_catalog_service.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A missing fixture ends the process through qFatal, since the backend would otherwise be filled
// with empty bytes and the failure would show up far from its cause.
QByteArray consensusFixtureBytes(const QString &name)
{
    QFile file(QDir(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR")).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing commentary fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

VerseSheetBody *consensusSheetBody(QWidget &window) { return shownWidgetOf<VerseSheetBody>(window); }

// Idle means that the commentaries have loaded and the confession lookup has left its pending
// state, whatever its result. A null body counts as not idle, so the function can be polled.
bool sheetIdle(VerseSheetBody *body)
{
    return body && !body->commentaryLoading() && body->confessionLookup().status != VerseConfessionLookup::Status::pending;
}

// True only in the middle of a stream: the phase is still running, the partial answer already
// holds a voice, and the result widget has been laid out with a height. A null view gives false.
// Once the stream ends this turns false again, so a caller has to catch it while deltas are
// arriving.
bool runningWithAReading(CommentaryConsensusView *view)
{
    if (!view || view->phase() != CommentaryConsensusView::Phase::running || !view->answer()
        || view->answer()->voices.isEmpty())
        return false;
    QWidget *result = view->findChild<QWidget *>(QStringLiteral("ConsensusResult"));
    return result && result->isVisible() && result->height() > 0;
}

// Every card has faded in and every body is laid out.
bool settled(CommentaryConsensusView *view)
{
    // A reveal below 1 is still fading in. With no reveals and no visible results both loops pass
    // and the view counts as settled, so callers first wait for the phase they need.
    for (AnalysisReveal *reveal : view->findChildren<AnalysisReveal *>())
        if (reveal->revealed() < 1)
            return false;
    // Hidden results are skipped, because a collapsed body may rightly have no height.
    for (QWidget *result : view->findChildren<QWidget *>(QStringLiteral("ConsensusResult")))
        if (result->isVisible() && result->height() == 0)
            return false;
    return true;
}

} // namespace

// The comparison over the real boot: the Concise Commentary and the Treasury
// installed, Scofield's notes online, answers from the local backend.
class ConsensusScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order matters: the backend is running and seeded before the services are reset and the
    // app boots, the download needs the booted app, and the store is reloaded only after the
    // download has written its files.
    void initTestCase()
    {
        _backend = std::make_unique<BootedBackend>();
        local::registerAnalysisKinds(_backend->server());
        // The counter runs on across the slots and is not reset, so a slot notes its value first
        // and compares the difference. The lambda captures this object, which owns the backend and
        // so outlives the observer.
        _backend->server().setRequestObserver([this](const local::HttpRequest &request) {
            if (request.path == QLatin1String("/functions/v1/ai-generate"))
                ++_aiCalls;
        });
        const QString fixtures = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR");
        // The seeding reports the ids it stored; comparing the whole list catches a missing or
        // renamed fixture before a slot depends on it.
        QCOMPARE(local::seedSampleCommentaries(_backend->server(), fixtures), (QStringList{"scofield", "tdavid"}));
        QVERIFY(local::seedSampleCommentaryVerseIndex(_backend->server(), fixtures, QStringLiteral("scofield")) > 0);
        SupabaseService::instance().resetForTesting();
        CommentaryCatalogService::instance().resetForTesting();
        CommentaryConsensusService::clearMemoryForTesting();
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        {
            // Marks the coachmark as seen, so that it does not cover the reader in the pictures.
            // The block drops this handle on the preferences before the boot opens the same
            // directory.
            auto prefs = PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        // The Concise Commentary is built in; the Treasury of David is downloaded beside it.
        install(QStringLiteral("tdavid"), QStringLiteral("C. H. Spurgeon"), QStringLiteral("1869\u20131885"),
                QStringLiteral("The Treasury of David"));
        // The store was filled during the boot, before the download, so it has to read its storage
        // again to know the new commentary.
        runToEnd(_window->services()->bibleStudyStore().reloadCommentariesFromStorage());
        CommentaryCatalogService::instance().resetForTesting();
        // Signs up an account on the local backend, so the slots run with a signed-in user.
        runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("compare@example.org"),
                                                                     QStringLiteral("secret-pass")));
    }

    void cleanupTestCase()
    {
        // Teardown runs from the user to the provider: the window goes first, while the backend it
        // talks to still exists, then the boot's own state, then the backend. The shared services
        // are cleared last, so nothing of this class carries over in the process.
        _window.reset();
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
        CommentaryCatalogService::instance().resetForTesting();
        CommentaryConsensusService::clearMemoryForTesting();
    }

    // Follows one comparison in the narrow sheet from idle through running to done, then closes
    // and reopens the sheet to show that the answer is kept. The finished answer for Genesis 1:26
    // is used again by the panel slot further down.
    void genesisInTheSheet()
    {
        MainWindow &window = *_window;
        window.resize(420, 860);
        // Slow deltas, so that the stream can be seen running.
        _backend->server().setFunctionHandler(QStringLiteral("ai-generate"), [](const Json &body) {
            Json answer = local::AiGenerateFunction::streamedAnswer(local::commentaryConsensusOutput(body));
            // Thirty milliseconds between chunks keep the running phase open long enough for the
            // polling below to see it and for a picture to be taken.
            answer["chunkDelayMs"] = 30;
            return answer;
        });
        _app->router().go(QStringLiteral("/bible?book=genesis&chapter=1&verse=26&translation=kjv&drawer=open"));
        QTRY_VERIFY_WITH_TIMEOUT(consensusSheetBody(window), 10000);
        VerseSheetBody *body = consensusSheetBody(window);
        QTRY_VERIFY_WITH_TIMEOUT(sheetIdle(body), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(body->content()->findChild<CommentaryConsensusButton *>(), 10000);
        auto *button = body->content()->findChild<CommentaryConsensusButton *>();
        // The label states the number of commentators, so this also proves that the passage has
        // two voices before anything is compared.
        QCOMPARE(button->spokenLabel(), QStringLiteral("Compare how 2 commentators read Genesis 1:26: senses of Scripture, "
                                                       "agreements and disagreements"));
        tap(button->bounce());
        QTRY_VERIFY(window.findChild<ModalSheet *>());
        auto *sheet = window.findChild<ModalSheet *>();
        auto *view = sheet->findChild<CommentaryConsensusView *>();
        QVERIFY(view);
        QCOMPARE(view->phase(), CommentaryConsensusView::Phase::idle);
        // The sheet slides up, so its height is polled until it lies within a hundredth of 0.85 of
        // the available height; 0.845 would pass and 0.83 would not.
        QTRY_VERIFY(std::abs(sheet->heightFraction() - 0.85) < 0.01);
        // Noted before the tap, so that exactly one more call can be demanded once the stream is
        // done and again after the sheet is reopened.
        const int callsBefore = _aiCalls;
        tap(view->findChild<ConsensusButton *>(QStringLiteral("ConsensusCompareButton")));
        QTRY_VERIFY_WITH_TIMEOUT(runningWithAReading(view), 10000);
        QVERIFY(view->findChild<QWidget *>(QStringLiteral("ConsensusProgress")));
        QVERIFY(saveSettledShot(window, QStringLiteral("consensus-running-genesis-1-26-420x860.png")));

        QTRY_COMPARE_WITH_TIMEOUT(view->phase(), CommentaryConsensusView::Phase::done, 20000);
        QCOMPARE(_aiCalls, callsBefore + 1);
        // The answer and the digest are checked apart: the answer is what the backend streamed,
        // the digest what the view was given to compare.
        QCOMPARE(view->answer()->voices.size(), 2);
        QCOMPARE(view->digest().voices.at(0).author, QStringLiteral("Matthew Henry"));
        QCOMPARE(view->digest().voices.at(1).author, QStringLiteral("C. I. Scofield"));
        // The rows are built after the phase changes, so their number is polled.
        QTRY_COMPARE(view->findChildren<ConsensusReadingRow *>().size(), 2);
        // Matthew Henry's evidence row holds his own words.
        auto *card = view->findChild<ConsensusExpandableCard *>();
        QVERIFY(card);
        // Expanding the card creates its quotes, which is why they are looked for only after the
        // toggle.
        card->toggle();
        QTRY_VERIFY(card->findChild<ConsensusQuote *>());
        ConsensusQuote *quote = card->findChildren<ConsensusQuote *>().first();
        QVERIFY(quote->evidence().exact);
        QVERIFY(!quote->highlighted().isEmpty());
        // An exact quote has to occur word for word in the commentator's own text. The check for
        // an empty highlight comes first, because contains() is true for an empty string and would
        // prove nothing.
        QVERIFY(consensusVoiceText(view->digest().voices.at(0)).contains(quote->highlighted()));
        // The second toggle folds the card again, and the stack of voices coming back into view
        // shows that it has closed.
        card->toggle();
        QTRY_VERIFY(card->findChild<ConsensusVoiceStack *>() && card->findChild<ConsensusVoiceStack *>()->isVisible());
        QTRY_VERIFY(settled(view));
        // The rose at the top of the sheet, the sections and readings below it.
        auto *scroll = sheet->findChild<QScrollArea *>(QStringLiteral("CommentaryConsensusSheet"));
        // Maps the rose's top into the scrolled content and stops 8 pixels short of it, leaving a
        // small gap above: a rose at y 300 gives a scroll value of 292. The bar clamps the value
        // to its range, so a rose near the top is no problem.
        scroll->verticalScrollBar()->setValue(view->findChild<CommentaryConsensusRose *>()->mapTo(scroll->widget(), QPoint()).y() - 8);
        QVERIFY(saveSettledShot(window, QStringLiteral("consensus-sheet-genesis-1-26-420x860.png")));
        sheet->close();
        QTRY_VERIFY(!window.findChild<ModalSheet *>());

        // Opened again: the kept answer, with no request.
        tap(body->content()->findChild<CommentaryConsensusButton *>()->bounce());
        QTRY_VERIFY(window.findChild<ModalSheet *>());
        // The view is looked up afresh, since the first one belonged to the sheet that has been
        // closed.
        auto *again = window.findChild<ModalSheet *>()->findChild<CommentaryConsensusView *>();
        QCOMPARE(again->phase(), CommentaryConsensusView::Phase::done);
        // Still one call above the starting value: reopening the sheet took the kept answer and
        // sent nothing.
        QCOMPARE(_aiCalls, callsBefore + 1);
        window.findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!window.findChild<ModalSheet *>());
        // Takes the slow handler away, so that its delay does not stretch the comparisons in later
        // slots.
        _backend->server().setFunctionHandler(QStringLiteral("ai-generate"), {});
        body->close();
    }

    // Builds two views directly from made-up entries, without a window or a sheet. Only the first
    // is told to compare; the second has to follow it through running to done, because both stand
    // for the same reference and the same voices.
    void twoViewsOfOnePassageShareOneRequest()
    {
        QList<CommentaryEntry> entries;
        for (const char *author : {"First Voice", "Second Voice"}) {
            CommentaryEntry entry;
            entry.author = QString::fromLatin1(author);
            // Both authors get the same words, so the local answer has no disagreement to report
            // and the view shows its notice for that case.
            entry.text = QStringLiteral("The heavens declare the glory of God and the firmament shows his handiwork.");
            entry.bookName = QStringLiteral("Psalms");
            entry.chapter = 19;
            entry.verse = 1;
            entries.append(entry);
        }
        // The entries differ in their author, so the grouping yields two voices, enough for a
        // comparison.
        const QList<CommentaryVoice> voices = groupCommentaryVoices(entries);
        CommentaryConsensusView one(QStringLiteral("Psalms 19:1"), voices);
        CommentaryConsensusView two(QStringLiteral("Psalms 19:1"), voices);
        QCOMPARE(two.phase(), CommentaryConsensusView::Phase::idle);
        const int before = _aiCalls;
        one.compare();
        // Checked without waiting: the second view has to learn of the run within the first view's
        // compare() call.
        QCOMPARE(two.phase(), CommentaryConsensusView::Phase::running);
        QTRY_COMPARE_WITH_TIMEOUT(one.phase(), CommentaryConsensusView::Phase::done, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(two.phase(), CommentaryConsensusView::Phase::done, 10000);
        QCOMPARE(one.answer(), two.answer());
        // One call for two finished views shows that the request was shared and not repeated.
        QCOMPARE(_aiCalls, before + 1);
        // Without disagreement among them, the view says so.
        QVERIFY(one.findChild<QWidget *>(QStringLiteral("ConsensusNoDisagreement")));
    }

    // Covers the panel's three outcomes: a note when a passage has no commentator, another note
    // when it has one, and a view when it has two.
    void thePanelExplainsWhenThereIsNobodyToCompare()
    {
        AppServices &services = *_window->services();
        // No book has this id, so the lookup ends without voices and the panel shows its note in
        // place of a view.
        CommentaryConsensusPanel none(services, {{"Nowhere 1:1", "nowhere", 1, 1, 1}});
        QTRY_VERIFY_WITH_TIMEOUT(none.findChild<KitText *>(QStringLiteral("ConsensusPanelNote")), 10000);
        QCOMPARE(none.findChild<KitText *>(QStringLiteral("ConsensusPanelNote"))->text(),
                 QStringLiteral("No commentator has written on Nowhere 1:1 yet."));
        QVERIFY(!none.view());
        // The first verse of Genesis 1 that one commentator alone wrote on.
        std::optional<ConsensusPassage> lone;
        QString author;
        // Genesis 1 has 31 verses. The loop stops at the first with exactly one voice and passes
        // over verses with none or several, so the slot does not depend on a fixed verse in the
        // fixtures. If no verse qualifies, the check after the loop fails before the empty
        // optional is read.
        for (int verse = 1; verse <= 31 && !lone; ++verse) {
            const ConsensusPassage passage{QStringLiteral("Genesis 1:%1").arg(verse), QStringLiteral("genesis"), 1, verse, verse};
            // Runs the lookup to its end before going on, so the lambda's reference to the
            // services stays valid for as long as it is used.
            const QList<CommentaryVoice> voices = runToEnd(cachedConsensusVoices(
                services.bibleText(), passage, [&services](const QString &book, int chapter, int at) {
                    return services.bibleStudyStore().getCommentariesForVerse(book, chapter, at);
                }));
            if (voices.size() == 1) {
                lone = passage;
                author = voices.first().author;
            }
        }
        QVERIFY(lone);
        // The lone passage comes first and is the one shown at the start; Genesis 1:26 is at index
        // 1, which selectPassage() picks further down.
        CommentaryConsensusPanel one(services, {*lone, {"Genesis 1:26", "genesis", 1, 26, 26}});
        QTRY_VERIFY_WITH_TIMEOUT(one.findChild<KitText *>(QStringLiteral("ConsensusPanelNote")), 10000);
        QCOMPARE(one.findChild<KitText *>(QStringLiteral("ConsensusPanelNote"))->text(),
                 QStringLiteral("Only %1 has written on %2 \u2014 there is no one to compare with yet.").arg(author, lone->reference));
        // The second passage's chip shows its two voices in a view, the comparison kept from before.
        one.selectPassage(1);
        QTRY_VERIFY_WITH_TIMEOUT(one.view(), 10000);
        QCOMPARE(one.view()->digest().voices.size(), 2);
        // Done without a tap on compare, which rests on the Genesis slot having finished this
        // comparison earlier. Qt Test runs the slots in the order of their declaration, so moving
        // this one ahead of it would change the phase found here.
        QCOMPARE(one.view()->phase(), CommentaryConsensusView::Phase::done);
    }

    // Checks the wide layout, where the comparison replaces the content of the inspector panel and
    // no modal sheet opens. It reuses the window of the earlier slots at a new size.
    void psalmInlineFromTheReader()
    {
        MainWindow &window = *_window;
        window.resize(1280, 800);
        TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
        QTRY_VERIFY(scaffold && scaffold->desktopLayout());
        for (DesktopRailItem *item : scaffold->rail()->items())
            if (item->item().label == QStringLiteral("Bible"))
                tap(item);
        _app->router().go(QStringLiteral("/bible?book=psalms&chapter=23&translation=kjv"));
        // Looks the reader up at each poll, because navigation may replace it, and waits for the
        // right book and chapter with the veil lifted. Asking for the verse before that could
        // reach the page still on its way out.
        const auto psalmShown = [&window] {
            BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
            return reader && reader->bookId() == QStringLiteral("psalms") && reader->chapter() == 23 && !reader->veiled();
        };
        QTRY_VERIFY_WITH_TIMEOUT(psalmShown(), 10000);
        BibleScreen &reader = *shownWidgetOf<BibleScreen>(window);
        // Verse 1 asks for its sheet, as the verse's tap asks the reader.
        _app->router().go(QStringLiteral("/bible?book=psalms&chapter=23&verse=1&translation=kjv&drawer=open"));
        QTRY_VERIFY_WITH_TIMEOUT(consensusSheetBody(window), 10000);
        VerseSheetBody *body = consensusSheetBody(window);
        QCOMPARE(body->inputs().surface, VerseSheetSurface::desktopPanel);
        QCOMPARE(body->inputs().reference(), QStringLiteral("Psalms 23:1"));
        // The compare button depends on the loaded commentaries, so the sheet has to be idle
        // before the button is looked for.
        QTRY_VERIFY_WITH_TIMEOUT(sheetIdle(body), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(body->content()->findChild<CommentaryConsensusButton *>(), 10000);
        tap(body->content()->findChild<CommentaryConsensusButton *>()->bounce());
        // The content widget is swapped inside the same body, so its object name tells when the
        // comparison has taken over.
        QTRY_VERIFY(body->content()->objectName() == QStringLiteral("VerseConsensusInline"));
        QVERIFY(!window.findChild<ModalSheet *>());
        auto *view = body->content()->findChild<CommentaryConsensusView *>();
        QVERIFY(view);
        QCOMPARE(view->digest().voices.size(), 2);
        // A view may open already finished when its answer has been kept, and then it needs no
        // tap; both paths meet in the wait for done.
        if (view->phase() == CommentaryConsensusView::Phase::idle)
            tap(view->findChild<ConsensusButton *>(QStringLiteral("ConsensusCompareButton")));
        QTRY_COMPARE_WITH_TIMEOUT(view->phase(), CommentaryConsensusView::Phase::done, 20000);
        // A panel still changing its width would lay the view out anew, so the picture waits for
        // the resizing to end as well as for the cards.
        QTRY_VERIFY(!reader.inspectorPanel()->isResizing());
        QTRY_VERIFY(settled(view));
        QVERIFY(saveSettledShot(window, QStringLiteral("consensus-inline-psalm-23-1-1280x800.png")));
        // The pill leads back to the commentators.
        tap(body->content()->findChild<ConsensusBackPill *>());
        QTRY_VERIFY(body->content()->findChild<CommentaryVoicePager *>());
    }

private:
    // Puts the fixture into the backend's storage, then lets the catalog service download and
    // install it through an entry that points there. The object has to be stored before the
    // download starts. For the id tdavid, the file tdavid.compact.json is served as
    // tdavid/index.compact.json.
    void install(const QString &id, const QString &author, const QString &period, const QString &source)
    {
        _backend->server().putObject(QStringLiteral("commentaries"), id + QStringLiteral("/index.compact.json"),
                                     consensusFixtureBytes(id + QStringLiteral(".compact.json")),
                                     QStringLiteral("application/json"));
        // The address repeats the bucket and key used for the stored object; if one of them
        // changes, the other has to follow or the download finds nothing.
        const QString dataUrl = _backend->server().url().toString() + QStringLiteral("/storage/v1/object/public/commentaries/")
                                + id + QStringLiteral("/index.compact.json");
        runToEnd(CommentaryCatalogService::instance().downloadAndInstall(CatalogEntry::fromJson(
            Json{{"id", id.toStdString()}, {"author", author.toStdString()}, {"category", "Puritans"},
                 {"period", period.toStdString()}, {"source", source.toStdString()}, {"source_url", nullptr},
                 {"portrait_url", nullptr}, {"data_url", dataUrl.toStdString()}})));
    }

    // Members are destroyed in reverse order, so the window would go before its data directory and
    // the backend even if the cleanup slot had not reset them.
    std::unique_ptr<BootedBackend> _backend;
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Borrowed from the boot and not deleted here; it must not be used once the window has been
    // reset.
    LectorioApp *_app = nullptr;
    // Counts requests to the generating function since the observer was set, including those of
    // earlier slots.
    int _aiCalls = 0;
};

LECTORIO_TEST(ConsensusScreenTest)
#include "consensus_screen_test.moc"
