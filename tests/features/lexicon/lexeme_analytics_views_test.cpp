/*
 * Builds the word-study widgets from hand-made values and reads back what they show: bar
 * fractions, captions, notes, table cells and selection. Helpers at the top make small shares,
 * matrices, occurrences and comparison rows, so the expected numbers can be worked out from the
 * arguments. Interaction is tested by tapping a widget and checking what its callback received.
 * Colours depend on the active palette, which is shared by the whole application, so it is put
 * back after each test.
 */
#include "features/lexicon/application/lexeme_page_texts.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_author_share_card.h"
#include "features/lexicon/presentation/widgets/lexeme_chart_tables.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_collocation_view.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_bars.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_empty.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_concordance_lines.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_card.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_forms.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_data_table.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One group's figures without its book list. The total is the count over all groups, and the
// caller has to keep it equal to the sum of the counts, since shares are taken from it.
AuthorGroupStat groupStat(const QString &label, int order, int count, qint64 words, int total)
{
    return AuthorGroupStat{LexemeAuthorGroup{label, {}, order}, count, words, total};
}

AuthorShare shareOf(QList<AuthorGroupStat> groups) { return AuthorShare{std::move(groups)}; }

// Collects texts at any depth below the root, including those of hidden widgets, because
// findChildren does not look at visibility.
QStringList textsIn(const QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        texts << text->text();
    return texts;
}

// Fills the forms alone, with counts falling from 100 by one per form, so the list is already
// sorted and row i should have a bar of (100 - i) / 100. Stay at 100 forms or fewer to keep the
// counts positive.
ParsingMatrix formsMatrix(int forms)
{
    ParsingMatrix matrix;
    for (int i = 0; i < forms; ++i)
        matrix.forms << ParsingFormCount{100 - i, QStringLiteral("form%1").arg(i), QStringLiteral("parse")};
    return matrix;
}

// Case by number, two cells filled.
ParsingMatrix smallMatrix(int unparsed = 0)
{
    // The filled cells lie on the diagonal, so Nominative|Plural and Genitive|Singular stay empty.
    // Nominative singular has 30 of 40, or 75%.
    ParsingMatrix matrix;
    matrix.axes = ParsingAxes::greekNominal;
    matrix.rows = {QStringLiteral("Nominative"), QStringLiteral("Genitive")};
    matrix.columns = {QStringLiteral("Singular"), QStringLiteral("Plural")};
    // One key per cell, in the same order. A test that removes a cell has to remove its key as
    // well.
    matrix.cellKeys = {QStringLiteral("Nominative|Singular"), QStringLiteral("Genitive|Plural")};
    matrix.cells = {ParsingCell{QStringLiteral("Nominative"), QStringLiteral("Singular"), 30, QStringLiteral("λόγος")},
                    ParsingCell{QStringLiteral("Genitive"), QStringLiteral("Plural"), 10, QStringLiteral("λόγων")}};
    matrix.total = 40;
    // Tokens outside the grid are not part of the total of 40.
    matrix.unparsed = unparsed;
    return matrix;
}

// John 1 at the given verse, with two tokens of which the second is the match; match indexes count
// from 0.
LexemeOccurrence occurrenceAt(int verse, QString english = QStringLiteral("In the beginning was the Word"))
{
    LexemeOccurrence occurrence;
    occurrence.bookId = QStringLiteral("john");
    occurrence.chapter = 1;
    occurrence.verse = verse;
    occurrence.tokens = {LexemeToken{.form = "Ἐν", .strong = "G1722"}, LexemeToken{.form = "λόγος", .strong = "G3056", .morph = "N-NSM"}};
    occurrence.matchIndexes = {1};
    occurrence.english = std::move(english);
    return occurrence;
}

// Verses 1 to `rows` of John 1. The total is the number of verses that exist, which may exceed the
// rows loaded so far, or be absent when unknown.
LexemeConcordanceInputs concordanceOf(int rows, std::optional<int> total)
{
    LexemeConcordanceInputs inputs;
    for (int i = 1; i <= rows; ++i)
        inputs.occurrences << occurrenceAt(i);
    // Supplies the name from which a row's label "John 1:1" is made.
    inputs.names.books = {CanonBook{QStringLiteral("john"), QStringLiteral("John")}};
    inputs.total = total;
    return inputs;
}

// Three books of 1,000 words, so a count of 2 in a book reads as 2 per 1,000. The books belong to
// three different author groups.
ComparisonRow comparisonRow(const QString &strong, const QString &label, QList<int> counts)
{
    LexemeCorpus corpus;
    corpus.name = QStringLiteral("TAGNT");
    LexemeRecord record;
    record.strong = strong;
    const QStringList books = {QStringLiteral("matthew"), QStringLiteral("romans"), QStringLiteral("revelation")};
    for (int i = 0; i < books.size(); ++i) {
        corpus.order << books.at(i);
        corpus.books.insert(books.at(i), 1000);
        corpus.totalWords += 1000;
        // Missing entries read as 0, so a short list of counts is allowed. Books without a use are
        // left out of the record but stay in the corpus, where they still count towards the
        // overall rate.
        if (counts.value(i) > 0) {
            record.books.insert(books.at(i), counts.value(i));
            record.count += counts.value(i);
        }
    }
    corpus.lemmas.insert(strong, record);
    ComparisonRow row{strong, label, LexemeStats::from(corpus, record), {}};
    // Taken from the row's own stats, so it can be filled in only once the row exists.
    row.authors = AuthorShare::from(row.stats);
    return row;
}

} // namespace

// The analytics views of the word-study page over hand-made values: the
// author share, the forms and the parsing matrix, the tables, the
// concordance list, the comparison and the collocates.
class LexemeAnalyticsViewsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test, also after a failed one, so the dark palette set in one test cannot
    // leak into the next.
    void cleanup() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light"))); }

    void oneGroupFillsTheBar()
    {
        LexemeAuthorShareCard card(shareOf({groupStat("Pauline", 1, 10, 1000, 10), groupStat("Revelation", 4, 0, 500, 10)}));
        card.resize(400, 300);
        QVERIFY(!card.isEmptyShare());
        const QList<LexemeShareSegment> segments = card.bar()->segments();
        // The group with a count of 0 gets no segment, so the other one is both first and last and
        // takes the full width.
        QCOMPARE(segments.size(), 1);
        QVERIFY(segments.at(0).first && segments.at(0).last);
        QCOMPARE(segments.at(0).box.width(), double(card.bar()->width()));
        // With a single group there is nothing to tell apart, and the legend stays empty.
        QVERIFY(card.legend().isEmpty());
        QCOMPARE(card.verdict(), QStringLiteral("…and by density, the same group still leads."));
        QCOMPARE(card.densityRows().size(), 1);
        QCOMPARE(card.densityRows().at(0)->barFraction(), 1.0);

        // Count and total are both 0 here, so a share would be 0 / 0. The card has to report
        // itself as empty.
        LexemeAuthorShareCard none(shareOf({groupStat("Pauline", 1, 0, 1000, 0)}));
        QVERIFY(none.isEmptyShare());
    }

    void narrowSegmentsKeepOnlyTheirTooltipAndSlivers()
    {
        // 60 %, 38 % and 2 %; the small group is thinly spread over many words.
        LexemeAuthorShareCard card(shareOf({groupStat("Gospels & Acts", 0, 60, 1000, 100),
                                            groupStat("Pauline", 1, 38, 1000, 100),
                                            groupStat("Revelation", 4, 2, 1000000, 100)}));
        // The width decides which segments get a label: at 400 pixels or less, 2% is at most 8
        // pixels.
        card.resize(400, 400);
        const QList<LexemeShareSegment> segments = card.bar()->segments();
        QCOMPARE(segments.size(), 3);
        QVERIFY(segments.at(0).labelled && segments.at(1).labelled);
        QVERIFY(!segments.at(2).labelled);
        QCOMPARE(segments.at(2).tooltip(), QStringLiteral("Revelation · 2 of 100 occurrences (2%)"));
        QCOMPARE(card.legend(), (QStringList{"Gospels & Acts 60%", "Pauline 38%", "Revelation 2%"}));
        // Revelation has 0.002 per 1,000 words against 60 for the densest group. The true fraction
        // would be invisible, so the bar stops at a minimum of 0.02.
        QCOMPARE(card.densityRows().constLast()->barFraction(), 0.02);
        QCOMPARE(card.verdict(), QStringLiteral("…and by density, the same group still leads."));

        LexemeAuthorShareCard flipped(shareOf({groupStat("Gospels & Acts", 0, 60, 100000, 100),
                                               groupStat("Revelation", 4, 40, 1000, 100)}));
        // The densities are 0.6 per 1,000 words for the larger group and 40 for Revelation, the
        // reverse of the order by share.
        QCOMPARE(flipped.verdict(), QStringLiteral("…but by density, the order flips."));
        QCOMPARE(flipped.densityRows().at(0)->stat().group.label, QStringLiteral("Revelation"));
    }

    void formsListShowsFifteenUntilAskedForAll()
    {
        // Fifteen is the limit itself, so nothing is hidden and neither footer nor button is
        // needed.
        LexemeFormsList fifteen(formsMatrix(15));
        QCOMPARE(fifteen.rows().size(), 15);
        QVERIFY(!fifteen.footer() && !fifteen.toggle());

        LexemeFormsList sixteen(formsMatrix(16));
        QCOMPARE(sixteen.rows().size(), 15);
        QCOMPARE(sixteen.footer(), std::optional<QString>("Showing the top 15 of 16 forms"));
        QCOMPARE(sixteen.toggle()->label(), QStringLiteral("Show all"));
        // The fifteenth form has count 100 - 14 = 86, measured against the top form's 100.
        QCOMPARE(sixteen.rows().constLast()->barFraction(), 86.0 / 100.0);
        tap(sixteen.toggle());
        // Waits for the rows, since the list may be rebuilt after control returns to the event
        // loop.
        QTRY_COMPARE(sixteen.rows().size(), 16);
        QCOMPARE(sixteen.footer(), std::optional<QString>("Showing all 16 forms"));
        QCOMPARE(sixteen.toggle()->label(), QStringLiteral("Show fewer"));
        // A new matrix keeps the choice.
        sixteen.setMatrix(formsMatrix(20));
        QCOMPARE(sixteen.rows().size(), 20);

        LexemeFormsList none(ParsingMatrix{});
        QVERIFY(textsIn(none).contains(QStringLiteral("No tagged forms for this word.")));
        // 1 of 1,000 would give 0.001; the bar is held at a minimum of 0.03.
        QCOMPARE(LexemeFormRow(ParsingFormCount{1, "x", ""}, 1000).barFraction(), 0.03);
    }

    void tablesHideColumnsOnANarrowWindow()
    {
        // The flag on column B marks it as one to hide when narrow, and the last argument says
        // that the window is narrow.
        LexiconDataTable empty(LexiconTableModel{{{"A"}, {"B", true}}, {}, std::nullopt}, true);
        QVERIFY(empty.isEmptyTable());
        // An empty table shows the sentence alone, without column headings.
        QCOMPARE(textsIn(empty), QStringList{"Nothing to tabulate."});

        const LexiconTableModel parsing = parsingTableModel(smallMatrix(), QStringLiteral("Genitive|Singular"));
        LexiconDataTable narrow(parsing, true);
        // The share of the total is the column that gives way; the count it is worked out from
        // stays.
        QCOMPARE(narrow.shownColumns(), (QStringList{"Case", "Number", "Occurrences", "Form"}));
        QCOMPARE(narrow.note(), std::optional<QString>("1 column hidden on a narrow screen — rotate or widen the window to see it."));
        LexiconDataTable wide(parsing, false);
        QCOMPARE(wide.shownColumns().size(), 5);
        QVERIFY(!wide.note());
        // Every combination has a row; one no token has reads 0 and dashes.
        QCOMPARE(wide.rowCount(), 4);
        QCOMPARE(wide.shownRow(0), (QStringList{"Nominative", "Singular", "30", "λόγος", "75%"}));
        QCOMPARE(wide.shownRow(2), (QStringList{"Genitive", "Singular", "0", "—", "—"}));
        // Rows run through the numbers within each case, so Genitive|Singular is the third row,
        // index 2. The highlight also works for a combination without tokens.
        QCOMPARE(wide.highlightedRow(), std::optional<int>(2));
        QVERIFY(!parsingTableModel(smallMatrix(), std::nullopt).highlighted);

        // A real window decides: 759 is narrow, 760 is not.
        QWidget window;
        window.resize(759, 600);
        QVERIFY(lexiconWindowIsNarrow(&window));
        window.resize(760, 600);
        QVERIFY(!lexiconWindowIsNarrow(&window));

        // Pauline has 3 of 4 uses in 32,000 words: 75%, and 0.09375 per 1,000, shown as 0.09.
        const AuthorShare share = shareOf({groupStat("Pauline", 1, 3, 32000, 4), groupStat("Revelation", 4, 1, 10000, 4)});
        LexiconDataTable authors(authorShareTableModel(share), true);
        QCOMPARE(authors.shownColumns().size(), 4);
        QCOMPARE(authors.note(), std::optional<QString>(lexiconHiddenColumnsNote(1)));
        QCOMPARE(LexiconDataTable(authorShareTableModel(share), false).shownRow(0),
                 (QStringList{"Pauline", "3", "75%", "0.09", "32,000"}));

        CollocationField field;
        field.collocates = {Collocate{"G2316", "θεός", "theos", "God", MorphPos::noun, 4}};
        // The total equals the number of collocates listed, so nothing was cut off and no note is
        // due. Raising it to 40 further down brings the note.
        field.total = 1;
        LexiconDataTable collocates(collocationTableModel(field), true);
        QCOMPARE(collocates.shownColumns(), (QStringList{"Word", "Gloss", "Times near"}));
        QCOMPARE(collocates.note(), std::optional<QString>("2 columns hidden on a narrow screen — rotate or widen the window to see them."));
        QCOMPARE(LexiconDataTable(collocationTableModel(field), false).shownRow(0),
                 (QStringList{"θεός", "theos", "God", "noun", "4"}));
        QVERIFY(!collocationTableNote(field));
        field.total = 40;
        QCOMPARE(collocationTableNote(field), std::optional<QString>("These are the 1 most frequent of 40 content-word neighbours."));

        LexemeComparison comparison{{comparisonRow("G0026", "agapē", {2, 0, 0}), comparisonRow("G5360", "philadelphia", {0, 0, 0})}};
        LexiconDataTable compared(comparisonTableModel(comparison), true);
        QCOMPARE(compared.shownColumns(), (QStringList{"Word", "Occurrences", "Per 1,000 words"}));
        QCOMPARE(compared.note(), std::optional<QString>(lexiconHiddenColumnsNote(2)));
        LexiconDataTable comparedWide(comparisonTableModel(comparison), false);
        // 2 uses in 3,000 words are 0.67 per 1,000, and one of the three books has them.
        QCOMPARE(comparedWide.shownRow(0), (QStringList{"agapē", "2", "0.67", "Gospels & Acts", "1 of 3"}));
        // A word without uses has no leading group, so the cell shows a dash.
        QCOMPARE(comparedWide.shownRow(1).at(3), QStringLiteral("—"));

        QCOMPARE(lexiconThousands(100000), QStringLiteral("100,000"));
        QCOMPARE(lexiconThousands(0), QStringLiteral("0"));
        QCOMPARE(lexiconThousands(999), QStringLiteral("999"));
    }

    void concordanceListGrowsByItsWindow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("first window") << 15 << std::optional<int>(40) << "25 more verses";
        QTest::newRow("second window") << 30 << std::optional<int>(40) << "10 more verses";
        QTest::newRow("all shown") << 40 << std::optional<int>(40) << "";
        QTest::newRow("one left") << 14 << std::optional<int>(15) << "1 more verse";
        // Without a known total the list cannot say what remains, so it offers no button, even if
        // more verses exist.
        QTest::newRow("no total") << 20 << std::optional<int>() << "";
    }

    void concordanceListGrowsByItsWindow()
    {
        QFETCH(int, rows);
        QFETCH(std::optional<int>, total);
        QFETCH(QString, remaining);
        // The callback keeps a reference to this counter, so the counter is declared before the
        // list that holds the callback.
        int asked = 0;
        LexemeConcordanceInputs inputs = concordanceOf(rows, total);
        inputs.onShowMore = [&asked] { ++asked; };
        LexemeConcordanceList list(std::move(inputs));
        QCOMPARE(list.rows().size(), rows);
        QCOMPARE(list.remaining().value_or(QString()), remaining);
        // The text and the button appear together or not at all.
        QCOMPARE(list.showMore() != nullptr, !remaining.isEmpty());
        if (list.showMore()) {
            // A tap has to call the callback exactly once. How many rows there are is decided by
            // the occurrences passed in.
            tap(list.showMore());
            QCOMPARE(asked, 1);
        }
    }

    void concordanceRowsFollowDepthLanguageAndSense()
    {
        LexemeConcordanceInputs inputs = concordanceOf(2, std::nullopt);
        // The second verse loses its translation, so its row must leave the English line out.
        inputs.occurrences[1].english.clear();
        // Senses are tied to verses by reference text, which has to match the row's label, here
        // "John 1:1" and "John 1:2".
        inputs.copy = LexemeCopyEntry{"word", "", {LexemeSense{"word", true, {"John 1:1"}}, LexemeSense{"account", false, {"John 1:2"}}}};
        LexemeOccurrence opened;
        inputs.onOpen = [&opened](const LexemeOccurrence &o) { opened = o; };
        // Gets a copy of the inputs, because the lists below reuse them with another depth and
        // language. The depth is left at its default here.
        LexemeConcordanceList scholar(inputs);
        const LexemeConcordanceRow *first = scholar.rows().at(0);
        QCOMPARE(first->label(), QStringLiteral("John 1:1"));
        QVERIFY(first->originalFirst());
        QVERIFY(first->parsing() && !first->parsing()->text().isEmpty());
        // The visible text is the parse in words; the raw code stays available in the tooltip.
        QCOMPARE(first->parsing()->toolTip(), QStringLiteral("N-NSM"));
        QVERIFY(first->english());
        // The primary sense is never named; the secondary one is.
        QVERIFY(!first->senseChip());
        QCOMPARE(scholar.rows().at(1)->senseChip()->gloss(), QStringLiteral("account"));
        QVERIFY(!scholar.rows().at(1)->english());
        QCOMPARE(first->original()->plainText(), QStringLiteral("Ἐν λόγος"));
        // Start and length of the match: "Ἐν" and a space take 3 characters, and "λόγος" is 5
        // long.
        QCOMPARE(first->original()->marked(), (QList<std::pair<int, int>>{{3, 5}}));
        QVERIFY(first->original()->emphasised());
        // The list hands out its rows as const, while a tap needs a widget it can send events to.
        tap(const_cast<LexemeConcordanceRow *>(scholar.rows().at(1)));
        QCOMPARE(opened.verse, 2);

        inputs.depth = LexiconDepth::reader;
        LexemeConcordanceList reader(inputs);
        QVERIFY(!reader.rows().at(0)->originalFirst());
        QVERIFY(!reader.rows().at(0)->parsing());
        QCOMPARE(reader.rows().at(0)->original()->marked(), (QList<std::pair<int, int>>{{3, 5}}));
        // At reader depth the match is still marked at the same place but no longer emphasised.
        QVERIFY(!reader.rows().at(0)->original()->emphasised());

        inputs.hebrew = true;
        LexemeConcordanceList hebrew(inputs);
        QCOMPARE(hebrew.rows().at(0)->original()->layoutDirection(), Qt::RightToLeft);
        // Offsets follow the order of the text and not its place on screen, so right-to-left
        // layout leaves them unchanged.
        QCOMPARE(hebrew.rows().at(0)->original()->marked(), (QList<std::pair<int, int>>{{3, 5}}));
    }

    void parsingCellsFilterAndShade()
    {
        QStringList tapped;
        // The second argument is the key of the selected cell. The callback receives the key of a
        // tapped cell.
        LexemeParsingMatrixCard card(smallMatrix(1), QStringLiteral("Nominative|Singular"),
                                     [&tapped](const QString &key) { tapped << key; });
        // The matrix has no entry for this combination, but the card still draws a cell there, as
        // otherwise the grid would have a hole.
        LexemeParsingCell *empty = card.cellFor(QStringLiteral("Genitive|Singular"));
        QVERIFY(empty);
        QCOMPARE(empty->countText(), QStringLiteral("—"));
        QCOMPARE(empty->fill(), LexiconScale::of().secondary().empty);
        QVERIFY(!empty->isTappable());
        // A tap on an empty cell must not reach the callback, since filtering by it would leave no
        // tokens.
        tap(empty);
        QVERIFY(tapped.isEmpty());
        LexemeParsingCell *top = card.cellFor(QStringLiteral("Nominative|Singular"));
        QVERIFY(top->isSelected());
        QVERIFY(!card.cellFor(QStringLiteral("Genitive|Plural"))->isSelected());
        // The selected cell stays tappable and reports its key like any other filled cell.
        tap(top);
        QCOMPARE(tapped, QStringList{"Nominative|Singular"});
        // The card has one token outside the grid and the compared matrix has none. The sentence
        // is the same, because that token does not enter the total.
        QCOMPARE(card.finding(), smallMatrix().finding());
        // Guards the comparison above, which would also hold if both findings were missing.
        QVERIFY(card.finding());
        QCOMPARE(card.outsideNote(),
                 std::optional<QString>("1 occurrence carry a tag that does not fit this grid and are not counted above."));

        // One cell gives no finding; several occurrences outside take the plural.
        ParsingMatrix single = smallMatrix(3);
        // The cell, its key and the total are changed together, so the matrix stays consistent
        // with 30 tokens in one cell.
        single.cells.removeLast();
        single.cellKeys.removeLast();
        single.total = 30;
        LexemeParsingMatrixCard lone(single, std::nullopt, {});
        QVERIFY(!lone.finding());
        QVERIFY(lone.outsideNote()->startsWith(QStringLiteral("3 occurrences carry")));

        // A wide grid scrolls sideways inside a narrow card; the finding stays outside the scroll.
        ParsingMatrix wide = smallMatrix();
        for (int i = 0; i < 8; ++i)
            wide.columns << QStringLiteral("Extra %1").arg(i);
        LexemeParsingMatrixCard scrolling(wide, std::nullopt, {});
        scrolling.resize(360, 400);
        // The scroll range is known only after layout, so the card has to be shown and the check
        // has to wait.
        scrolling.show();
        QTRY_VERIFY(scrolling.gridScroll()->horizontalScrollBar()->maximum() > 0);
        // Takes the last text found in the card, which must not sit inside the scrolled grid.
        QVERIFY(!scrolling.gridScroll()->widget()->isAncestorOf(scrolling.findChildren<KitText *>().constLast()));

        // The secondary scale turns the hue; a dark theme shades the same counts differently.
        const LexiconScale light = LexiconScale::of();
        QVERIFY(light.secondary().accent.hslHue() != light.accent.hslHue());
        // Stored before the palette changes, because a scale is made from the palette active at
        // the time. The arguments are a count of 1 and a maximum of 30.
        const QColor lightLow = light.secondary().fill(1, 30);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        const LexiconScale dark = LexiconScale::of().secondary();
        QVERIFY(dark.fill(1, 30) != lightLow);
        // Built after the switch, so that the card picks up the dark colours.
        LexemeParsingMatrixCard darkCard(smallMatrix(), std::nullopt, {});
        QCOMPARE(darkCard.cellFor(QStringLiteral("Genitive|Singular"))->ink(), AppColors::textMuted());
        QColor deep(20, 20, 60);
        // Ink is chosen by the brightness of the fill: a very dark blue needs white.
        QCOMPARE(LexiconScale::inkOn(deep), QColor(Qt::white));
    }

    void comparisonRowsAndEmptyState()
    {
        QStringList opened;
        QStringList removed;
        // The first word has 2, 1 and 0 uses in the three books, the second none at all.
        LexemeComparison comparison{{comparisonRow("G0026", "agapē", {2, 1, 0}), comparisonRow("G5360", "philadelphia", {0, 0, 0})}};
        LexemeComparisonCard narrow(LexemeComparisonInputs{comparison, {}, "G0026",
                                                           [&opened](const QString &s) { opened << s; },
                                                           [&removed](const QString &s) { removed << s; }},
                                    true);
        QCOMPARE(narrow.rows().size(), 2);
        QVERIFY(narrow.rows().at(0).bars);
        // A word without uses gets a caption in place of bars, but keeps its name and remove
        // control, as the taps below show.
        QVERIFY(!narrow.rows().at(1).bars);
        QCOMPARE(narrow.rows().at(1).caption, QStringLiteral("0 occurrences."));
        // The current word is recognised by its strong key, given as the third input.
        QVERIFY(narrow.rows().at(0).current && !narrow.rows().at(1).current);
        QCOMPARE(narrow.rows().at(0).name->findChild<KitText *>()->style().colour(), AppColors::primary());
        tap(narrow.rows().at(0).name);
        tap(narrow.rows().at(1).remove);
        QCOMPARE(opened, QStringList{"G0026"});
        QCOMPARE(removed, QStringList{"G5360"});
        QVERIFY(narrow.footnote().startsWith(QStringLiteral("Each bar is one word")));

        LexemeComparisonCard wide(LexemeComparisonInputs{comparison, {}, "G0026", {}, {}}, false);
        // The kind of chart depends on the width, so the cast doubles as a check that the wide
        // card uses the strip.
        auto *strip = qobject_cast<LexemeComparisonStrip *>(wide.rows().at(0).bars);
        QVERIFY(strip);
        // The rates of 2, 1 and 0 per 1,000 words are divided by the peak of 2.
        QCOMPARE(strip->heights(), (QList<double>{1.0, 0.5, 0.0}));
        QCOMPARE(wide.footnote(), QStringLiteral("All rows share one scale, so the heights are directly comparable. "
                                                 "Peak: 2.0 per 1,000 words."));
        QCOMPARE(strip->tooltipFor(1), QStringLiteral("romans · 1.0 per 1,000 words (1)"));
        // The word's overall rate: 3 uses in 3,000 words give 1.00.
        QVERIFY(visibleKitTexts(wide).contains(QStringLiteral("%1 per 1,000").arg(comparison.rows.at(0).stats.overallRate(), 0, 'f', 2)));

        // Raw: the bars, the figures and the footnote count occurrences, not rates.
        LexemeComparison unequal{{comparisonRow("G0026", "agapē", {2, 1, 0}), comparisonRow("G5360", "philadelphia", {0, 4, 0})}};
        LexemeComparisonCard raw(LexemeComparisonInputs{unequal, {}, "G0026", {}, {}, LexemeMeasure::raw}, false);
        auto *rawStrip = qobject_cast<LexemeComparisonStrip *>(raw.rows().at(0).bars);
        QVERIFY(rawStrip);
        // The peak is taken over all rows: the other word's 4 uses in one book set the scale, so 2
        // and 1 become 0.5 and 0.25.
        QCOMPARE(rawStrip->heights(), (QList<double>{0.5, 0.25, 0.0}));
        QCOMPARE(raw.footnote(), QStringLiteral("All rows share one scale, so the heights are directly comparable. "
                                                "Peak: 4 occurrences in one book."));
        // The raw figure is the word's total, 2 + 1 uses.
        QVERIFY(visibleKitTexts(raw).contains(QStringLiteral("3x")));

        // A group of 0.02 % still gets weight 1.
        ComparisonRow thin = comparisonRow("G0026", "agapē", {5000, 1, 0});
        // Weights are parts of 1,000. 5,000 of 5,001 rounds to 1,000, and 1 of 5,001 would round
        // to 0 and vanish, so it is raised to 1. The sum may therefore exceed 1,000. The third
        // group has no use and gets no weight.
        QCOMPARE(LexemeGroupBar(thin).weights(), (QList<int>{1000, 1}));

        // Without words to suggest, the text explains how to add one; with suggestions, it offers
        // that as the alternative to the chips.
        LexemeComparisonEmpty none("ἀγάπη", {}, {});
        QVERIFY(textsIn(none).contains(QStringLiteral("Add a second word")));
        QVERIFY(textsIn(none).contains(QStringLiteral("Open another word and tap Compare on it, and both will be laid "
                                                      "out here across the same books on one scale.")));
        QString picked;
        LexemeComparisonEmpty some("ἀγάπη", {LexemeChip{.strong = "G5368", .lemma = "φιλέω", .translit = "phileō", .count = 25}},
                                   [&picked](const QString &s) { picked = s; });
        QVERIFY(textsIn(some).contains(QStringLiteral("25x")));
        QVERIFY(textsIn(some).contains(QStringLiteral("Or open any word and tap Compare on its own page.")));
        tap(some.chips().at(0));
        // The chip shows the lemma and count but reports the strong key.
        QCOMPARE(picked, QStringLiteral("G5368"));
    }

    void collocatesCapAndOpen()
    {
        CollocationField field;
        // Counts fall by 8 from 100, so the first collocate sets the scale for the bars.
        for (int i = 0; i < 12; ++i)
            field.collocates << Collocate{QStringLiteral("G%1").arg(i + 1), "lemma", "", "", MorphPos::noun, 100 - i * 8};
        // 1 of 100 would give a bar of 0.01; this last row checks the minimum of 0.03.
        field.collocates.last().count = 1;
        field.total = 30;
        QString opened;
        LexemeCollocationView view(field, [&opened](const QString &s) { opened = s; });
        QCOMPARE(view.rows().size(), 12);
        QCOMPARE(view.note(), std::optional<QString>("Showing the top 12 of 30 — the rest are in the table view."));
        QCOMPARE(view.rows().constLast()->barFraction(), 0.03);
        tap(view.rows().at(2));
        // The third row, index 2, carries the key G3, because the keys start at 1.
        QCOMPARE(opened, QStringLiteral("G3"));
        field.collocates = field.collocates.mid(0, 7);
        // Has to shrink along with the list. With 7 shown of 7 nothing is left out, so there is no
        // note.
        field.total = 7;
        QVERIFY(!LexemeCollocationView(field, {}).note());
        QVERIFY(textsIn(LexemeCollocationView(CollocationField{}, {}))
                    .contains(QStringLiteral("No collocates — this word never shares a clause with another noun, verb or adjective.")));
    }
};

LECTORIO_TEST(LexemeAnalyticsViewsTest)
#include "lexeme_analytics_views_test.moc"
