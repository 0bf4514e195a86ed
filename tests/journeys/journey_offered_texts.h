/*
 * Lookups here read the window as it stands at the moment of the call and answer with null, an
 * empty value or -1 while the thing is not shown, so a journey can poll them inside a wait. Two
 * steps act instead: one downloads a translation through the Library, the other flips parallel
 * reading, and both return an empty string on success and the reason otherwise. The steps find
 * their widgets again at each stage, because a page may rebuild them between a scroll, a click and
 * the result. The text readers collect what tiles and flows hold on screen, while the Hebrew verse
 * comes from the content files on disk, which gives a journey something to compare the screen
 * with.
 */
#pragma once

// What the journeys through the local server's texts share: its translations' rows and
// downloads, the parallel rows, the Hebrew of the psalms and the marks shown.

#include "journey_boot.h"
#include "journey_hymns.h"
#include "journey_library.h"
#include "journey_reader.h"

#include "constants/bible_translations.h"
#include "features/commentaries/presentation/widgets/commentary_card_body.h"
#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "features/commentaries/presentation/widgets/commentary_voice_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "features/bible/presentation/widgets/bible_verse_superscription.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "features/reader_core/presentation/translation/translation_parallel_rows.h"
#include "services/bible/reader/translation_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/controls/kit_switch.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/reader_core/presentation/translation/translation_online_tag.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "features/reader_core/presentation/translation/translation_text_download_control.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "support/run_task.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_buttons.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_panel.h"
#include "features/theologian/application/commentator_browse_controller.h"
#include "features/theologian/presentation/screens/theologian_screen.h"
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_card.h"
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_views.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/controls/pressable_row.h"
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/confessions/presentation/screens/confession_catalog_screen.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/widgets/confession_catalog_admin_card.h"
#include "features/confessions/presentation/widgets/confessions_hero.h"
#include "shared/widgets/buttons/hero_circle_button.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/confessions/presentation/widgets/confession_reader_hero.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "shared/widgets/cards/interactive_card.h"
#include "features/library/presentation/screens/illustrations_catalog_screen.h"
#include "features/library/presentation/widgets/asset_pack_row.h"
#include "features/library/presentation/widgets/bible_translation_row.h"
#include "features/library/presentation/widgets/history/library_shelf_grid.h"
#include "features/library/presentation/widgets/history/library_century_views.h"
#include "features/library/presentation/widgets/history/library_home_intro.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "services/bible/translation_availability.h"
#include "services/word_study/word_study_service.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>


namespace lectorio::test {

// Null covers both a catalogue that is not shown and one that is still loading, so a single null
// does not prove that the card is absent; wait on it.
inline CatalogCard *commentaryCard(QWidget &window, const QString &id)
{
    auto *catalog = shownWidgetOf<CommentaryCatalogScreen>(window);
    return catalog && !catalog->loading() ? catalog->card(id) : nullptr;
}

// The authors of the verse sheet's commentary cards, once its commentaries are in.
inline QStringList shownCommentators(QWidget &window)
{
    // An empty list can mean no sheet, commentaries still loading or a sheet without voices. A
    // journey that expects authors should wait for the list to fill.
    VerseSheetBody *body = shownWidgetOf<VerseSheetBody>(window);
    if (!body || body->commentaryLoading() || !body->content())
        return {};
    auto *pager = body->content()->findChild<CommentaryVoicePager *>();
    QStringList authors;
    // The pager is tested in the loop condition, so a sheet that has no pager falls through to the
    // empty list.
    for (int i = 0; pager && i < pager->count(); ++i)
        authors.append(pager->card(i)->voice().author);
    return authors;
}

// The id is part of the row's object name, so the search is by exact name. Hidden rows of the same
// name are passed over, since another page may keep one.
inline BibleTranslationRow *translationRow(QWidget &window, const QString &id)
{
    for (auto *row : window.findChildren<BibleTranslationRow *>(QStringLiteral("BibleTranslationRow:") + id))
        if (row->isVisible())
            return row;
    return nullptr;
}

// Downloads the translation from the Library's catalogue; why it did not, or empty.
inline QString downloadTranslation(Journey &journey, const QString &id)
{
    // Start with a translation that is not yet downloaded: the click below presses whichever
    // control the row has at that time, and on a downloaded row that is the one that removes the
    // copy.
    MainWindow &window = journey.window();
    if (const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Bible Translations")); !opened.isEmpty())
        return opened;
    // Filled inside the wait's lambda, so it is non-null once that wait succeeds.
    BibleTranslationRow *row = nullptr;
    if (!QTest::qWaitFor([&] { return (row = translationRow(window, id)); }, 20000))
        return QStringLiteral("the catalogue lists no %1").arg(id);
    if (!scrollIntoViewOnWindow(window, row->controlButton()))
        return QStringLiteral("the %1 row's control cannot be scrolled into view").arg(id);
    // The finder looks the row up when it is called instead of holding `row`, so a list rebuilt
    // since the scroll yields its new button, or null, and not a deleted one.
    if (const QString why = clickDrawnFound(window, [&]() -> QWidget * {
            BibleTranslationRow *shown = translationRow(window, id);
            return shown ? shown->controlButton() : nullptr;
        });
        !why.isEmpty())
        return why;
    // Downloaded, its control removes the offline copy.
    if (!QTest::qWaitFor([&] { return (row = translationRow(window, id)) && row->control().icon == QStringLiteral("delete_outline"); },
                         60000))
        return QStringLiteral("%1 did not download: %2").arg(id, row ? row->statusText() : QString());
    return {};
}

// In the open translation picker, parallel reading turned on or off by its
// toggle as drawn; why not, or empty.
inline QString setParallelOnWindow(QWidget &window, bool on)
{
    // The picker has to be open already; this step does not open it.
    auto *panel = shownWidgetOf<TranslationDropdownPanel>(window);
    if (!panel)
        return QStringLiteral("the translation picker is not shown");
    // The toggle only flips the state, so a click when it already stands as wanted would turn it
    // the wrong way.
    if (panel->parallelOn() == on)
        return {};
    // Gives no target until the toggle is drawn at rest, so a panel that is still moving is not
    // clicked at a place the toggle is about to leave.
    if (const QString why = clickDrawnFound(window, [&]() -> QWidget * {
            auto *shown = shownWidgetOf<TranslationDropdownPanel>(window);
            return shown && shown->parallelRow() && drawnAtRest(shown->parallelRow()->toggle())
                       ? shown->parallelRow()->toggle()
                       : nullptr;
        });
        !why.isEmpty())
        return why;
    // Both conditions count: the panel must report the new state, and the pages behind it must
    // have settled, or the caller would read the reader in the middle of its change.
    return QTest::qWaitFor(
               [&] {
                   auto *shown = shownWidgetOf<TranslationDropdownPanel>(window);
                   return shown && shown->parallelOn() == on && pagesSettledIn(window);
               },
               10000)
               ? QString()
               : QStringLiteral("parallel reading did not turn %1").arg(on ? "on" : "off");
}

// The verse's text as the reader lays it out, from its first word on.
inline QString shownVerseFrom(BibleScreen &reader, const QString &verseId, const QString &firstWord)
{
    // Only the start is searched for by word; what follows is taken by position in the same flow.
    const ShownWord first = shownWord(reader, verseId, firstWord);
    if (!first.flow)
        return {};
    QStringList words;
    // Stops at the first item of another verse or at the flow's end. With items 0 to 4 in this
    // verse, 5 onward in the next and the first word at 2, items 2, 3 and 4 are joined. Text in
    // another flow is not followed.
    for (int i = first.item; i < first.flow->items().size() && first.flow->items().at(i).verseId == verseId; ++i)
        words.append(first.flow->items().at(i).text);
    // The items hold the spaces between the words too.
    return words.join(QString()).simplified();
}

// The chapter's parallel rows the reader shows, top to bottom: the verse each
// stands under (0 for the row under the title over verse 1) and its text.
inline QList<std::pair<int, QString>> shownParallelRows(BibleScreen &reader, int chapter)
{
    // The map sorts by verse number, which gives the top-to-bottom order whatever order the tiles
    // are found in.
    QMap<int, QString> byVerse;
    const VerseTile *first = nullptr;
    for (const VerseTile *tile : reader.findChildren<VerseTile *>()) {
        // Tiles without a parallel row are skipped before `first` is set, so the title's row is
        // looked for only when verse 1 has a parallel row itself.
        if (!tile->isVisible() || tile->data().verse.chapter != chapter || !tile->parallelRow())
            continue;
        byVerse.insert(tile->data().verse.verse, tile->parallelRow()->data().text);
        if (tile->data().verse.verse == 1)
            first = tile;
    }
    QList<std::pair<int, QString>> rows;
    if (first) {
        // Tiles and title rows have different parents, so both are mapped to the reader before
        // their heights are compared.
        const int top = first->mapTo(&reader, QPoint(0, 0)).y();
        const ParallelVerseRow *title = nullptr;
        int titleY = 0;
        for (const ParallelVerseRow *row : reader.findChildren<ParallelVerseRow *>()) {
            const int y = row->mapTo(&reader, QPoint(0, 0)).y();
            // Keeps the lowest row that still lies above verse 1 and is not a tile's own. With
            // verse 1 at 300 and rows at 120, 260 and 340, the one at 260 wins, so a title further
            // up the page does not count.
            if (row->isVisible() && !qobject_cast<const VerseTile *>(row->parentWidget()) && y < top
                && (!title || y > titleY)) {
                title = row;
                titleY = y;
            }
        }
        // Added ahead of the verses so that entry 0 leads the list.
        if (title)
            rows.append({0, title->data().text});
    }
    for (auto it = byVerse.cbegin(); it != byVerse.cend(); ++it)
        rows.append({it.key(), it.value()});
    return rows;
}

// Where the tile of the verse begins in the reader.
inline int tileTop(BibleScreen &reader, int chapter, int verse)
{
    // Measured from the reader's top edge, not the text's, so the value shifts as the page
    // scrolls; compare two readings to see whether a verse moved.
    for (const VerseTile *tile : reader.findChildren<VerseTile *>())
        if (tile->isVisible() && tile->data().verse.chapter == chapter && tile->data().verse.verse == verse)
            return tile->mapTo(&reader, QPoint(0, 0)).y();
    return -1;
}

// The WLC's verse text as its chapter file holds it, as the reader shows it.
inline QString hebrewVerse(int psalm, int verse)
{
    // Without the environment variable the path starts at the root, the file normally fails to
    // open and the result is empty.
    QFile file(qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations/wlc/books/psalms.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Json book = json::parseObject(file.readAll());
    // Chapters and verses are matched by their `number` field, not by their place in the array. A
    // missing key makes `at` throw, whereas a number that is not found gives an empty string.
    for (const Json &chapter : book.at("chapters"))
        if (chapter.at("number").get<int>() == psalm)
            for (const Json &shown : chapter.at("verses"))
                if (shown.at("number").get<int>() == verse)
                    return WordStudyService::cleanDisplayText(QString::fromStdString(shown.at("text").get<std::string>()));
    return {};
}

} // namespace lectorio::test

namespace lectorio::test {

// The words of a verse the reader draws a mark on.
inline QStringList markedWords(BibleScreen &reader, const QString &verseId)
{
    QStringList words;
    // Only flows inside the scroll view count. An item is listed with its whole text even when its
    // spans cover just part of it, and `markSpans` is tested before it is dereferenced because an
    // item may have none.
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>())
        if (flow->isVisible())
            for (const VerseFlowItem &item : flow->items())
                if (item.verseId == verseId && item.markSpans && !item.markSpans->isEmpty())
                    words << item.text;
    return words;
}

// What the reader's marks cover in the second text's row under a verse: from
// the first marked character to the last.
inline QString markedInParallelRow(BibleScreen &reader, int chapter, int verse)
{
    for (const VerseTile *tile : reader.findChildren<VerseTile *>()) {
        if (!tile->isVisible() || tile->data().verse.chapter != chapter || tile->data().verse.verse != verse
            || !tile->parallelRow())
            continue;
        const ParallelVerseRowData &row = tile->parallelRow()->data();
        // An unmarked row gives the same empty string as a verse without a shown parallel row.
        if (row.marks.isEmpty())
            return {};
        const int first = row.marks.constFirst().start;
        // Relies on the marks being in text order, and unmarked text between them is included.
        // Marks at 4 with length 3 and at 10 with length 5 give first 4 and end 15, so 11
        // characters are returned.
        const int end = row.marks.constLast().start + row.marks.constLast().length;
        return row.text.mid(first, end - first);
    }
    return {};
}

} // namespace lectorio::test

