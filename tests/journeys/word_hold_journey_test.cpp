#include "journey_boot.h"
#include "journey_reader.h"

#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The verse pane of that verse, settled beside the text; none before.
VerseSheetBody *settledVersePane(QWidget &window, BibleScreen &reader, int chapter, int verse)
{
    auto *sheet = shownWidgetOf<VerseSheetBody>(window);
    return sheet && sheet->inputs().chapter == chapter && sheet->inputs().verse == verse &&
                   reader.inspectorPanel()->isOpen() && !reader.inspectorPanel()->isResizing()
               ? sheet
               : nullptr;
}

// The one word the reader holds selected, as "verse|token"; empty for none or several.
QString soleSelection(BibleScreen &reader)
{
    const QStringList selected = reader.wordLayer().selectedWordIds();
    return selected.size() == 1 ? selected.constFirst() : QString();
}

} // namespace

// A word held in the WEB opens its own pane, whatever was open before: "so" of John 3:16 held
// while the verse pane frames the whole verse opens the word's study, "he" its word actions,
// and "am" of John 5:17 ("I am working", for the Greek's one verb) its word actions from a
// closed pane; its "My" stands for μου, as the KJV's does.
class WordHoldJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aHeldWordOpensItsOwnPane()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        JOURNEY_CHECK(openVerseInTranslationOnWindow(window, QStringLiteral("web"), QStringLiteral("john"), 3, 16));
        BibleScreen *reader = readerShowing(window, QStringLiteral("john"), 3, 16);
        QTRY_VERIFY_WITH_TIMEOUT(reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3,
                                                                   16, QStringLiteral("so"), 0),
                                 30000);

        // A tap opens the verse pane, the whole verse selected.
        JOURNEY_CHECK(tapWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("so")));
        QTRY_VERIFY_WITH_TIMEOUT(settledVersePane(window, *reader, 3, 16), 10000);
        QVERIFY(reader->wordLayer().selectedWordIds().size() > 1);

        // Held, "so" opens its own study, only it selected.
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("so")));
        const auto study = [&]() -> LexiconHeaderBlock * {
            auto *header = reader->inspectorPanel()->findChild<LexiconHeaderBlock *>();
            return header && header->chip()->isReady() && !reader->inspectorPanel()->isResizing() &&
                           pagesSettledIn(window)
                       ? header
                       : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<VerseSheetBody>(window) && study(), 20000);
        const QString so = soleSelection(*reader);
        QVERIFY2(so.startsWith(QStringLiteral("john:3:16|")),
                 qPrintable(reader->wordLayer().selectedWordIds().join(' ')));
        QCOMPARE(reader->wordLayer().selectionsInOrder().constFirst().word, QStringLiteral("so"));
        QVERIFY(saveSettledShot(window, QStringLiteral("word-hold-so-john-3-16-1280x800.png")));

        // The verse pane again, then a word with no Greek of its own held: its word actions.
        JOURNEY_CHECK(closeInspectorOnWindow(window, *reader));
        QTRY_VERIFY_WITH_TIMEOUT(!reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing() &&
                                     !reader->scrollView()->isScrolling() && pagesSettledIn(window),
                                 10000);
        JOURNEY_CHECK(tapWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("he")));
        QTRY_VERIFY_WITH_TIMEOUT(settledVersePane(window, *reader, 3, 16), 10000);
        QVERIFY(!reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16,
                                                   QStringLiteral("he"), 0));
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("he")));
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<VerseSheetBody>(window) && shownWidgetOf<WordActionsBody>(window),
                                 20000);
        QCOMPARE(reader->wordLayer().selectionsInOrder().size(), 1);
        QCOMPARE(reader->wordLayer().selectionsInOrder().constFirst().word, QStringLiteral("he"));

        // "am" of John 5:17, held with the pane closed.
        JOURNEY_CHECK(closeInspectorOnWindow(window, *reader));
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("john"), 5, 17));
        QTRY_VERIFY_WITH_TIMEOUT(
            (reader = readerShowing(window, QStringLiteral("john"), 5, 17)) && pagesSettledIn(window), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 5,
                                                                   17, QStringLiteral("My"), 0),
                                 30000);
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("john:5:17"), QStringLiteral("am")));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<WordActionsBody>(window) && !shownWidgetOf<VerseSheetBody>(window),
                                 20000);
        QCOMPARE(reader->wordLayer().selectionsInOrder().constFirst().word, QStringLiteral("am"));
        QVERIFY(journey.saveScreen(QStringLiteral("word-hold")));
    }
};

LECTORIO_JOURNEY_STAGE("word-hold", WordHoldJourney)
namespace {
const bool kWordHoldJourney = registerJourney("word-hold", {QStringLiteral("word-hold")});
} // namespace

#include "word_hold_journey_test.moc"
