#pragma once

// The reader as a journey meets it: a verse's tile and a word of its text,
// reached where they are drawn.

#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/reader_scroll_view.h"
#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "features/bible/presentation/widgets/passage_picker/passage_picker_book_list.h"
#include "features/bible/presentation/widgets/passage_picker/passage_picker_parts.h"
#include "features/bible/word_selection/reader_word_screens.h"
#include "services/bible/bible_book_table.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "journey_window.h"

#include <QAccessible>

#include <functional>
#include <utility>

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

// From the chapter title: the passage picker, the book's chip, the chapter and
// the verse, until the reader shows it; why not, or empty.
inline QString pickPassageOnWindow(QWidget &window, BibleScreen &reader, const QString &book, int chapter, int verse)
{
    const auto clicked = [&](const std::function<QWidget *()> &find, const QString &what) {
        QWidget *control = nullptr;
        if (!QTest::qWaitFor([&] { return (control = find()); }, 10000))
            return QStringLiteral("the picker shows no %1").arg(what);
        if (!scrollIntoViewOnWindow(window, control))
            return QStringLiteral("%1 cannot be scrolled into view").arg(what);
        return clickDrawnFound(window, find);
    };
    if (const QString why = clickDrawn(window, reader.header()->titleTarget()); !why.isEmpty())
        return why;
    const QString label = bibleBookAbbreviation(book).value_or(book);
    const auto picker = [&] { return shownWidgetOf<BiblePassagePicker>(window); };
    const std::function<QWidget *()> bookChip = [&]() -> QWidget * {
        if (!picker())
            return nullptr;
        for (PickerChip *chip : picker()->findChildren<PickerChip *>())
            if (chip->isVisible() && chip->label() == label)
                return chip;
        return nullptr;
    };
    const std::function<QWidget *()> chapterCell = [&]() -> QWidget * {
        const auto *list = picker() ? picker()->bookList() : nullptr;
        return list && list->chapterGrid() ? list->chapterGrid()->cell(chapter) : nullptr;
    };
    const std::function<QWidget *()> verseCell = [&]() -> QWidget * {
        const auto *list = picker() ? picker()->bookList() : nullptr;
        return list && list->verseGrid() ? list->verseGrid()->cell(verse) : nullptr;
    };
    for (const auto &[find, what] : {std::pair{bookChip, QStringLiteral("book %1").arg(book)},
                                     std::pair{chapterCell, QStringLiteral("chapter %1").arg(chapter)},
                                     std::pair{verseCell, QStringLiteral("verse %1").arg(verse)}})
        if (const QString why = clicked(find, what); !why.isEmpty())
            return why;
    return QTest::qWaitFor([&] { return readerShowing(window, book, chapter, verse) && !picker(); }, 20000)
               ? QString()
               : QStringLiteral("the reader did not show %1 %2:%3").arg(book).arg(chapter).arg(verse);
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
        return reader.scrollView()->viewport()->rect().adjusted(0, 40, 0, -200).contains(centre);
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

// Presses the word where it is drawn and holds it until the reader selects it;
// why that failed, or empty.
inline QString holdWordOnWindow(QWidget &window, BibleScreen &reader, const QString &verseId, const QString &text)
{
    const ShownWord word = wordInView(reader, verseId, text);
    if (!word.flow)
        return QStringLiteral("\"%1\" of %2 is not shown").arg(text, verseId);
    QWindow *handle = window.windowHandle();
    const QPoint at = word.flow->mapTo(&window, word.flow->itemRect(word.item)->center().toPoint());
    const QPointer<QWidget> took = pressWindowAt(handle, at);
    // The hold fires on a timer, which a busy machine may run seconds late.
    const bool selected = QTest::qWaitFor([&] { return reader.wordLayer().hasActiveWordSelection(); },
                                          QGuiApplication::styleHints()->mousePressAndHoldInterval() + 10000);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    if (!pressLanded(took, word.flow))
        return QStringLiteral("the hold on \"%1\" went to %2").arg(text, describeWidget(took));
    return selected ? QString() : QStringLiteral("holding \"%1\" selected nothing").arg(text);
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

} // namespace lectorio::test
