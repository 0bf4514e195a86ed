/*
 * Drives the real application window with taps and key presses and checks the word page against
 * counts taken straight from the KJV source. The tests share one booted window: most open a word
 * in the reader, hold it to bring up its study, then tap through to the page, while the rest push
 * a route. Figures, tabs, layouts and filters are then read from the live widgets, mostly by
 * polling, because pages load over several event turns. The view state and the window's width
 * outlast a page, so tests put back the measure, the width and the route for those that follow.
 * Pictures are saved once the page has settled.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/bible/word_selection/reader_word_screens.h"
#include "features/lexicon/application/lexeme_page_texts.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_bars.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "features/lexicon/presentation/widgets/lexeme_analytics_sections.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_insight_views.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "features/lexicon/presentation/widgets/lexeme_page_card.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "services/recents/recent_lexemes_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/cards/canon_division_books_card.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "support/settled_window.h"
#include "support/state_wait.h"
#include "support/stale_layout.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Visibility is asked relative to root, so a text counts when nothing between it and root is
// hidden, even if root itself is not on screen. Texts left in a hidden part of the page are
// skipped. Callers match whole entries with contains(), or part of one through anyContains.
QStringList shownTexts(const QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        if (text->isVisibleTo(&root))
            texts << text->text();
    return texts;
}

// Matches inside an entry, unlike QStringList::contains, which needs the whole text. An empty list
// gives false, so a check that something is absent also passes when there are no texts at all.
bool anyContains(const QStringList &texts, const QString &part)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&part](const QString &t) { return t.contains(part); });
}

// The titles tell the tests which cards are up now. They are gathered afresh on every call, so a
// polled condition sees cards that were built since the last turn.
QStringList cardTitles(const QWidget &root)
{
    QStringList titles;
    for (const LexemePageCard *card : root.findChildren<LexemePageCard *>())
        if (card->isVisibleTo(&root))
            titles << card->title();
    return titles;
}

// A verse is counted when it holds a counted word, so words is at least as large as verses. Two
// separate words in one verse give words 2 and verses 1.
struct TaggedCount {
    int words = 0;
    int verses = 0;
};

// Counted from the imported KJV study source itself: a run of adjacent words
// under the number is one word of the original; a verse holding any counts once.
TaggedCount taggedCountInKjv(const QString &strong)
{
    // Captures the attribute part of a tagged word: from \w loved|strong="G0025"\w* it takes
    // strong="G0025". Backslashes are excluded from both parts, so one match cannot run on into
    // the next marker.
    static const QRegularExpression word(QStringLiteral(R"(\\w [^|\\]*\|([^\\]*)\\w\*)"));
    // The closing quote belongs to the search text, so G0025 does not match a longer number that
    // begins the same way. The number has to be padded with zeros as the source writes it.
    const QString attribute = QStringLiteral("strong=\"") + strong + QLatin1Char('"');
    TaggedCount count;
    // The folder hangs on the environment variable. If that leads to no files the count stays at
    // zero, which the caller rejects before it compares anything.
    const QDir sources(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/bible/sources/kjv"));
    for (const QFileInfo &info : sources.entryInfoList({QStringLiteral("*.usfm")}, QDir::Files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // A verse is taken from the one line that opens with its marker; words on other lines
            // are not counted.
            if (!line.startsWith(QStringLiteral("\\v ")))
                continue;
            // These three start over on each verse line, so a run of words cannot carry on from
            // one verse into the next. An end of -1 means no tagged word has been met yet.
            bool holds = false;
            bool lastMatched = false;
            qsizetype lastEnd = -1;
            for (QRegularExpressionMatchIterator it = word.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                const bool matched = match.captured(1).contains(attribute);
                // Adjacent means nothing but white space between two tagged words. A comma,
                // another marker or an untagged word in the gap ends the run, and a match after it
                // counts as a new word.
                const bool adjacent = lastEnd >= 0 && line.mid(lastEnd, match.capturedStart() - lastEnd).trimmed().isEmpty();
                // Counts the start of a run: two neighbours both tagged G0025 add 1, and the same
                // two with a comma between them add 2.
                if (matched && !(lastMatched && adjacent))
                    ++count.words;
                holds = holds || matched;
                // Updated for words that did not match as well, so a word under another number
                // breaks the run: G0025, G0026, G0025 in a row give two words.
                lastMatched = matched;
                lastEnd = match.capturedEnd();
            }
            if (holds)
                ++count.verses;
        }
    }
    return count;
}

// The smallest size each control of the page's cards was shown at, against
// the size it has now.
class SmallestShown {
public:
    // Meant to be called once per event turn while the page changes. It looks at what the sections
    // show at that moment, so a size that lasts for a single turn is caught only if a call falls
    // in that turn.
    void note(QWidget &page)
    {
        for (LexemeLiveSection *section : page.findChildren<LexemeLiveSection *>()) {
            // A hidden section, or one with no card yet, contributes nothing this turn.
            QWidget *card = section->isVisible() ? section->shown() : nullptr;
            if (!card)
                continue;
            // findChildren leaves out the widget it is called on, so the card itself is added to
            // its parts.
            QList<QWidget *> parts = card->findChildren<QWidget *>();
            parts.append(card);
            for (QWidget *part : parts)
                if (part->isVisible())
                    _note(part);
        }
    }

    // Compares the smallest sizes with the present ones, so it has to be called after the page has
    // settled. A part once shown 80x20 and now 80x24 is reported; one that shrank from 100 to 80
    // is not, because its smallest size is its present one.
    [[nodiscard]] QStringList squeezed() const
    {
        QStringList found;
        for (auto it = _smallest.cbegin(); it != _smallest.cend(); ++it) {
            const QWidget *part = it.key();
            if (part->isVisible() && (it.value().width() < part->width() || it.value().height() < part->height()))
                found << QStringLiteral("%1 %2 was shown %3x%4, settles at %5x%6")
                             .arg(QString::fromLatin1(part->metaObject()->className()), part->objectName())
                             .arg(it.value().width()).arg(it.value().height()).arg(part->width()).arg(part->height());
        }
        return found;
    }

private:
    // boundedTo takes the lower width and the lower height separately: 100x20 followed by 80x30 is
    // kept as 80x20, though the part never had exactly that size.
    void _note(QWidget *part)
    {
        if (!_smallest.contains(part)) {
            _smallest.insert(part, part->size());
            // A card can be rebuilt while sizes are being noted. Dropping the entry when its
            // widget is destroyed keeps squeezed() from reading a dead pointer, and a new widget
            // at the same address from inheriting the old size.
            QObject::connect(part, &QObject::destroyed, &_watch, [this, part] { _smallest.remove(part); });
        }
        _smallest[part] = _smallest.value(part).boundedTo(part->size());
    }

    // Keyed by widgets this class does not own; an entry lives no longer than its widget.
    QHash<const QWidget *, QSize> _smallest;
    // The context object of the connections made in _note. Declared last, it is destroyed first,
    // which cuts the connections before the hash they write to goes away.
    QObject _watch;
};

} // namespace

// The word-study page over the real boot: reached from the reader's word
// study, with the built-in Strong's entries and the KJV-derived index.
class LexemeScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The boot fills _window, which the next lines dereference, and
    // the Bible entry is tapped so that the reader lies beneath the pages opened later.
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        _app = bootPastReaderCoachmark(_data, _window, {1280, 800});
        QVERIFY(_app);
        QTRY_VERIFY_WITH_TIMEOUT(shownRailEntry(*_window, QStringLiteral("Bible")), 10000);
        tap(shownRailEntry(*_window, QStringLiteral("Bible")));
        QTRY_VERIFY(shownWidgetOf<BibleScreen>(*_window));
    }

    // Runs once after the last test. Nothing may use _window after the reset, and that includes
    // services(), which reads from it.
    void cleanupTestCase()
    {
        _window.reset();
        releaseBootedWindow();
    }

    // Checks what 1280 px wide gives: four tabs on top, the depth switch in the header and no
    // sub-bar. The cards stop at 1180 px, so at this width at least 100 px are left over beside
    // them.
    void fullPageFromTheReader()
    {
        LexemeScreen *opened = openFromReader(QStringLiteral("john"), 3, 16, QStringLiteral("loved"), QStringLiteral("G0025"));
        QVERIFY(opened);
        LexemeScreen &page = *opened;
        QCOMPARE(page.strong(), QStringLiteral("G0025"));
        QCOMPARE(page.pageLayout(), LexemePageLayout::topTabs);
        QVERIFY(page.tabBar() && page.tabBar()->isOnTop());
        QCOMPARE(page.tabBar()->buttons().size(), 4);
        QVERIFY(page.headerDepthToggle());
        QVERIFY(!page.subBar());
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("LexemeCards"))->width() <= 1180);
        // Opening the page selected the number and recorded it among the recent words.
        QVERIFY(services().featureStore<LexiconProviders>().selectedStrong() == page.strong());
        QVERIFY(RecentLexemesStore::instance().ids().contains(page.strong()));
        const QStringList texts = shownTexts(page);
        QVERIFY2(texts.contains(QStringLiteral("ἀγαπάω")), qPrintable(texts.join(" | ")));
        QVERIFY(cardTitles(page).contains(QStringLiteral("Definition")));
        settle(page);
        QVERIFY(saveSettledShot(*_window, "lexicon-g25-from-reader-1280x800.png"));
        _app->router().pop();
    }

    // The word's study, its verses drawer and its page count the same words and
    // verses, and the KJV's own tags give those figures.
    void countsAgreeOnEverySurface_data()
    {
        // Column names and types have to match the QFETCH lines of the test. The number is written
        // with four digits because it is used both to search the KJV source and to find the page.
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("strong");
        // Picks the row that saves pictures: the test acts on g25 and takes no extra step for the
        // other values.
        QTest::addColumn<QString>("screen");
        QTest::newRow("G25") << "john" << 3 << 16 << "loved" << "G0025" << "g25";
        QTest::newRow("H430") << "genesis" << 1 << 1 << "God" << "H0430" << "h430";
        QTest::newRow("H1254") << "genesis" << 1 << 1 << "created" << "H1254" << "h1254";
    }

    // The expected figures are counted from the source files first, then looked for on each
    // surface in turn: verses on the chip and in the drawer, words in the study's donut, in the
    // page's hero and in the data tab's donut, and both in the occurrences subtitle.
    void countsAgreeOnEverySurface()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, word);
        QFETCH(QString, strong);
        QFETCH(QString, screen);
        const TaggedCount tagged = taggedCountInKjv(strong);
        // Without this guard a missing source folder would give zeros to compare with. The second
        // half holds for a proper count, since a counted verse has at least one counted word.
        QVERIFY(tagged.verses > 0 && tagged.words >= tagged.verses);

        DesktopWordStudyContent *content = studyFromReader(book, chapter, verse, word);
        QVERIFY(content);
        LexiconVerseCountChip *chip = nullptr;
        // The chip is looked up again on each poll and kept from the poll that succeeded, so the
        // pointer used below is the one that was ready.
        QTRY_VERIFY_WITH_TIMEOUT((chip = content->findChild<LexiconVerseCountChip *>()) && chip->isReady(), 30000);
        QCOMPARE(chip->text(), QStringLiteral("Found %1 verses").arg(tagged.verses));
        QTRY_VERIFY_WITH_TIMEOUT(content->findChild<RenderingsDonut *>(), 30000);
        QCOMPARE(content->findChild<RenderingsDonut *>()->total(), tagged.words);
        if (screen == QStringLiteral("g25")) {
            // The picture waits until the panel has stopped changing its width.
            QTRY_VERIFY(!shownWidgetOf<BibleScreen>(*_window)->inspectorPanel()->isResizing());
            QVERIFY(saveSettledShot(*_window, "word-sheet-g25-1280x800.png"));
        }

        tap(chip);
        WordStudyVersesDrawerContent *drawer = nullptr;
        // The total is part of the waited condition, so a wrong count shows up here as a timeout
        // and not as a compared value.
        QTRY_VERIFY_WITH_TIMEOUT((drawer = _window->findChild<WordStudyVersesDrawerContent *>()) && !drawer->loading()
                                     && drawer->filteredCount() == tagged.verses,
                                 30000);
        QVERIFY2(drawer->summaryText().endsWith(QStringLiteral(" of %1 verses in KJV.").arg(tagged.verses)),
                 qPrintable(drawer->summaryText()));
        // The counts must be present before they are dereferenced below, and counting must be
        // over, or the sum could be taken from unfinished figures.
        QTRY_VERIFY_WITH_TIMEOUT(drawer->distributionCounts() && !drawer->countingDistribution(), 30000);
        // A verse lies in one book, so the counts per book have to add up to the number of verses,
        // with none lost or counted twice.
        int distributed = 0;
        for (const auto &[bookId, count] : *drawer->distributionCounts())
            distributed += count;
        QCOMPARE(distributed, tagged.verses);
        QVERIFY(_window->findChild<BarrierDialog *>());
        // Escape goes to the dialog that holds the drawer. The wait that follows makes sure the
        // drawer has gone before the page button in the study is tapped.
        QTest::keyClick(_window->findChild<BarrierDialog *>(), Qt::Key_Escape);
        QTRY_VERIFY(!_window->findChild<WordStudyVersesDrawerContent *>());

        tap(content->findChild<LexiconDividerRow *>()->pageButton());
        LexemeScreen *page = nullptr;
        // The page's body, tab bar and all, is shown once its sections are filled: the user taps a tab then.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownPage(strong)) && page->published() && page->findChild<LexemeDossierCard *>()
                                     && isShown(page->tabBar()),
                                 30000);
        // The figure is read as the first text under the hero, so this check depends on the figure
        // staying ahead of the hero's other texts.
        const QWidget *hero = page->findChild<QWidget *>(QStringLiteral("LexemeHeroFigure"));
        QVERIFY(hero && !hero->findChildren<KitText *>().isEmpty());
        QCOMPARE(hero->findChildren<KitText *>().constFirst()->text(), QString::number(tagged.words));
        // Tabs are reached by position: 0 is the overview, 1 the data tab and 3 the occurrences.
        // Changing their order in the bar would send these taps elsewhere.
        tap(page->tabBar()->buttons().at(1));
        QTRY_VERIFY_WITH_TIMEOUT(cardTitles(*page).contains(QStringLiteral("How your Bible renders it"))
                                     && page->findChild<RenderingsDonut *>(),
                                 30000);
        // The donut is searched for under the page, so it is a different one from the study's
        // donut checked earlier.
        QCOMPARE(page->findChild<RenderingsDonut *>()->total(), tagged.words);
        tap(page->tabBar()->buttons().at(3));
        QTRY_COMPARE(page->currentTab(), LexemeTab::occurrences);
        // The expected line comes from the application's own text function, so this proves the
        // figures and not the wording. The wording is checked in agapeFromTheReader.
        QTRY_COMPARE(concordanceSubtitle(*page), lexemeConcordanceSubtitle(std::nullopt, tagged.words, tagged.verses));
        if (screen == QStringLiteral("g25")) {
            tap(page->tabBar()->buttons().at(0));
            QTRY_COMPARE(page->currentTab(), LexemeTab::overview);
            settle(*page);
            // The overview's cards build themselves a turn after the page: the picture waits for them.
            QTRY_VERIFY_WITH_TIMEOUT(cardTitles(*page).contains(QStringLiteral("Definition")), 10000);
            // Looked up again because a change of tab replaces the page's body, and the hero found
            // before the tabs were tapped may be gone.
            const QWidget *heroAgain = page->findChild<QWidget *>(QStringLiteral("LexemeHeroFigure"));
            QVERIFY(heroAgain && heroAgain->isVisibleTo(page));
            QVERIFY(saveSettledShot(*_window, "lexicon-g25-overview-after-tabs-1280x800.png"));
        }
        _app->router().pop();
        // Closes the study, so the next data row starts from a reader without one.
        shownWidgetOf<BibleScreen>(*_window)->closeAllWordStudyChrome();
    }

    // Follows one page through its three layouts, its tabs, both measures and both depths. The
    // page itself is kept throughout, but its cards and bars are fetched again after most steps,
    // because a new tab or layout can replace them.
    void agapeFromTheReader()
    {
        LexemeScreen *opened = openFromReader(QStringLiteral("1-john"), 4, 8, QStringLiteral("love"), QStringLiteral("G0026"));
        QVERIFY(opened);
        LexemeScreen &page = *opened;
        QCOMPARE(page.strong(), QStringLiteral("G0026"));
        QStringList texts = shownTexts(page);
        QVERIFY2(texts.contains(QStringLiteral("ἀγάπη")), qPrintable(texts.join(" | ")));
        QVERIFY(texts.contains(QStringLiteral("agápē")));
        QVERIFY(texts.contains(QStringLiteral("say ag-ah'-pay · Greek")));
        QVERIFY(texts.contains(QStringLiteral("117")));
        QVERIFY(texts.contains(QStringLiteral("occurrences · Greek New Testament")));
        const LexemeDossierCard *dossier = page.findChild<LexemeDossierCard *>();
        QVERIFY(dossier && dossier->heroBeside());
        // Tags show the number without its padding: the page's G0026 is written G26.
        QCOMPARE(dossier->tags().constFirst(), QStringLiteral("G26"));
        // The index lists no forms: no forms tag, and a dash with the note in the tile.
        QVERIFY(!anyContains(dossier->tags(), QStringLiteral("attested forms")));
        const LexemeKpiRow *kpis = page.findChild<LexemeKpiRow *>();
        QVERIFY(kpis);
        // Tiles are read by position: index 2 holds the forms and index 3 the spread, which is
        // checked at the end of this test.
        QCOMPARE(kpis->tiles().at(2).value, QStringLiteral("—"));
        QCOMPARE(kpis->tiles().at(2).note, QStringLiteral("Not tagged in the built-in data"));
        settle(page);
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-reader-1280x800.png"));
        // The overview closes with the peer group and the method note; the group's action opens the data tab.
        QTRY_VERIFY(page.findChild<LexiconMethodNote *>() && page.findChild<LexiconMethodNote *>()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<LexiconThemeHeroCard *>(), 15000);
        LexiconThemeHeroCard *peers = page.findChild<LexiconThemeHeroCard *>();
        QCOMPARE(peers->set().set.id, QStringLiteral("bespoke:love"));
        QVERIFY(shownTexts(*peers).contains(QStringLiteral("Compare across the canon")));
        tap(peers->exploreButton());
        QTRY_COMPARE(page.currentTab(), LexemeTab::data);
        tap(page.tabBar()->buttons().at(0));
        QTRY_COMPARE(page.currentTab(), LexemeTab::overview);

        // "Every occurrence": the Greek text that ships carries no numbers, so its verses are those the
        // word study counts, as many as the page says, in the reader's text.
        tap(page.tabBar()->buttons().at(3));
        QTRY_COMPARE(page.currentTab(), LexemeTab::occurrences);
        QTRY_VERIFY(cardTitles(page).contains(QStringLiteral("Every occurrence")));
        QTRY_VERIFY(concordanceSubtitle(page) == QStringLiteral("117 occurrences, across 106 verses."));
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<LexemeConcordanceList *>(), 10000);
        const LexemeConcordanceList *concordance = page.findChild<LexemeConcordanceList *>();
        QVERIFY(!concordance->rows().isEmpty());
        // The text about the remaining verses begins with their number, which is cut off at the
        // first space. With 15 rows listed it has to begin with 91, since 15 + 91 = 106. No such
        // text counts as 0, and then the rows alone must make up 106.
        QCOMPARE(concordance->rows().size() +
                     concordance->remaining().value_or(QString()).section(QLatin1Char(' '), 0, 0).toInt(),
                 106);
        QVERIFY(!anyContains(shownTexts(page), QStringLiteral("cannot be listed here")));
        // The distribution follows the measure: rates per 1,000 words, then the raw counts, which add up to 117.
        const auto divisionFigures = [&page] {
            QStringList figures;
            if (auto *card = page.findChild<CanonDistributionCard *>())
                for (const DivisionRow *row : card->rows())
                    figures << row->figureText();
            return figures;
        };
        // An empty list would let the loop over the rates pass without checking anything.
        QTRY_VERIFY(!divisionFigures().isEmpty());
        QCOMPARE(services().featureStore<LexiconProviders>().viewState().measure(), LexemeMeasure::ratePerThousand);
        // The decimal point is what tells the measures apart here: rates carry one and raw counts
        // do not.
        for (const QString &rate : divisionFigures())
            QVERIFY2(rate.contains(QLatin1Char('.')), qPrintable(divisionFigures().join(QStringLiteral(", "))));
        settle(page);
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-occurrences-1280x800.png"));
        runWithin(services().featureStore<LexiconProviders>().viewState().setMeasure(LexemeMeasure::raw),
                  std::chrono::seconds(5));
        // The new measure reaches the card some turns later, so the sum waits until the first
        // figure has lost its point. Adding up earlier would turn rates into zeros, because toInt
        // rejects them.
        QTRY_VERIFY(!divisionFigures().isEmpty() && !divisionFigures().constFirst().contains(QLatin1Char('.')));
        int occurrences = 0;
        for (const QString &count : divisionFigures())
            occurrences += count.toInt();
        QCOMPARE(occurrences, 117);
        // The measure belongs to the shared view state and not to this page, so it is put back for
        // the steps and tests that follow.
        runWithin(services().featureStore<LexiconProviders>().viewState().setMeasure(LexemeMeasure::ratePerThousand),
                  std::chrono::seconds(5));

        // The data tab draws the canon strip from 760 px.
        tap(page.tabBar()->buttons().at(1));
        QTRY_VERIFY(page.findChild<LexemeCanonStrip *>() && page.findChild<LexemeCanonStrip *>()->isVisible());
        QCOMPARE(page.findChild<LexemeCanonStrip *>()->cells().size(), 27);
        QTRY_VERIFY_WITH_TIMEOUT(cardTitles(page).contains(QStringLiteral("How your Bible renders it")), 30000);
        settle(page);
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-data-from-reader-1280x800.png"));

        // Narrow: tabs with the bar at the bottom, the chosen tab kept, the list for the canon.
        _window->resize(420, 860);
        QTRY_COMPARE(page.pageLayout(), LexemePageLayout::bottomTabs);
        QTRY_VERIFY(page.tabBar() && !page.tabBar()->isOnTop() && page.subBar());
        QCOMPARE(page.currentTab(), LexemeTab::data);
        QVERIFY(page.tabBar()->y() > page.subBar()->y());
        QTRY_VERIFY(page.findChild<LexemeCanonList *>() && page.findChild<LexemeCanonList *>()->isVisible());
        LexemeCanonList *list = page.findChild<LexemeCanonList *>();
        // The list's top is measured in the scrolled content, and taking off 160 leaves that much
        // room above it: a list at 900 is scrolled to 740. The scroll bar keeps the value within
        // its range.
        page.scrollArea()->verticalScrollBar()->setValue(list->mapTo(page.scrollArea()->widget(), QPoint()).y() - 160);
        settle(page);
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-data-420x860.png"));
        // Narrow, each compared word is one bar split by part of the canon.
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<LexemeComparisonCard *>()
                                     && page.findChild<LexemeComparisonCard *>()->isVisible()
                                     && qobject_cast<LexemeGroupBar *>(
                                         page.findChild<LexemeComparisonCard *>()->rows().at(0).bars),
                                 20000);
        page.scrollArea()->verticalScrollBar()->setValue(
            page.findChild<LexemeComparisonCard *>()->mapTo(page.scrollArea()->widget(), QPoint()).y() - 120);
        settle(page);
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-compared-420x860.png"));
        // Makes the later check for offset 0 worth something: the data tab really was scrolled
        // before the overview is opened.
        QVERIFY(page.scrollArea()->verticalScrollBar()->value() > 0);
        tap(page.tabBar()->buttons().at(0));
        QTRY_COMPARE(page.currentTab(), LexemeTab::overview);
        // The same card that had its figure beside the headword at 1280 px must have it elsewhere
        // at 420 px.
        QTRY_VERIFY(page.findChild<LexemeDossierCard *>() && !page.findChild<LexemeDossierCard *>()->heroBeside());
        settle(page);
        // The overview opens at its top, not at the offset the data tab was read at.
        QCOMPARE(page.scrollArea()->verticalScrollBar()->value(), 0);
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-420x860.png"));

        // One column between 760 and 1179: the sub-bar, no tab bar.
        _window->resize(760, 800);
        QTRY_COMPARE(page.pageLayout(), LexemePageLayout::column);
        QTRY_VERIFY(!page.tabBar() && page.subBar());
        // Back to the wide layout, because the depth switch is read from the header next and later
        // tests expect this width.
        _window->resize(1280, 800);
        QTRY_COMPARE(page.pageLayout(), LexemePageLayout::topTabs);

        // Reader depth from the header: the figures speak in words.
        auto *depth = qobject_cast<LexiconSegmentedSwitch *>(page.headerDepthToggle());
        QVERIFY(depth);
        // It ends the header as far in from the window's edge as the tabs below start.
        QTRY_VERIFY(depth->isVisible() && page.tabBar());
        // Both right edges are taken in window coordinates, so widgets with different parents can
        // be compared. If the bar ends at x 1280, the switch has to end at 1280 less the inset.
        const int pageEnd = page.tabBar()->mapTo(_window.get(), QPoint(page.tabBar()->width(), 0)).x();
        QCOMPARE(pageEnd - depth->mapTo(_window.get(), QPoint(depth->width(), 0)).x(), kLexemeBarInset);
        tap(depth->segments().at(0));
        // Gives an empty text while the row is missing or hidden, so the comparisons below keep
        // polling through a rebuild.
        const auto spreadLabel = [&page] {
            const LexemeKpiRow *row = page.findChild<LexemeKpiRow *>();
            return row && row->isVisibleTo(&page) ? row->tiles().at(3).label : QString();
        };
        QTRY_COMPARE(spreadLabel(), QStringLiteral("Spread across the canon"));
        QVERIFY(QStringList({"Wide", "Moderate", "Narrow"}).contains(page.findChild<LexemeKpiRow *>()->tiles().at(3).value));
        // The switch is fetched again in case the change of depth rebuilt the header; the earlier
        // pointer might then be gone.
        tap(qobject_cast<LexiconSegmentedSwitch *>(page.headerDepthToggle())->segments().at(1));
        QTRY_COMPARE(spreadLabel(), QStringLiteral("Dispersion"));
        _app->router().pop();
    }

    // The Occurrences distribution names every book the index counts: Revelation, the canon's last
    // book, is among the General Epistles' books with the index's count.
    void theDistributionReachesRevelation_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("strong");
        // The count is kept as text because it is compared with what the book's row shows.
        QTest::addColumn<QString>("revelation");
        QTest::newRow("G25") << "john" << 3 << 16 << "loved" << "G0025" << "4";
        QTest::newRow("G3962") << "john" << 3 << 35 << "Father" << "G3962" << "5";
    }
    // Opens the occurrences tab with raw counts set, taps the General Epistles row and reads the
    // card of books that this brings up.
    void theDistributionReachesRevelation()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, word);
        QFETCH(QString, strong);
        QFETCH(QString, revelation);
        LexemeScreen *opened = openFromReader(book, chapter, verse, word, strong);
        QVERIFY(opened);
        LexemeScreen &page = *opened;
        runWithin(services().featureStore<LexiconProviders>().viewState().setMeasure(LexemeMeasure::raw),
                  std::chrono::seconds(5));
        tap(page.tabBar()->buttons().at(3));
        QTRY_COMPARE(page.currentTab(), LexemeTab::occurrences);
        // Null until the card and the row exist, which makes it usable as a waited condition. It
        // is called again for the tap, so a row replaced in between is not used.
        const auto divisionRow = [&page]() -> DivisionRow * {
            if (auto *card = page.findChild<CanonDistributionCard *>())
                for (DivisionRow *row : card->rows())
                    if (row->division() == BibleCanonDivision::generalEpistles)
                        return row;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(divisionRow(), 10000);
        tap(divisionRow());
        // Name and figure are joined and matched as a whole: Revelation 4 is not satisfied by
        // Revelation 14, nor by another book with 4.
        const auto bookFigures = [&page] {
            QStringList figures;
            if (auto *card = page.findChild<CanonDivisionBooksCard *>())
                for (const BookRow *row : card->rows())
                    figures << row->name() + QLatin1Char(' ') + row->figureText();
            return figures;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!bookFigures().isEmpty(), 10000);
        QVERIFY2(bookFigures().contains(QStringLiteral("Revelation ") + revelation),
                 qPrintable(bookFigures().join(QStringLiteral(", "))));
        runWithin(services().featureStore<LexiconProviders>().viewState().setMeasure(LexemeMeasure::ratePerThousand),
                  std::chrono::seconds(5));
        _app->router().pop();
        shownWidgetOf<BibleScreen>(*_window)->closeAllWordStudyChrome();
    }

    // Opens at 1280 px and is then narrowed to 900, which falls in the one-column range. The
    // Hebrew headword must run from right to left both in the sub-bar and on the card.
    void elohimInOneColumn()
    {
        LexemeScreen *opened = openFromReader(QStringLiteral("genesis"), 1, 1, QStringLiteral("God"), QStringLiteral("H0430"));
        QVERIFY(opened);
        LexemeScreen &page = *opened;
        QCOMPARE(page.strong(), QStringLiteral("H0430"));
        _window->resize(900, 800);
        QTRY_COMPARE(page.pageLayout(), LexemePageLayout::column);
        QTRY_VERIFY(page.subBar());
        QCOMPARE(page.subBar()->headword()->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(page.subBar()->headword()->text(), QStringLiteral("אלהים"));
        QVERIFY(page.subBar()->detail()->text().contains(QStringLiteral("H430")));
        QTRY_VERIFY(page.findChild<LexemeDossierCard *>());
        QCOMPARE(page.findChild<LexemeDossierCard *>()->headword()->layoutDirection(), Qt::RightToLeft);
        // The column has no distribution and shows every occurrence at its end.
        QTRY_VERIFY(cardTitles(page).contains(QStringLiteral("Every occurrence")));
        QVERIFY(cardTitles(page).contains(QStringLiteral("Where this word lives")));
        settle(page);
        QVERIFY(saveSettledShot(*_window, "lexicon-h430-900x800.png"));
        // The width outlives the page, so it is restored before leaving.
        _window->resize(1280, 800);
        _app->router().pop();
    }

    // The filters, the pins and the list's length live in one state shared by all word pages. This
    // fills them in under one word and checks that opening another clears them.
    void anotherWordStartsClean()
    {
        LexiconProviders &providers = services().featureStore<LexiconProviders>();
        _app->router().push(QStringLiteral("/lexicon/g26"));
        LexemeScreen *first = nullptr;
        // shownPage compares the text exactly, so finding the page under g26 also shows that it
        // keeps the number as the route spelled it.
        QTRY_VERIFY((first = shownPage(QStringLiteral("g26"))) && first->published());
        QVERIFY(providers.selectedStrong() == QStringLiteral("g26"));
        LexiconViewState &state = providers.viewState();
        state.toggleBookFilter(QStringLiteral("mark"));
        state.setRenderingFilter(QStringLiteral("love"));
        state.togglePinned(QStringLiteral("G0025"));
        // Raises the limit well beyond 15, so that finding 15 below means it was reset and not
        // merely left alone.
        state.showMoreConcordance(100);
        _app->router().push(QStringLiteral("/lexicon/G0025"));
        // The second page must be published before the state is read, to give it time to clear
        // what the first one left.
        QTRY_VERIFY(shownPage(QStringLiteral("G0025")) && shownPage(QStringLiteral("G0025"))->published());
        QVERIFY(!state.bookFilter());
        QVERIFY(!state.renderingFilter());
        QVERIFY(state.pinned().isEmpty());
        QCOMPARE(state.concordanceLimit(), 15);
        // The second page was pushed on top of the first, so it takes two steps to get back.
        _app->router().pop();
        _app->router().pop();
    }

    // Each word pinned grows the comparison above the other cards. Stepped one turn
    // at a time, no control of a card is ever shown smaller than it settles.
    void pinningSqueezesNoCard_data()
    {
        // The two columns go together: 900 px has to be paired with one column and 1280 px with
        // tabs, or the wait for the layout would time out.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneColumn");
        QTest::newRow("data tab") << 1280 << false;
        QTest::newRow("one column") << 900 << true;
    }

    void pinningSqueezesNoCard()
    {
        QFETCH(int, width);
        QFETCH(bool, oneColumn);
        const LexemePageLayout layout = oneColumn ? LexemePageLayout::column : LexemePageLayout::topTabs;
        _window->resize(width, 800);
        LexiconViewState &state = services().featureStore<LexiconProviders>().viewState();
        _app->router().push(QStringLiteral("/lexicon/G0026"));
        // A failed check returns from the test at once, and the guard still removes the page and
        // restores the width, so the next row does not start on top of this one.
        const auto back = qScopeGuard([this] {
            _app->router().pop();
            _window->resize(1280, 800);
        });
        LexemeScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownPage(QStringLiteral("G0026"))) && page->published()
                                     && page->pageLayout() == layout,
                                 10000);
        page->setTab(LexemeTab::data);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<LexemeCanonSection *>() && page->findChild<LexemeCanonSection *>()->shown()
                                     && page->findChild<LexemeComparisonSection *>(),
                                 15000);
        // Loading has to be over before the first pin, or small sizes from the page filling in
        // would be put down to the pin.
        settle(*page);
        for (const QString &pinned : {QStringLiteral("G5368"), QStringLiteral("G0025")}) {
            state.togglePinned(pinned);
            // A new record for each pin. Sizes noted under the previous pin would look squeezed
            // beside the larger ones the cards settle at now.
            SmallestShown smallest;
            // One turn at a time until the comparison shows the word, and as long again after.
            int turns = 0;
            // The condition doubles as the probe: each time it is evaluated it records the sizes
            // and counts a turn, until the pinned word appears among the compared rows.
            QVERIFY(waitForState([&] {
                smallest.note(*page);
                ++turns;
                return comparedHere(*page, pinned);
            }));
            // If the word took 12 turns to appear, 32 more are watched. The extra 20 give a useful
            // span even when it appeared on the first look.
            for (int turn = 0; turn < turns + 20; ++turn) {
                QCoreApplication::processEvents();
                smallest.note(*page);
            }
            QVERIFY(waitUntilSettled(*page));
            // Read after settling, because the sizes at this moment are what the smallest ones are
            // measured against.
            const QStringList squeezed = smallest.squeezed();
            QVERIFY2(squeezed.isEmpty(), qPrintable(pinned + QStringLiteral(": ") + squeezed.join(QStringLiteral("; "))));
        }
    }

    // The page fills in and rebuilds as its word loads; a Back pressed
    // meanwhile still goes back when it is released.
    void backPressedAsThePageRebuildsGoesBack()
    {
        const QString before = _app->router().location();
        _app->router().push(QStringLiteral("/lexicon/g27"));
        LexemeScreen *page = nullptr;
        // The button must have stopped moving before its place is taken, since the press and the
        // release both go to that fixed point.
        QTRY_VERIFY((page = shownPage(QStringLiteral("g27"))) && page->published() && pagesSettledIn(*_window));
        auto *header = page->findChild<PageHeader *>();
        QVERIFY(header && header->backButton());
        QWidget *back = header->backButton();
        const QPoint at = back->mapTo(_window.get(), back->rect().center());
        QWindow *handle = _window->windowHandle();
        // The events go to the window and not to the button, so the release is delivered by
        // position after the rebuild, as with a real mouse.
        QTest::mouseMove(handle, at);
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        const QWidget *bodyBefore = page->body();
        // Choosing whichever of the two tabs is not open guarantees a change, and with it a new
        // body.
        page->setTab(page->currentTab() == LexemeTab::data ? LexemeTab::overview : LexemeTab::data);
        // Proves that the rebuild happened between press and release. The old body is only
        // compared by address, because it may already be deleted.
        QTRY_VERIFY(page->body() != bodyBefore);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        // The release itself has to take the router back, so there is no pop at the end of this
        // test.
        QTRY_COMPARE(_app->router().location(), before);
    }

    // Checks both ways to have no entry: a number the lexicon does not hold, reached by its route,
    // and a page built with no number at all.
    void unknownNumbersHaveNoEntry()
    {
        _app->router().push(QStringLiteral("/lexicon/G99999"));
        QTRY_VERIFY_WITH_TIMEOUT(shownPage(QStringLiteral("G99999"))
                                     && shownPage(QStringLiteral("G99999"))->findChild<KitText *>(QStringLiteral("LexemeEmptyState")),
                                 10000);
        QCOMPARE(shownPage(QStringLiteral("G99999"))->findChild<KitText *>(QStringLiteral("LexemeEmptyState"))->text(),
                 QStringLiteral("No lexicon entry for this word."));
        _app->router().pop();
        // A page without a number selects the empty number.
        LexemeScreen empty(QString(), LexemePageServices{&services().featureStore<LexiconProviders>(),
                                                         &services().assetPackStore(), &_app->router()});
        // This page is built directly and not shown, so the message is looked for among its
        // children and not by visibility. It is destroyed at the end of the test, while the window
        // whose services it borrows is still there.
        empty.resize(1280, 800);
        QTRY_VERIFY_WITH_TIMEOUT(empty.findChild<KitText *>(QStringLiteral("LexemeEmptyState")), 10000);
    }

private:
    // The reference is good for as long as the window is, which ends in cleanupTestCase.
    AppServices &services() const { return *_window->services(); }
    LexemeScreen *shownPage() const { return shownWidgetOf<LexemeScreen>(*_window); }
    // Pages lower in the stack can still be children of the window, so both visibility and number
    // are checked. The number must match letter for letter. Null during a change of page, which
    // lets callers poll on it.
    LexemeScreen *shownPage(const QString &strong) const
    {
        for (LexemeScreen *page : _window->findChildren<LexemeScreen *>())
            if (page->isVisible() && page->strong() == strong)
                return page;
        return nullptr;
    }

    // Searches under the card the comparison section shows now and asks for it to be visible, so a
    // word that is pinned in the state but not yet drawn does not count.
    static bool comparedHere(const LexemeScreen &page, const QString &strong)
    {
        const auto *section = page.findChild<LexemeComparisonSection *>();
        const auto *card = section && section->shown() ? section->shown()->findChild<LexemeComparisonCard *>() : nullptr;
        return card && card->isVisible()
               && std::any_of(card->rows().cbegin(), card->rows().cend(),
                              [&strong](const LexemeComparisonCard::Row &row) { return row.strong == strong; });
    }

    // An empty text stands for no such card, a hidden card or a card with no subtitle, so a
    // comparison that polls simply tries again.
    static QString concordanceSubtitle(const LexemeScreen &page)
    {
        for (const LexemePageCard *card : page.findChildren<LexemePageCard *>())
            if (card->isVisibleTo(&page) && card->title() == QStringLiteral("Every occurrence"))
                return card->subtitle().value_or(QString());
        return {};
    }

    // The checks in here return from this function and not from the test that called it. A failure
    // is recorded, but the caller goes on to its next line.
    void settle(LexemeScreen &page)
    {
        QTRY_VERIFY(page.published() && page.body() && page.body()->isVisible());
        // Counts only rings that could be seen on the page, so one left in a hidden part does not
        // hold up the wait.
        const auto spinning = [&page] {
            const QList<LoadingRing *> rings = page.findChildren<LoadingRing *>();
            return std::any_of(rings.cbegin(), rings.cend(), [&page](LoadingRing *r) { return r->isVisibleTo(&page); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(!spinning(), 10000);
        // Settled, the page holds its places: no later layout pass moves a card under a press.
        QVERIFY(waitUntilSettled(page));
        const QStringList faults = layoutFaultsOfSettled(page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The word's study beside the reader; none when it did not open.
    DesktopWordStudyContent *studyFromReader(const QString &book, int chapter, int verse, const QString &word)
    {
        BibleScreen *opened = openReaderAt(*_app, *_window, book, chapter, verse);
        if (!opened)
            return nullptr;
        BibleScreen &reader = *opened;
        // A reader coming back from another width lays its chapter out again, which can drop a held press.
        const QString verseId = QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse);
        // Until the prefetch knows the word's number, a press opens the word's actions instead of its study.
        [&] {
            // Qt's check macros return without a value, which does not compile in a function that
            // returns a pointer, so the waits here are wrapped in lambdas. A failed wait leaves
            // only the lambda; what follows has to notice it by other means.
            QTRY_VERIFY_WITH_TIMEOUT(reader.wordLayer().isLexicalWord(reader.translationId(), book, chapter, verse, word, 0),
                                     30000);
        }();
        bool pressed = false;
        // Stops at the first press that takes effect and gives up after three.
        for (int attempt = 0; attempt < 3 && !pressed; ++attempt)
            pressed = longPressReaderWord(reader, verseId, word);
        if (!pressed)
            return nullptr;
        // A loaded machine (the whole suite at once) can take several seconds here.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(reader.inspectorScope() == DesktopInspectorScope::wordStudy, 20000); }();
        // The panel builds its content a moment after it takes the scope.
        DesktopWordStudyContent *content = nullptr;
        [&] {
            // If the content does not appear, the lambda is left here, so the next wait does not
            // use a null pointer.
            QTRY_VERIFY_WITH_TIMEOUT((content = reader.inspectorPanel()->findChild<DesktopWordStudyContent *>()), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(content->findChild<LexiconDividerRow *>()
                                         && content->findChild<LexiconDividerRow *>()->pageButton(),
                                     30000);
        }();
        // Turns a failure inside the lambdas into a null result. It also gives null when an
        // earlier check of the same test has failed, even if the study did open.
        return QTest::currentTestFailed() ? nullptr : content;
    }

    // Goes from the reader to the finished page, or gives null after any failure, so callers check
    // the result before using it. The number has to be the one the tapped word carries, spelled as
    // the page holds it, or the wait for the page runs out.
    LexemeScreen *openFromReader(const QString &book, int chapter, int verse, const QString &word, const QString &strong)
    {
        DesktopWordStudyContent *content = studyFromReader(book, chapter, verse, word);
        if (!content)
            return nullptr;
        tap(content->findChild<LexiconDividerRow *>()->pageButton());
        [&] { QTRY_VERIFY_WITH_TIMEOUT(shownPage(strong) && shownPage(strong)->published(), 10000); }();
        // Null if the wait above ran out, which is why the next condition tests the pointer first.
        LexemeScreen *page = shownPage(strong);
        // The cards show together once each has its data.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(page && page->body() && page->body()->isVisible() && page->findChild<LexemeDossierCard *>(),
                                     15000);
        }();
        return QTest::currentTestFailed() ? nullptr : page;
    }

    // Declared before the window so that the folder is destroyed after it.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Set by the boot and not owned here, unlike the window.
    LectorioApp *_app = nullptr;
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated meta-object code has to be
// included at the end, once the class is complete.
LECTORIO_TEST(LexemeScreenTest)
#include "lexeme_screen_test.moc"
