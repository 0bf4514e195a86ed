/*
 * Checks that the Interlinear tab shows a verse's original words when the app runs with no backend
 * configured. One booted journey is shared by the whole class: it is started once, used by each
 * data row in turn, then saved and closed. For each row the verse sheet is opened, the tab
 * selected, and the word count compared both in the loaded alignment and in the pieces drawn from
 * it.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_token_flow.h"
#include "services/session/supabase_config.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// A fresh data folder of a copy with no account server: the tagged Hebrew
// Bible and Greek New Testament ship with the program, so the Interlinear
// reads both Testaments word by word and offers no download that cannot come.
class InterlinearOfflineJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots, and skips them if it fails. They can
    // therefore use `_journey` without testing it for null.
    void initTestCase()
    {
        // The inner parentheses mark the assignment as intended: the pointer is stored and then
        // tested for null in one step.
        QVERIFY((_journey = bootPastFirstRun(JourneyBackend::none)));
        QVERIFY(!SupabaseConfig::isConfigured());
        const QString toBible = _journey->clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
    }
    // Ends the journey while the test run is still going, and not only when the test object is
    // destroyed.
    void cleanupTestCase() { _journey.reset(); }

    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row.
    void theInterlinearShowsTheVersesWords_data()
    {
        // The order of the columns is the order in which each row streams its values. A new column
        // needs a value in both rows and a QFETCH in the test.
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("originalWords");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("shot");
        // One row for each Testament. `word` is handed to `openVerseSheet`, `originalWords` is the
        // count of original words, and `second` is the original word at index 1.
        QTest::newRow("Genesis 1:1") << QStringLiteral("genesis") << 1 << 1 << QStringLiteral("beginning") << 7
                                     << QStringLiteral("\u05D1\u05BC\u05B8\u05E8\u05B8\u05A3\u05D0")
                                     << QStringLiteral("interlinear-offline-genesis-1-1-1280x800.png");
        QTest::newRow("John 3:16") << QStringLiteral("john") << 3 << 16 << QStringLiteral("loved") << 25
                                   << QStringLiteral("γὰρ") << QStringLiteral("interlinear-offline-john-3-16-1280x800.png");
    }

    void theInterlinearShowsTheVersesWords()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, word);
        QFETCH(int, originalWords);
        QFETCH(QString, second);
        QFETCH(QString, shot);
        MainWindow &window = _journey->window();
        const QString opened = openVerseSheet(window, book, chapter, verse, word);
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        const QString tab = selectSheetTab(window, QStringLiteral("Interlinear"));
        QVERIFY2(tab.isEmpty(), qPrintable(tab));
        OriginalTextPanel *panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded(), 20000);
        // Both pointers are used without further tests below. If either is missing, the panel's
        // own message is printed as the reason.
        QVERIFY2(panel->alignment() && panel->originalVerse(), qPrintable(panel->message()));
        QVERIFY(!panel->offersDownload());
        QCOMPARE(panel->alignment()->original.size(), originalWords);
        // The strings are compared code unit by code unit, so the same word with its accents or
        // points encoded differently would not match.
        QCOMPARE(panel->alignment()->original.at(1).surface, second);
        // The drawn pieces are counted too: 7 loaded words for Genesis 1:1 must also give 7 pieces
        // on screen.
        QCOMPARE(panel->originalVerse()->pieces().size(), originalWords);
        // A download card may exist in the window as long as it is hidden. A visible one fails
        // with its headline.
        for (const AssetPackProgressCard *card : window.findChildren<AssetPackProgressCard *>())
            QVERIFY2(!card->isVisible(), qPrintable(card->view().headline));
        QVERIFY(scrollIntoViewOnWindow(window, panel->originalVerse()));
        QVERIFY(saveSettledShot(window, shot));
    }

    // Slots run in the order they are declared, so this saves the window as the last data row,
    // John 3:16, left it.
    void theWalkEndsOnTheInterlinear() { QVERIFY(_journey->saveScreen(QStringLiteral("interlinear-offline"))); }

private:
    // Owned here and shared by the slots, so each data row starts from the window state the row
    // before it left.
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("interlinear-offline", InterlinearOfflineJourney)
namespace {
const bool kInterlinearOfflineJourney = registerJourney("interlinear-offline", {QStringLiteral("interlinear-offline")});
}

#include "interlinear_offline_journey_test.moc"
