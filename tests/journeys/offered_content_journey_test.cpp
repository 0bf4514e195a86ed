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
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

CatalogCard *commentaryCard(QWidget &window, const QString &id)
{
    auto *catalog = shownWidgetOf<CommentaryCatalogScreen>(window);
    return catalog && !catalog->loading() ? catalog->card(id) : nullptr;
}

// The authors of the verse sheet's commentary cards, once its commentaries are in.
QStringList shownCommentators(QWidget &window)
{
    VerseSheetBody *body = shownWidgetOf<VerseSheetBody>(window);
    if (!body || body->commentaryLoading() || !body->content())
        return {};
    auto *pager = body->content()->findChild<CommentaryVoicePager *>();
    QStringList authors;
    for (int i = 0; pager && i < pager->count(); ++i)
        authors.append(pager->card(i)->voice().author);
    return authors;
}

BibleTranslationRow *translationRow(QWidget &window, const QString &id)
{
    for (auto *row : window.findChildren<BibleTranslationRow *>(QStringLiteral("BibleTranslationRow:") + id))
        if (row->isVisible())
            return row;
    return nullptr;
}

// Downloads the translation from the Library's catalogue; why it did not, or empty.
QString downloadTranslation(Journey &journey, const QString &id)
{
    MainWindow &window = journey.window();
    if (const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Bible Translations")); !opened.isEmpty())
        return opened;
    BibleTranslationRow *row = nullptr;
    if (!QTest::qWaitFor([&] { return (row = translationRow(window, id)); }, 20000))
        return QStringLiteral("the catalogue lists no %1").arg(id);
    if (!scrollIntoViewOnWindow(window, row->controlButton()))
        return QStringLiteral("the %1 row's control cannot be scrolled into view").arg(id);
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
QString setParallelOnWindow(QWidget &window, bool on)
{
    auto *panel = shownWidgetOf<TranslationDropdownPanel>(window);
    if (!panel)
        return QStringLiteral("the translation picker is not shown");
    if (panel->parallelOn() == on)
        return {};
    if (const QString why = clickDrawnFound(window, [&]() -> QWidget * {
            auto *shown = shownWidgetOf<TranslationDropdownPanel>(window);
            return shown && shown->parallelRow() && drawnAtRest(shown->parallelRow()->toggle())
                       ? shown->parallelRow()->toggle()
                       : nullptr;
        });
        !why.isEmpty())
        return why;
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
QString shownVerseFrom(BibleScreen &reader, const QString &verseId, const QString &firstWord)
{
    const ShownWord first = shownWord(reader, verseId, firstWord);
    if (!first.flow)
        return {};
    QStringList words;
    for (int i = first.item; i < first.flow->items().size() && first.flow->items().at(i).verseId == verseId; ++i)
        words.append(first.flow->items().at(i).text);
    // The items hold the spaces between the words too.
    return words.join(QString()).simplified();
}

// The chapter's parallel rows the reader shows, top to bottom: the verse each
// stands under (0 for the row under the title over verse 1) and its text.
QList<std::pair<int, QString>> shownParallelRows(BibleScreen &reader, int chapter)
{
    QMap<int, QString> byVerse;
    const VerseTile *first = nullptr;
    for (const VerseTile *tile : reader.findChildren<VerseTile *>()) {
        if (!tile->isVisible() || tile->data().verse.chapter != chapter || !tile->parallelRow())
            continue;
        byVerse.insert(tile->data().verse.verse, tile->parallelRow()->data().text);
        if (tile->data().verse.verse == 1)
            first = tile;
    }
    QList<std::pair<int, QString>> rows;
    if (first) {
        const int top = first->mapTo(&reader, QPoint(0, 0)).y();
        const ParallelVerseRow *title = nullptr;
        int titleY = 0;
        for (const ParallelVerseRow *row : reader.findChildren<ParallelVerseRow *>()) {
            const int y = row->mapTo(&reader, QPoint(0, 0)).y();
            if (row->isVisible() && !qobject_cast<const VerseTile *>(row->parentWidget()) && y < top
                && (!title || y > titleY)) {
                title = row;
                titleY = y;
            }
        }
        if (title)
            rows.append({0, title->data().text});
    }
    for (auto it = byVerse.cbegin(); it != byVerse.cend(); ++it)
        rows.append({it.key(), it.value()});
    return rows;
}

// Where the tile of the verse begins in the reader.
int tileTop(BibleScreen &reader, int chapter, int verse)
{
    for (const VerseTile *tile : reader.findChildren<VerseTile *>())
        if (tile->isVisible() && tile->data().verse.chapter == chapter && tile->data().verse.verse == verse)
            return tile->mapTo(&reader, QPoint(0, 0)).y();
    return -1;
}

// The WLC's verse text as its chapter file holds it, as the reader shows it.
QString hebrewVerse(int psalm, int verse)
{
    QFile file(qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations/wlc/books/psalms.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Json book = json::parseObject(file.readAll());
    for (const Json &chapter : book.at("chapters"))
        if (chapter.at("number").get<int>() == psalm)
            for (const Json &shown : chapter.at("verses"))
                if (shown.at("number").get<int>() == verse)
                    return WordStudyService::cleanDisplayText(QString::fromStdString(shown.at("text").get<std::string>()));
    return {};
}

} // namespace

// The local backend as `run.sh --local-backend` starts it, serving the build's
// content folder: each kind it offers installs from its catalogue and opens,
// the creed it has a text of downloads and reads.
namespace {

// The words of a verse the reader draws a mark on.
QStringList markedWords(BibleScreen &reader, const QString &verseId)
{
    QStringList words;
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>())
        if (flow->isVisible())
            for (const VerseFlowItem &item : flow->items())
                if (item.verseId == verseId && item.markSpans && !item.markSpans->isEmpty())
                    words << item.text;
    return words;
}

// What the reader's marks cover in the second text's row under a verse: from
// the first marked character to the last.
QString markedInParallelRow(BibleScreen &reader, int chapter, int verse)
{
    for (const VerseTile *tile : reader.findChildren<VerseTile *>()) {
        if (!tile->isVisible() || tile->data().verse.chapter != chapter || tile->data().verse.verse != verse
            || !tile->parallelRow())
            continue;
        const ParallelVerseRowData &row = tile->parallelRow()->data();
        if (row.marks.isEmpty())
            return {};
        const int first = row.marks.constFirst().start;
        const int end = row.marks.constLast().start + row.marks.constLast().length;
        return row.text.mid(first, end - first);
    }
    return {};
}

} // namespace

class OfferedContentJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    void cleanupTestCase()
    {
        QVERIFY(_journey && _journey->saveScreen(QStringLiteral("offered-content")));
        _journey.reset();
    }

    void commentariesInstallAndAnswerTheirVerses()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Commentaries"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield")), 20000);
        QCOMPARE(shownWidgetOf<CommentaryCatalogScreen>(window)->cards().size(), 2);
        for (const QString id : {QStringLiteral("scofield"), QStringLiteral("tdavid")}) {
            QVERIFY(scrollIntoViewOnWindow(window, commentaryCard(window, id)->downloadButton()));
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
                CatalogCard *card = commentaryCard(window, id);
                return card ? card->downloadButton() : nullptr;
            });
            QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, id) && commentaryCard(window, id)->installedBadge(), 40000);
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-commentaries-installed-1280x800.png")));

        // Installed, each answers its verses on the verse sheet beside the built-in one.
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<BibleScreen>(window), 20000);
        struct Stop {
            const char *book;
            int chapter;
            int verse;
            const char *word;
            const char *author;
        };
        for (const Stop &stop : {Stop{"genesis", 1, 2, "earth", "Scofield"}, Stop{"psalms", 23, 1, "my", "Spurgeon"}}) {
            const QString clicked = openVerseSheet(window, QString::fromLatin1(stop.book), stop.chapter, stop.verse,
                                                   QString::fromLatin1(stop.word));
            QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
            QTRY_VERIFY2_WITH_TIMEOUT(shownCommentators(window).join(u' ').contains(QLatin1String(stop.author)),
                                      qPrintable(shownCommentators(window).join(QStringLiteral(", "))), 20000);
        }
        // The Treasury's card is a page on: the built-in Concise Commentary's comes first.
        auto *pager = shownWidgetOf<VerseSheetBody>(window)->content()->findChild<CommentaryVoicePager *>();
        const QStringList commentators = shownCommentators(window);
        int treasury = -1;
        for (int i = 0; i < commentators.size() && treasury < 0; ++i)
            if (commentators[i].contains(QStringLiteral("Spurgeon")))
                treasury = i;
        QVERIFY2(treasury >= 0, qPrintable(commentators.join(QStringLiteral(", "))));
        for (int page = pager->page(); page < treasury; ++page) {
            JOURNEY_CLICK(window, pager->footer()->nextChevron());
            QTRY_COMPARE(pager->page(), page + 1);
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-treasury-psalm-23-1-1280x800.png")));
        const QString closed = closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window));
        QVERIFY2(closed.isEmpty(), qPrintable(closed));
    }

    // Removed, Scofield's notes still answer Genesis 1:2 from the catalogue; the card says they are read online.
    void aRemovedCommentaryIsCountedAsReadOnline()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Commentaries"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield"))
                                     && commentaryCard(window, QStringLiteral("scofield"))->installedBadge(),
                                 20000);
        QVERIFY(scrollIntoViewOnWindow(window, commentaryCard(window, QStringLiteral("scofield"))->installedBadge()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            CatalogCard *card = commentaryCard(window, QStringLiteral("scofield"));
            return card ? card->installedBadge() : nullptr;
        });
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            AlertDialogPanel *dialog = shownWidgetOf<AlertDialogPanel>(window);
            return dialog ? dialog->action(QStringLiteral("Remove")) : nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield"))
                                     && commentaryCard(window, QStringLiteral("scofield"))->actionLabel()
                                            == QStringLiteral("Download"),
                                 20000);

        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<BibleScreen>(window), 20000);
        const QString clicked = openVerseSheet(window, QStringLiteral("genesis"), 1, 2, QStringLiteral("earth"));
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY2_WITH_TIMEOUT(shownCommentators(window).size() == 2,
                                  qPrintable(shownCommentators(window).join(QStringLiteral(", "))), 20000);
        auto *pager = shownWidgetOf<VerseSheetBody>(window)->content()->findChild<CommentaryVoicePager *>();
        QVERIFY(pager);
        // The device's own voice first, then the one from the catalogue, each saying where it is read.
        QVERIFY2(!pager->card(0)->captionText().contains(QStringLiteral("Read online")),
                 qPrintable(pager->card(0)->captionText()));
        QVERIFY(pager->card(1)->voice().author.contains(QStringLiteral("Scofield")));
        JOURNEY_CLICK(window, pager->footer()->nextChevron());
        QTRY_COMPARE(pager->page(), 1);
        QVERIFY2(pager->card(1)->captionText().endsWith(QStringLiteral(" \u00B7 Read online")),
                 qPrintable(pager->card(1)->captionText()));
        QVERIFY(saveSettledShot(window, QStringLiteral("commentary-read-online-genesis-1-2-1280x800.png")));
        const QString closedSheet = closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window));
        QVERIFY2(closedSheet.isEmpty(), qPrintable(closedSheet));
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);
    }

    // Every era of "Through the centuries" counts what its shelves hold, the Middle Ages too.
    void everyEraCountsItsShelves()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toLibraries = journey.clickRailEntry(QStringLiteral("Libraries"));
        QVERIFY2(toLibraries.isEmpty(), qPrintable(toLibraries));
        LibraryCenturyList *centuries = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(shownLibrary(window) && shownLibrary(window)->intro()
                                     && (centuries = shownLibrary(window)->intro()->centuryList()),
                                 20000);
        QVERIFY(scrollIntoViewOnWindow(window, centuries));
        QVERIFY(saveSettledShot(window, QStringLiteral("library-centuries-1280x800.png")));
        QStringList counts;
        for (const QWidget *row : centuries->rows())
            counts.push_back(row->objectName() + QLatin1Char(' ') + LibraryCenturyList::countShown(row));
        QCOMPARE(counts.value(1), QStringLiteral("CenturyRow:medieval 4"));
        for (const QString &count : counts)
            QVERIFY2(!count.endsWith(QLatin1Char(' ')), qPrintable(counts.join(QStringLiteral(", "))));
    }

    // The server hosts the translations of the build's content folder: the
    // Browse card counts those, not every translation the app could download.
    void theTranslationCardCountsWhatTheServerHosts()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toLibraries = journey.clickRailEntry(QStringLiteral("Libraries"));
        QVERIFY2(toLibraries.isEmpty(), qPrintable(toLibraries));
        SegmentedTabButton *browse = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((browse = libraryViewButton(window, 1)), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, browse));
        JOURNEY_CLICK(window, browse);
        LibraryBrowseCard *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = browseCardTitled(window, QStringLiteral("Bible Translations"))), 20000);
        QStringList hosted;
        const QDir content(qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations"));
        for (const BibleTranslation &translation : downloadableBibleTranslations())
            if (content.exists(translation.id + QStringLiteral("/index.json")))
                hosted.append(translation.abbreviation);
        QVERIFY(hosted.contains(QStringLiteral("RV1909")));
        QVERIFY(hosted.size() < downloadableBibleTranslations().size());
        QCOMPARE(card->data().subtitle, QString::number(hosted.size())
                                            + (hosted.size() == 1 ? QStringLiteral(" translation available remotely")
                                                                  : QStringLiteral(" translations available remotely")));
        QCOMPARE(card->shownSamples(), hosted.mid(0, kBrowseCardSampleLimit));
        QVERIFY(scrollIntoViewOnWindow(window, card));
        QVERIFY(saveSettledShot(window, QStringLiteral("library-browse-local-server-1280x800.png")));
    }

    // Its catalogue offers to download only what the server hosts: every other row says so at
    // once, with no download button that could only fail.
    void theTranslationCatalogueOffersWhatTheServerHosts()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        LibraryBrowseCard *card = browseCardTitled(window, QStringLiteral("Bible Translations"));
        QVERIFY(card && scrollIntoViewOnWindow(window, card));
        JOURNEY_CLICK(window, card);
        QStringList hosted;
        const QDir content(qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations"));
        for (const BibleTranslation &translation : downloadableBibleTranslations())
            if (content.exists(translation.id + QStringLiteral("/index.json")))
                hosted.append(translation.id);
        const auto rows = [&] { return window.findChildren<BibleTranslationRow *>(); };
        const auto answered = [&] {
            for (BibleTranslationRow *row : rows())
                if (!hosted.contains(row->translation().id) && row->statusText() != QStringLiteral("Not on this server"))
                    return false;
            return !rows().isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered() && pagesSettledIn(window), 30000);
        for (BibleTranslationRow *row : rows()) {
            const bool offered = hosted.contains(row->translation().id);
            QVERIFY2((row->controlButton() != nullptr) == offered, qPrintable(row->translation().id));
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("translation-catalogue-with-server-1280x800.png")));
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
    }

    // The reader's picker offers what can be read here: the built-in texts,
    // the Reina-Valera the server hosts to download, and marks the texts with
    // none here (the Vulgate, the Geneva Bible, a translation the server does
    // not host) as not available; choosing one of those changes nothing.
    void thePickerMarksWhatCannotBeRead()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        const QString before = reader->translationId();
        JOURNEY_CLICK(window, reader->header()->pill());
        TranslationDropdownPanel *panel = nullptr;
        const auto notAvailable = [&](const QString &id) {
            TranslationPickerRow *row = panel->list()->rowFor(id);
            return row && row->shownTexts().contains(QStringLiteral("Not available here"));
        };
        // The server answers for the texts it streams and offers: it has no NKJV, CSB or ASV.
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window) &&
                                     notAvailable(QStringLiteral("asv")) && notAvailable(QStringLiteral("nkjv")) &&
                                     notAvailable(QStringLiteral("csb")),
                                 20000);
        const QString notInEdition = QStringLiteral("Not included in this edition");
        const QString notOnServer = QStringLiteral("Not on this server");
        for (const auto &[id, reason] :
             {std::pair{"vulgate", notInEdition}, std::pair{"geneva", notInEdition}, std::pair{"rv", notInEdition},
              std::pair{"bsb", notInEdition}, std::pair{"nasb", notInEdition}, std::pair{"nbla", notInEdition},
              std::pair{"nkjv", notOnServer}, std::pair{"csb", notOnServer}, std::pair{"asv", notOnServer}}) {
            QVERIFY2(notAvailable(QString::fromLatin1(id)), id);
            TranslationPickerRow *row = panel->list()->rowFor(QString::fromLatin1(id));
            QVERIFY2(row->shownTexts().contains(reason), id);
            // A text that cannot be read shows only its reason, no "Online" promise beside it.
            const auto *online = row->findChild<TranslationOnlineTag *>();
            QVERIFY2(!online || !online->isVisibleTo(row), id);
        }
        for (const char *id : {"kjv", "web", "rv1909"})
            QVERIFY2(!notAvailable(QString::fromLatin1(id)), id);
        TranslationPickerRow *nasb = panel->list()->rowFor(QStringLiteral("nasb"));
        QVERIFY(scrollIntoViewOnWindow(window, nasb));
        QVERIFY(saveSettledShot(window, QStringLiteral("translation-picker-nasb-1280x800.png")));
        JOURNEY_CLICK(window, nasb);
        QCoreApplication::processEvents();
        QVERIFY(shownWidgetOf<TranslationDropdownPanel>(window) == panel);
        QVERIFY(scrollIntoViewOnWindow(window, panel->list()->rowFor(QStringLiteral("nbla"))));
        QVERIFY(saveSettledShot(window, QStringLiteral("translation-picker-nbla-1280x800.png")));
        TranslationPickerRow *offered = panel->list()->rowFor(QStringLiteral("rv1909"));
        QVERIFY(offered->textControl() && offered->textControl()->isVisibleTo(offered));
        QVERIFY(!panel->list()->rowFor(QStringLiteral("vulgate"))->textControl());
        TranslationPickerRow *vulgate = panel->list()->rowFor(QStringLiteral("vulgate"));
        QVERIFY(scrollIntoViewOnWindow(window, vulgate));
        QVERIFY(saveSettledShot(window, QStringLiteral("translation-picker-unavailable-1280x800.png")));
        JOURNEY_CLICK(window, vulgate);
        // The tap is taken and nothing follows: the picker stays, the reader keeps its text.
        QCoreApplication::processEvents();
        QVERIFY(shownWidgetOf<TranslationDropdownPanel>(window) == panel);
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TranslationDropdownPanel>(window));
        QTRY_VERIFY((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0);
        QCOMPARE(reader->translationId(), before);
    }

    void theReinaValeraDownloadsAndReads()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(downloadTranslation(journey, QStringLiteral("rv1909")));
        QCOMPARE(translationRow(window, QStringLiteral("rv1909"))->translation().name, QStringLiteral("Reina-Valera 1909"));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-reina-valera-downloaded-1280x800.png")));

        // The reader's pill switches to it, and John 3:16 reads in Spanish.
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        JOURNEY_CLICK(window, reader->header()->pill());
        TranslationDropdownPanel *panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window), 10000);
        TranslationPickerRow *pick = panel->list()->rowFor(QStringLiteral("rv1909"));
        QVERIFY(pick);
        QVERIFY(scrollIntoViewOnWindow(window, pick));
        JOURNEY_CLICK(window, pick);
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->translationId() == "rv1909"
                                     && reader->chapterVerseCount() > 0,
                                 20000);
        const QString picked = pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16);
        QVERIFY2(picked.isEmpty(), qPrintable(picked));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);
        QTRY_VERIFY2(shownVerseFrom(*reader, QStringLiteral("john:3:16"), QStringLiteral("Porque"))
                         .startsWith(QStringLiteral("Porque de tal manera amó Dios al mundo")),
                     qPrintable(shownVerseFrom(*reader, QStringLiteral("john:3:16"), QStringLiteral("Porque"))));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-reina-valera-john-3-16-1280x800.png")));
    }

    // The Hebrew text beside the KJV pairs the verses as they are numbered in
    // each: a titled psalm's Hebrew title stands under the English title,
    // each English verse over its own Hebrew, and the superscription is whole.
    void theHebrewBesideTheKjvPairsItsVerses()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(downloadTranslation(journey, QStringLiteral("wlc")));

        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        // The KJV read, with the WLC beside it.
        TranslationDropdownPanel *panel = nullptr;
        const auto openPicker = [&] {
            JOURNEY_CLICK(window, reader->header()->pill());
            QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window),
                                     10000);
        };
        if (reader->translationId() != QLatin1String("kjv")) {
            openPicker();
            TranslationPickerRow *kjv = panel->list()->rowFor(QStringLiteral("kjv"));
            QVERIFY(scrollIntoViewOnWindow(window, kjv));
            JOURNEY_CLICK(window, kjv);
            QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->translationId() == "kjv"
                                         && reader->chapterVerseCount() > 0,
                                     20000);
        }
        openPicker();
        JOURNEY_CHECK(setParallelOnWindow(window, true));
        const auto wlcChip = [&]() -> QWidget * {
            auto *shown = shownWidgetOf<TranslationDropdownPanel>(window);
            TranslationPickerRow *wlc = shown ? shown->list()->rowFor(QStringLiteral("wlc")) : nullptr;
            return wlc && wlc->secondChip() && wlc->secondChip()->isVisibleTo(shown) ? wlc->secondChip() : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(wlcChip(), 10000);
        QVERIFY(scrollIntoViewOnWindow(window, wlcChip()));
        JOURNEY_CLICK_FOUND(window, wlcChip);
        QTRY_COMPARE_WITH_TIMEOUT(window.services()->translationStore().secondTranslationId(), QStringLiteral("wlc"),
                                  10000);
        if (shownWidgetOf<TranslationDropdownPanel>(window))
            pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TranslationDropdownPanel>(window));

        struct Psalm {
            int number;
            int titleVerses;
            QString shot;
        };
        for (const Psalm &psalm : {Psalm{3, 1, QString()}, Psalm{51, 2, QStringLiteral("parallel-kjv-wlc-psalm-51-1280x800.png")}}) {
            JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("psalms"), psalm.number, 1));
            QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), psalm.number, 1)), 20000);
            QList<std::pair<int, QString>> rows;
            QTRY_VERIFY_WITH_TIMEOUT((rows = shownParallelRows(*reader, psalm.number)).size() >= 4
                                         && std::none_of(rows.cbegin(), rows.cend(),
                                                         [](const auto &r) { return r.second == kParallelPendingText; }),
                                     20000);
            // Under the English title, the Hebrew title; under verse v, the Hebrew of verse v + its title's verses.
            const QString title = psalm.titleVerses == 1 ? hebrewVerse(psalm.number, 1)
                                                         : hebrewVerse(psalm.number, 1) + QLatin1Char(' ')
                                                               + hebrewVerse(psalm.number, 2);
            QCOMPARE(rows.at(0).first, 0);
            QVERIFY2(rows.at(0).second.endsWith(title), qPrintable(rows.at(0).second));
            for (int i = 1; i < 4; ++i) {
                const int verse = rows.at(i).first;
                QCOMPARE(verse, i);
                const QString hebrew = hebrewVerse(psalm.number, verse + psalm.titleVerses);
                QVERIFY(!hebrew.isEmpty());
                QCOMPARE(rows.at(i).second,
                         QString::number(verse + psalm.titleVerses) + QStringLiteral("  ") + hebrew);
            }
            // The superscription is whole, however many lines it takes.
            BibleVerseSuperscription *superscription = nullptr;
            for (BibleVerseSuperscription *shown : reader->findChildren<BibleVerseSuperscription *>())
                if (shown->isVisible() && shown->mapTo(reader, QPoint(0, 0)).y() < tileTop(*reader, psalm.number, 1)
                    && (!superscription || shown->mapTo(reader, QPoint(0, 0)).y() > superscription->mapTo(reader, QPoint(0, 0)).y()))
                    superscription = shown;
            QVERIFY(superscription);
            const QString shownTitle = superscription->shownText();
            QVERIFY2(shownTitle.endsWith(psalm.number == 51 ? QStringLiteral("BATH-SHEBA.") : QStringLiteral("HIS SON.")),
                     qPrintable(shownTitle));
            const KitText *lines = superscription->textView();
            const int needed = KitText::heightFor(lines->text(), lines->style(), lines->width());
            QVERIFY2(lines->height() >= needed && superscription->mapTo(reader, QPoint(0, superscription->height())).y()
                                                      <= tileTop(*reader, psalm.number, 1),
                     qPrintable(QStringLiteral("the title takes %1 px and is given %2").arg(needed).arg(lines->height())));
            if (psalm.number == 51) {
                // Marked on the KJV's 51:1 from its sheet: on those words, and on the Hebrew's 51:3 beside them.
                JOURNEY_CHECK(markVerseFromItsSheet(window, QStringLiteral("psalms"), 51, 1, QStringLiteral("mercy")));
                JOURNEY_CHECK(closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window)));
                QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), 51, 1)), 20000);
                QTRY_VERIFY_WITH_TIMEOUT(markedWords(*reader, QStringLiteral("psalms:51:1")).contains(QStringLiteral("mercy")),
                                         10000);
                QTRY_COMPARE_WITH_TIMEOUT(markedInParallelRow(*reader, 51, 1), hebrewVerse(51, 3), 10000);
                QCOMPARE(markedInParallelRow(*reader, 51, 2), QString());
            }
            if (!psalm.shot.isEmpty())
                QVERIFY(saveSettledShot(window, psalm.shot));
        }
        // The journeys after this one start from an unmarked psalm.
        BibleStudyStore &study = window.services()->bibleStudyStore();
        for (const Markup &mark : study.getReaderMarksForChapter(QStringLiteral("psalms"), 51))
            runToEnd(study.removeMarkup(mark.id));
        // The Hebrew's ninth verse of Psalm 3 stands under the KJV's eighth.
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("psalms"), 3, 8));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), 3, 8)), 20000);
        QList<std::pair<int, QString>> end;
        QTRY_VERIFY_WITH_TIMEOUT((end = shownParallelRows(*reader, 3)).contains(std::pair(8, QStringLiteral("9  ") + hebrewVerse(3, 9))),
                                 20000);
    }

    // Reading the Hebrew, a commentary's verse link names the common numbering:
    // the Concise Commentary on Psalm 51:1, opened from the commentator's page,
    // lands on the Hebrew's 51:3, where that verse stands after the two-verse title.
    void aCommentarysVerseLinkLandsWhereTheHebrewHoldsIt()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        if (translationAvailability(QStringLiteral("wlc"), nullptr) != TranslationAvailability::onDevice)
            JOURNEY_CHECK(downloadTranslation(journey, QStringLiteral("wlc")));
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        // The WLC read alone.
        TranslationDropdownPanel *panel = nullptr;
        JOURNEY_CLICK(window, reader->header()->pill());
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window), 10000);
        JOURNEY_CHECK(setParallelOnWindow(window, false));
        panel = shownWidgetOf<TranslationDropdownPanel>(window);
        TranslationPickerRow *wlc = panel->list()->rowFor(QStringLiteral("wlc"));
        QVERIFY(wlc);
        QVERIFY(scrollIntoViewOnWindow(window, wlc));
        JOURNEY_CLICK(window, wlc);
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->translationId() == "wlc"
                                     && reader->chapterVerseCount() > 0,
                                 20000);
        if (shownWidgetOf<TranslationDropdownPanel>(window))
            pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TranslationDropdownPanel>(window));

        // The sheet of the Hebrew's 51:3 reads the commentaries on the common 51:1.
        const QString firstWord = hebrewVerse(51, 3).section(QLatin1Char(' '), 0, 0);
        const QString clicked = openVerseSheet(window, QStringLiteral("psalms"), 51, 3, firstWord);
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY2_WITH_TIMEOUT(shownCommentators(window).join(u' ').contains(QLatin1String("Matthew Henry")),
                                  qPrintable(shownCommentators(window).join(QStringLiteral(", "))), 20000);
        // His remark on the common 51:1–6 is headed by the Hebrew's numbers.
        const auto henryCard = [&window]() -> CommentaryVoiceCard * {
            auto *body = shownWidgetOf<VerseSheetBody>(window);
            auto *pager = body && body->content() ? body->content()->findChild<CommentaryVoicePager *>() : nullptr;
            for (int i = 0; pager && i < pager->count(); ++i)
                if (pager->card(i)->voice().author == QLatin1String("Matthew Henry"))
                    return pager->card(i);
            return nullptr;
        };
        QVERIFY(henryCard());
        const QString remark = henryCard()->body()->cardBody()->text()->toPlainText().simplified();
        QVERIFY2(remark.startsWith(QStringLiteral("Verses 3\u20138 ")), qPrintable(remark.left(80)));
        QCOMPARE(henryCard()->voice().reference(), QStringLiteral("Psalms 51:3\u20138"));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-wlc-psalm-51-3-commentaries-1280x800.png")));
        const QString closed = closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window));
        QVERIFY2(closed.isEmpty(), qPrintable(closed));

        // The Psalms' insights name the Concise Commentary's author, whose page browses his remarks.
        const QString insights = clickDrawnFound(window, [&window] { return shownWidgetOf<ReaderInsightsButton>(window); });
        QVERIFY2(insights.isEmpty(), qPrintable(insights));
        InsightsScreen *screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<InsightsScreen>(window)) && screen->scope().bookId() == "psalms"
                                     && pagesSettledIn(window),
                                 15000);
        const auto henry = [&window]() -> QWidget * {
            auto *shown = shownWidgetOf<InsightsScreen>(window);
            CommentaryCoverageCard *coverage = shown ? shown->coverageCard() : nullptr;
            return coverage && coverage->roster() ? coverage->roster()->rowOf(QStringLiteral("mhcc")) : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(henry(), 15000);
        // The roster may be built again as the page's data lands: it is found again, as a user sees it.
        QVERIFY(scrollFoundIntoView(window, henry));
        JOURNEY_CLICK_FOUND(window, henry);
        QTRY_COMPARE_WITH_TIMEOUT(journey.location(), QStringLiteral("/theologian/mhcc?book=psalms"), 15000);
        TheologianScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<TheologianScreen>(window)) && pagesSettledIn(window), 15000);
        const auto browse = [&window]() -> CommentatorBrowseCard * {
            auto *shown = shownWidgetOf<TheologianScreen>(window);
            return shown ? shown->findChild<CommentatorBrowseCard *>() : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(browse() && !browse()->controller().loading() && !browse()->controller().entries().isEmpty(),
                                 15000);
        QVERIFY(scrollIntoViewOnWindow(window, browse()));
        JOURNEY_CLICK_FOUND(window, [&browse]() -> QWidget * { return browse() ? browse()->chapterField() : nullptr; });
        QTRY_VERIFY_WITH_TIMEOUT(browse()->chapterGridOpen(), 10000);
        JOURNEY_CLICK_FOUND(window, [&browse]() -> QWidget * {
            for (PickerChip *chip : browse() && browse()->grid() ? browse()->grid()->chips() : QList<PickerChip *>())
                if (chip->label() == QLatin1String("51"))
                    return chip;
            return nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(browse()->controller().chapter() == 51 && !browse()->controller().loading()
                                     && !browse()->results()->rows().isEmpty(),
                                 15000);
        // Its first remark is on the common 51:1.
        const CommentatorEntry first = browse()->controller().filtered().first();
        QCOMPARE(first.reference(), QStringLiteral("Psalms 51:1"));
        QVERIFY(scrollIntoViewOnWindow(window, browse()->results()->rows().first()));
        JOURNEY_CLICK_FOUND(window, [&browse]() -> QWidget * {
            const QList<CommentatorBrowseRow *> rows = browse() ? browse()->results()->rows() : QList<CommentatorBrowseRow *>();
            return rows.isEmpty() ? nullptr : rows.first();
        });
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerLandedAt(window, QStringLiteral("psalms"), 51, 3)), 20000);
        QCOMPARE(reader->translationId(), QStringLiteral("wlc"));
        QVERIFY2(shownVerseFrom(*reader, QStringLiteral("psalms:51:3"), firstWord).startsWith(firstWord),
                 qPrintable(shownVerseFrom(*reader, QStringLiteral("psalms:51:3"), firstWord)));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-wlc-psalm-51-from-commentary-1280x800.png")));
    }

    // A mark made on the Hebrew's Psalm 51:3 keeps its number and, read in the
    // KJV, lies on the verse holding the same words there, 51:1; a note
    // written there is that verse's note too.
    void aMarkAndANoteOnTheHebrewShowOnTheEnglishVerse()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        if (translationAvailability(QStringLiteral("wlc"), nullptr) != TranslationAvailability::onDevice)
            JOURNEY_CHECK(downloadTranslation(journey, QStringLiteral("wlc")));
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        JOURNEY_CHECK(openVerseInTranslationOnWindow(window, QStringLiteral("wlc"), QStringLiteral("psalms"), 51, 3));
        BibleScreen *reader = nullptr;

        // Marked from its sheet's "Mark", in the style the picker starts on.
        const QString firstWord = hebrewVerse(51, 3).section(QLatin1Char(' '), 0, 0);
        JOURNEY_CHECK(markVerseFromItsSheet(window, QStringLiteral("psalms"), 51, 3, firstWord));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        QTRY_COMPARE_WITH_TIMEOUT(study.getReaderMarksForChapter(QStringLiteral("psalms"), 51).size(), 1, 10000);
        const Markup made = study.getReaderMarksForChapter(QStringLiteral("psalms"), 51).constFirst();
        QCOMPARE(made.translationId, QStringLiteral("wlc"));
        QCOMPARE(made.selection->verseIndex, 3);
        JOURNEY_CHECK(closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window)));
        QTRY_VERIFY_WITH_TIMEOUT(!markedWords(*shownWidgetOf<BibleScreen>(window), QStringLiteral("psalms:51:3")).isEmpty(),
                                 10000);

        // A note written on the same verse, in its sheet's Notes.
        const QString noteWords = QStringLiteral("Nathan came to him");
        JOURNEY_CHECK(openVerseSheet(window, QStringLiteral("psalms"), 51, 3, firstWord));
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Notes")));
        NoteInlineEditor *editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownWidgetOf<NoteInlineEditor>(window)) && pagesSettledIn(window), 10000);
        JOURNEY_CLICK(window, editor->textEdit());
        QTRY_VERIFY(editor->textEdit()->hasFocus());
        typeOnWindow(window, noteWords);
        const auto noteAt = [&study](int verse) {
            const QList<VerseNoteHit> hits = study.getVerseNoteAppearancesForVerse(QStringLiteral("psalms"), 51, verse);
            return hits.isEmpty() ? QString() : hits.first().note.content;
        };
        // Kept at the place every other text names: the common 51:1.
        QTRY_VERIFY2_WITH_TIMEOUT(noteAt(1).contains(noteWords), qPrintable(QStringLiteral("at 51:3: ") + noteAt(3)), 15000);
        JOURNEY_CHECK(closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window)));

        // Read in the KJV: on its 51:1, and not on its own 51:3.
        JOURNEY_CHECK(openVerseInTranslationOnWindow(window, QStringLiteral("kjv"), QStringLiteral("psalms"), 51, 1));
        QVERIFY((reader = readerShowing(window, QStringLiteral("psalms"), 51, 1)));
        QTRY_VERIFY_WITH_TIMEOUT(!markedWords(*reader, QStringLiteral("psalms:51:1")).isEmpty(), 10000);
        // Over the whole verse, as it was made over the whole Hebrew verse.
        const QStringList marked = markedWords(*reader, QStringLiteral("psalms:51:1"));
        QVERIFY2(marked.first() == QLatin1String("Have") && marked.contains(QStringLiteral("transgressions")),
                 qPrintable(marked.join(u' ')));
        QVERIFY2(markedWords(*reader, QStringLiteral("psalms:51:3")).isEmpty(),
                 qPrintable(markedWords(*reader, QStringLiteral("psalms:51:3")).join(u' ')));
        QCOMPARE(study.getReaderMarksForChapter(QStringLiteral("psalms"), 51).constFirst().selection->verseIndex, 3);
        QVERIFY(saveSettledShot(window, QStringLiteral("mark-wlc-psalm-51-3-read-in-kjv-1280x800.png")));
        // The note written on the Hebrew's 51:3 is the English 51:1's.
        JOURNEY_CHECK(openVerseSheet(window, QStringLiteral("psalms"), 51, 1, QStringLiteral("mercy")));
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Notes")));
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownWidgetOf<NoteInlineEditor>(window))
                                     && editor->textEdit()->toPlainText().contains(noteWords),
                                 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("note-wlc-psalm-51-3-read-in-kjv-1280x800.png")));
        JOURNEY_CHECK(closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window)));
        runWithin(study.removeMarkup(made.id), std::chrono::seconds(10));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("offered-content", OfferedContentJourney)
namespace {
const bool kOfferedContentJourney = registerJourney("offered-content", {QStringLiteral("offered-content")});
}
#include "offered_content_journey_test.moc"
