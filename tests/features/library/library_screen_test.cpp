// The Library tab over real installed content: the seven sections in one or
// two columns, the browse cards from the catalogue tables, busy marks per
// kind, an unconfigured backend, and screenshots of each view.

#include "services/commentators/commentator_directory.h"
#include "services/commentators/commentator_lookup.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/library_browse_card.h"
#include "features/library/presentation/widgets/library_browse_sections.h"
#include "features/library/presentation/widgets/library_installed_row.h"
#include "features/library/presentation/widgets/library_tile_grid.h"
#include "features/library/presentation/widgets/library_installed_view.h"
#include "features/library/presentation/widgets/library_lexicon_section.h"
#include "features/library/presentation/widgets/library_section_card.h"
#include "library_content_rig.h"
#include "library_page_shot.h"
#include "library_test_support.h"
#include "services/confessions/confession_library_service.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/commentary_storage_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QPointer>
#include <QScopeGuard>
#include <QPixmap>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The lexicon section is not a card itself but holds one, hence the second cast. A widget of
// another type is skipped and shows up as a missing title in the caller's comparison.
QStringList sectionTitles(const QList<QWidget *> &sections)
{
    QStringList titles;
    for (QWidget *section : sections) {
        if (auto *card = qobject_cast<LibrarySectionCard *>(section))
            titles.push_back(card->title());
        else if (auto *lexicon = qobject_cast<LibraryLexiconSection *>(section))
            titles.push_back(lexicon->card()->title());
    }
    return titles;
}

// Matches on kind and id together, because "kjv" can name both a text and its audio. Gives null
// when no such row exists, which the tests use to see that an item is gone. A section that is
// built again gets new rows, so a pointer from here should not be kept across a change unless in a
// QPointer.
LibraryInstalledRow *rowFor(LibraryScreen &screen, LibraryItemKind kind, const QString &id)
{
    for (LibraryInstalledRow *row : screen.findChildren<LibraryInstalledRow *>())
        if (row->data().key == LibraryItemKey{kind, id})
            return row;
    return nullptr;
}

// Every row is a tile at most 480 wide and at most 140 high (its card; the
// row reaches past it by the shadow's room), as high as its content needs and
// no higher, unless a taller tile beside it sets its row's height.
bool rowsAreBoundedTiles(LibraryScreen &screen)
{
    const QList<LibraryInstalledRow *> rows = screen.findChildren<LibraryInstalledRow *>();
    // The check for an empty list matters: all_of is true for an empty range, so a screen without
    // rows would otherwise pass.
    return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [&rows](LibraryInstalledRow *row) {
        // Taking the shadow's room off the row's rectangle leaves the card, which is what the
        // limits apply to.
        const QRect card = row->rect().marginsRemoved(kCardShadowBleed);
        int rowContent = 0;
        // Tiles with the same parent and the same y stand side by side, and the tallest content
        // among them sets the height. Contents of 90 and 120 need two cards of 120. Content of 160
        // fails the check, since its card would have to be at least 160 and at most 140 high.
        for (LibraryInstalledRow *other : rows)
            if (other->parentWidget() == row->parentWidget() && other->y() == row->y())
                rowContent = std::max(rowContent, other->card()->heightForWidth(card.width()));
        return card.width() > 0 && card.width() <= kInstalledTileMaxWidth && card.height() <= kInstalledTileMaxHeight
               && card.height() >= row->card()->heightForWidth(card.width())
               && card.height() == std::min(rowContent, kInstalledTileMaxHeight);
    });
}

// Gives one line per card in the form "title: subtitle [sample, sample]". A card without samples
// ends in " []", which is how the tests see that a catalogue stayed empty.
QStringList cardLines(LibraryBrowseSections *browse)
{
    QStringList lines;
    for (LibraryBrowseCard *card : browse->cards())
        lines.push_back(card->data().title + QStringLiteral(": ") + card->data().subtitle + QStringLiteral(" [")
                        + card->shownSamples().join(QStringLiteral(", ")) + QLatin1Char(']'));
    return lines;
}

// The rows shown, each once.
QList<LibraryInstalledRow *> shownRows(LibraryScreen &screen)
{
    // The list holds the widgets themselves, so two calls compare equal just when the same row
    // objects stand in the same order; equal text in new rows is not enough.
    return screen.installedView()->findChildren<LibraryInstalledRow *>();
}

// Downloadable translations with their text here, as many as asked.
QStringList downloadedTranslationIds(qsizetype count)
{
    // The list can come back shorter than asked when too few translations qualify, so the caller
    // checks its size before indexing.
    QStringList ids;
    for (const BibleTranslation &translation : downloadableBibleTranslations())
        if (ids.size() < count && translationById(translation.id) && !isEditionOnlyTranslation(translation.id))
            ids.push_back(translation.id);
    return ids;
}

// Counts how often each load is started, not how often it ends. The loaders share one instance
// through a shared_ptr, so the test can read the numbers while the screen holds its own copies of
// the loaders.
struct CountedLoads {
    int translations = 0;
    int commentaries = 0;
    int confessions = 0;
    int letters = 0;
    int hymnals = 0;
    int audio = 0;
};

// A server that hosts two of the downloadable translations.
QCoro::Task<QList<BibleTranslation>> twoHostedTranslations()
{
    // The order here is the order in which the browse card lists its samples, RV1909 before ASV.
    co_return QList<BibleTranslation>{*translationById("rv1909"), *translationById("asv")};
}

// The program's loads, each counted; the translations from a server hosting two.
LibraryCatalogLoaders countedLoaders(std::shared_ptr<CountedLoads> counts)
{
    LibraryCatalogLoaders loaders = LibraryCatalogLoaders::program();
    // A copy taken before the members are replaced. The counting lambdas capture it by value, so
    // each one reaches the program's own load after adding to its counter.
    const LibraryCatalogLoaders real = loaders;
    // The one loader that does not pass on to the program's load: its result is fixed, so the
    // card's count of 2 does not depend on the catalogue.
    loaders.translations = [counts] { ++counts->translations; return twoHostedTranslations(); };
    loaders.commentaries = [counts, real] { ++counts->commentaries; return real.commentaries(); };
    loaders.confessions = [counts, real] { ++counts->confessions; return real.confessions(); };
    loaders.letterCollections = [counts, real] { ++counts->letters; return real.letterCollections(); };
    loaders.hymnals = [counts, real] { ++counts->hymnals; return real.hymnals(); };
    loaders.bibleAudio = [counts, real] { ++counts->audio; return real.bibleAudio(); };
    return loaders;
}

} // namespace

// Each test prepares content on a rig of its own and then opens the screen, so the first rows
// already reflect that content. Loads, layout and focus settle over later turns of the event loop;
// QTRY macros wait for those, while plain checks cover what must hold at once.
class LibraryScreenTest final : public QObject {
    Q_OBJECT
private slots:
    // Opened before anything read the commentator directory, the installed
    // commentaries read it and then open their commentator's page, in the rows
    // already shown: no row is built again and the focus stays where it was.
    void installedCommentariesLinkInPlaceOnceTheDirectoryLoads()
    {
        // Has to come before the screen opens: with the directory already read, the commentary row
        // could be built with its Open button and the change in place would not be tested.
        // Declared before the rig, it is also destroyed after it.
        const UnreadCommentatorDirectory unread;
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        LibraryScreen &screen = rig.open({1280, 800});
        QVERIFY(screen.installedView());
        // A QPointer turns null when its row is deleted, so a rebuilt section shows as a failed
        // check instead of a dangling pointer.
        const QPointer<LibraryInstalledRow> commentary = rowFor(screen, LibraryItemKind::commentary, "mhcc");
        QVERIFY(commentary);
        const QPointer<LibraryInstalledRow> creed =
            rowFor(screen, LibraryItemKind::confession, "westminster-shorter-catechism");
        QVERIFY(creed);
        QVERIFY(commentary->removeButton());
        // The focus goes on the very row that is about to gain a button, the case where a rebuild
        // would lose it.
        commentary->removeButton()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(commentary->removeButton()->hasFocus());

        // The pointer is tested first on each try, because the row could be deleted while the
        // event loop turns.
        QTRY_VERIFY(commentary && commentary->openButton());
        QCOMPARE(commentary->data().openLocation, QStringLiteral("/theologian/mhcc"));
        // A fresh lookup must find the same objects as before, both in the commentary section and
        // in the creeds, which the directory does not concern.
        QCOMPARE(rowFor(screen, LibraryItemKind::commentary, "mhcc"), commentary.data());
        QCOMPARE(rowFor(screen, LibraryItemKind::confession, "westminster-shorter-catechism"), creed.data());
        QVERIFY(commentary->removeButton()->hasFocus());
        // "Open" comes before "Remove from device" on the keys, as in a row built with it.
        QCOMPARE(commentary->removeButton()->previousInFocusChain(), commentary->openButton());
    }

    // A storage change that draws nothing new keeps every row the user
    // points at or holds the keys on; one that changes a section replaces
    // only that section, shown in the same turn, the keys where they were.
    void aStorageChangeKeepsTheInstalledRowsUnderThePointer()
    {
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        LibraryScreen &screen = rig.open({1280, 800});
        screen.activateWindow();
        // A widget has keyboard focus just while its window is active, so the hasFocus checks
        // below depend on this.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // The directory's arrival alters this row by itself. Waiting for the Open button lets that
        // change pass before the rows and sections are recorded for comparison.
        QTRY_VERIFY(rowFor(screen, LibraryItemKind::commentary, "mhcc")
                    && rowFor(screen, LibraryItemKind::commentary, "mhcc")->openButton());
        const QPointer<LibraryInstalledRow> commentary = rowFor(screen, LibraryItemKind::commentary, "mhcc");
        QWidget *remove = commentary->removeButton();
        QVERIFY(remove);
        remove->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(remove->hasFocus());
        const QList<LibraryInstalledRow *> rows = shownRows(screen);
        const QList<QWidget *> sections = screen.installedView()->sections();

        // The signals are sent by hand with nothing altered in the storages, so the view has to
        // find that its content is the same and leave the widgets alone.
        const QList<std::pair<const char *, std::function<void()>>> storages = {
            {"commentaries", [] { emit CommentaryStorageService::instance().changed(); }},
            {"creeds", [] { emit ConfessionStorageService::instance().changed(); }},
            {"letters", [] { emit LetterStorageService::instance().changed(); }},
            {"hymns", [] { emit HymnStorageService::instance().changed(); }},
            {"Bible audio", [] { emit BibleAudioStorageService::instance().changed(); }},
        };
        // No event loop turn lies between the signal and the checks. The name is passed as the
        // failure message and tells which storage caused the rebuild.
        for (const auto &[name, change] : storages) {
            change();
            QVERIFY2(shownRows(screen) == rows, name);
            QVERIFY2(screen.installedView()->sections() == sections, name);
            QVERIFY2(remove->hasFocus(), name);
        }

        // Checked inside the change, before the event loop turns.
        QStringList seen;
        // Qt calls slots in the order they were connected. The screen was opened earlier, so by
        // the time this lambda runs the view has already dealt with the signal, and what is seen
        // is its state within the same turn.
        const QMetaObject::Connection watch =
            connect(&HymnStorageService::instance(), &HymnStorageService::changed, &screen, [&] {
                const QList<QWidget *> now = screen.installedView()->sections();
                // Sections run in the one-column order, counted from 0: translations, audio,
                // commentaries, creeds, letters, hymns, lexicon. Index 5 is therefore the hymns.
                // The condition records a fault when that one is unchanged or when another one
                // differs.
                for (qsizetype i = 0; i < sections.size(); ++i)
                    if ((now.at(i) == sections.at(i)) != (i != 5))
                        seen.push_back(QStringLiteral("section %1 %2").arg(i).arg(i == 5 ? "kept" : "built again"));
                if (!now.at(5)->isVisible())
                    seen.push_back(QStringLiteral("the new hymns section was hidden in the turn it came"));
                // Faults are gathered as text because a failing QVERIFY returns from the function
                // it stands in, which here would be the lambda and not the test.
                if (!remove->hasFocus())
                    seen.push_back(QStringLiteral("the commentary's remove control lost the keys"));
            });
        // The signal comes while the removal runs, so the list of faults is filled by the time
        // this returns.
        runToEnd(HymnStorageService::instance().uninstall(QStringLiteral("pdh")));
        // The lambda refers to local variables and the storage service outlives this test, so the
        // connection must not stay behind.
        disconnect(watch);
        // Also shows that the removal took place; an empty list of faults alone would not prove
        // that.
        QVERIFY(!rowFor(screen, LibraryItemKind::hymnal, "pdh"));
        QCOMPARE(seen, QStringList{});
        QCOMPARE(rowFor(screen, LibraryItemKind::commentary, "mhcc"), commentary.data());
    }

    // A row's busy mark and its going replace its section; the keys stay on the
    // same control of the row they were on.
    void theKeysStayOnTheirRowAsASectionChanges()
    {
        LibraryScreenRig rig;
        const QStringList ids = downloadedTranslationIds(2);
        QCOMPARE(ids.size(), 2);
        // The texts must be in place before the downloads are initialised, as that is when the
        // installed ones are read.
        rig.texts.present = {ids.at(0), ids.at(1)};
        runToEnd(rig.downloads.initialize());
        LibraryScreen &screen = rig.open({1280, 800});
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QVERIFY(rowFor(screen, LibraryItemKind::translation, ids.at(0)));
        QVERIFY(rowFor(screen, LibraryItemKind::translation, ids.at(1)));
        // The focus goes on the second row while the first is removed, so the section is replaced
        // around a row that stays.
        rowFor(screen, LibraryItemKind::translation, ids.at(1))->removeButton()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(rowFor(screen, LibraryItemKind::translation, ids.at(1))->removeButton()->hasFocus());

        // Calling removeItem directly skips the question that a tap on the remove button brings
        // up.
        screen.removeItem({LibraryItemKind::translation, ids.at(0)});
        QTRY_VERIFY(!rowFor(screen, LibraryItemKind::translation, ids.at(0)));
        // Looked up again, because the section's replacement brings a new row for the same key.
        // The focus is expected on the new row's button, not on the old widget.
        LibraryInstalledRow *kept = rowFor(screen, LibraryItemKind::translation, ids.at(1));
        QVERIFY(kept);
        QVERIFY(kept->isVisible());
        QVERIFY(kept->removeButton());
        QVERIFY(kept->removeButton()->hasFocus());
    }

    void installedSectionsInTwoColumns()
    {
        // A commentator directory that does not know mhcc.
        CommentatorLookup::setDirectory({{QStringLiteral("john-gill"), QStringLiteral("John Gill")}});
        // The directory is shared by the whole process. The guard empties it even when a failed
        // check returns early, so later tests do not inherit this one.
        const auto forget = qScopeGuard([] { CommentatorLookup::setDirectory({}); });
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        rig.texts.present = {downloadedTranslationId()};
        runToEnd(rig.downloads.initialize());
        // One pack of each sort: the bundled one must show no remove button, the installed one
        // must.
        rig.packs.service->bundled = {"tagged-corpus"};
        rig.packs.service->installed = {"lexicon-indexes"};
        LibraryScreen &screen = rig.open({1280, 800});
        QTRY_VERIFY(rig.packs.store.loaded());
        QVERIFY(screen.installedView());
        QVERIFY(screen.installedView()->twoColumns());
        // The sections alternate between the columns in their one-column order: numbers 1, 3, 5
        // and 7 go left, numbers 2, 4 and 6 go right.
        QCOMPARE(sectionTitles(screen.installedView()->leftColumn()),
                 (QStringList{"Installed Translations", "Installed Commentaries", "Installed Letters", "Installed Lexicon"}));
        QCOMPARE(sectionTitles(screen.installedView()->rightColumn()),
                 (QStringList{"Installed Bible Audio", "Installed Creeds", "Installed Hymns"}));

        // Audio rows are keyed by the translation, not by a single book, so "kjv" finds the row
        // for the whole group.
        LibraryInstalledRow *audio = rowFor(screen, LibraryItemKind::bibleAudio, "kjv");
        QVERIFY(audio);
        QCOMPARE(audio->data().subtitle, QStringLiteral("1 book · King James Version"));
        QVERIFY(audio->data().status.startsWith(QStringLiteral("Downloaded · ")));
        LibraryInstalledRow *commentary = rowFor(screen, LibraryItemKind::commentary, "mhcc");
        QVERIFY(commentary);
        QCOMPARE(commentary->data().title, QStringLiteral("Matthew Henry"));
        // Without an entry in the directory there is no page to open, but removal does not depend
        // on it.
        QVERIFY(!commentary->openButton());
        QVERIFY(commentary->removeButton());
        LibraryInstalledRow *letters = rowFor(screen, LibraryItemKind::letterCollection, "ignatius");
        QVERIFY(letters);
        QCOMPARE(letters->data().status, QStringLiteral("Patristic · c. 110"));
        QVERIFY(letters->openButton());
        // The picture may arrive after the row is built. The row is looked up on each try, so a
        // rebuilt section does not leave the loop with an old pointer.
        QTRY_VERIFY(rowFor(screen, LibraryItemKind::letterCollection, "ignatius")->picture()->showsImage());
        QVERIFY(rowFor(screen, LibraryItemKind::confession, "westminster-shorter-catechism"));
        QVERIFY(rowFor(screen, LibraryItemKind::hymnal, "pdh"));
        QVERIFY(rowFor(screen, LibraryItemKind::translation, downloadedTranslationId()));
        // Lexicon: the built-in pack cannot be removed, the downloaded one can.
        QTRY_COMPARE(screen.installedView()->lexiconSection()->rows().size(), 2);
        QVERIFY(!rowFor(screen, LibraryItemKind::lexiconPack, "tagged-corpus")->removeButton());
        QVERIFY(rowFor(screen, LibraryItemKind::lexiconPack, "lexicon-indexes")->removeButton());
        // Heights depend on the final widths, so the check is repeated until the layout has
        // settled.
        QTRY_VERIFY(rowsAreBoundedTiles(screen));
        QVERIFY(saveLibraryShot(screen, "library-installed-1280x800.png"));

        // Opening a row pushes its catalogue; a hymnal replaces the location.
        tap(rowFor(screen, LibraryItemKind::commentary, "mhcc")->card());
        // The tap pushed this location, and the pop below returns to the library before the next
        // row is tried.
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/commentaries/catalog"));
        rig.router->pop();
        rowFor(screen, LibraryItemKind::hymnal, "pdh")->open();
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/hymns"));
        // Nothing is left to go back to, which shows that the hymnal replaced the library's
        // location and was not pushed on top of it.
        QVERIFY(!rig.router->canPop());
    }

    void narrowWindowStacksOneColumn()
    {
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        rig.texts.present = {downloadedTranslationId()};
        runToEnd(rig.downloads.initialize());
        LibraryScreen &screen = rig.open({420, 860});
        QTRY_VERIFY(rig.packs.store.loaded());
        QVERIFY(!screen.installedView()->twoColumns());
        // In one column the left list holds all seven sections, in the order from which the two
        // columns are dealt.
        QCOMPARE(sectionTitles(screen.installedView()->leftColumn()),
                 (QStringList{"Installed Translations", "Installed Bible Audio", "Installed Commentaries",
                              "Installed Creeds", "Installed Letters", "Installed Hymns", "Installed Lexicon"}));
        // No pack is set up on this rig, so the lexicon section explains itself with a note in
        // place of rows.
        QCOMPARE(screen.installedView()->lexiconSection()->noteText(),
                 QStringLiteral("Nothing on this device yet. Dictionary entries stream while you are online; the "
                                "counts, concordance and word study need their data downloaded from Browse."));
        QVERIFY(saveLibraryShot(screen, "library-installed-420x860.png"));
    }

    void desktopWidthDecidesTheColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoColumns");
        // The two widths stand on either side of the limit: 1180 is the first with two columns,
        // 1179 the last with one.
        QTest::newRow("1180") << 1180 << true;
        QTest::newRow("1179") << 1179 << false;
    }
    void desktopWidthDecidesTheColumns()
    {
        QFETCH(int, width);
        QFETCH(bool, twoColumns);
        LibraryScreenRig rig;
        LibraryScreen &screen = rig.open({1280, 800});
        // The screen opens wide and is then resized, so the 1179 case tests the move from two
        // columns to one and not just the first layout.
        screen.resize(width, 800);
        QTRY_COMPARE(screen.installedView()->twoColumns(), twoColumns);
        // From 1100 up there are three columns and at 1099 two. With the first argument false
        // there is one, even at 1400.
        QCOMPARE(LibraryBrowseSections::columnsFor(true, 1100), 3);
        QCOMPARE(LibraryBrowseSections::columnsFor(true, 1099), 2);
        QCOMPARE(LibraryBrowseSections::columnsFor(false, 1400), 1);
    }

    void browseCardsCountTheCatalogues()
    {
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        auto counts = std::make_shared<CountedLoads>();
        LibraryScreen &screen = rig.open({1280, 800}, countedLoaders(counts));
        // Button 0 is the installed view and button 1 the browse view.
        tap(screen.viewSwitch()->buttons().at(1));
        QCOMPARE(screen.view(), LibraryScreen::View::browse);
        LibraryBrowseSections *browse = screen.browseView();
        QVERIFY(browse);
        // The lists and the lexicon packs arrive separately, and the card lines are complete once
        // both are in.
        QTRY_VERIFY(browse->listsArrived());
        QTRY_VERIFY(rig.packs.store.loaded());
        QCOMPARE(browse->columnCount(), 3);
        const QStringList lines = cardLines(browse);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QStringLiteral("Bible Translations: 2 translations available remotely [RV1909, ASV]"));
        // The subtitle counts all 5 authors while the samples stop at four names, so the two need
        // not agree.
        QCOMPARE(lines.at(1), QStringLiteral("Commentaries: 5 authors available remotely [Matthew Poole, Matthew Henry, "
                                             "John Gill, Albert Barnes]"));
        // Just the start is compared, so the number of creeds can change; the whole line is
        // printed on failure.
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("Creeds: ")), qPrintable(lines.at(2)));
        QCOMPARE(lines.at(3), QStringLiteral("Letters: 2 authors available remotely [Ignatius of Antioch, Augustine of Hippo]"));
        QCOMPARE(lines.at(4), QStringLiteral("Hymns: 2 hymnals available remotely [Three Public-Domain Hymns, Psalter Hymnal]"));
        QCOMPARE(lines.at(5), QStringLiteral("Bible Audio: 2 translations available remotely [King James read aloud, "
                                             "World English read aloud]"));
        // The rig has no packs here, so 4 of 4 are missing. This card counts what is absent from
        // the device, unlike the others.
        QCOMPARE(lines.at(6), QStringLiteral("Lexicon: 4 of 4 data sets not on this device [Tagged Greek & Hebrew text, "
                                             "Lexicon indexes, Greek & Hebrew dictionaries, Word-study source text]"));
        QVERIFY(saveLibraryShot(screen, "library-browse-1280x800.png"));

        // Switching back and forth starts no new load.
        tap(screen.viewSwitch()->buttons().at(0));
        // The button has to be on screen before it can be tapped. The wait is 15000 ms instead of
        // the 5000 that QTRY_VERIFY allows.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(screen.viewSwitch()->buttons().at(1)), 15000);
        tap(screen.viewSwitch()->buttons().at(1));
        QTRY_VERIFY(screen.browseView() && screen.browseView()->listsArrived());
        // The browse view has been shown twice by now, and the counters still stand at one load
        // each.
        QCOMPARE(counts->translations, 1);
        QCOMPARE(counts->commentaries, 1);
        QCOMPARE(counts->confessions, 1);
        QCOMPARE(counts->letters, 1);
        QCOMPARE(counts->hymnals, 1);
        QCOMPARE(counts->audio, 1);

        screen.browseView()->cards().at(6)->tap();
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/library/lexicon"));
    }

    void unconfiguredBackendAsksNoCatalogue()
    {
        LibraryScreenRig rig;
        // The creeds the card counts are those read here: the built-in ones with their text.
        const QList<ConfessionDocument> catalogue = runToEnd(ConfessionLibraryService::instance().loadCatalog());
        // Counts the documents that carry their text, read before the backend is taken away; the
        // creeds card must later show the same number without a server.
        const int builtIn = int(std::count_if(catalogue.cbegin(), catalogue.cend(),
                                              [](const ConfessionDocument &document) { return document.hasText(); }));
        // Must be in place before the screen opens, and lasts to the end of the test.
        UnconfiguredBackend unconfigured;
        // The service is shared and has just loaded its catalogue for the count above. The reset
        // makes the screen's load start afresh.
        ConfessionLibraryService::instance().resetForTesting();
        auto counts = std::make_shared<CountedLoads>();
        LibraryCatalogLoaders loaders = countedLoaders(counts);
        LibraryScreen &screen = rig.open({1280, 800}, loaders);
        screen.setView(LibraryScreen::View::browse);
        QTRY_VERIFY(screen.browseView()->listsArrived());
        // Zero means that the loaders were not even called, which is stricter than calls that come
        // back empty.
        QCOMPARE(counts->translations, 0);
        QCOMPARE(counts->commentaries, 0);
        QCOMPARE(counts->letters, 0);
        QCOMPARE(counts->hymnals, 0);
        QCOMPARE(counts->audio, 0);
        // Creeds are the exception: built-in documents can be listed without a server, so this one
        // load still runs.
        QCOMPARE(counts->confessions, 1);
        const QStringList lines = cardLines(screen.browseView());
        // Guards the comparison below, which would prove little if no built-in document had been
        // counted.
        QVERIFY(builtIn > 0);
        // Without a server the catalogues it would fill say why they are empty.
        QCOMPARE(lines.at(0), QStringLiteral("Bible Translations: No account server set up []"));
        QCOMPARE(lines.at(1), QStringLiteral("Commentaries: No account server set up []"));
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("Creeds: ") + QString::number(builtIn)
                                        + QStringLiteral(" documents in the active library [")),
                 qPrintable(lines.at(2)));
        QCOMPARE(lines.at(3), QStringLiteral("Letters: No account server set up []"));
        QCOMPARE(lines.at(4), QStringLiteral("Hymns: No account server set up []"));
        QCOMPARE(lines.at(5), QStringLiteral("Bible Audio: No account server set up []"));
        screen.setView(LibraryScreen::View::installed);
        screen.setView(LibraryScreen::View::browse);
        // Leaving the browse view and coming back does not load the creeds a second time.
        QCOMPARE(counts->confessions, 1);
    }

    void busyMarksBelongToOneKind()
    {
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        rig.texts.present = {"kjv"};
        runToEnd(rig.downloads.initialize());
        LibraryScreen &screen = rig.open({1280, 800});
        // The KJV's audio from the Psalms; its text is not a download here,
        // so the busy marks are checked on the keys themselves.
        rig.audioLibrary.holdRemovals = true;
        // The rig holds audio removals until the release fires, so the busy state lasts long
        // enough to be looked at.
        screen.removeItem({LibraryItemKind::bibleAudio, "kjv"});
        QTRY_VERIFY(rowFor(screen, LibraryItemKind::bibleAudio, "kjv")->busy());
        // While its item is being removed, the row shows a spinner and offers no button, so a
        // second removal cannot be started from it.
        QVERIFY(!rowFor(screen, LibraryItemKind::bibleAudio, "kjv")->removeButton());
        QVERIFY(rowFor(screen, LibraryItemKind::bibleAudio, "kjv")->spinner());
        // Same id, other kind: this removal runs to its end while the audio's is still held.
        // Dropping its key from the set must leave the audio's key and busy mark in place.
        screen.removeItem({LibraryItemKind::translation, "kjv"});
        QTRY_VERIFY(!screen.removing().contains({LibraryItemKind::translation, "kjv"}));
        QVERIFY(screen.removing().contains({LibraryItemKind::bibleAudio, "kjv"}));
        QVERIFY(rowFor(screen, LibraryItemKind::bibleAudio, "kjv")->busy());
        // Lets the held removal go on; after it the set empties and the row disappears.
        rig.audioLibrary.release.fire();
        QTRY_VERIFY(screen.removing().isEmpty());
        QTRY_VERIFY(!rowFor(screen, LibraryItemKind::bibleAudio, "kjv"));
    }

    void removalAsksFirst()
    {
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        LibraryScreen &screen = rig.open({1280, 800});
        LibraryInstalledRow *row = rowFor(screen, LibraryItemKind::hymnal, "pdh");
        QVERIFY(row);
        tap(row->removeButton());
        AlertDialogPanel *panel = nullptr;
        // The inner parentheses mark the assignment as intended. The panel is fetched on each try
        // until the dialog is up, and the pointer is then used below.
        QTRY_VERIFY((panel = shownLibraryAlert(&screen)));
        // The question names the hymnal by its title, not by its id "pdh".
        QCOMPARE(panel->body(), QStringLiteral("Three Public-Domain Hymns will no longer be available offline. You can "
                                               "download it again from the catalog anytime."));
        tap(panel->action("Cancel"));
        // The first dialog must be gone before the second tap, or the next wait could pick up the
        // old panel.
        QTRY_VERIFY(!shownLibraryAlert(&screen));
        QVERIFY(rowFor(screen, LibraryItemKind::hymnal, "pdh"));
        // Cancelling left the row in place, and it is looked up anew for the second attempt.
        tap(rowFor(screen, LibraryItemKind::hymnal, "pdh")->removeButton());
        QTRY_VERIFY((panel = shownLibraryAlert(&screen)));
        tap(panel->action("Remove"));
        QTRY_VERIFY(!rowFor(screen, LibraryItemKind::hymnal, "pdh"));
        QVERIFY(screen.removing().isEmpty());
        // A removal that succeeds shows no message; the row's disappearance is the whole answer.
        QCOMPARE(librarySnackText(&screen), QString());
    }

    void failedPackRemovalSaysSo()
    {
        LibraryScreenRig rig;
        rig.packs.service->installed = {"lexicon-indexes"};
        // With this set, the pack's removal fails with the given text, which must reach the user
        // after "Remove failed: ".
        rig.packs.service->removalError = QStringLiteral("folder is busy");
        LibraryScreen &screen = rig.open({1280, 800});
        QTRY_VERIFY(rowFor(screen, LibraryItemKind::lexiconPack, "lexicon-indexes"));
        screen.removeItem({LibraryItemKind::lexiconPack, "lexicon-indexes"});
        QTRY_COMPARE(librarySnackText(&screen), QStringLiteral("Remove failed: folder is busy"));
        // The key has to leave the set on failure as well, otherwise the row would stay busy and
        // could not be tried again.
        QTRY_VERIFY(screen.removing().isEmpty());
        // Looked up again, because the busy mark coming and going replaces the rows of the
        // section.
        LibraryInstalledRow *row = rowFor(screen, LibraryItemKind::lexiconPack, "lexicon-indexes");
        QVERIFY(row);
        QVERIFY(!row->busy());
        QVERIFY(row->removeButton());
    }
};

LECTORIO_TEST(LibraryScreenTest)

#include "library_screen_test.moc"
