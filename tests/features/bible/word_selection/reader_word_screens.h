#pragma once

// What the reader's word screen tests share: the rail entry that opens a
// screen, and where a word of the reader's text is shown (the visible flow
// holding the verse's token and the token's item).

#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "support/booted_window.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace lectorio::test {

struct ShownWord {
    VerseFlowView *flow = nullptr;
    int item = -1;
};

inline ShownWord shownWord(BibleScreen &reader, const QString &verseId, const QString &text)
{
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>()) {
        if (!flow->isVisible())
            continue;
        for (int i = 0; i < flow->items().size(); ++i)
            if (flow->items().at(i).verseId == verseId && flow->items().at(i).text == text)
                return {flow, i};
    }
    return {};
}

// Boots the program in a fresh folder, the reader's first-use coachmark already seen.
inline LectorioApp *bootPastReaderCoachmark(QTemporaryDir &data, std::unique_ptr<MainWindow> &window, QSize size)
{
    prepareBootedWindow(data, ConnectionKind::none);
    {
        auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
        prefs->setBool(BibleCoachmarkFlag::kKey, true);
    }
    window = std::make_unique<MainWindow>();
    return bootIntoWindow(*window, size);
}

// The visible rail entry of that label, once the shell shows it; none before.
inline DesktopRailItem *shownRailEntry(QWidget &window, const QString &label)
{
    TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
    if (scaffold && scaffold->rail())
        for (DesktopRailItem *item : scaffold->rail()->items())
            if (item->isVisible() && item->item().label == label)
                return item;
    return nullptr;
}

// Goes to the chapter in the KJV and waits until the verse's row is laid out
// and the reader is neither veiled nor resizing its inspector; none on a timeout.
inline BibleScreen *openReaderAt(LectorioApp &app, QWidget &window, const QString &book, int chapter, int verse)
{
    app.router().go(QStringLiteral("/bible?book=%1&chapter=%2&translation=kjv").arg(book).arg(chapter));
    const auto shows = [&] {
        BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
        return reader && reader->bookId() == book && reader->chapter() == chapter
               && reader->scrollView()->rowOfVerse(chapter, verse) && !reader->veiled()
               && !reader->inspectorPanel()->isResizing();
    };
    return QTest::qWaitFor(shows, 15000) ? shownWidgetOf<BibleScreen>(window) : nullptr;
}

// Scrolls the word of "book:chapter:verse" into view and holds it until the
// reader selects it; false when it never shows or is never selected.
inline bool longPressReaderWord(BibleScreen &reader, const QString &verseId, const QString &text)
{
    const int chapter = verseId.section(':', 1, 1).toInt();
    const int verse = verseId.section(':', 2, 2).toInt();
    ShownWord word;
    const auto shows = [&] {
        word = shownWord(reader, verseId, text);
        if (!word.flow)
            return false;
        const QPoint centre =
            word.flow->mapTo(reader.scrollView()->viewport(), word.flow->itemRect(word.item)->center().toPoint());
        return reader.scrollView()->viewport()->rect().adjusted(0, 0, 0, -200).contains(centre);
    };
    const bool shown = QTest::qWaitFor(
        [&] {
            if (shows())
                return true;
            reader.scrollView()->jumpTo(reader.scrollView()->revealOffsetOfVerse(chapter, verse));
            return false;
        },
        10000);
    if (!shown || !QTest::qWaitFor([&] { return !reader.scrollView()->isScrolling(); }, 5000))
        return false;
    const QString id = verseId + QLatin1Char('|');
    const auto isSelected = [&] {
        return reader.wordLayer().hasActiveWordSelection()
               && reader.wordLayer().selectedWordIds().constFirst().startsWith(id)
               && shownWord(reader, verseId, text).flow;
    };
    // The hold fires on a timer, which a busy machine may run seconds late.
    QTest::mousePress(word.flow, Qt::LeftButton, {}, word.flow->itemRect(word.item)->center().toPoint());
    const bool selected =
        QTest::qWaitFor(isSelected, QGuiApplication::styleHints()->mousePressAndHoldInterval() + 10000);
    // The chapter may lay its flows out again while the word is held: release on the flow shown now.
    const ShownWord now = shownWord(reader, verseId, text);
    if (now.flow)
        QTest::mouseRelease(now.flow, Qt::LeftButton, {}, now.flow->itemRect(now.item)->center().toPoint());
    return selected;
}

} // namespace lectorio::test
