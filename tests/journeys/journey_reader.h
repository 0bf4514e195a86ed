#pragma once

// The reader as a journey meets it: a verse's tile and a word of its text,
// reached where they are drawn.

#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/word_selection/reader_word_screens.h"
#include "features/passage_picker/presentation/widgets/bible_passage_picker.h"
#include "features/passage_picker/presentation/widgets/passage_picker_book_list.h"
#include "features/passage_picker/presentation/widgets/passage_picker_parts.h"
#include "features/bible/word_selection/reader_word_screens.h"
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/verse_sheet/application/verse_sheet_tab.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_buttons.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_panel.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "journey_window.h"
#include "services/bible/bible_book_table.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "shared/widgets/pills/selectable_chip.h"

#include <QAccessible>

namespace lectorio::test {

// The shown reader at that chapter, its verse laid out and nothing sliding; none until then.
inline BibleScreen *readerShowing(QWidget &window, const QString &book, int chapter, int verse)
{
    BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
    if (reader && reader->bookId() == book && reader->chapter() == chapter
        && reader->scrollView()->rowOfVerse(chapter, verse) && !reader->veiled()
        && !reader->inspectorPanel()->isResizing() && !reader->scrollView()->isScrolling())
        return reader;
    return nullptr;
}

// The shown reader once its landing on that verse has been made and has come to rest: what a user
// waits for before touching the verse the reader was sent to.
inline BibleScreen *readerLandedAt(QWidget &window, const QString &book, int chapter, int verse)
{
    BibleScreen *reader = readerShowing(window, book, chapter, verse);
    const QString target = book + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
    return reader && reader->landedTarget() == target ? reader : nullptr;
}

// The picker's chip of the book, once shown.
inline PickerChip *bookChip(QWidget &root, const QString &bookId)
{
    const QString label = bibleBookAbbreviation(bookId).value_or(bookId);
    for (PickerChip *chip : root.findChildren<PickerChip *>())
        if (chip->isVisible() && chip->label() == label)
            return chip;
    return nullptr;
}

// The translation menu's row of that translation, once shown.
inline TranslationPickerRow *translationPickerRow(QWidget &window, const QString &id)
{
    auto *panel = shownWidgetOf<TranslationDropdownPanel>(window);
    if (!panel)
        return nullptr;
    for (TranslationPickerRow *row : panel->findChildren<TranslationPickerRow *>())
        if (row->isVisible() && row->translationId() == id)
            return row;
    return nullptr;
}

// Opens the passage picker from the chapter title; none when it did not come.
inline BiblePassagePicker *openPickerOnWindow(QWidget &window, BibleScreen &reader, QString *why = nullptr)
{
    // A reader that is still settling (a translation just chosen) builds its header again: the
    // title is found anew until its click opens the picker.
    Q_UNUSED(reader);
    BiblePassagePicker *picker = nullptr;
    QString clicked;
    const auto opened = [&] {
        return (picker = shownWidgetOf<BiblePassagePicker>(window)) && picker->bookList() && pagesSettledIn(window);
    };
    const bool open = QTest::qWaitFor([&] {
        if (opened())
            return true;
        BibleScreen *shown = shownWidgetOf<BibleScreen>(window);
        if (!shown || shownWidgetOf<BiblePassagePicker>(window))
            return false;
        clicked = clickDrawn(window, shown->header()->titleTarget());
        return clicked.isEmpty() && QTest::qWaitFor(opened, 3000);
    }, 15000);
    if (!open && why)
        *why = clicked;
    return open ? picker : nullptr;
}

// The book's chip, the chapter's cell and the verse's cell of the picker,
// each where it is drawn; why that failed, or empty.
inline QString pickPassageOnWindow(QWidget &window, BiblePassagePicker &picker, const QString &book, int chapter,
                                   int verse)
{
    const auto clickInView = [&window](QWidget *control) {
        const QString name = describeWidget(control);
        const QPointer<QWidget> alive(control);
        if (!control || !scrollIntoViewOnWindow(window, control))
            return QStringLiteral("%1 cannot be brought into view%2").arg(name, alive ? QString() : QStringLiteral(": it was deleted meanwhile"));
        return clickDrawn(window, control);
    };
    if (!QTest::qWaitFor([&] { return bookChip(picker, book); }, 10000))
        return QStringLiteral("no chip for ") + book;
    if (const QString why = clickInView(bookChip(picker, book)); !why.isEmpty())
        return why;
    const auto cell = [&picker](bool chapters, int number) -> QWidget * {
        PickerBookList *list = picker.bookList();
        PickerNumberGrid *grid = list ? (chapters ? list->chapterGrid() : list->verseGrid()) : nullptr;
        return grid ? grid->cell(number) : nullptr;
    };
    if (!QTest::qWaitFor([&] { return cell(true, chapter); }, 10000))
        return QStringLiteral("no cell for chapter %1").arg(chapter);
    if (const QString why = clickInView(cell(true, chapter)); !why.isEmpty())
        return why;
    if (!QTest::qWaitFor([&] { return cell(false, verse); }, 10000))
        return QStringLiteral("no cell for verse %1").arg(verse);
    return clickInView(cell(false, verse));
}

// Brings the verse into view (as a scroll would), then the word of it that is shown there.
inline ShownWord wordInView(BibleScreen &reader, const QString &verseId, const QString &text)
{
    const int chapter = verseId.section(':', 1, 1).toInt();
    const int verse = verseId.section(':', 2, 2).toInt();
    ShownWord word;
    const auto inView = [&] {
        word = shownWord(reader, verseId, text);
        if (!word.flow)
            return false;
        const QPoint centre =
            word.flow->mapTo(reader.scrollView()->viewport(), word.flow->itemRect(word.item)->center().toPoint());
        const QRect viewport = reader.scrollView()->viewport()->rect();
        // Clear of both edges; at the top of the text the first lines cannot come lower.
        const int top = reader.scrollView()->offset() <= 0.0 ? 0 : 40;
        return viewport.adjusted(0, top, 0, -200).contains(centre);
    };
    (void)QTest::qWaitFor(
        [&] {
            if (inView())
                return !reader.scrollView()->isScrolling();
            reader.scrollView()->jumpTo(reader.scrollView()->revealOffsetOfVerse(chapter, verse));
            return false;
        },
        10000);
    return inView() ? word : ShownWord{};
}

// Where the word's centre is drawn in the window now; none while it is not shown.
inline std::optional<QPoint> wordCentreInWindow(QWidget &window, BibleScreen &reader, const QString &verseId,
                                                const QString &text)
{
    const ShownWord word = shownWord(reader, verseId, text);
    if (!word.flow)
        return std::nullopt;
    return word.flow->mapTo(&window, word.flow->itemRect(word.item)->center().toPoint());
}

// Taps the word where the reader shows it now, with no scroll first: a
// reader that just opened a passage answers at once. Why it failed, or empty.
inline QString tapWordAsShown(QWidget &window, BibleScreen &reader, const QString &verseId, const QString &text,
                              QPoint *tappedAt = nullptr)
{
    ShownWord word;
    const bool shown = QTest::qWaitFor(
        [&] {
            word = shownWord(reader, verseId, text);
            if (!word.flow || reader.scrollView()->isScrolling())
                return false;
            const QPoint centre =
                word.flow->mapTo(reader.scrollView()->viewport(), word.flow->itemRect(word.item)->center().toPoint());
            return reader.scrollView()->viewport()->rect().contains(centre);
        },
        10000);
    if (!shown)
        return QStringLiteral("\"%1\" of %2 is not in view").arg(text, verseId);
    const QPoint centre = word.flow->itemRect(word.item)->center().toPoint();
    if (tappedAt)
        *tappedAt = word.flow->mapTo(&window, centre);
    return clickDrawnAt(window, word.flow, centre);
}

// Presses the word where it is drawn, once it stands still, and holds it until the reader
// takes the hold on that word; why that failed, or empty.
inline QString holdWordOnWindow(QWidget &window, BibleScreen &reader, const QString &verseId, const QString &text)
{
    const ShownWord word = wordInView(reader, verseId, text);
    if (!word.flow)
        return QStringLiteral("\"%1\" of %2 is not shown").arg(text, verseId);
    // A verse brought into view may still move with what the scroll set going (a header that
    // hides): the word is pressed where it comes to rest.
    std::optional<QPoint> at;
    std::optional<QPoint> before;
    const bool still = QTest::qWaitFor(
        [&] {
            before = std::exchange(at, wordCentreInWindow(window, reader, verseId, text));
            return at && at == before && !reader.scrollView()->isScrolling() && layoutSettledIn(window);
        },
        10000);
    if (!still)
        return QStringLiteral("\"%1\" of %2 never came to rest").arg(text, verseId);
    QWindow *handle = window.windowHandle();
    const QString wordId = wordInteractionId(verseId, word.flow->items().at(word.item).tokenIndex);
    const QPointer<QWidget> took = pressWindowAt(handle, *at);
    // The hold fires on a timer, which a busy machine may run seconds late. A selection made
    // before (the verse a pane frames) is no sign of it: the reader takes this word's hold.
    const bool selected = QTest::qWaitFor(
        [&] {
            const ReaderWordLayer &layer = reader.wordLayer();
            return layer.activeWordIsLongPress() && layer.activeWordInteractionId() == wordId &&
                   layer.selectedWordIds().contains(wordId);
        },
        QGuiApplication::styleHints()->mousePressAndHoldInterval() + 10000);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, *at);
    if (!pressLanded(took, word.flow))
        return QStringLiteral("the hold on \"%1\" went to %2").arg(text, describeWidget(took));
    return selected ? QString()
                    : QStringLiteral("holding \"%1\" (%2) selected it not, but %3")
                          .arg(text, wordId, reader.wordLayer().selectedWordIds().join(QLatin1Char(' ')));
}

// Presses the mouse at `from` of the window on the control, moves it in steps to `to` with the
// button held and lets it go there, as a desktop user drags; why the press missed, or empty.
inline QString dragOnWindow(QWidget &window, QWidget *control, QPoint from, QPoint to)
{
    QWindow *handle = window.windowHandle();
    const QString meant = describeWidget(control);
    const QPointer<QWidget> took = pressWindowAt(handle, from);
    if (!pressLanded(took, control)) {
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from);
        return QStringLiteral("the press meant for %1 went to %2").arg(meant, describeWidget(took));
    }
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step)
        QTest::mouseMove(handle, from + (to - from) * step / kSteps);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    return {};
}

// Picks the verse in the passage picker opened from the chapter title, each
// chip clicked where it is drawn, until the reader shows it; why not, or empty.
inline QString pickVerseOnWindow(QWidget &window, BibleScreen &reader, const QString &book, int chapter, int verse)
{
    QString clicked;
    BiblePassagePicker *picker = openPickerOnWindow(window, reader, &clicked);
    if (!picker)
        return QStringLiteral("the passage picker did not open") + (clicked.isEmpty() ? QString() : QStringLiteral(": ") + clicked);
    if (const QString why = pickPassageOnWindow(window, *picker, book, chapter, verse); !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return !shownWidgetOf<BiblePassagePicker>(window) && readerShowing(window, book, chapter, verse); },
                           20000)
               ? QString()
               : QStringLiteral("the reader did not open %1 %2:%3").arg(book).arg(chapter).arg(verse);
}


// Chooses the translation from the reader's pill, each control clicked where it is drawn, until
// the reader shows its text; why not, or empty.
inline QString chooseTranslationOnWindow(QWidget &window, BibleScreen &reader, const QString &id)
{
    if (const QString why = clickDrawn(window, reader.header()->pill()); !why.isEmpty())
        return why;
    if (const QString why = clickDrawnFound(window, [&]() -> QWidget * { return translationPickerRow(window, id); });
        !why.isEmpty())
        return why;
    return QTest::qWaitFor(
               [&] {
                   BibleScreen *shown = shownWidgetOf<BibleScreen>(window);
                   return shown && shown->translationId() == id && !shown->veiled() && pagesSettledIn(window);
               },
               20000)
               ? QString()
               : QStringLiteral("the reader did not show %1").arg(id);
}

// The reader shown, switched to the translation and opened at the verse, each through the
// controls as drawn; why not, or empty.
inline QString openVerseInTranslationOnWindow(QWidget &window, const QString &translation, const QString &book,
                                              int chapter, int verse)
{
    BibleScreen *reader = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                return (reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0 &&
                       pagesSettledIn(window);
            },
            30000))
        return QStringLiteral("no reader is shown");
    if (const QString why = chooseTranslationOnWindow(window, *reader, translation); !why.isEmpty())
        return why;
    if (const QString why = pickVerseOnWindow(window, *shownWidgetOf<BibleScreen>(window), book, chapter, verse);
        !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return readerShowing(window, book, chapter, verse) && pagesSettledIn(window); }, 20000)
               ? QString()
               : QStringLiteral("the reader did not settle at %1 %2:%3").arg(book).arg(chapter).arg(verse);
}

// The word pane's button to the word's Lexicon page; none while it has none.
inline QWidget *lexiconPageButton(BibleScreen &reader)
{
    auto *row = reader.inspectorPanel()->findChild<LexiconDividerRow *>();
    return row ? row->pageButton() : nullptr;
}

// The first shown control under root that assistive technology names `name`.
inline QWidget *shownControlNamed(QWidget &root, const QString &name)
{
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        if (node && node->text(QAccessible::Name) == name)
            return widget;
    }
    return nullptr;
}

// Closes the reader's inspector by its "Close" control, where it is drawn; why
// that failed, or empty.
inline QString closeInspectorOnWindow(QWidget &window, BibleScreen &reader)
{
    const QString why =
        clickDrawnFound(window, [&] { return shownControlNamed(*reader.inspectorPanel(), QStringLiteral("Close")); });
    if (!why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return !reader.inspectorPanel()->isOpen(); }, 5000) ? QString()
                                                                                      : QStringLiteral("the inspector stayed open");
}

// Opens the verse in the reader and clicks its word, as a user opens its sheet; why not, or empty.
inline QString openVerseSheet(QWidget &window, const QString &book, int chapter, int verse, const QString &text)
{
    BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
    if (!reader)
        return QStringLiteral("no reader is shown");
    if (reader->inspectorPanel()->isOpen()) {
        if (const QString why = closeInspectorOnWindow(window, *reader); !why.isEmpty())
            return why;
        if (!QTest::qWaitFor([&] { return !reader->inspectorPanel()->isResizing(); }, 10000))
            return QStringLiteral("the inspector does not close");
    }
    if (const QString why = pickVerseOnWindow(window, *reader, book, chapter, verse); !why.isEmpty())
        return why;
    if (!(reader = readerShowing(window, book, chapter, verse)))
        return QStringLiteral("the reader does not show %1 %2:%3").arg(book).arg(chapter).arg(verse);
    const QString verseId = QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse);
    ShownWord word = wordInView(*reader, verseId, text);
    // A verse at the chapter's top stands where no scroll brings it lower.
    if (!word.flow)
        word = shownWord(*reader, verseId, text);
    if (!word.flow)
        return QStringLiteral("\"%1\" of %2 is not shown").arg(text, verseId);
    return clickDrawnAt(window, word.flow, word.flow->itemRect(word.item)->center().toPoint());
}

// Closes an open word study, then taps the word where it is drawn, as a user
// opens the verse's sheet; why that failed, or empty.
inline QString tapWordOnWindow(QWidget &window, BibleScreen &reader, const QString &verseId, const QString &text)
{
    if (reader.inspectorPanel()->isOpen()) {
        const QString closed = closeInspectorOnWindow(window, reader);
        if (!closed.isEmpty())
            return closed;
        if (!QTest::qWaitFor([&] { return !reader.inspectorPanel()->isResizing(); }, 5000))
            return QStringLiteral("the inspector kept resizing");
    }
    const ShownWord word = wordInView(reader, verseId, text);
    if (!word.flow)
        return QStringLiteral("\"%1\" of %2 is not shown").arg(text, verseId);
    return clickDrawnAt(window, word.flow, word.flow->itemRect(word.item)->center().toPoint());
}

inline VerseSheetBody *shownVerseSheet(QWidget &window) { return shownWidgetOf<VerseSheetBody>(window); }

// Marks the verse from the sheet its shown word opens, through the sheet's "Mark" and the
// picker's Save, in the style the picker starts on; why not, or empty.
inline QString markVerseFromItsSheet(QWidget &window, const QString &book, int chapter, int verse, const QString &word)
{
    if (const QString why = openVerseSheet(window, book, chapter, verse, word); !why.isEmpty())
        return why;
    if (!QTest::qWaitFor([&] { return shownVerseSheet(window) && pagesSettledIn(window); }, 10000))
        return QStringLiteral("the verse sheet did not settle");
    if (const QString why = clickDrawnFound(window, [&]() -> QWidget * {
            VerseSheetBody *body = shownVerseSheet(window);
            return body ? shownControlNamed(*body->header(), QStringLiteral("Mark")) : nullptr;
        });
        !why.isEmpty())
        return why;
    VerseMarkPicker *picker = nullptr;
    if (!QTest::qWaitFor([&] { return (picker = shownWidgetOf<VerseMarkPicker>(window)) && pagesSettledIn(window); }, 10000))
        return QStringLiteral("the mark picker did not settle");
    if (!scrollIntoViewOnWindow(window, picker->panel()->saveButton()))
        return QStringLiteral("the picker's Save cannot be brought into view");
    return clickDrawn(window, picker->panel()->saveButton());
}

// The verse sheet's button of that label, in its grid or its group's strip, once drawn.
inline SelectableChip *sheetTab(QWidget &window, const QString &label)
{
    VerseSheetBody *body = shownVerseSheet(window);
    SelectableChip *button = body && body->tabGrid() ? body->tabGrid()->button(label) : nullptr;
    return button && button->isVisible() ? button : nullptr;
}

// Selects the sheet's tab of that label, through the grid cell whose strip holds it; why not, or empty.
inline QString selectSheetTab(QWidget &window, const QString &label)
{
    for (const char *cell : {"Commentaries", "References", "Interlinear", "Analyze", "Topics", "Notes"}) {
        if (const QString why = clickDrawnFound(window, [&] { return sheetTab(window, QString::fromLatin1(cell)); });
            !why.isEmpty())
            return why;
        if (!QTest::qWaitFor([&] { return sheetTab(window, label) != nullptr; }, 1000))
            continue;
        if (const QString why = clickDrawnFound(window, [&] { return sheetTab(window, label); }); !why.isEmpty())
            return why;
        if (QTest::qWaitFor(
                [&] { return verseSheetTabLabel(shownVerseSheet(window)->state().selectedTab()) == label; }, 5000))
            return {};
    }
    return QStringLiteral("no tab ") + label;
}

} // namespace lectorio::test
