/*
 * Drives the verse mark picker with real clicks and keys, against a reader opened on KJV John 3,
 * and checks what reaches the study store, the reader's selected mark and motion preview, and the
 * snack bars over the picker's window. The usual path is to open the reader, add marks straight to
 * the store if needed, show the picker in its host, tap controls, then compare the results. The
 * reader has to be open first, since without an active one the picker has no panel. Saving,
 * removing and undoing finish on later event loop turns, so their results are awaited with the
 * QTRY macros.
 */
#include "support/booted_window.h"
#include "features/reader_core/application/reader_marks/reader_mark_editing.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_animation_chips.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_fill_toggle.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_option_cell.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_buttons.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_chip.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_header.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_panel.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_grid.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "features/bible/reader_screen/reader_screen_rig.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kJohn = QStringLiteral("john");
const QString kKjv = QStringLiteral("kjv");

// Clicks the middle of a picker control. QVERIFY returns from the function it stands in, so a
// failed check here marks the test as failed but leaves only this helper; the calling test goes
// on.
void tapPicker(QWidget *widget)
{
    QVERIFY(widget);
    // Controls built by the last tap are shown and laid out on the next turn.
    QTRY_VERIFY(widget->isVisible() && widget->width() > 0);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    // Lets work queued by the click run before the caller looks at the picker again. A test that
    // must see the state before any event turn cannot use this helper.
    QCoreApplication::processEvents();
}

// A sheet-sized window that shows the picker in place of its content.
struct PickerHost {
    QWidget window;
    // Turns null by itself once the picker is destroyed, whether by the deferred delete after
    // closing or by a test deleting it, so tests can read it at any time.
    QPointer<VerseMarkPicker> picker;
    // Counts the calls to the close callback, so a test can tell a picker that closed once from
    // one that stayed open.
    int closes = 0;

    PickerHost()
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::surface());
        window.setPalette(palette);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.resize(420, 860);
    }
    // Shows a picker for the spec and returns once events have run. It does not take out an
    // earlier picker, so a test that shows a second one in the same host first deletes the old one
    // or uses another host.
    VerseMarkPicker *show(VerseMarkPickerSpec spec)
    {
        // Replaces any close callback already in the spec. The lambda holds this host's address,
        // so the host must outlive the picker.
        spec.onClose = [this] {
            ++closes;
            // The callback can be running inside the picker's own click handling, so deletion is
            // put off with deleteLater. That is why the pointer is still set right after a close
            // and tests wait for it to empty.
            if (picker)
                picker->deleteLater();
        };
        picker = new VerseMarkPicker(std::move(spec), &window);
        window.layout()->addWidget(picker);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QCoreApplication::processEvents();
        return picker;
    }
    // Null both when there is no picker and when the picker has no panel. The picker may put a new
    // panel in place of the old one, so ask again after a tap instead of keeping the pointer.
    [[nodiscard]] MarkPickerPanel *panel() const { return picker ? picker->panel() : nullptr; }
    [[nodiscard]] QString snack() const
    {
        // The lookup takes a non-const widget, hence the cast. An empty string stands for no snack
        // bar, which lets tests compare for absence as they do for a message.
        const SnackBar *bar = SnackBar::shownOver(const_cast<QWidget *>(&window));
        return bar ? bar->message() : QString();
    }
    // Counts the snack bars under the window that are not hidden. The message alone would not show
    // that an older bar had been left standing beside the new one.
    [[nodiscard]] int visibleSnacks() const
    {
        int shown = 0;
        for (const SnackBar *bar : window.findChildren<SnackBar *>())
            shown += bar->isHidden() ? 0 : 1;
        return shown;
    }
};

// Covers one verse. The fields not named here keep their defaults, and a test for a range sets
// verseEnd on the returned spec.
VerseMarkPickerSpec johnThree(int verse, std::optional<Markup> mark = std::nullopt)
{
    return {.bookId = kJohn, .bookName = QStringLiteral("John"), .chapter = 3, .verse = verse,
            .translationId = kKjv, .initialMark = std::move(mark)};
}

// The reader on KJV John 3 with counted telemetry, and a picker host beside it.
struct PickerRig {
    // Declared before the hooks and the rig because the telemetry hook appends to it. Members are
    // destroyed in reverse order, so the list outlives both, and the host, declared last, takes
    // its picker down while the reader still exists.
    QStringList actions;
    DefaultReaderHooks hooks{{.telemetryAction = [this](const QString &action) { actions.append(action); }}};
    ReaderRig rig{QSize(1000, 800), [](AppServices &services) {
                      warmBooks(kKjv, {kJohn});
                      // Runs the store's initialisation to its end before the setup callback
                      // returns, so it is not left pending when marks are added.
                      runToEnd(BibleStudyStoreLifecycle::initialize(&services.bibleStudyStore()));
                  }};
    PickerHost host;

    [[nodiscard]] bool open() { return rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")); }
    [[nodiscard]] BibleStudyStore &study() const { return rig.services->bibleStudyStore(); }
    // Reached through the rig's screen, so call open() before this and marks().
    [[nodiscard]] ReaderMarkEditing &editing() const { return rig.screen()->markEditing(); }
    [[nodiscard]] ReaderVerseMarks &marks() const { return rig.screen()->verseMarks(); }
    [[nodiscard]] QList<Markup> chapterMarks() const { return study().getReaderMarksForChapter(kJohn, 3); }
    // Counts the words of the verse text itself, which gives the tests a figure to hold against
    // the count the reader registered.
    [[nodiscard]] int words(int verse) const { return readerWordCount(readerVerseText(kKjv, kJohn, 3, verse)); }

    // Puts a mark in the store without going through the picker. The returned copy equals the
    // stored one, so tests can compare whole marks, identity and creation time included.
    Markup add(MarkupType type, int verse, qint64 createdAt, std::optional<MarkupAnimation> animation = std::nullopt,
               bool fill = false, std::optional<QString> label = std::nullopt,
               const QString &translation = QStringLiteral("kjv"))
    {
        const int count = words(verse);
        // Word indexes count from 0 and the end is inclusive: For is 0, God 1, so 2, loved 3, the
        // 4 and world 5, six words in all.
        TextSelection selection{.text = QStringLiteral("For God so loved the world,"), .verseIndex = verse,
                                .startWordIndex = 0, .endWordIndex = 5, .verseWordCounts = QList<int>{count}};
        Markup mark = runToEnd(study().addReaderMark(animation, kJohn, 3, 36, QStringLiteral("#0E9490"), fill, label,
                                                     selection, translation, type));
        // Creation time decides the order in which the picker offers marks, so it is set to the
        // caller's number and stored with a second write. Two marks added in quick succession then
        // still have a known order.
        mark.createdAt = createdAt;
        runToEnd(study().updateMarkup(mark.id, mark));
        return mark;
    }
};

} // namespace

// The test runner calls each private slot as a test. Each builds its own rig or host, so no marks,
// selection or telemetry pass from one to the next.
class MarkPickerScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theReaderRegistersEveryVerseOfTheChapter()
    {
        PickerRig r;
        QVERIFY(r.open());
        // The first, a middle and the last verse of the chapter.
        for (int verse : {1, 16, 36})
            QCOMPARE(r.editing().words()._renderedWordCount(kJohn, 3, verse), std::optional(r.words(verse)));
        // John 3 ends at verse 36, so 37 must give no count at all, not a count of zero.
        QCOMPARE(r.editing().words()._renderedWordCount(kJohn, 3, 37), std::nullopt);
    }

    void aNewMarkIsStoredAndStaysSelected()
    {
        PickerRig r;
        QVERIFY(r.open());
        r.host.show(johnThree(16));
        MarkPickerPanel *panel = r.host.panel();
        QVERIFY(panel);
        QCOMPARE(panel->header()->titleText()->text(), QStringLiteral("Mark"));
        QCOMPARE(panel->header()->referenceText()->text(), QStringLiteral("John 3:16"));
        QCOMPARE(panel->header()->quoteText()->text(), readerVerseText(kKjv, kJohn, 3, 16));
        // The row for choosing among marks is absent while the verse has none.
        QVERIFY(!panel->scopeRow());

        // Box, a filled shape and pulse are chosen first, then Highlight. The stored mark below
        // has no fill and no motion, so going over to Highlight must drop both choices. No colour
        // is tapped, so the colour compared is the one the picker supplies itself.
        tapPicker(panel->styleGrid()->cell(QStringLiteral("Box")));
        tapPicker(r.host.panel()->fillToggle()->filledCell());
        tapPicker(r.host.panel()->motionChips()->chip(QStringLiteral("pulse")));
        tapPicker(r.host.panel()->styleGrid()->cell(QStringLiteral("Highlight")));
        tapPicker(r.host.panel()->saveButton());
        // The picker closes at once; the save runs on.
        QCOMPARE(r.host.closes, 1);
        // The close count above is read without waiting, while the store is polled, because the
        // mark is written after the picker has closed.
        QTRY_COMPARE(r.chapterMarks().size(), 1);
        const Markup mark = r.chapterMarks().constFirst();
        QCOMPARE(mark.type, MarkupType::highlight);
        QCOMPARE(mark.color, QStringLiteral("#E0951F"));
        QCOMPARE(mark.fill, false);
        QCOMPARE(mark.animation, std::optional(MarkupAnimation::none));
        QCOMPARE(mark.label, std::nullopt);
        QCOMPARE(mark.chapterVerseCount, std::optional(36));
        QCOMPARE(mark.translationId, kKjv);
        QVERIFY(mark.selection);
        QCOMPARE(mark.selection->verseIndex, 16);
        // A single verse stores no end verse. The whole verse is marked, so the words run from 0
        // to the word count less one.
        QCOMPARE(mark.selection->verseEndIndex, std::nullopt);
        QCOMPARE(mark.selection->startWordIndex, std::optional(0));
        QCOMPARE(mark.selection->endWordIndex, std::optional(r.words(16) - 1));
        QCOMPARE(mark.selection->text, readerVerseText(kKjv, kJohn, 3, 16));
        // The id is known only once the mark is stored, and the selection follows on a later turn.
        QTRY_COMPARE(r.marks().selectedMarkId(), std::optional(mark.id));
        QCOMPARE(r.actions, QStringList{QStringLiteral("mark_save")});
        QTRY_VERIFY(!r.host.picker);
        // A save that works is silent; only failures bring up a snack bar.
        QCOMPARE(r.host.snack(), QString());
    }

    void aRangeTakesTheSelectionOnlyWhenItSpansTheRange()
    {
        PickerRig r;
        QVERIFY(r.open());
        QStringList selected;
        // The words object is given a function, not a list. It captures the variable by reference,
        // so assigning to it later changes the selection without registering again.
        r.editing().words().setWordSelection([&selected] { return selected; });
        // From "God" (token 2) of 3:16 to "Son" (token 10) of 3:17.
        selected = {QStringLiteral("john:3:16|2"), QStringLiteral("john:3:17|10")};
        VerseMarkPickerSpec range = johnThree(16);
        // Makes the spec cover verses 16 and 17. The selection begins in the first and ends in the
        // last, which is what lets it be used instead of whole verses.
        range.verseEnd = 17;
        r.host.show(range);
        QCOMPARE(r.host.panel()->header()->referenceText()->text(), QStringLiteral("John 3:16-17"));
        QVERIFY2(r.host.panel()->header()->quoteText()->text().startsWith(QStringLiteral("God so loved")),
                 qPrintable(r.host.panel()->header()->quoteText()->text()));
        QVERIFY(r.host.panel()->header()->quoteText()->text().endsWith(QStringLiteral("his Son")));
        tapPicker(r.host.panel()->saveButton());
        QTRY_COMPARE(r.chapterMarks().size(), 1);
        const TextSelection stored = *r.chapterMarks().constFirst().selection;
        QCOMPARE(stored.verseEndIndex, std::optional(17));
        // The selection counts tokens, where spaces count too, but marks count words. For, space,
        // God puts God at token 2 and word 1. In 3:17, For God sent not his Son puts Son at token
        // 10 and word 5.
        QCOMPARE(stored.startWordIndex, std::optional(1));
        QCOMPARE(stored.endWordIndex, std::optional(5));
        // One count for each verse of the range, in verse order.
        QCOMPARE(stored.verseWordCounts, std::optional(QList<int>{r.words(16), r.words(17)}));

        // A selection starting before the range: whole verses.
        selected = {QStringLiteral("john:3:15|0"), QStringLiteral("john:3:17|10")};
        // A second host with its own window, so the picker is built anew and reads the changed
        // selection.
        PickerHost wider;
        wider.show(range);
        // For is the first word of 3:16. Had the selection been used in part, the quote would not
        // begin at the start of that verse.
        QCOMPARE(wider.panel()->header()->quoteText()->text().left(3), QStringLiteral("For"));
    }

    void editingKeepsWhereTheMarkIs()
    {
        PickerRig r;
        QVERIFY(r.open());
        // The mark belongs to the translation web while the picker below is opened for kjv, so a
        // save that took the picker's place or translation would show up as a difference.
        const Markup web = r.add(MarkupType::box, 16, 100, MarkupAnimation::ants, true, QStringLiteral("love"),
                                 QStringLiteral("web"));
        r.host.show(johnThree(16, web));
        MarkPickerPanel *panel = r.host.panel();
        QCOMPARE(panel->header()->titleText()->text(), QStringLiteral("Edit mark"));
        // Made in another translation: its own stored words.
        QCOMPARE(panel->header()->quoteText()->text(), QStringLiteral("For God so loved the world,"));
        QStringList chips;
        for (const SelectableChip *chip : panel->scopeRow()->chips())
            chips.append(chip->label());
        // A mark with a label is offered under that label; one without is offered under its style
        // name, as other tests show.
        QCOMPARE(chips, (QStringList{QStringLiteral("New"), QStringLiteral("love")}));

        QSignalSpy changed(&r.study(), &BibleStudyStore::changed);
        tapPicker(panel->saveButton());
        // The store already holds an equal mark, so without waiting for the signal the comparison
        // below would pass before the save had run.
        QTRY_VERIFY(changed.size() >= 1);
        QCOMPARE(r.chapterMarks(), QList<Markup>{web});
        QCOMPARE(r.actions, QStringList{QStringLiteral("mark_save")});
        QTRY_COMPARE(r.marks().selectedMarkId(), std::optional(web.id));

        // A draft without a label clears it; place and words stay, the preview goes.
        r.marks().setMarkMotionPreview(MarkupAnimation::glow);
        // Verses 17 to 18 and kjv are passed on purpose, against the mark's own verse 16 and web.
        // For an existing mark the type, colour and label come from the draft, while selection,
        // translation and id stay with the mark.
        const bool saved = runToEnd(r.editing()._saveReaderMark(
            {.bookId = kJohn, .chapter = 3, .firstVerse = 17, .lastVerse = 18, .translationId = kKjv},
            {.type = MarkupType::underline, .color = QStringLiteral("#D9503F"), .animation = MarkupAnimation::none},
            web));
        QVERIFY(saved);
        const Markup edited = r.chapterMarks().constFirst();
        QCOMPARE(edited.label, std::nullopt);
        QCOMPARE(edited.type, MarkupType::underline);
        QCOMPARE(edited.color, QStringLiteral("#D9503F"));
        QCOMPARE(edited.selection, web.selection);
        QCOMPARE(edited.translationId, QStringLiteral("web"));
        QCOMPARE(edited.bookId, web.bookId);
        QCOMPARE(edited.chapter, web.chapter);
        QCOMPARE(edited.id, web.id);
        QCOMPARE(r.marks().markMotionPreview(), std::nullopt);
    }

    void stylesPreviewTheirMotionOnTheSelectedMark()
    {
        PickerRig r;
        QVERIFY(r.open());
        const Markup box = r.add(MarkupType::box, 16, 100, MarkupAnimation::ants);
        const Markup other = r.add(MarkupType::highlight, 17, 101);
        r.host.show(johnThree(16, box));
        tapPicker(r.host.panel()->styleGrid()->cell(QStringLiteral("Underline")));
        QCOMPARE(r.marks().selectedMarkId(), std::optional(box.id));
        // The box was stored with ants, yet Underline previews no motion. Previewing also selects
        // the edited mark, which nothing had selected before.
        QCOMPARE(r.marks().markMotionPreview(), std::optional(MarkupAnimation::none));
        tapPicker(r.host.panel()->styleGrid()->cell(QStringLiteral("Circle")));
        // Ants comes back with Circle, so the picker keeps the chosen motion while a style that
        // previews none is picked, instead of overwriting it.
        QCOMPARE(r.marks().markMotionPreview(), std::optional(MarkupAnimation::ants));
        tapPicker(r.host.panel()->motionChips()->chip(QStringLiteral("scan")));
        QCOMPARE(r.marks().markMotionPreview(), std::optional(MarkupAnimation::scan));
        // Leaving the picker ends the preview, the mark stays selected.
        delete r.host.picker;
        // Checked straight after the delete with no event turn between, so the preview has to end
        // during the picker's destruction.
        QCOMPARE(r.marks().markMotionPreview(), std::nullopt);
        QCOMPARE(r.marks().selectedMarkId(), std::optional(box.id));

        // Another mark: selected first, then shown with the motion; a new selection clears it.
        r.editing()._previewMarkMotion(other.id, MarkupAnimation::glow);
        QCOMPARE(r.marks().selectedMarkId(), std::optional(other.id));
        QCOMPARE(r.marks().markMotionPreview(), std::optional(MarkupAnimation::glow));
        r.marks()._setSelectedMark(box.id);
        QCOMPARE(r.marks().markMotionPreview(), std::nullopt);
    }

    void pickingAMarkOnTheTextStartsOverFromIt()
    {
        PickerRig r;
        QVERIFY(r.open());
        const Markup older = r.add(MarkupType::underline, 16, 100);
        // Created at 200 against 100 for the other, which puts this one ahead of it in the row.
        const Markup newer = r.add(MarkupType::circle, 16, 200, MarkupAnimation::dots, false, QStringLiteral("world"));
        r.host.show(johnThree(16));
        QStringList chips;
        for (const SelectableChip *chip : r.host.panel()->scopeRow()->chips())
            chips.append(chip->label());
        QCOMPARE(chips, (QStringList{QStringLiteral("New"), QStringLiteral("world"), QStringLiteral("Underline")}));
        tapPicker(r.host.panel()->scopeRow()->chip(QStringLiteral("world")));
        QCOMPARE(r.marks().selectedMarkId(), std::optional(newer.id));
        // The picker's current mark and the reader's selected mark must move together, and the
        // controls take their values from the chosen mark.
        QCOMPARE(r.host.picker->current()->id, newer.id);
        QCOMPARE(r.host.panel()->header()->titleText()->text(), QStringLiteral("Edit mark"));
        QCOMPARE(r.host.panel()->type(), MarkupType::circle);
        QCOMPARE(r.host.panel()->animation(), MarkupAnimation::dots);
        // The host shows the same mark again: the user's choice stays.
        tapPicker(r.host.panel()->styleGrid()->cell(QStringLiteral("Ink")));
        // The host began with no initial mark, so passing none again is no change and must not
        // throw away the mark the user picked. Only a different value, as with the older mark
        // below, starts the picker over.
        r.host.picker->setInitialMark(std::nullopt);
        r.host.picker->setInitialMark(std::nullopt);
        QCOMPARE(r.host.panel()->header()->titleText()->text(), QStringLiteral("Edit mark"));
        r.host.picker->setInitialMark(older);
        QCOMPARE(r.host.panel()->type(), MarkupType::underline);
        tapPicker(r.host.panel()->scopeRow()->chip(QStringLiteral("New")));
        // Going back to New also clears the reader's selection, since there is no stored mark to
        // show.
        QCOMPARE(r.marks().selectedMarkId(), std::nullopt);
        QCOMPARE(r.host.panel()->header()->titleText()->text(), QStringLiteral("Mark"));
    }

    void anotherMarkShowsItsPanelTheTurnItIsChosen_data()
    {
        QTest::addColumn<bool>("fromTheText");
        QTest::newRow("a mark chosen on the text") << true;
        QTest::newRow("the host shows another mark") << false;
    }

    // Before any other turn, the other mark's panel is shown, the keys on the control at the same place.
    void anotherMarkShowsItsPanelTheTurnItIsChosen()
    {
        QFETCH(bool, fromTheText);
        PickerRig r;
        QVERIFY(r.open());
        const Markup older = r.add(MarkupType::underline, 16, 100);
        r.add(MarkupType::circle, 16, 200, MarkupAnimation::dots, false, QStringLiteral("world"));
        r.host.show(johnThree(16));
        r.host.window.activateWindow();
        // Focus is reported only for the active window, so the focus checks below mean nothing
        // until this has succeeded.
        QVERIFY(QTest::qWaitForWindowActive(&r.host.window));
        // Finds the chip again on each call. After the switch it therefore yields the chip of the
        // new panel, not the one that held the focus before.
        const auto keys = [&r] { return r.host.panel()->scopeRow()->chip(QStringLiteral("Underline")); };
        MarkPickerPanel *before = r.host.panel();
        keys()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), keys());
        if (fromTheText)
            QTest::keyClick(keys(), Qt::Key_Space); // sent as the window would, with no turn run on the way
        else
            r.host.picker->setInitialMark(older);
        // No event loop turn has run since the key or the call, so the replacement must happen
        // inside it.
        QVERIFY(r.host.panel() != before);
        QCOMPARE(r.host.panel()->type(), MarkupType::underline);
        QList<QWidget *> controls{r.host.panel(), r.host.panel()->saveButton()};
        for (SelectableChip *chip : r.host.panel()->scopeRow()->chips())
            controls.append(chip);
        // Child widgets added to a parent that is already visible stay hidden until shown, so each
        // control is checked and not the panel alone.
        for (QWidget *control : controls)
            QVERIFY2(control->isVisible(), qPrintable(QString::fromLatin1(control->metaObject()->className())
                                                      + QStringLiteral(" arrived hidden")));
        QCOMPARE(QApplication::focusWidget(), keys());
    }

    void removingTheOnlyMarkClosesAndOffersUndo()
    {
        PickerRig r;
        QVERIFY(r.open());
        const Markup mark = r.add(MarkupType::box, 16, 100, MarkupAnimation::ants, true);
        r.marks()._setSelectedMark(mark.id);
        // Five minutes keeps this bar up for the whole test unless something replaces it, so the
        // single visible bar further down proves that the removal notice took its place.
        startDetached(showSnackBar(&r.host.window, QStringLiteral("Earlier"), std::chrono::minutes(5)));
        r.host.show(johnThree(16, mark));
        QCOMPARE(r.host.snack(), QStringLiteral("Earlier"));
        tapPicker(r.host.panel()->removeButton());
        QTRY_COMPARE(r.host.closes, 1);
        QVERIFY(r.chapterMarks().isEmpty());
        // The removed mark was the selected one, so the selection must go with it.
        QCOMPARE(r.marks().selectedMarkId(), std::nullopt);
        QCOMPARE(r.actions, QStringList{QStringLiteral("mark_remove")});
        QTRY_COMPARE(r.host.snack(), QStringLiteral("Mark removed"));
        QCOMPARE(r.host.visibleSnacks(), 1);
        SnackBar *bar = SnackBar::shownOver(&r.host.window);
        QVERIFY(bar->dismissButton());
        QCOMPARE(bar->dismissButton()->size(), QSize(28, 28));
        QCOMPARE(bar->dismissButton()->accessibleName(), QStringLiteral("Dismiss"));
        QCOMPARE(bar->dismissButton()->toolTip(), QStringLiteral("Dismiss"));
        QCOMPARE(bar->actionButton()->accessibleName(), QStringLiteral("Undo"));
        // No timeout: still there once an ordinary snack bar shown with it has timed out.
        bool ordinaryGone = false;
        // The ordinary bar gets a window of its own, so that it does not replace the removal
        // notice being watched.
        QWidget elsewhere;
        elsewhere.resize(400, 300);
        elsewhere.show();
        // The widget and the flag are passed as parameters, not captured. Parameters are copied
        // into the coroutine's frame, while captures live in the lambda object, a temporary that
        // is gone once the statement ends, before the coroutine resumes.
        startDetached([](QWidget *host, bool *gone) -> QCoro::Task<> {
            co_await showSnackBar(host, QStringLiteral("Ordinary"));
            *gone = true;
        }(&elsewhere, &ordinaryGone));
        // Allows ten seconds, since the bar's ordinary time on screen has to run out first and the
        // default wait is five.
        QTRY_VERIFY_WITH_TIMEOUT(ordinaryGone, 10000);
        QCOMPARE(r.host.snack(), QStringLiteral("Mark removed"));

        tapPicker(bar->actionButton());
        QTRY_COMPARE(r.chapterMarks().size(), 1);
        // Undo must bring back the same mark in every compared field, not a fresh one that looks
        // like it.
        QCOMPARE(r.chapterMarks().constFirst(), mark);
        QTRY_COMPARE(r.host.snack(), QString());
        // Undoing again puts no second copy.
        runToEnd(r.study().restoreMarkup(mark));
        QCOMPARE(r.chapterMarks().size(), 1);
    }

    void removingOneOfSeveralSwitchesToANewMark()
    {
        PickerRig r;
        QVERIFY(r.open());
        const Markup older = r.add(MarkupType::underline, 16, 100);
        const Markup newer = r.add(MarkupType::circle, 16, 200);
        // The reader has one mark selected while the picker edits the other, so removing the
        // edited one must leave the selection alone.
        r.marks()._setSelectedMark(older.id);
        r.host.show(johnThree(16, newer));
        tapPicker(r.host.panel()->removeButton());
        QTRY_COMPARE(r.host.panel()->header()->titleText()->text(), QStringLiteral("Mark"));
        QCOMPARE(r.host.closes, 0);
        // With a mark still left on the verse the picker stays open and turns to a new mark; it
        // does not jump to the remaining one.
        QCOMPARE(r.host.picker->current(), std::nullopt);
        QCOMPARE(r.chapterMarks(), QList<Markup>{older});
        // Another mark was selected: it stays so.
        QCOMPARE(r.marks().selectedMarkId(), std::optional(older.id));
        QStringList chips;
        for (const SelectableChip *chip : r.host.panel()->scopeRow()->chips())
            chips.append(chip->label());
        QCOMPARE(chips, (QStringList{QStringLiteral("New"), QStringLiteral("Underline")}));
        QTRY_COMPARE(r.host.snack(), QStringLiteral("Mark removed"));
    }

    void aRefusedSaveSaysSoAndSelectsNothing()
    {
        PickerRig r;
        QVERIFY(r.open());
        // After this call the store is read-only, as the next check confirms, so saves are
        // refused.
        BibleStudyStoreLifecycle::clear(r.study());
        QVERIFY(r.study().isReadOnly());
        r.host.show(johnThree(16));
        tapPicker(r.host.panel()->saveButton());
        // The picker closes before the outcome is known, so a refused save can be reported only by
        // the snack bar over the host window.
        QCOMPARE(r.host.closes, 1);
        QTRY_COMPARE(r.host.snack(), QStringLiteral("Couldn't save mark"));
        QCOMPARE(r.marks().selectedMarkId(), std::nullopt);
        // The action is recorded for the attempt, even though nothing was stored.
        QCOMPARE(r.actions, QStringList{QStringLiteral("mark_save")});
    }

    void wordsThatCannotBeFoundAreNotSavedSilently()
    {
        PickerRig r;
        QVERIFY(r.open());
        QSignalSpy changed(&r.study(), &BibleStudyStore::changed);
        // The chapter has 36 verses, so verse 40 has no registered words and a mark there cannot
        // be placed.
        r.host.show(johnThree(40));
        tapPicker(r.host.panel()->saveButton());
        QTRY_COMPARE(r.host.snack(), QStringLiteral("Couldn't save mark"));
        // Read only after the message has appeared, when the attempt is over: the store must not
        // have been touched at all.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(r.marks().selectedMarkId(), std::nullopt);
    }

    void aFailedRemovalLeavesThePickerAsItWas()
    {
        PickerRig r;
        QVERIFY(r.open());
        const Markup mark = r.add(MarkupType::box, 16, 100);
        BibleStudyStoreLifecycle::clear(r.study());
        // In memory only: the read-only store refuses to save it.
        QVERIFY_THROWS_EXCEPTION(std::exception, runToEnd(r.study().restoreMarkup(mark)));
        // The restore threw, yet the mark is in the chapter's list, which gives the picker a mark
        // to edit whose removal will fail.
        QCOMPARE(r.chapterMarks().size(), 1);
        r.host.show(johnThree(16, mark));
        tapPicker(r.host.panel()->removeButton());
        QTRY_COMPARE(r.host.snack(), QStringLiteral("Couldn't remove mark"));
        // Unlike a save, a removal keeps the picker open until it is known to have worked, so
        // after a failure the same mark is still being edited.
        QVERIFY(r.host.picker);
        QCOMPARE(r.host.closes, 0);
        QCOMPARE(r.host.picker->current(), std::optional(mark));
        QCOMPARE(r.host.panel()->header()->titleText()->text(), QStringLiteral("Edit mark"));
    }

    void aFailedUndoSaysSo()
    {
        PickerRig r;
        QVERIFY(r.open());
        const Markup mark = r.add(MarkupType::box, 16, 100);
        r.host.show(johnThree(16, mark));
        tapPicker(r.host.panel()->removeButton());
        QTRY_COMPARE(r.host.snack(), QStringLiteral("Mark removed"));
        // Made read-only only after the removal has gone through, so that the undo is the one step
        // that fails.
        BibleStudyStoreLifecycle::clear(r.study());
        tapPicker(SnackBar::shownOver(&r.host.window)->actionButton());
        QTRY_COMPARE(r.host.snack(), QStringLiteral("Couldn't restore mark"));
    }

    void withoutAReaderThePickersAreEmpty()
    {
        // A reader still active at this point would make the checks below meaningless, so its
        // absence is tested first.
        QVERIFY(!BibleScreen::activeReader());
        PickerHost host;
        VerseMarkPicker *picker = host.show(johnThree(16));
        QVERIFY(!picker->panel());
        QCOMPARE(picker->sizeHint(), QSize(0, 0));
        QVERIFY(picker->findChildren<QWidget *>().isEmpty());
        // The widget comes back without a parent, so the test owns it. Without a reader it is a
        // plain empty widget, not a null pointer, and the close callback must not be called.
        std::unique_ptr<QWidget> word(_wordMarkPicker(
            {.bookId = kJohn, .bookName = QStringLiteral("John"), .chapter = 3, .verse = 16, .translationId = kKjv},
            [] { QFAIL("nothing to close"); }));
        QVERIFY(!qobject_cast<VerseMarkPicker *>(word.get()));
        QVERIFY(word->findChildren<QWidget *>().isEmpty());
    }

    void theWordPickerStartsAtTheWordActedOn()
    {
        PickerRig r;
        QVERIFY(r.open());
        const QList<VerseInteractiveToken> tokens = *r.editing().words().tokensOf(kJohn, 3, 16);
        // Stops at the first comma; -1 means none was found.
        int comma = -1;
        for (int i = 0; i < tokens.size() && comma < 0; ++i)
            if (tokens.at(i).text == QStringLiteral(","))
                comma = i;
        QVERIFY(comma > 0);
        const WordMarkContext context{.bookId = kJohn, .bookName = QStringLiteral("John"), .chapter = 3, .verse = 16,
                                      .translationId = kKjv, .tokenIndex = comma};
        std::unique_ptr<QWidget> onComma(_wordMarkPicker(context, [] {}));
        auto *picker = qobject_cast<VerseMarkPicker *>(onComma.get());
        QVERIFY(picker);
        // A comma is a token but not a word, so the picker falls back to word 0, which is For.
        QCOMPARE(picker->spec().startWordIndex, std::optional(0));
        QCOMPARE(picker->spec().endWordIndex, std::optional(0));
        QCOMPARE(picker->spec().verseEnd, std::nullopt);
        QCOMPARE(picker->current(), std::nullopt);
        QCOMPARE(picker->panel()->header()->quoteText()->text(), QStringLiteral("For"));

        // On "loved" (token 6) with "God so loved" selected, under a mark of words 0-5: that mark, those words.
        const Markup mark = r.add(MarkupType::highlight, 16, 100);
        r.editing().words().setWordSelection(
            [] { return QStringList{QStringLiteral("john:3:16|2"), QStringLiteral("john:3:16|6")}; });
        WordMarkContext onLoved = context;
        // Token 6 lies inside the selection set above, from token 2 to 6, so the selected words
        // are used and not loved alone.
        onLoved.tokenIndex = 6;
        std::unique_ptr<QWidget> loved(_wordMarkPicker(onLoved, [] {}));
        picker = qobject_cast<VerseMarkPicker *>(loved.get());
        // Tokens 2 and 6 are words 1 and 3, because a space sits between each pair of words. Word
        // 3 also falls within the mark's words 0 to 5, so that mark becomes the current one.
        QCOMPARE(picker->spec().startWordIndex, std::optional(1));
        QCOMPARE(picker->spec().endWordIndex, std::optional(3));
        QCOMPARE(picker->current(), std::optional(mark));
    }

    void screensOfANewAndAnEditedMark()
    {
        PickerRig r;
        QVERIFY(r.open());
        r.host.show(johnThree(16));
        QVERIFY(saveSettledShot(r.host.window, QStringLiteral("mark-picker-new-420x860.png")));
        // Takes the first picker out of the layout before the next is shown in the same window.
        delete r.host.picker;

        const Markup box = r.add(MarkupType::box, 16, 100, MarkupAnimation::ants, true);
        r.host.show(johnThree(16, box));
        // The first section appears because the verse now has a mark to choose; the rest must come
        // in this order.
        QCOMPARE(r.host.panel()->sectionTitles(),
                 (QStringList{QStringLiteral("ON THIS TEXT"), QStringLiteral("COLOUR"), QStringLiteral("STYLE"),
                              QStringLiteral("FILL"), QStringLiteral("MOTION WHEN SELECTED")}));
        QVERIFY(r.host.panel()->motionChips()->chip(QStringLiteral("ants"))->isSelected());
        QVERIFY(r.host.panel()->fillToggle()->filledCell()->isSelected());
        QVERIFY(saveSettledShot(r.host.window, QStringLiteral("mark-picker-edit-420x860.png")));
    }
};

// Registers the class with the test runner. As a Q_OBJECT class defined in a source file, it also
// needs its generated moc code included below.
LECTORIO_TEST(MarkPickerScreenTest)
#include "mark_picker_screen_test.moc"
