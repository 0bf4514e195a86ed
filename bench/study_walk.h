#pragma once

// The reader walked as a user studies John 3:16, through clicks and keys sent
// to the window: the passage picked, a search typed into the picker, the word
// "loved" held for its study, the word tapped for the verse's sheet. Each step
// gives why it failed, or empty.

#include "booted_program.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"
#include "journeys/journey_reader.h"

#include <QLineEdit>

namespace lectorio::bench {

inline const QString kStudiedVerse = QStringLiteral("john:3:16");
inline const QString kStudiedWord = QStringLiteral("loved");

inline BibleScreen *shownReader(MainWindow &window) { return test::shownWidgetOf<BibleScreen>(window); }

// John 3:16 picked in the passage picker, the reader landed there and at rest.
inline QString goToJohnThreeSixteen(MainWindow &window)
{
    BibleScreen *reader = shownReader(window);
    if (!reader)
        return QStringLiteral("no reader is shown");
    if (QString why = test::pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16); !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return test::readerLandedAt(window, QStringLiteral("john"), 3, 16) && settle(window); },
                           20000)
               ? QString()
               : QStringLiteral("the reader did not come to rest at John 3:16");
}

// The picker's search, each text typed in turn until its results are found, then the picker closed.
inline QString searchInPicker(MainWindow &window, const QStringList &texts)
{
    BibleScreen *reader = shownReader(window);
    BiblePassagePicker *picker = reader ? test::openPickerOnWindow(window, *reader) : nullptr;
    if (!picker)
        return QStringLiteral("the passage picker did not open");
    if (QString why = test::clickDrawnFound(
            window, [&] { return test::shownControlNamed(*picker, QStringLiteral("Search the Bible")); });
        !why.isEmpty())
        return why;
    BibleSearchView *search = nullptr;
    if (!QTest::qWaitFor([&] { return (search = picker->searchView()) && search->isVisible() && search->field()->hasFocus(); },
                         10000))
        return QStringLiteral("the search field did not take the focus");
    for (const QString &text : texts) {
        test::pressKeyOnWindow(window, Qt::Key_A, Qt::ControlModifier);
        test::typeOnWindow(window, text);
        if (!QTest::qWaitFor([&] {
                return search->field()->text() == text && search->controller().status() == BibleSearchStatus::ready
                    && search->controller().query().raw == text;
            }, 30000))
            return QStringLiteral("the search for \"%1\" found nothing").arg(text);
        if (!settle(window))
            return QStringLiteral("the search for \"%1\" did not settle").arg(text);
    }
    test::pressKeyOnWindow(window, Qt::Key_Escape);
    return QTest::qWaitFor([&] { return !test::shownWidgetOf<BiblePassagePicker>(window) && settle(window); }, 10000)
               ? QString()
               : QStringLiteral("the picker stayed open");
}

// The word held until its study stands beside the text, settled.
inline QString openWordStudy(MainWindow &window)
{
    BibleScreen *reader = shownReader(window);
    if (!reader)
        return QStringLiteral("no reader is shown");
    if (!QTest::qWaitFor([&] {
            return reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, kStudiedWord, 0);
        }, 30000))
        return QStringLiteral("\"loved\" has no study");
    if (QString why = test::holdWordOnWindow(window, *reader, kStudiedVerse, kStudiedWord); !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing() && settle(window); },
                           30000)
               ? QString()
               : QStringLiteral("the word study did not open");
}

inline QString closeWordStudy(MainWindow &window)
{
    BibleScreen *reader = shownReader(window);
    if (!reader)
        return QStringLiteral("no reader is shown");
    if (QString why = test::closeInspectorOnWindow(window, *reader); !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return !reader->inspectorPanel()->isResizing() && settle(window); }, 10000)
               ? QString()
               : QStringLiteral("the word study did not close");
}

// The word tapped (a study open is closed first) until the verse's sheet stands beside the text.
inline QString openVerseSheet(MainWindow &window)
{
    BibleScreen *reader = shownReader(window);
    if (!reader)
        return QStringLiteral("no reader is shown");
    if (QString why = test::tapWordOnWindow(window, *reader, kStudiedVerse, kStudiedWord); !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return test::shownVerseSheet(window) && !reader->inspectorPanel()->isResizing() && settle(window); },
                           20000)
               ? QString()
               : QStringLiteral("the verse sheet did not open");
}

} // namespace lectorio::bench
