// Rows of chips, pills, tabs and toggles whose tap changes what is chosen:
// the row changes in place, so a second tap that comes before the program's
// next turn (a user tapping quickly on a busy machine) lands on a chip that
// is shown, and the keyboard's focus stays on the chip it chose.

#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_filter_bar.h"
#include "features/hymns/application/hymns_tab_index.h"
#include "features/hymns/presentation/widgets/tab/hymns_filter_parts.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/journal/domain/journal_reference.h"
#include "models/letters/letter.h"
#include "utils/json.h"
#include "features/journal/presentation/widgets/journal_kind_tabs.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"
#include "features/onboarding/presentation/widgets/tap_demo_verse_tabs.h"
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/settings/presentation/widgets/reading_selectors.h"
#include "features/study/application/study_detail_model.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/topics/presentation/widgets/scan/topic_scan_book_picker.h"
#include "features/topics/presentation/widgets/scan/topic_scan_chips.h"
#include "features/study/presentation/screens/read_screen_filter_sheets.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "models/commentary/commentary.h"
#include "services/confessions/confession_library_service.h"
#include "models/catalog/catalog_entry.h"
#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "services/settings/reading_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_semantics.h"
#include "support/analytics_study_fixture.h"
#include "support/kit_pointer.h"
#include "support/queued_work.h"
#include "support/stray_windows.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

// The word pages' source pills and tabs.
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/lexeme_analysis/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_breakdown.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/word_study/presentation/widgets/word_study_result_view.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/reader/translation_store.h"
#include "services/lexicon/lexicon_service.h"
#include "services/recents/recent_lexemes_store.h"
#include "services/session/user_keys.h"
#include "shared/state/asset_pack_generation.h"
#include "support/temp_data_dir.h"

#include <QApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A router with one blank page, where the screen under test stands.
std::unique_ptr<Router> routerAt(const QString &path)
{
    // The one string serves as the route's path, its name and the initial location, so the router
    // already stands on the page when a screen is built with it.
    RouteEntry route;
    route.path = route.name = path;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    Router::Config config;
    config.routes = {route};
    config.initialLocation = path;
    return std::make_unique<Router>(config);
}

// One row on a screen of its own: its chips as the row shows them now, the
// index its owner holds as chosen, and the index the row shows as chosen.
struct ChipRowRig {
    // Owns the window and whatever it works on. The raw pointers below and those captured by the
    // lambdas are good only as long as this is held; a shared_ptr<void> still runs the destructor
    // of the type it was made from.
    std::shared_ptr<void> held;
    QWidget *window = nullptr;
    // Asked afresh at each call, so a row that builds new chips is seen with the new ones. Some
    // rows give a null entry for a chip that is missing or hidden, which keeps the indexes in step
    // with their labels.
    std::function<QList<QWidget *>()> chips;
    // The tests ask for both indexes, since a row could record a choice and not mark it, or mark
    // it and not record it. Where nothing is chosen, the rows give -1.
    std::function<int()> chosen;
    std::function<int()> shown;
};

using RigFactory = std::function<ChipRowRig()>;

// A tap as the window system hands it over, delivered at once: two of them
// reach the program within one turn, as quick taps do on a busy machine.
void tapNow(QWidget *window, QPoint at)
{
    // Static, so the time stamps go on rising over all the taps of the run and a later tap does
    // not carry an earlier time.
    static int stamp = 1000000;
    // The native window exists once the widget has been shown, so the tests wait for that before
    // they tap.
    QWindow *handle = window->windowHandle();
    const QPointF global = handle->mapToGlobal(at);
    stamp += 10;
    // Handed straight to Qt's event delivery. QTest::mouseClick() on a window would also process
    // pending events, which would end the turn between two taps and hide the very case under test.
    qt_handleMouseEvent(handle, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, stamp);
    stamp += 10;
    qt_handleMouseEvent(handle, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, stamp);
    // Past the double-click time: the next press is a press of its own.
    stamp += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10;
}

// mapTo() requires window to be an ancestor of the chip, so this serves for chips inside the rig's
// own window.
QPoint centreIn(const QWidget *window, const QWidget *chip) { return chip->mapTo(window, chip->rect().center()); }

// Shows host as a window of its own and moves its ownership into rig.held. The raw pointer is
// taken first because the move empties the unique_ptr; the factories capture that pointer in their
// lambdas.
template <typename Host>
Host *showOnItsOwn(ChipRowRig &rig, std::unique_ptr<Host> host, QSize size = {900, 700})
{
    Host *shown = host.get();
    shown->resize(size);
    shown->show();
    rig.window = shown;
    rig.held = std::shared_ptr<Host>(std::move(host));
    return shown;
}

// The finder's data comes at once and empty, since choosing a mode needs no entries. The order of
// the list of modes gives the indexes: English 0, original 1, verse 2.
ChipRowRig finderModesRow()
{
    ChipRowRig rig;
    auto *finder = showOnItsOwn(rig, std::make_unique<LexiconFinderScreen>(LexiconFinderScreen::Inputs{
                                         .data = []() -> QCoro::Task<FinderData> { co_return FinderData{}; }}));
    const QList<FinderMode> modes{FinderMode::english, FinderMode::original, FinderMode::verse};
    rig.chips = [finder, modes] {
        QList<QWidget *> chips;
        for (FinderMode mode : modes)
            chips.append(finder->modeChip(mode));
        return chips;
    };
    // indexOf() gives -1 for a mode outside the list, which no test expects as a chosen index.
    rig.chosen = [finder, modes] { return int(modes.indexOf(finder->mode())); };
    rig.shown = rig.chosen;
    return rig;
}

ChipRowRig tapDemoTabsRow()
{
    ChipRowRig rig;
    auto *tabs = showOnItsOwn(rig, std::make_unique<TapDemoVerseTabs>());
    rig.chips = [tabs] { return QList<QWidget *>(tabs->tabs().cbegin(), tabs->tabs().cend()); };
    rig.chosen = [tabs] { return tabs->selected(); };
    // Reads the mark on the tabs themselves and not selected(), so a tab that was recorded but not
    // marked makes the two answers differ.
    rig.shown = [tabs] {
        for (qsizetype i = 0; i < tabs->tabs().size(); ++i)
            if (tabs->tabs().at(i)->isSelected())
                return int(i);
        return -1;
    };
    return rig;
}

ChipRowRig welcomeToggleRow()
{
    ChipRowRig rig;
    auto *slide = showOnItsOwn(rig, std::make_unique<WelcomeDemoSlide>(), {1100, 800});
    // Word is index 0 and verse is 1, the same numbering that the two lambdas below use.
    rig.chips = [slide] {
        return QList<QWidget *>{slide->toggle()->segment(WordVerseScope::word),
                                slide->toggle()->segment(WordVerseScope::verse)};
    };
    rig.chosen = [slide] { return slide->scope() == WordVerseScope::word ? 0 : 1; };
    // The chosen segment is the one that takes no tap.
    rig.shown = [slide] {
        return slide->toggle()->segment(WordVerseScope::word)->isTappable() ? 1 : 0;
    };
    return rig;
}

// Members are destroyed in reverse order: the selector first, then the store it refers to, and the
// preferences last.
struct ReadingHost {
    TempPreferences prefs;
    ReadingPreferencesStore reading;
    std::unique_ptr<ReadingPresetSelector> selector;
};

ChipRowRig readingPresetsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<ReadingHost>();
    // Run to its end before the selector is built, so that the selector starts from an initialised
    // store.
    runToEnd(host->reading.initialize());
    host->selector = std::make_unique<ReadingPresetSelector>(host->reading);
    ReadingPresetSelector *selector = host->selector.get();
    selector->resize(600, 120);
    selector->show();
    rig.window = selector;
    rig.held = host;
    rig.chips = [selector] {
        QList<QWidget *> chips;
        for (qsizetype i = 0; i < selector->row()->segments().size(); ++i)
            chips.append(selector->row()->segmentWidget(int(i)));
        return chips;
    };
    // The preset's numeric value is used as the chip's index, which holds as long as the segments
    // stand in the order of the enum. A preset inserted in one place and not in the other would
    // break this row.
    rig.chosen = [reading = &host->reading] { return int(reading->preset()); };
    rig.shown = [selector] { return selector->row()->selected().toInt(); };
    return rig;
}

// The id doubles as the author. The address uses the reserved top-level name "invalid", which does
// not resolve, so no entry can lead to a real download.
CatalogEntry catalogEntry(const QString &id, const QString &category)
{
    CatalogEntry entry;
    entry.id = id;
    entry.author = id;
    entry.category = category;
    entry.dataUrl = QStringLiteral("https://example.invalid/") + id;
    return entry;
}

// The screen is declared last and so goes first, before the controller and the router that it was
// built with.
struct CatalogHost {
    LibraryBulkInstallController bulk;
    Router router{Router::Config{}};
    std::unique_ptr<CommentaryCatalogScreen> screen;
};

ChipRowRig catalogCategoriesRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<CatalogHost>();
    // Three entries with a category each, so choosing one category leaves exactly one entry in the
    // list. That is how the chosen index is worked out below.
    CommentaryCatalogScreen::Sources sources{
        .fetchCatalog = []() -> QCoro::Task<QList<CatalogEntry>> {
            co_return QList<CatalogEntry>{catalogEntry(QStringLiteral("a"), QStringLiteral("Devotional")),
                                          catalogEntry(QStringLiteral("b"), QStringLiteral("Expository")),
                                          catalogEntry(QStringLiteral("c"), QStringLiteral("Reformed"))};
        }};
    host->screen = std::make_unique<CommentaryCatalogScreen>(host->bulk, host->router, std::move(sources));
    CommentaryCatalogScreen *screen = host->screen.get();
    screen->resize(1000, 700);
    screen->show();
    rig.window = screen;
    rig.held = host;
    const QStringList labels{QStringLiteral("Devotional"), QStringLiteral("Expository"), QStringLiteral("Reformed")};
    // Looked up by object name at each call, because the chips depend on a catalogue that is
    // fetched after the screen is built.
    const auto chipOf = [screen](const QString &label) {
        return screen->filterBar()->findChild<SelectableChip *>(QStringLiteral("CatalogFilterChip:") + label);
    };
    rig.chips = [labels, chipOf] {
        QList<QWidget *> chips;
        for (const QString &label : labels) {
            SelectableChip *chip = chipOf(label);
            // A hidden chip is given as null and not left out, so index 2 still means "Reformed"
            // when another chip is missing.
            chips.append(chip && !chip->isHidden() ? chip : nullptr);
        }
        return chips;
    };
    // What the list shows: the one category's entry, or all three.
    rig.chosen = [screen] {
        // With "Expository" chosen only entry "b" is left, which gives 1. With all three shown, no
        // single category is chosen and the result is -1.
        const QList<CatalogEntry> shown = screen->_applyFilters();
        return shown.size() == 1 ? QStringList{"a", "b", "c"}.indexOf(shown.first().id) : -1;
    };
    rig.shown = [labels, chipOf] {
        for (qsizetype i = 0; i < labels.size(); ++i)
            if (SelectableChip *chip = chipOf(labels[i]); chip && !chip->isHidden() && chip->isSelected())
                return int(i);
        return -1;
    };
    return rig;
}

// The screen goes first on destruction, then the router, then the stores that the screen was
// handed. The studies store gets an empty function as its source of topics.
struct JournalHost {
    TempPreferences prefs;
    JournalStore journal;
    BibleStudyStore studies{std::function<QList<Topic>()>{}};
    BottomNavVisibilityStore visibility;
    std::unique_ptr<Router> router;
    std::unique_ptr<JournalScreen> screen;
};

ChipRowRig journalKindsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<JournalHost>();
    host->router = routerAt(QStringLiteral("/journal"));
    // Numbers the entries from 1, so that the number in an entry's id equals the index of its
    // kind's tab; index 0 is left for the tab that shows all the entries.
    int minute = 0;
    for (JournalEntryKind kind : {JournalEntryKind::note, JournalEntryKind::bibleStudy, JournalEntryKind::youtube}) {
        JournalEntry entry;
        entry.id = QStringLiteral("journal-") + QString::number(++minute);
        entry.kind = kind;
        entry.title = JournalEntryKindMeta::label(kind);
        // Stored before the screen is built, so the screen has all three entries from the start.
        runToEnd(host->journal.addEntry(entry));
    }
    host->screen = std::make_unique<JournalScreen>(
        *host->router, JournalScreen::Services{.journal = host->journal,
                                               .studies = host->studies,
                                               .text = BibleJsonService::instance(),
                                               .visibility = host->visibility});
    JournalScreen *screen = host->screen.get();
    screen->resize(1000, 700);
    screen->show();
    rig.window = screen;
    rig.held = host;
    rig.chips = [screen] {
        const QList<SelectableChip *> &tabs = screen->kindTabs()->tabs();
        return QList<QWidget *>(tabs.cbegin(), tabs.cend());
    };
    // The entries the grid shows: all three, or the one of the chosen kind.
    rig.chosen = [screen] {
        const QStringList shown = screen->shownIds();
        // Cuts off the 8 characters of "journal-": when only "journal-2" is shown the index is 2,
        // the tab of the Bible studies. Any other number of entries counts as the first tab.
        return shown.size() == 1 ? int(shown.first().mid(8).toInt()) : 0;
    };
    rig.shown = [screen] {
        const QList<SelectableChip *> &tabs = screen->kindTabs()->tabs();
        for (qsizetype i = 0; i < tabs.size(); ++i)
            if (tabs.at(i)->isSelected())
                return int(i);
        return -1;
    };
    return rig;
}

// The studies' topic filter sheet over three topics; toggled ids as the studies list records them.
struct TopicSheetHost {
    EmptyAnalyticsStudy study;
    // Holds the ids that are marked now, which the sheet reads back through its callback.
    QSet<QString> chosen;
    // A log of the taps in order, including those that take a mark away, so its last entry names
    // the card tapped last.
    QStringList toggled;
    std::unique_ptr<TopicFilterSheet> sheet;
};

// Puts three topics into the study store and shows the sheet over them; the rows for the sorts and
// for the cards both start here. The ids are the names in small letters, so "Alpha" becomes
// "alpha", which the cards row relies on.
TopicFilterSheet *openTopicSheet(ChipRowRig &rig, std::shared_ptr<TopicSheetHost> host)
{
    host->study.put([](BibleStudySnapshot &snapshot) {
        for (const char *name : {"Alpha", "Beta", "Gamma"}) {
            Topic topic;
            topic.id = QString::fromLatin1(name).toLower();
            topic.name = QString::fromLatin1(name);
            topic.color = QStringLiteral("#3366CC");
            snapshot.topics.append(topic);
        }
    });
    // The callbacks capture this raw pointer and not the shared_ptr. The host owns the sheet and
    // the sheet holds the callbacks, so a shared_ptr in them would form a ring that is not freed.
    TopicSheetHost *held = host.get();
    host->sheet = std::make_unique<TopicFilterSheet>(
        &host->study.store, [held] { return held->chosen; },
        [held](const QString &id) {
            held->toggled.append(id);
            // remove() tells whether the id was there: a marked topic loses its mark, and an
            // unmarked one falls through to insert().
            if (!held->chosen.remove(id))
                held->chosen.insert(id);
        });
    TopicFilterSheet *sheet = host->sheet.get();
    sheet->resize(600, 700);
    sheet->show();
    rig.window = sheet;
    rig.held = host;
    return sheet;
}

ChipRowRig topicSortsRow()
{
    ChipRowRig rig;
    TopicFilterSheet *sheet = openTopicSheet(rig, std::make_shared<TopicSheetHost>());
    const QList<TopicSheetSort> sorts{TopicSheetSort::all, TopicSheetSort::most, TopicSheetSort::az};
    rig.chips = [sheet, sorts] {
        QList<QWidget *> chips;
        for (TopicSheetSort sort : sorts)
            chips.append(sheet->sortButton(sort));
        return chips;
    };
    // The index comes from the sheet's own sort, while the lambda below reads the selected state
    // that the buttons report.
    rig.chosen = [sheet, sorts] { return int(sorts.indexOf(sheet->sort())); };
    // Copies the rig as it stands, so chips has to be set before this line. The copy also shares
    // ownership of the host, which is harmless because the host does not own the rig.
    rig.shown = [rig] {
        const QList<QWidget *> chips = rig.chips();
        for (qsizetype i = 0; i < chips.size(); ++i)
            if (semanticsSelected(chips[i]))
                return int(i);
        return -1;
    };
    return rig;
}

// Cards toggle: the chosen card is the one tapped last, shown while it is marked.
ChipRowRig topicCardsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<TopicSheetHost>();
    TopicFilterSheet *sheet = openTopicSheet(rig, host);
    rig.chips = [sheet] {
        const QList<TopicFilterCard *> cards = sheet->cards();
        return QList<QWidget *>(cards.cbegin(), cards.cend());
    };
    // Has to follow the order in which the sheet lays out its cards, since an index found here is
    // used on the list of cards.
    const QStringList ids{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
    TopicSheetHost *held = host.get();
    rig.chosen = [held, ids] { return held->toggled.isEmpty() ? -1 : int(ids.indexOf(held->toggled.last())); };
    rig.shown = [sheet, held, ids] {
        const QList<TopicFilterCard *> cards = sheet->cards();
        const int last = held->toggled.isEmpty() ? -1 : int(ids.indexOf(held->toggled.last()));
        // value() gives null for an index past the end, so a sheet that shows fewer cards yields
        // -1 and no read out of range.
        return last >= 0 && cards.value(last) && cards.value(last)->isSelected() ? last : -1;
    };
    return rig;
}

// The filter is the state that the sheet shows, and toggled logs the taps in order. The sheet
// itself is declared last and is destroyed first, because its callbacks point back into this
// struct.
struct HymnSheetHost {
    HymnsTabFilter filter;
    QList<HymnKind> toggled;
    std::unique_ptr<HymnFiltersSheet> sheet;
};

// The hymns' filters sheet; its kinds toggle, the chosen one being the one tapped last.
ChipRowRig hymnKindsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<HymnSheetHost>();
    HymnSheetHost *held = host.get();
    // The filter lives in the host: the sheet reads it through one callback and reports a tapped
    // kind through another, which changes it at once.
    host->sheet = std::make_unique<HymnFiltersSheet>(HymnFiltersSheetModel{
        .filter = [held] { return held->filter; },
        .traditions = {QStringLiteral("reformed"), QStringLiteral("lutheran")},
        .toggleKind =
            [held](HymnKind kind) {
                held->toggled.append(kind);
                // Kinds can be combined, so a tap adds the kind or, if it was there, takes it out;
                // other kinds keep their marks.
                if (!held->filter.kinds.remove(kind))
                    held->filter.kinds.insert(kind);
            },
        .toggleTradition = [](const QString &) {},
        .clearAll = [held] { held->filter = {}; }});
    HymnFiltersSheet *sheet = host->sheet.get();
    sheet->resize(600, 500);
    sheet->show();
    rig.window = sheet;
    rig.held = host;
    const QList<HymnKind> kinds{HymnKind::hymn, HymnKind::psalm, HymnKind::canticle};
    rig.chips = [sheet, kinds] {
        QList<QWidget *> chips;
        for (HymnKind kind : kinds)
            chips.append(sheet->chip(hymnKindLabel(kind)));
        return chips;
    };
    rig.chosen = [held, kinds] { return held->toggled.isEmpty() ? -1 : int(kinds.indexOf(held->toggled.last())); };
    // Uses both chosen and chips from the copied rig, so this has to come after the two
    // assignments above.
    rig.shown = [rig] {
        const int last = rig.chosen();
        const QList<QWidget *> chips = rig.chips();
        // Before the first tap last is -1; value(-1) gives null, the cast keeps it null, and the
        // result is -1.
        const auto *chip = qobject_cast<SelectableChip *>(chips.value(last));
        return chip && chip->isSelected() ? last : -1;
    };
    return rig;
}

struct LettersSheetHost {
    LettersFilter filter;
    std::unique_ptr<LettersFiltersSheet> sheet;
};

// This sheet's own model would let several traditions be marked, but the callback keeps one at
// most, so the chosen index can be read straight from the filter.
ChipRowRig letterTraditionsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<LettersSheetHost>();
    LettersSheetHost *held = host.get();
    const QStringList traditions{QStringLiteral("Puritan"), QStringLiteral("Methodist"), QStringLiteral("Anglican")};
    host->sheet = std::make_unique<LettersFiltersSheet>(LettersFiltersSheetModel{
        .filter = [held] { return held->filter; },
        .traditionOrder = traditions,
        .traditionCounts = {{traditions[0], 4}, {traditions[1], 3}, {traditions[2], 2}},
        .setView = [](LettersView) {},
        .toggleKind = [](LetterKind) {},
        // At most one tradition, as the letters screen keeps it.
        .toggleTradition =
            [held](const QString &name) {
                // A tap on the chosen tradition clears it, and a tap on another replaces it:
                // Puritan and then Methodist leaves just Methodist.
                held->filter.traditions =
                    held->filter.traditions.contains(name) ? QSet<QString>() : QSet<QString>{name};
            },
        .clearAll = [held] { held->filter = {}; }});
    LettersFiltersSheet *sheet = host->sheet.get();
    sheet->resize(600, 500);
    sheet->show();
    rig.window = sheet;
    rig.held = host;
    rig.chips = [sheet, traditions] {
        QList<QWidget *> chips;
        for (const QString &name : traditions) {
            QWidget *cell = sheet->findChild<QWidget *>(QStringLiteral("LettersFilterCell:") + name);
            // A hidden cell is given as null to keep the indexes in line with the traditions,
            // which is why the lambda for shown tests for null.
            chips.append(cell && !cell->isHidden() ? cell : nullptr);
        }
        return chips;
    };
    rig.chosen = [held, traditions] {
        // The size is checked before the first element is read, as cbegin() of an empty set must
        // not be dereferenced.
        return held->filter.traditions.size() == 1 ? int(traditions.indexOf(*held->filter.traditions.cbegin())) : -1;
    };
    rig.shown = [rig] {
        const QList<QWidget *> chips = rig.chips();
        for (qsizetype i = 0; i < chips.size(); ++i)
            if (chips[i] && semanticsSelected(chips[i]))
                return int(i);
        return -1;
    };
    return rig;
}

// Finishes without waiting for anything, so the view's request for letters is answered at once
// with none.
QCoro::Task<QList<Letter>> noLettersToLoad() { co_return QList<Letter>{}; }

// A sermon's references: two passages and a theologian quoted, so the pills offer both.
ChipRowRig sermonReferencePillsRow()
{
    ChipRowRig rig;
    // The two passages give the passages pill its contents, and the citation below gives the
    // theologians pill its own. Without either, one of the two pills might not be offered.
    const Json items = Json::array({Json{{"ref", "John 3:16"}, {"type", "quoted"}, {"gloss", "A word on grace."}},
                                    Json{{"ref", "Romans 8:28"}, {"type", "referenced"}, {"gloss", "All things."}}});
    const JournalReferenceSet set =
        JournalReferenceSet::forEntry(std::nullopt, json::dump(Json{{"mainText", "John 3:16"}, {"items", items}}));
    JournalCitation citation;
    citation.author = QStringLiteral("Augustine");
    citation.work = QStringLiteral("Confessions");
    JournalReferencesServices services;
    services.letters = &noLettersToLoad;
    auto view = std::make_unique<JournalReferencesView>(
        JournalReferencesData{.references = set.items, .mainText = set.main, .citations = {citation}}, std::move(services));
    JournalReferencesView *shown = showOnItsOwn(rig, std::move(view));
    const QList<JournalRefsMode> modes{JournalRefsMode::passages, JournalRefsMode::theologians};
    rig.chips = [shown] {
        QList<QWidget *> chips;
        // The toolbar and its pills can be absent. The list is then empty, which allShown() takes
        // as not yet shown, so the wait in shownAndSettled() goes on.
        if (shown->toolbar() && shown->toolbar()->pills())
            for (JournalRefButton *pill : shown->toolbar()->pills()->pills())
                chips.append(pill);
        return chips;
    };
    rig.chosen = [shown, modes] { return int(modes.indexOf(shown->picking().mode)); };
    rig.shown = [rig] {
        const QList<QWidget *> chips = rig.chips();
        // The static_cast is sound here because chips() puts nothing but JournalRefButton objects
        // into the list.
        for (qsizetype i = 0; i < chips.size(); ++i)
            if (static_cast<JournalRefButton *>(chips[i])->look() == JournalRefButton::Look::modeCurrent)
                return int(i);
        return -1;
    };
    return rig;
}

// The same pills with the theologians chosen: a tap back brings the passages and their tiles.
ChipRowRig sermonReferencePillsFromTheTheologiansRow()
{
    ChipRowRig rig = sermonReferencePillsRow();
    // Taps while the rig is being made, so the test begins with the theologians chosen. Its first
    // tap, on index 0, then really changes something.
    tap(rig.chips().at(1));
    return rig;
}

// One template answers for the several catalogues, which differ only in their type of entry.
template <typename T> QCoro::Task<QList<T>> noneInTheCatalogue() { co_return QList<T>{}; }

// The router is declared before the screen, so it outlives the screen that holds a reference to
// it.
struct LibraryHost {
    std::unique_ptr<Router> router;
    std::unique_ptr<LibraryScreen> screen;
};

// The Library's Installed and Browse switch, over catalogues that offer nothing.
ChipRowRig libraryViewsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<LibraryHost>();
    host->router = routerAt(QStringLiteral("/library"));
    LibraryScreenInputs inputs{.catalogs = {.translations = &noneInTheCatalogue<BibleTranslation>,
                                            .commentaries = &noneInTheCatalogue<CatalogEntry>,
                                            .confessions = &noneInTheCatalogue<ConfessionDocument>,
                                            .letterCollections = &noneInTheCatalogue<LetterCollectionCatalogEntry>,
                                            .hymnals = &noneInTheCatalogue<HymnalCatalogEntry>,
                                            .bibleAudio = &noneInTheCatalogue<BibleAudioCatalogEntry>,
                                            .backendConfigured = [] { return false; }}};
    host->screen = std::make_unique<LibraryScreen>(std::move(inputs), *host->router);
    LibraryScreen *screen = host->screen.get();
    // The whole page, switch included, within the window.
    screen->resize(1280, 1400);
    screen->show();
    rig.window = screen;
    rig.held = host;
    rig.chips = [screen] {
        QList<QWidget *> chips;
        // The switch may not be there yet; an empty list keeps the wait going.
        if (screen->viewSwitch())
            for (SegmentedTabButton *button : screen->viewSwitch()->buttons())
                chips.append(button);
        return chips;
    };
    // The view's enum value is taken as the index, so the buttons must stand in the order of the
    // enum.
    rig.chosen = [screen] { return int(screen->view()); };
    rig.shown = [rig] {
        const QList<QWidget *> chips = rig.chips();
        for (qsizetype i = 0; i < chips.size(); ++i)
            if (static_cast<SegmentedTabButton *>(chips[i])->isSelected())
                return int(i);
        return -1;
    };
    return rig;
}

QCoro::Task<QList<CommentaryEntry>> noOnlineCommentaries(QString, QString, int, int) { co_return {}; }
QCoro::Task<QList<ConfessionVerseHit>> noConfessionMatches(QString, int, int) { co_return {}; }

// The body goes first on destruction, then the router and the study store whose addresses it was
// given.
struct VerseSheetHost {
    EmptyAnalyticsStudy study;
    std::unique_ptr<Router> router;
    std::unique_ptr<VerseSheetBody> body;
};

// The verse sheet's tab grid; a tab of a group counts as its group's button.
ChipRowRig verseSheetTabsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<VerseSheetHost>();
    host->router = routerAt(QStringLiteral("/bible"));
    VerseSheetServices services;
    services.text = &BibleJsonService::instance();
    services.study = &host->study.store;
    services.router = host->router.get();
    services.push = [](const QString &) {};
    services.onlineCommentaries = &noOnlineCommentaries;
    services.confessionMatches = &noConfessionMatches;
    host->body = std::make_unique<VerseSheetBody>(
        VerseSheetInputs{.bookId = QStringLiteral("john"), .bookName = QStringLiteral("John"), .chapter = 3, .verse = 16,
                         .translationId = QStringLiteral("kjv")},
        std::move(services));
    VerseSheetBody *body = host->body.get();
    body->resize(420, 860);
    body->show();
    rig.window = body;
    rig.held = host;
    // Runs in parallel with cells further down: Interlinear and VerseSheetTab::original both stand
    // at 2, Analyze and interpretiveWeight both at 3. A change to one list needs the same change
    // to the other, or taps would be checked against the wrong tab.
    const QStringList labels{QStringLiteral("Commentaries"), QStringLiteral("References"), QStringLiteral("Interlinear"),
                             QStringLiteral("Analyze"),      QStringLiteral("Topics"),     QStringLiteral("Notes")};
    rig.chips = [body, labels] {
        QList<QWidget *> chips;
        for (const QString &label : labels)
            chips.append(body->tabGrid() ? body->tabGrid()->button(label) : nullptr);
        return chips;
    };
    rig.chosen = [body] {
        const QList<VerseSheetTab> cells{VerseSheetTab::commentaries, VerseSheetTab::references, VerseSheetTab::original,
                                         VerseSheetTab::interpretiveWeight, VerseSheetTab::topics,
                                         VerseSheetTab::verseNotes};
        // A selected tab that is not among the cells gives -1.
        return int(cells.indexOf(body->state().selectedTab()));
    };
    rig.shown = [rig] {
        const QList<QWidget *> chips = rig.chips();
        // The cast gives null for a null entry as well as for a button of another class, so both
        // are passed over.
        for (qsizetype i = 0; i < chips.size(); ++i)
            if (const auto *chip = qobject_cast<SelectableChip *>(chips[i]); chip && chip->isSelected())
                return int(i);
        return -1;
    };
    return rig;
}

// ---- The word pages' source pills and tabs ----

// The row's chips: the pills of the one row of source pills shown in the window.
QList<QWidget *> shownSourcePills(const QWidget *window)
{
    QList<QWidget *> chips;
    // findChildren() also returns rows that are hidden, such as one on a tab that is not open.
    // isVisibleTo() leaves those out, and it works before the window itself is on screen.
    for (const LexiconSourcePills *row : window->findChildren<LexiconSourcePills *>())
        if (row->isVisibleTo(window))
            for (SelectableChip *pill : row->pills())
                chips.append(pill);
    return chips;
}

// Gives the index of the first marked entry, for source pills and for segmented tabs alike. A null
// entry or a widget of another class fails both casts and is skipped; with nothing marked the
// result is -1.
int selectedChipIn(const QList<QWidget *> &chips)
{
    for (qsizetype i = 0; i < chips.size(); ++i) {
        if (const auto *chip = qobject_cast<SelectableChip *>(chips[i]); chip && chip->isSelected())
            return int(i);
        if (const auto *tab = qobject_cast<SegmentedTabButton *>(chips[i]); tab && tab->isSelected())
            return int(i);
    }
    return -1;
}

// The Strong's number is the same for all the entries made here, so they differ by source, lemma
// and definition. The source id is the label in small letters, so different labels give different
// ids.
LexiconEntryRecord pillEntry(const QString &label, const QString &lemma)
{
    LexiconEntryRecord entry;
    entry.sourceId = label.toLower();
    entry.sourceLabel = label;
    entry.strongNumber = QStringLiteral("G0025");
    entry.lemma = lemma;
    entry.definition = QStringLiteral("the definition of ") + lemma;
    return entry;
}

// The lexicon providers of a word page, over the program's lexicons and the packs of a folder of its own.
struct WordPageHost {
    // The packs and the lexicon service are state of the whole process, so they are cleared here
    // and again at the end: nothing from an earlier test comes in and nothing from this folder
    // stays behind. The body runs after the members are built, so the temporary data folder is
    // already set up.
    WordPageHost()
    {
        AssetPacks::resetForTesting();
        LexiconService::resetForTesting();
    }
    // The section and the card go first, then the providers they use, and only then is the shared
    // state cleared. Left to the order of the members, they would be destroyed after the reset,
    // because members go after the body has run.
    ~WordPageHost()
    {
        section.reset();
        card.reset();
        providers.reset();
        AssetPacks::resetForTesting();
        LexiconService::resetForTesting();
    }
    // Passes the addresses of the members below, so the host must not move; the rigs keep it
    // behind a shared_ptr. Made on request and not in the constructor, so that a row can write its
    // pack files first.
    LexiconProviders &makeProviders()
    {
        providers = std::make_unique<LexiconProviders>(LexiconProviders::Sources{
            .translations = &translations,
            .preferences = &sourceOrder,
            .generation = &generation,
            .recents = &recents,
            .viewStatePreferences = &preferences.store(),
            .window = &window,
            .orbitTimers = {},
            .orbitLoader = [](QStringList, QString, QString) -> QCoro::Task<std::optional<OrbitGraphPtr>> {
                co_return std::nullopt;
            }});
        return *providers;
    }

    // These come before the stores so that they are built earlier and destroyed later than
    // everything that may read the preferences or the data folder.
    TempPreferences preferences;
    TempDataDir data;
    TranslationStore translations;
    LexiconPreferencesStore sourceOrder;
    AssetPackGeneration generation;
    RecentLexemesStore recents{UserKeys::session()};
    LexiconConcordanceWindow window;
    std::unique_ptr<Router> router = routerAt(QStringLiteral("/lexicon"));
    std::unique_ptr<LexiconProviders> providers;
    std::unique_ptr<LexemeDefinitionSection> section;
    std::unique_ptr<WordRenderingsMapCard> card;
};

// The word page's definition card of ἀγάπη: the built-in Strong's entry and a second lexicon's from a pack.
ChipRowRig wordPageSourcesRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<WordPageHost>();
    const QString path = QStringLiteral("assets/lexicons/greek-primary.json");
    // The pack's file and its manifest are written before the providers exist and before a word is
    // selected, so the lookup of G0026 finds the second lexicon from the start.
    host->data.writePackFile(QStringLiteral("lexicon-definitions"), path,
                             R"({"G0026": {"strong_number": "G0026", "lemma": "ἀγάπη", "definition": "love, goodwill"}})");
    runToEnd(AssetPacks::writeManifest(*packById(QStringLiteral("lexicon-definitions")), {path}, 1));
    LexiconProviders &providers = host->makeProviders();
    providers.setSelectedStrong(QStringLiteral("G0026"));
    host->section = std::make_unique<LexemeDefinitionSection>(LexemePageServices{&providers, nullptr, host->router.get()});
    LexemeDefinitionSection *section = host->section.get();
    section->resize(700, 600);
    section->show();
    rig.window = section;
    rig.held = host;
    rig.chips = [section] { return shownSourcePills(section); };
    // Capturing a reference by reference binds to the object itself. The host owns that object, so
    // the lambda stays good after this function has returned.
    rig.chosen = [&providers] { return providers.selectedSource(); };
    rig.shown = [section] { return selectedChipIn(shownSourcePills(section)); };
    return rig;
}

struct InterlinearHost {
    std::unique_ptr<OriginalTextPanel> panel;
};

// The Interlinear's lexicon card of John 1:1's first numbered Greek word, with three lexicons' entries.
ChipRowRig interlinearSourcesRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<InterlinearHost>();
    // The lemmas carry a number, so the text on the card tells which entry is shown: "λόγος-2"
    // means index 1.
    const QList<LexiconEntryRecord> entries{pillEntry(QStringLiteral("One"), QStringLiteral("λόγος-1")),
                                            pillEntry(QStringLiteral("Two"), QStringLiteral("λόγος-2")),
                                            pillEntry(QStringLiteral("Three"), QStringLiteral("λόγος-3"))};
    // The lookup returns the same three entries for any word. It finishes without suspending, so
    // it does not read its captured list after the lambda may be gone.
    host->panel = std::make_unique<OriginalTextPanel>(OriginalTextPanelInputs{
        .bookId = QStringLiteral("john"),
        .bookName = QStringLiteral("John"),
        .chapter = 1,
        .verse = 1,
        .translationId = QStringLiteral("kjv"),
        .lookup = [entries](QString) -> QCoro::Task<QList<LexiconEntryRecord>> { co_return entries; },
        .text = &BibleJsonService::instance()});
    OriginalTextPanel *panel = host->panel.get();
    panel->resize(480, 1400);
    panel->show();
    rig.window = panel;
    rig.held = host;
    // The word can be tapped only once the panel has loaded its verse. If that does not happen in
    // 15 seconds, nothing is tapped and the rig is returned as it stands.
    if (QTest::qWaitFor([panel] { return panel->isLoaded(); }, 15000) && panel->alignment())
        for (qsizetype i = 0; i < panel->alignment()->original.size(); ++i)
            if (!panel->alignment()->original.at(i).strong.isEmpty()) {
                // Only the first word with a Strong's number is tapped; words without one are
                // passed over.
                panel->tapOriginal(i);
                break;
            }
    rig.chips = [panel] { return shownSourcePills(panel); };
    // The entry the card shows, by its lemma.
    rig.chosen = [panel, entries] {
        // Reads the words on the card and not the pills, so this index is independent of the mark
        // that the next lambda looks for. Without a card the list is empty and the result is -1.
        const QStringList shown = panel->breakdown() ? panel->breakdown()->shownTexts() : QStringList();
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (shown.contains(*entries.at(i).lemma))
                return int(i);
        return -1;
    };
    rig.shown = [panel] { return selectedChipIn(shownSourcePills(panel)); };
    return rig;
}

// Wraps a ready result in a task. The parameter is taken by value, so the coroutine has a copy of
// its own.
QCoro::Task<WordStudyResult> studied(WordStudyResult result) { co_return result; }

struct WordStudyHost {
    Router router{Router::Config{}};
    std::unique_ptr<WordStudySheetBody> body;
};

// What changes between the two word study rows. The words are UTF-8 literals, converted when the
// row is built; size is the window's, and it decides how the lines above the pills wrap.
struct StudiedWord {
    const char *word;
    const char *strong;
    const char *language;
    WordMarkContext verse;
    LexiconEntryRecord first;
    LexiconEntryRecord second;
    QSize size;
};

// The word study of a word in its verse with two lexicons' entries.
ChipRowRig wordStudyRow(const StudiedWord &studiedWord)
{
    ChipRowRig rig;
    auto host = std::make_shared<WordStudyHost>();
    const LexiconEntryRecord strongs = studiedWord.first;
    const LexiconEntryRecord thayer = studiedWord.second;
    const QString word = QString::fromUtf8(studiedWord.word);
    const WordStudyResult fast{.word = word, .strong = QString::fromUtf8(studiedWord.strong), .lexiconEntry = strongs,
                               .language = QString::fromUtf8(studiedWord.language), .source = "kjv"};
    // The fast and the enriched task carry the same result, so the enriched one arriving brings no
    // new content that could move the row.
    WordStudyBodyInputs inputs{.fast = SharedTask<WordStudyResult>(studied(fast)),
                               .enriched = SharedTask<WordStudyResult>(studied(fast)),
                               .word = word,
                               .translationId = "kjv",
                               .onClose = [] {},
                               .onScopeChange = [] {},
                               .markContext = studiedWord.verse};
    inputs.services.router = &host->router;
    // The lookups finish at once: two lexicons in the order given, no encyclopedia or dictionary
    // article and no history. The first entry is therefore pill 0 and the second pill 1.
    inputs.lookups = {
        .sources = [strongs, thayer](WordStudyResult) -> QCoro::Task<std::optional<QList<LexiconEntryRecord>>> {
            co_return QList<LexiconEntryRecord>{strongs, thayer};
        },
        .encyclopedia = [](QString) -> QCoro::Task<bool> { co_return false; },
        .dictionary = [](QString, QString) -> QCoro::Task<bool> { co_return false; },
        .history = [](QString) -> QCoro::Task<std::optional<WordHistoryDigest>> { co_return std::nullopt; }};
    host->body = std::make_unique<WordStudySheetBody>(inputs);
    WordStudySheetBody *body = host->body.get();
    body->resize(studiedWord.size);
    body->show();
    rig.window = body;
    rig.held = host;
    rig.chips = [body] { return shownSourcePills(body); };
    // There is no result view until the study has come, and -1 stands for that.
    rig.chosen = [body] { return body->resultView() ? body->resultView()->pills().selected : -1; };
    rig.shown = [body] { return selectedChipIn(shownSourcePills(body)); };
    return rig;
}

// "loved" in John 3:16, in Strong's and Thayer's.
ChipRowRig wordStudySourcesRow()
{
    // Both entries have the same lemma and so the same definition text. The text cannot tell the
    // sources apart here, which is why the row takes the index from the pills' own state.
    return wordStudyRow({"loved", "G0025", "Greek",
                         {.bookId = "john", .bookName = "John", .chapter = 3, .verse = 16, .translationId = "kjv"},
                         pillEntry(QStringLiteral("Strong's Greek"), QStringLiteral("ἀγαπάω")),
                         pillEntry(QStringLiteral("Thayer's Greek"), QStringLiteral("ἀγαπάω")), QSize(480, 1200)});
}

// "mercy" in Psalm 136:1, in Strong's and BDB, in the reader's inspector: its parse takes three lines.
ChipRowRig hebrewWordStudySourcesRow()
{
    // The window is narrower and lower than in the row above, and the two lemmas differ only in
    // their vowel points.
    return wordStudyRow({"mercy", "H2617", "Hebrew",
                         {.bookId = "psalms", .bookName = "Psalms", .chapter = 136, .verse = 1, .translationId = "kjv"},
                         pillEntry(QStringLiteral("Strong's Hebrew"), QStringLiteral("חסד")),
                         pillEntry(QStringLiteral("BDB (Brown-Driver-Briggs)"), QStringLiteral("חֶסֶד")), QSize(434, 708)});
}

// Builds a text for each verse that has a reading, such as "text of wlc1" for verse 1 of "wlc".
// The readings are moved into the result only after the loop has gone through them.
EditionWitness editionRow(const QString &id, QMap<int, WitnessReading> readings)
{
    QMap<int, QString> texts;
    for (auto it = readings.cbegin(); it != readings.cend(); ++it)
        texts.insert(it.key(), QStringLiteral("text of ") + id + QString::number(it.key()));
    return EditionWitness{id, id.toUpper(), QStringLiteral("Name of ") + id, std::move(readings), std::move(texts)};
}

// The editions card's body over three Hebrew editions that differ in one verse: its Matrix and Family map tabs.
ChipRowRig editionsTabsRow()
{
    ChipRowRig rig;
    const QMap<int, WitnessReading> agree{
        {1, WitnessReading::agrees}, {2, WitnessReading::agrees}, {3, WitnessReading::agrees}};
    // Starts as a copy of the agreeing readings, so "miqra" departs from the others in verse 2
    // alone and the card has one difference to show.
    QMap<int, WitnessReading> differ = agree;
    differ[2] = WitnessReading::differs;
    EditionWitnesses comparison;
    comparison.bookId = QStringLiteral("genesis");
    comparison.chapter = 3;
    comparison.verses = {1, 2, 3};
    comparison.baseEdition = QStringLiteral("wlc");
    comparison.witnesses = {editionRow(QStringLiteral("wlc"), agree), editionRow(QStringLiteral("miqra"), differ),
                            editionRow(QStringLiteral("aleppo"), agree)};
    auto *body = showOnItsOwn(rig, std::make_unique<EditionsBody>(std::make_shared<const EditionWitnesses>(comparison),
                                                                  3, QList<int>{1, 2, 3}, [](const QString &) {}),
                              {700, 900});
    rig.chips = [body] {
        QList<QWidget *> chips;
        if (body->tabs())
            for (SegmentedTabButton *button : body->tabs()->buttons())
                chips.append(button);
        return chips;
    };
    // The body has two states, so the family map is 1 and the matrix 0, in the order of the tabs.
    rig.chosen = [body] { return body->showingMap() ? 1 : 0; };
    rig.shown = [rig] { return selectedChipIn(rig.chips()); };
    return rig;
}

// The renderings card of ἀγάπη with its Renderings, Connections and any Root family tabs.
ChipRowRig renderingsMapTabsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<WordPageHost>();
    LexiconProviders &providers = host->makeProviders();
    WordStudyResult love;
    love.word = QStringLiteral("love");
    // The two renderings make up 99 of the 116 occurrences, so the counts leave 17 to words not
    // listed.
    love.renderings = {{QStringLiteral("love"), 86}, {QStringLiteral("charity"), 13}};
    love.totalOccurrences = 116;
    host->card = std::make_unique<WordRenderingsMapCard>(
        love, QStringLiteral("G0026"),
        LexemeMapServices{.providers = &providers, .router = host->router.get(), .readingPreferences = nullptr});
    WordRenderingsMapCard *card = host->card.get();
    card->resize(700, 900);
    card->show();
    rig.window = card;
    rig.held = host;
    // The tabs once the family index was read, which may add one; none, so the test fails, when it never is.
    const bool familiesRead =
        QTest::qWaitFor([&providers] { return providers.rootFamilyIndex().value().has_value(); }, 15000);
    // The outcome of the wait is captured by value, so chips() keeps to it. The card's tabs are
    // still read anew at each call.
    rig.chips = [card, familiesRead] {
        QList<QWidget *> chips;
        if (familiesRead && card->tabs())
            for (SegmentedTabButton *button : card->tabs()->buttons())
                chips.append(button);
        return chips;
    };
    // The tab's enum value is taken as the index. The third tab, when there is one, comes after
    // the two that the test taps.
    rig.chosen = [card] { return int(card->shownTab()); };
    rig.shown = [rig] { return selectedChipIn(rig.chips()); };
    return rig;
}

// Rows of source pills, which the keyboard reaches too.
void lexiconSourcePillRows()
{
    // Adds rows only, so the calling function must have added the columns make, first and second
    // already. The number tapped first differs from the source chosen at the start, or the first
    // tap would change nothing.
    QTest::newRow("word page's lexicon sources") << RigFactory(wordPageSourcesRow) << 1 << 0;
    QTest::newRow("Interlinear's lexicon sources") << RigFactory(interlinearSourcesRow) << 2 << 1;
    QTest::newRow("word study's lexicon sources") << RigFactory(wordStudySourcesRow) << 1 << 0;
}

// Segmented tabs of the word pages, for the pointer only.
void wordPageTabRows()
{
    // Needs the same three columns. Both rows start on tab 0, so they go to tab 1 and back.
    QTest::newRow("editions' Matrix and Family map") << RigFactory(editionsTabsRow) << 1 << 0;
    QTest::newRow("renderings card's tabs") << RigFactory(renderingsMapTabsRow) << 1 << 0;
}

// ---- end of the word pages' source pills and tabs ----
// ---- The study diagram's modes and tabs, and the topic scan's chips.

struct DiagramHost {
    // The screen is destroyed before the study store that its services point to.
    EmptyAnalyticsStudy study;
    std::unique_ptr<DiagramScreen> screen;
};

// The diagram of one hand-made passage, narrow or on the desktop as its size makes it.
DiagramScreen *openDiagram(ChipRowRig &rig, QSize size)
{
    auto host = std::make_shared<DiagramHost>();
    // The passage is put into the store before the screen is built, because the screen looks it up
    // by the id "john_3_16", which must match the id given here.
    host->study.put([](BibleStudySnapshot &snapshot) {
        BiblePassage passage;
        passage.id = QStringLiteral("john_3_16");
        passage.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
        passage.text = QStringLiteral("For God so loved the world.");
        snapshot.passages.append(passage);
    });
    StudyDetailServices services;
    services.store = &host->study.store;
    services.text = &BibleJsonService::instance();
    host->screen = std::make_unique<DiagramScreen>(QStringLiteral("john_3_16"), DiagramMode::reference, services,
                                                   NoteEditorServices{.store = &host->study.store}, PassageTextLoader{});
    DiagramScreen *screen = host->screen.get();
    screen->resize(size);
    screen->show();
    rig.window = screen;
    rig.held = host;
    return screen;
}

// The toolbar's modes as the screen shows them, and the mode the screen shows.
void diagramModes(ChipRowRig &rig, DiagramScreen *screen)
{
    // Depending on its size the toolbar offers its modes as segmented tabs, as pills or as both.
    // Both lists are read, tabs first, so the same lambdas serve the narrow and the desktop row.
    rig.chips = [screen] {
        QList<QWidget *> chips;
        if (ModesToolbar *toolbar = screen->toolbar()) {
            if (toolbar->tabs())
                for (SegmentedTabButton *tab : toolbar->tabs()->buttons())
                    chips.append(tab);
            for (DiagramPill *button : toolbar->buttons())
                chips.append(button);
        }
        return chips;
    };
    // The index comes from the program's own list of toolbar modes, so the tabs and pills together
    // must follow that order.
    rig.chosen = [screen] { return int(toolbarDiagramModes().indexOf(screen->mode())); };
    rig.shown = [screen] {
        const QStringList labels = screen->toolbar() ? screen->toolbar()->selectedLabels() : QStringList();
        // The whole list of marked labels is compared with a list of one, so two modes marked at
        // once give -1, as does none.
        for (qsizetype i = 0; i < toolbarDiagramModes().size(); ++i)
            if (labels == QStringList{diagramModeLabel(toolbarDiagramModes().at(i))})
                return int(i);
        return -1;
    };
}

ChipRowRig narrowDiagramModesRow()
{
    ChipRowRig rig;
    diagramModes(rig, openDiagram(rig, {420, 900}));
    return rig;
}

ChipRowRig desktopDiagramModesRow()
{
    ChipRowRig rig;
    diagramModes(rig, openDiagram(rig, {1280, 900}));
    return rig;
}

// The narrow diagram's Connected and Statistics tabs; chosen is what the body shows.
ChipRowRig diagramMapTabsRow()
{
    ChipRowRig rig;
    DiagramScreen *screen = openDiagram(rig, {420, 900});
    // The map view and its body are looked up at each use, since either may be absent or replaced
    // when the mode changes.
    const auto body = [screen] { return screen->mapView() ? screen->mapView()->body() : nullptr; };
    rig.chips = [body] {
        QList<QWidget *> chips;
        if (ConnectedReferencesBody *shown = body())
            for (SegmentedTabButton *tab : shown->tabs()->buttons())
                chips.append(tab);
        return chips;
    };
    rig.chosen = [body] {
        ConnectedReferencesBody *shown = body();
        if (!shown)
            return -1;
        // Each tab counts as chosen only when its own part is there and the other is not. A body
        // with both parts or with neither gives -1, so a switch that has been left halfway is not
        // taken for a choice.
        return shown->statistics() && !shown->list() ? 1 : (shown->list() && !shown->statistics() ? 0 : -1);
    };
    rig.shown = [rig] {
        const QList<QWidget *> chips = rig.chips();
        for (qsizetype i = 0; i < chips.size(); ++i)
            if (static_cast<SegmentedTabButton *>(chips[i])->isSelected())
                return int(i);
        return -1;
    };
    return rig;
}

// chosen is the present selection, while toggled logs the names as they change, including those
// taken off. The chips are declared last and destroyed first, as their callback points back here.
struct TraditionChipsHost {
    QStringList chosen;
    QStringList toggled;
    std::unique_ptr<TopicScanTraditionChips> chips;
};

// The scan's letter traditions; its owner sets the choices again at each change, as the scan sheet does.
ChipRowRig scanTraditionsRow()
{
    ChipRowRig rig;
    auto host = std::make_shared<TraditionChipsHost>();
    TraditionChipsHost *held = host.get();
    const QStringList traditions{QStringLiteral("Puritan"), QStringLiteral("Methodist"), QStringLiteral("Anglican")};
    const QHash<QString, int> counts{{traditions[0], 4}, {traditions[1], 3}, {traditions[2], 2}};
    // The callback receives the whole new selection, so the tapped name is found as the difference
    // from the old one. Going from Puritan to Puritan and Methodist logs Methodist, and going back
    // to Puritan logs Methodist again.
    host->chips = std::make_unique<TopicScanTraditionChips>([held, counts](const QStringList &next) {
        for (const QString &name : next)
            if (!held->chosen.contains(name))
                held->toggled.append(name);
        for (const QString &name : std::as_const(held->chosen))
            if (!next.contains(name))
                held->toggled.append(name);
        // Replaced only after both loops have compared it with the new selection.
        held->chosen = next;
        // This runs while the row is still handling the tap, so the row has to bring its chips up
        // to date without destroying the one that was tapped.
        held->chips->setChoices(counts, next);
    });
    TopicScanTraditionChips *row = host->chips.get();
    row->setChoices(counts, {});
    row->resize(600, 200);
    row->show();
    rig.window = row;
    rig.held = host;
    rig.chips = [row] {
        const QList<SelectableChip *> chips = row->chips();
        QList<QWidget *> shown;
        for (SelectableChip *chip : chips)
            if (!chip->isHidden())
                shown.append(chip);
        return shown;
    };
    rig.chosen = [held, traditions] { return held->toggled.isEmpty() ? -1 : int(traditions.indexOf(held->toggled.last())); };
    // Reads the mark of the chip tapped last; before any tap the index is -1, value() gives null
    // and the result is -1.
    rig.shown = [rig] {
        const int last = rig.chosen();
        const auto *chip = qobject_cast<SelectableChip *>(rig.chips().value(last));
        return chip && chip->isSelected() ? last : -1;
    };
    return rig;
}

// The scan's book picker over no book chosen; the chosen book is the one added last.
ChipRowRig scanBookPickerRow()
{
    ChipRowRig rig;
    // The books' names, as the program has them read from its start.
    runToEnd(BibleCanon::instance().books());
    auto *picker = showOnItsOwn(rig, std::make_unique<TopicScanBookPicker>(nullptr, QStringList{}), {600, 900});
    const QStringList ids{QStringLiteral("genesis"), QStringLiteral("exodus"), QStringLiteral("leviticus")};
    rig.chips = [picker] {
        QList<QWidget *> chips;
        // These labels and the ids above are in the same order, so index 1 is Exodus in both.
        for (const char *label : {"Genesis", "Exodus", "Leviticus"}) {
            SelectableChip *chip = picker->chip(QString::fromLatin1(label));
            chips.append(chip && !chip->isHidden() ? chip : nullptr);
        }
        return chips;
    };
    // Several books can be chosen, and the last in the picker's list stands for the latest tap.
    // With none chosen the list is empty, and last() must not be called on it.
    rig.chosen = [picker, ids] { return picker->selected().isEmpty() ? -1 : int(ids.indexOf(picker->selected().last())); };
    rig.shown = [rig] {
        const int last = rig.chosen();
        const auto *chip = qobject_cast<SelectableChip *>(rig.chips().value(last));
        return chip && chip->isSelected() ? last : -1;
    };
    return rig;
}

// ---- end of the study diagram's and the topic scan's rows.

bool allShown(const QList<QWidget *> &chips)
{
    // An empty list counts as not shown. A row whose chips are still to be built therefore keeps
    // the wait going, where a plain loop over nothing would have passed at once.
    if (chips.isEmpty())
        return false;
    for (const QWidget *chip : chips)
        if (!isShown(chip))
            return false;
    return true;
}

// The row's window on screen with every chip of the row shown, and nothing queued.
bool shownAndSettled(const ChipRowRig &rig)
{
    // The chips are asked for again at each try, so chips that are built or replaced during the
    // wait are taken into account.
    if (!QTest::qWaitForWindowExposed(rig.window) || !QTest::qWaitFor([&rig] { return allShown(rig.chips()); }, 15000))
        return false;
    // Comes last, so that work queued by the first showing is done before a test notes which chips
    // the row has.
    drainQueuedWork();
    return true;
}

// The rows whose chips the keyboard reaches too.
void chipRowsTakingTheFocus()
{
    // first is the index tapped or activated first and must not be chosen at the start; second is
    // tapped after it. Where a row starts with nothing chosen, as the catalogue's categories do,
    // first can be 0. The keyboard test uses only make and first.
    QTest::addColumn<RigFactory>("make");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("word finder's modes") << RigFactory(finderModesRow) << 1 << 2;
    QTest::newRow("tour's verse tabs") << RigFactory(tapDemoTabsRow) << 1 << 2;
    QTest::newRow("tour's word and verse toggle") << RigFactory(welcomeToggleRow) << 1 << 0;
    QTest::newRow("reading presets") << RigFactory(readingPresetsRow) << 1 << 2;
    QTest::newRow("commentary catalogue's categories") << RigFactory(catalogCategoriesRow) << 0 << 1;
    QTest::newRow("journal's kinds") << RigFactory(journalKindsRow) << 1 << 2;
    QTest::newRow("sermon's reference pills") << RigFactory(sermonReferencePillsRow) << 1 << 0;
    QTest::newRow("sermon's reference pills from the theologians")
        << RigFactory(sermonReferencePillsFromTheTheologiansRow) << 0 << 1;
    QTest::newRow("studies' topic sorts") << RigFactory(topicSortsRow) << 1 << 2;
    QTest::newRow("studies' topic cards") << RigFactory(topicCardsRow) << 0 << 1;
    QTest::newRow("hymns' filter kinds") << RigFactory(hymnKindsRow) << 0 << 1;
    QTest::newRow("letters' filter traditions") << RigFactory(letterTraditionsRow) << 0 << 1;
    // Goes from the start to Topics, at 4, and then to Commentaries, at 0, following the list of
    // labels in the row's factory.
    QTest::newRow("verse sheet's tabs") << RigFactory(verseSheetTabsRow) << 4 << 0;
    lexiconSourcePillRows();
    // The study diagram's and the topic scan's rows.
    QTest::newRow("study diagram's narrow modes") << RigFactory(narrowDiagramModesRow) << 1 << 0;
    QTest::newRow("topic scan's traditions") << RigFactory(scanTraditionsRow) << 0 << 1;
    QTest::newRow("topic scan's books") << RigFactory(scanBookPickerRow) << 0 << 1;
}

} // namespace

class ChipRowsInPlaceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoQuickTapsBothCountAndTheChipsStay_data()
    {
        // Has to come first, because it also adds the columns that the rows below fill.
        chipRowsTakingTheFocus();
        // Segmented tabs answer the pointer only.
        QTest::newRow("library's views") << RigFactory(libraryViewsRow) << 1 << 0;
        wordPageTabRows();
        // The study diagram's segmented tabs.
        QTest::newRow("study diagram's desktop modes") << RigFactory(desktopDiagramModesRow) << 1 << 0;
        QTest::newRow("study diagram's connected and statistics") << RigFactory(diagramMapTabsRow) << 1 << 0;
    }

    void twoQuickTapsBothCountAndTheChipsStay()
    {
        QFETCH(RigFactory, make);
        QFETCH(int, first);
        QFETCH(int, second);
        ChipRowRig rig = make();
        QVERIFY(shownAndSettled(rig));
        const QList<QWidget *> before = rig.chips();
        // Were the first chip chosen already, the check after the first tap would pass even if the
        // tap did nothing.
        QVERIFY(rig.chosen() != first);
        // A QPointer becomes null when its widget is destroyed, which is how a row that replaces
        // its chips is found out below.
        const QPointer<QWidget> firstChip(before.at(first));
        const QPointer<QWidget> secondChip(before.at(second));
        // Both places are worked out before the first tap, as by a user who aims at what is on
        // screen. If the row shifted or was rebuilt in between, the second tap would miss its
        // chip.
        const QPoint firstAt = centreIn(rig.window, firstChip);
        const QPoint secondAt = centreIn(rig.window, secondChip);

        // A tap outside the window would reach no chip, and the failure would look like a lost
        // choice.
        QVERIFY2(rig.window->rect().contains(firstAt) && rig.window->rect().contains(secondAt), "a chip lies off the window");
        tapNow(rig.window, firstAt);
        // No events are processed between the tap and this check, so the choice must be recorded
        // while the tap itself is being handled and not in a later turn.
        QCOMPARE(rig.chosen(), first);
        tapNow(rig.window, secondAt);
        QCOMPARE(rig.chosen(), second);

        // Lets delayed rebuilds and deletions happen now, so that the checks below see their
        // effects.
        drainQueuedWork();
        QCOMPARE(rig.chosen(), second);
        QCOMPARE(rig.shown(), second);
        QVERIFY2(firstChip && secondChip, "a tapped chip was thrown away");
        // The same pointers in the same order: no chip was added, dropped, moved or exchanged.
        QCOMPARE(rig.chips(), before);
    }

    // What stands above a lexicon source row is the word's: choosing another source moves neither
    // the row nor the lines above it, at the tap or once the choice has settled, and shows no part
    // of it as a window of its own.
    void aChosenSourceLeavesTheRowInPlace_data()
    {
        QTest::addColumn<RigFactory>("make");
        QTest::addColumn<int>("first");
        // Not fetched by this test; the column is there because the shared rows fill three values.
        QTest::addColumn<int>("second");
        lexiconSourcePillRows();
        QTest::newRow("word study of a Hebrew noun") << RigFactory(hebrewWordStudySourcesRow) << 1 << 0;
    }

    void aChosenSourceLeavesTheRowInPlace()
    {
        QFETCH(RigFactory, make);
        QFETCH(int, first);
        ChipRowRig rig = make();
        QVERIFY(shownAndSettled(rig));
        // The pills' parent is the row whose place is watched. A line above it that changed height
        // would push the row down or up, so watching the row covers those lines as well.
        QWidget *row = rig.chips().front()->parentWidget();
        // The place is taken relative to the window and joined with the size, so a shift and a
        // change of size both make the rectangles differ.
        const auto placeOf = [&rig](const QWidget *widget) { return QRect(widget->mapTo(rig.window, QPoint()), widget->size()); };
        // At rest first: whatever the first build fills in later has come.
        QRect rest;
        int still = 0;
        // Counts how many tries in a row find the row in the same place and starts again from 0
        // after a change. Three equal tries count as rest, and rest then holds the place to
        // compare with.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QRect now = placeOf(row);
                still = now == rest ? still + 1 : 0;
                rest = now;
                return still >= 3;
            }(),
            15000);
        // Set up after the build and just before the tap, so windows that opened earlier are not
        // held against the choice.
        const StrayWindowWatch strays({rig.window});
        tapNow(rig.window, centreIn(rig.window, rig.chips().at(first)));
        QCOMPARE(rig.chosen(), first);
        drainQueuedWork();
        // Checks the place straight after the queued work, before the wait below could let a brief
        // shift pass.
        QCOMPARE(placeOf(row), rest);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Here rest is not updated as it was in the first wait, so only the place from
                // before the tap counts; a row that settled somewhere else runs into the timeout.
                const QRect now = placeOf(row);
                still = now == rest ? still + 1 : 0;
                return still >= 3;
            }(),
            15000);
        QCOMPARE(strays.seen(), QStringList());
    }

    void aChipChosenFromTheKeyboardKeepsTheFocus_data() { chipRowsTakingTheFocus(); }

    void aChipChosenFromTheKeyboardKeepsTheFocus()
    {
        QFETCH(RigFactory, make);
        QFETCH(int, first);
        ChipRowRig rig = make();
        QVERIFY(shownAndSettled(rig));
        // A widget gets the keyboard focus only in the active window, so the test waits for
        // activation before it sets the focus.
        rig.window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == rig.window, 15000);
        const QPointer<QWidget> chip(rig.chips().at(first));
        // Gives the focus the reason it would have after a press of Tab, as for a user on the
        // keyboard.
        chip->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(chip->hasFocus());

        // Sent to the window and not to the chip, so the key goes through Qt's usual path to
        // whichever widget has the focus.
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_Space);
        drainQueuedWork();
        QCOMPARE(rig.chosen(), first);
        QCOMPARE(rig.shown(), first);
        // Has to come before the comparison below. If the chip were gone and nothing had the
        // focus, both sides would be null and the comparison would pass.
        QVERIFY2(chip, "the chosen chip was thrown away");
        QCOMPARE(QApplication::focusWidget(), chip.data());
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it is included below,
// after the class that it refers to.
LECTORIO_TEST(ChipRowsInPlaceTest)
#include "chip_rows_in_place_test.moc"
