/*
 * Checks that the reader's place survives changes to the page around it. The first half measures
 * where a word of John 3:16 is drawn, switches parallel reading on and then off through the
 * translation dropdown, and compares the positions. The second half studies a word of Matthew
 * 6:28, tries the speaker button, then opens Matthew 11:28 from the verses drawer and checks where
 * it lands. The lookup helpers return null or false until their widget is ready, which lets the
 * polling macros and click finders call them repeatedly. Positions are read only after
 * settledWordY sees no more movement.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/lexicon_text/presentation/widgets/lexicon_speak_button.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "features/reader_core/presentation/translation/translation_parallel_rows.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/word_study/presentation/widgets/word_study_examples_list.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "services/bible/reader/translation_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Gives the panel only when its parallel row exists and the toggle is drawn at rest, so a caller
// that gets a pointer can click the toggle without chasing an opening animation. Otherwise the
// result is null.
TranslationDropdownPanel *shownDropdown(QWidget &window)
{
    auto *panel = shownWidgetOf<TranslationDropdownPanel>(window);
    return panel && panel->parallelRow() && drawnAtRest(panel->parallelRow()->toggle()) ? panel : nullptr;
}

// False covers two cases, a switch in the other position and a dropdown that is not ready. To
// prove the switch is off, ask for off; a false answer to on is not enough.
bool parallelShownIs(QWidget &window, bool on)
{
    TranslationDropdownPanel *panel = shownDropdown(window);
    return panel && panel->parallelRow()->value() == on;
}

// Looks at visibility as well as existence, because findChildren also returns hidden rows, which
// must not count as parallel reading being on.
bool showsParallelRows(BibleScreen &reader)
{
    const QList<ParallelVerseRow *> rows = reader.findChildren<ParallelVerseRow *>();
    return std::any_of(rows.cbegin(), rows.cend(), [](const ParallelVerseRow *row) { return row->isVisible(); });
}

// The texts of the shown parallel rows.
QStringList shownParallelTexts(BibleScreen &reader)
{
    QStringList texts;
    for (const ParallelVerseRow *row : reader.findChildren<ParallelVerseRow *>())
        if (row->isVisible())
            texts << row->data().text;
    return texts;
}

// Where the verse's word is drawn in the reader's viewport, once nothing moves.
std::optional<int> settledWordY(BibleScreen &reader, const QString &verseId, const QString &text)
{
    // Holds the position from the last poll that found the word. It starts empty, and an empty
    // optional never equals a number, so the first reading cannot settle by itself.
    std::optional<int> y;
    const bool settled = QTest::qWaitFor(
        [&] {
            // While the reader is veiled, scrolling or resizing no position is taken, since a
            // reading made then could match the next one by chance.
            if (reader.veiled() || reader.scrollView()->isScrolling() || reader.inspectorPanel()->isResizing())
                return false;
            const ShownWord word = shownWord(reader, verseId, text);
            if (!word.flow)
                return false;
            // The rectangle is in the flow's own coordinates; mapping its centre to the viewport
            // gives a y that scrolling changes, which is what the test compares.
            const int now = word.flow->mapTo(reader.scrollView()->viewport(), word.flow->itemRect(word.item)->center().toPoint()).y();
            // Two successive readings must agree. Readings of 310, 302 and 302 settle on the third
            // poll and return 302.
            const bool same = y == now;
            y = now;
            return same;
        },
        10000);
    // On timeout the last reading is dropped and nothing is returned, so a word still moving is
    // never reported as settled.
    return settled ? y : std::nullopt;
}

// The drawer's card of that verse, once listed.
QWidget *drawerCard(QWidget &window, const QString &book, int chapter, int verse)
{
    // Null while the drawer is absent, loading or without its list, so this can be polled until
    // the card appears.
    auto *drawer = window.findChild<WordStudyVersesDrawerContent *>();
    if (!drawer || drawer->loading() || !drawer->examples())
        return nullptr;
    const QList<WordStudyOccurrence> shown = drawer->shownOccurrences();
    const QList<QWidget *> &cards = drawer->examples()->cards();
    // Occurrences and cards are matched by index, so both lists must keep the same order. Stopping
    // at the shorter one keeps the index valid while the cards lag behind the occurrences.
    for (qsizetype i = 0; i < shown.size() && i < cards.size(); ++i)
        if (shown[i].bookId == book && shown[i].chapter == chapter && shown[i].verse == verse)
            return cards[i];
    return nullptr;
}

} // namespace

// The verse a reader is at stays there while the page changes around it.
class ReaderSpotJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Parallel reading on and off again: each time John 3:16 stays where it was
    // read; then a verse opened from a word's verses drawer is the one shown.
    void parallelAndDrawerKeepTheVerse()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);

        // The order matters: the first pass needs parallel reading off at the start, and the
        // second uses the on state the first one left.
        for (const bool on : {true, false}) {
            const std::optional<int> before = settledWordY(*reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
            QVERIFY(before);
            JOURNEY_CLICK(window, reader->header()->pill());
            // Waiting for the opposite value proves both that the dropdown is ready and that the
            // coming click will really change something.
            QTRY_VERIFY_WITH_TIMEOUT(parallelShownIs(window, !on), 10000);
            // The return type is spelled out because the two branches otherwise have no common
            // type that the click macro's finder could use as a QWidget pointer.
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
                TranslationDropdownPanel *panel = shownDropdown(window);
                return panel ? panel->parallelRow()->toggle() : nullptr;
            });
            QTRY_VERIFY(parallelShownIs(window, on));
            // The dropdown has to be gone before the position is read again, and the page must
            // have gained or lost its rows, or the old layout would be measured.
            pressKeyOnWindow(window, Qt::Key_Escape);
            QTRY_VERIFY(!shownWidgetOf<TranslationDropdownPanel>(window));
            QTRY_VERIFY_WITH_TIMEOUT(showsParallelRows(*reader) == on, 10000);

            const std::optional<int> after = settledWordY(*reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
            QVERIFY2(after, on ? "parallel on: 3:16 is not shown" : "parallel off: 3:16 is not shown");
            // The word must be in view and within a quarter of the viewport of its old place. In a
            // 700 px viewport the allowance is 175 px: from y 300, 470 passes and 480 fails.
            QVERIFY2(*after >= 0 && *after < reader->scrollView()->viewportHeight()
                         && std::abs(*after - *before) <= reader->scrollView()->viewportHeight() / 4,
                     qPrintable(QStringLiteral("parallel %1: \"loved\" moved from y %2 to %3")
                                    .arg(on ? QStringLiteral("on") : QStringLiteral("off"))
                                    .arg(*before)
                                    .arg(*after)));
            if (on) {
                // A new parallel view pairs the two built-in translations: every row reads.
                QCOMPARE(window.services()->translationStore().secondTranslationId(), QStringLiteral("web"));
                QStringList rows;
                // The list is refilled on every poll, and it must be non-empty first, because
                // none_of is true for an empty list.
                QTRY_VERIFY_WITH_TIMEOUT(!(rows = shownParallelTexts(*reader)).isEmpty() &&
                                             std::none_of(rows.cbegin(), rows.cend(),
                                                          [](const QString &text) {
                                                              return text.isEmpty() || text == kParallelNotIncludedText;
                                                          }),
                                         10000);
                QVERIFY(saveSettledShot(window, QStringLiteral("reader-parallel-on-1280x800.png")));
                QVERIFY(saveSettledShot(window, QStringLiteral("parallel-default-1280x800.png")));
            }
        }

        // A verse near its chapter's end, from the word's verses drawer: the reader lands on it.
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("matthew"), 6, 28));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("matthew"), 6, 28)), 20000);
        // Holding the word opens its study only once the word layer knows it as a lexical word, so
        // the hold waits for that data.
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("matthew"), 6, 28, QStringLiteral("toil"), 0),
            30000);
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("matthew:6:28"), QStringLiteral("toil")));
        // Captures the current reader pointer by value, so it is defined after the reader at
        // Matthew 6:28 is found and used only until the drawer leads elsewhere. The chip counts
        // once it is ready, visible and the panel has stopped resizing.
        const auto countChip = [reader]() -> QWidget * {
            auto *chip = reader->inspectorPanel()->findChild<LexiconVerseCountChip *>();
            return chip && chip->isReady() && chip->isVisible() && !reader->inspectorPanel()->isResizing() ? chip : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(countChip(), 30000);
        // The speaker beside the headword: whatever it has to say about the voice leaves "Found N verses" in view.
        const auto speaker = [reader]() -> QWidget * {
            auto *button = reader->inspectorPanel()->findChild<LexiconSpeakButton *>();
            return button && button->isVisible() && drawnAtRest(button) ? button : nullptr;
        };
        JOURNEY_CLICK_FOUND(window, speaker);
        // The finder returns a LexiconSpeakButton or null under a QWidget type, so this downcast
        // is valid, and the null case is checked next.
        auto *speak = static_cast<LexiconSpeakButton *>(speaker());
        QVERIFY(speak);
        // Either outcome is accepted, a notice or actual speech, so the test does not depend on
        // the machine having a voice.
        QTRY_VERIFY_WITH_TIMEOUT(!speak->notice().isEmpty() || speak->isSpeaking(), 10000);
        const auto *chip = static_cast<LexiconVerseCountChip *>(countChip());
        QVERIFY(chip);
        // Taken in global coordinates so it can be compared with the snack bar, which has a
        // different parent coordinate system.
        const QRect chipOnScreen(chip->mapToGlobal(QPoint(0, 0)), chip->size());
        // A tip is placed by the screen's bounds, not the page's: none may carry the notice over the page.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // Qt shows its tooltips as a top-level QLabel with the object name qtooltip_label. The
            // check fails only when such a label is visible and carries exactly the speaker's
            // notice; other tooltips pass.
            const auto *tip = qobject_cast<QLabel *>(top);
            QVERIFY2(!(tip && top->objectName() == QLatin1String("qtooltip_label") && top->isVisible()
                       && !speak->notice().isEmpty() && tip->text() == speak->notice()),
                     qPrintable(QStringLiteral("the notice shows as a tooltip: \"%1\"").arg(tip ? tip->text() : QString())));
        }
        // With speech and no notice there is nothing to place, so the snack bar is required only
        // when there is text to show.
        if (!speak->notice().isEmpty()) {
            const SnackBar *bar = SnackBar::shownOver(&window);
            QVERIFY2(bar && bar->isVisible(), qPrintable(speak->notice()));
            QVERIFY(!QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()).intersects(chipOnScreen));
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("word-speaker-notice-1280x800.png")));
        JOURNEY_CLICK_FOUND(window, countChip);
        QTRY_VERIFY_WITH_TIMEOUT(drawerCard(window, QStringLiteral("matthew"), 11, 28), 30000);
        // The card may be listed below the visible part of the drawer, so it is scrolled into view
        // before the finder looks it up again for the click.
        QVERIFY(scrollIntoViewOnWindow(window, drawerCard(window, QStringLiteral("matthew"), 11, 28)));
        JOURNEY_CLICK_FOUND(window, [&] { return drawerCard(window, QStringLiteral("matthew"), 11, 28); });
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("matthew"), 11, 28)), 20000);
        // Waits for the landing to come to rest, so the offset read below belongs to the final
        // position. A y of 0 would still pass, as only the presence of a value is tested.
        QVERIFY(settledWordY(*reader, QStringLiteral("matthew:11:28"), QStringLiteral("labour")));
        const std::optional<int> row = reader->scrollView()->rowOfVerse(11, 28);
        // The verse needs a row that currently has a widget, not just a place in the layout.
        QVERIFY(row && reader->scrollView()->rowWidget(*row));
        const std::optional<double> top = reader->scrollView()->verseTop(11, 28);
        QVERIFY(top);
        // verseTop is measured along the whole text and offset is how far it is scrolled: 5200
        // less 5000 puts the verse 200 px below the viewport's top. In a 700 px viewport the limit
        // is 420, so that passes.
        const double shownAt = *top - reader->scrollView()->offset();
        QVERIFY2(shownAt >= 0 && shownAt < reader->scrollView()->viewportHeight() * 0.6,
                 qPrintable(QStringLiteral("Matthew 11:28 is drawn at %1 of a %2 px viewport, top verse %3:%4")
                                .arg(shownAt)
                                .arg(reader->scrollView()->viewportHeight())
                                .arg(reader->chapter().value_or(0))
                                .arg(reader->topVisibleVerse(reader->chapter().value_or(0)).value_or(0))));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-drawer-landing-1280x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("reader-spot")));
    }
};

LECTORIO_JOURNEY_STAGE("reader-spot", ReaderSpotJourney)
namespace {
// The call runs when this constant is initialised at program start, making the stage known under
// the name its macro also uses.
const bool kReaderSpotJourney = registerJourney("reader-spot", {QStringLiteral("reader-spot")});
}
#include "reader_spot_journey_test.moc"
