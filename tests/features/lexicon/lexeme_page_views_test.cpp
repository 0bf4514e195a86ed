/*
 * Checks the lexeme page's text helpers and widgets against small corpora built in memory, with no
 * data files read here. The helpers in the unnamed namespace turn book ids and counts into
 * LexemeStats, and those statistics feed the strip, the list, the dossier card and the figure
 * tiles. Widget tests construct a view from an inputs struct, read back its cells, rows or labels,
 * and send mouse clicks whose callbacks write into local variables. Expected strings are spelled
 * out in full, so a change of wording in the page texts shows up here.
 */
#include "features/lexicon/application/lexeme_page_texts.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_views.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "services/bible/bible_book_table.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// A corpus of the given books, each of `words` words, the lexeme counted per book.
LexemeStats pageStats(const QStringList &books, const LexemeBookCounts &counts, qint64 words = 1000,
                      const QString &corpus = QStringLiteral("TAGNT"))
{
    // The corpus keeps every book passed in, but the record gets only books with a count above
    // zero. That gap is what makes a book unattested while it still takes part in the canon. A
    // count for a book missing from `books` is ignored, since the loop walks `books` alone.
    LexemeCorpus c;
    c.name = corpus;
    c.order = books;
    LexemeRecord record;
    record.strong = QStringLiteral("G0026");
    for (const QString &book : books) {
        c.books.insert(book, int(words));
        c.totalWords += words;
        if (counts.value(book) > 0) {
            record.books.insert(book, counts.value(book));
            // The total is summed from the same counts as the per-book entries, so the two cannot
            // disagree.
            record.count += counts.value(book);
        }
    }
    c.lemmas.insert(record.strong, record);
    return LexemeStats::from(c, record);
}

// Returns `count` book ids from the table, starting at the zero-based index `from`. The tests use
// 0 to 38 for the Old Testament and 39 to 65 for the New. There is no range check here, so `from +
// count` must stay within the table.
QStringList canonBooks(int from, int count)
{
    QStringList ids;
    for (int i = from; i < from + count; ++i)
        ids << QString::fromLatin1(bibleBookTable()[std::size_t(i)].id);
    return ids;
}

// Leaves `entry` or `stats` unset on request, so a card can be tested with either one absent. The
// statistics cover three books, with the word found twice in the first.
LexemeDossier greekDossier(bool withEntry, bool withStats)
{
    LexemeDossier dossier;
    dossier.strong = QStringLiteral("G0026");
    if (withEntry) {
        LexiconEntryRecord entry;
        entry.lemma = QStringLiteral("ἀγάπη");
        entry.transliteration = QStringLiteral("agápē");
        entry.pronunciation = QStringLiteral("ag-ah'-pay");
        entry.gloss = QStringLiteral("love");
        dossier.entry = entry;
    }
    if (withStats)
        dossier.stats = pageStats(canonBooks(39, 3), {{canonBooks(39, 1).first(), 2}});
    return dossier;
}

} // namespace

class LexemePageViewsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutFollowsTheWindowWidth()
    {
        // Each pair sits on both sides of a breakpoint: 760 and 1180 already belong to the wider
        // layout.
        QCOMPARE(lexemePageLayoutFor(759), LexemePageLayout::bottomTabs);
        QCOMPARE(lexemePageLayoutFor(760), LexemePageLayout::column);
        QCOMPARE(lexemePageLayoutFor(1179), LexemePageLayout::column);
        QCOMPARE(lexemePageLayoutFor(1180), LexemePageLayout::topTabs);
    }

    void numbersAndNames()
    {
        QCOMPARE(lexiconThousands(0), QStringLiteral("0"));
        QCOMPARE(lexiconThousands(999), QStringLiteral("999"));
        QCOMPARE(lexiconThousands(1000), QStringLiteral("1,000"));
        QCOMPARE(lexiconThousands(100000), QStringLiteral("100,000"));
        QCOMPARE(lexiconThousands(1234567), QStringLiteral("1,234,567"));
        // 3 in 40,000 words is 0.075 per thousand. A rate that is small but not zero must stay
        // distinct from the plain "0" of an absent word. The 3.0 matters, because integer division
        // would give 0.
        QCOMPARE(formatLexiconMeasure(true, 3.0 / 40000 * 1000), QStringLiteral("<0.1"));
        QCOMPARE(formatLexiconMeasure(true, 0), QStringLiteral("0"));
        QCOMPARE(formatLexiconMeasure(true, 2.345), QStringLiteral("2.3"));
        QCOMPARE(formatLexiconMeasure(false, 117), QStringLiteral("117"));
        QCOMPARE(abbreviateCanonBook(QStringLiteral("1 Samuel")), QStringLiteral("1 Sa"));
        QCOMPARE(abbreviateCanonBook(QStringLiteral("Romans")), QStringLiteral("Roma"));
        QCOMPARE(abbreviateCanonBook(QStringLiteral("Jude")), QStringLiteral("Jude"));
        QCOMPARE(abbreviateCanonBook(QStringLiteral("Song of Solomon")), QStringLiteral("Song"));
        // 1400 / 27 is about 51.85, so the cells share the full width. 800 / 39 would be only
        // about 20.5, so the minimum of 28 applies instead.
        QVERIFY(qAbs(canonStripCellWidth(1400, 27) - 51.85) < 0.01);
        QCOMPARE(canonStripCellWidth(800, 39), 28.0);
        QCOMPARE(lexemeAbsentSummary({"Mark", "Luke", "John"}), QStringLiteral("Mark, Luke, John"));
        // Three names are written out and the rest are counted: 5 - 3 gives "2 others". The forms
        // note follows the same pattern.
        QCOMPARE(lexemeAbsentSummary({"Mark", "Luke", "John", "Acts", "Jude"}),
                 QStringLiteral("Mark, Luke, John and 2 others"));
        QCOMPARE(lexemeFormsNote({}), QStringLiteral("Not tagged in the built-in data"));
        QCOMPARE(lexemeFormsNote({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}), QStringLiteral("a, b, c and 2 more"));
    }

    void cardSubtitles()
    {
        QCOMPARE(lexemeRenderingsSubtitle(QStringLiteral("KJV"), 117, 117),
                 QStringLiteral("Counted by how the KJV aligns to this word."));
        // With no total to compare against, the text is the same as when both counts agree. Only a
        // known, different total brings in the longer sentence.
        QCOMPARE(lexemeRenderingsSubtitle(QStringLiteral("KJV"), 5, std::nullopt),
                 QStringLiteral("Counted by how the KJV aligns to this word."));
        QCOMPARE(lexemeRenderingsSubtitle(QStringLiteral("KJV"), 1040, 1042),
                 QStringLiteral("Counted by how the KJV aligns to this word (1040), which differs slightly from the "
                                "1042 occurrences in the original text."));
        QCOMPARE(lexemeConcordanceSubtitle(std::nullopt, 117, std::nullopt),
                 QStringLiteral("All 117 places this word occurs."));
        // A verse count equal to the occurrence count adds nothing, so it reads like an unknown
        // one. A book scope, tested last, replaces both numbers.
        QCOMPARE(lexemeConcordanceSubtitle(std::nullopt, 117, 117), QStringLiteral("All 117 places this word occurs."));
        QCOMPARE(lexemeConcordanceSubtitle(std::nullopt, 117, 106),
                 QStringLiteral("117 occurrences, across 106 verses."));
        QCOMPARE(lexemeConcordanceSubtitle(QStringLiteral("Mark"), 117, 4), QStringLiteral("Scoped to Mark."));
        QVERIFY(lexemeCanonSubtitle(LexemeMeasure::raw, "TAGNT").startsWith(QStringLiteral("Shaded by raw")));
        QVERIFY(lexemeCanonSubtitle(LexemeMeasure::ratePerThousand, "TAHOT").contains(QStringLiteral("Hebrew Old Testament")));
    }

    void theConcordanceGrowsOnlyOnceCaughtUp()
    {
        // With 15 of 15 reached and no known total, the limit goes up by 15. At 12 of 15 there is
        // no growth yet. A known total of 106 becomes the new limit in one step.
        QVERIFY(lexemeConcordanceGrowth(15, 15, std::nullopt) == 30);
        QVERIFY(!lexemeConcordanceGrowth(12, 15, std::nullopt));
        QVERIFY(lexemeConcordanceGrowth(15, 15, 106) == 106);
        LexiconViewState state(nullptr);
        // The dereference relies on the state's starting limit being reached by 15 rows; otherwise
        // the optional would be empty.
        QVERIFY(state.showMoreConcordance(*lexemeConcordanceGrowth(15, state.concordanceLimit(), std::nullopt)));
        QCOMPARE(state.concordanceLimit(), 30);
    }

    void theStripShadesEveryBook()
    {
        const QStringList nt = canonBooks(39, 27);
        // The book at index 5 has 3 hits in 40,000 words, a rate of 0.075, which must show as
        // "<0.1".
        const LexemeStats stats = pageStats(nt, {{nt.at(5), 3}, {nt.at(0), 12}}, 40000);
        // Declared before the strip because the callback holds a reference to it.
        QStringList tapped;
        LexemeCanonStrip strip({stats, LexemeMeasure::ratePerThousand, {}, nt.at(0),
                                [&tapped](const QString &id) { tapped << id; }});
        strip.resize(1400, strip.heightForWidth(1400));
        // Qt holds back the resize event of a hidden widget until it is shown, so geometry is read
        // only after this call.
        strip.show();
        QCOMPARE(strip.cells().size(), 27);
        QVERIFY(qAbs(strip.cellWidth() - 51.85) < 0.01);
        QCOMPARE(strip.lineCount(), 1);
        QCOMPARE(strip.cells().at(5)->valueText(), QStringLiteral("<0.1"));
        QCOMPARE(strip.cells().at(1)->valueText(), QStringLiteral("—"));
        QVERIFY(strip.cells().at(0)->isSelected());
        QVERIFY(strip.cells().at(1)->toolTip().endsWith(QStringLiteral(" · not attested")));
        // An unattested cell still scopes the page.
        QTest::mouseClick(strip.cells().at(1), Qt::LeftButton);
        QCOMPARE(tapped, QStringList{nt.at(1)});

        const QStringList ot = canonBooks(0, 39);
        LexemeCanonStrip wide({pageStats(ot, {{ot.at(8), 4}}, 1000, "TAHOT"), LexemeMeasure::raw, {}, {}, {}});
        wide.resize(800, wide.heightForWidth(800));
        wide.show();
        QCOMPARE(wide.cellWidth(), 28.0);
        // 39 cells of 28 pixels need 1092, more than the 800 available, so the strip wraps and the
        // last cell sits lower than the first.
        QCOMPARE(wide.lineCount(), 2);
        QCOMPARE(wide.cells().at(8)->valueText(), QStringLiteral("4"));
        QVERIFY(wide.cells().at(39 - 1)->y() > wide.cells().at(0)->y());
    }

    void theListRanksAndRefusesUnattestedRows()
    {
        const QStringList nt = canonBooks(39, 27);
        const LexemeStats stats =
            pageStats(nt, {{nt.at(0), 200}, {nt.at(3), 1}, {nt.at(6), 40}, {nt.at(9), 8}, {nt.at(20), 3}});
        QStringList tapped;
        const auto onBook = [&tapped](const QString &id) { tapped << id; };
        LexemeCanonList ranked({stats, LexemeMeasure::raw, {}, {}, onBook}, CanonListSort::ranked, {});
        // Ranked order drops unattested books and has no section headers, leaving the five books
        // with counts.
        QCOMPARE(ranked.rows().size(), 5);
        QVERIFY(ranked.headers().isEmpty());
        // 1 / 200 would be 0.005, so the bar is held at a minimum of 0.02. An unattested row in
        // the canonical list gets 0.0, which keeps rare and absent apart.
        QCOMPARE(ranked.rows().constLast()->barFraction(), 0.02);
        QCOMPARE(ranked.rows().constFirst()->barFraction(), 1.0);

        std::optional<CanonListSort> chosen;
        LexemeCanonList canonical({stats, LexemeMeasure::raw, {}, {}, onBook}, CanonListSort::canonical,
                                  [&chosen](CanonListSort sort) { chosen = sort; });
        QCOMPARE(canonical.rows().size(), 27);
        QVERIFY(canonical.headers().size() >= 2);
        QCOMPARE(canonical.rows().at(1)->valueText(), QStringLiteral("—"));
        QCOMPARE(canonical.rows().at(1)->barFraction(), 0.0);
        QTest::mouseClick(canonical.rows().at(1), Qt::LeftButton);
        // Checked before the next click, so that a tap from the unattested row cannot be mistaken
        // for the attested one.
        QVERIFY(tapped.isEmpty());
        QTest::mouseClick(canonical.rows().at(0), Qt::LeftButton);
        QCOMPARE(tapped, QStringList{nt.at(0)});
        QTest::mouseClick(canonical.sortSegments().at(1), Qt::LeftButton);
        QVERIFY(chosen == CanonListSort::ranked);
    }

    void theDossierNamesWhatItKnows()
    {
        // No entry: the number is the headword, the language alone the meta line.
        LexemeDossierCard bare({greekDossier(false, true)});
        QCOMPARE(bare.headword()->text(), QStringLiteral("G0026"));
        QStringList texts;
        for (const KitText *text : bare.findChildren<KitText *>())
            texts << text->text();
        QVERIFY2(texts.contains(QStringLiteral("Greek")), qPrintable(texts.join(" | ")));
        // The index lists no forms: no "0 attested forms" tag.
        QCOMPARE(bare.tags(), QStringList{"G26"});

        // This one struct is changed step by step and each card is built from its current state,
        // so earlier settings carry over into later cards.
        LexemeDossierCardInputs full{greekDossier(true, true)};
        full.canPin = false;
        LexemeDossierCard refused(full);
        QVERIFY(!refused.pinButton()->isEnabledForPin());
        QCOMPARE(refused.pinButton()->toolTip(),
                 QStringLiteral("Four words is the most the shared scale stays readable with"));
        // `canPin` is still false here: a word already pinned must keep a working button so it can
        // be unpinned.
        full.pinned = true;
        LexemeDossierCard pinned(full);
        QVERIFY(pinned.pinButton()->isEnabledForPin());
        QCOMPARE(pinned.pinButton()->label(), QStringLiteral("Comparing"));

        // Reader depth puts the transliteration first and large.
        full.depth = LexiconDepth::reader;
        LexemeDossierCard reader(full);
        auto *latin = reader.findChild<KitText *>(QStringLiteral("LexemeTransliteration"));
        QVERIFY(latin);
        QVERIFY(fontPixelSize(latin->style().font) > fontPixelSize(reader.headword()->style().font));

        full.wide = false;
        LexemeDossierCard stacked(full);
        QVERIFY(!stacked.heroBeside());
        QVERIFY(stacked.divider());
        full.wide = true;
        LexemeDossierCard beside(full);
        QVERIFY(beside.heroBeside());
        QVERIFY(!beside.divider());
    }

    void theFiguresRow()
    {
        const QStringList nt = canonBooks(39, 8);
        const LexemeStats stats = pageStats(nt, {{nt.at(0), 6}, {nt.at(1), 2}, {nt.at(2), 1}});
        LexiconBookNames names;
        const QList<LexemeKpiTile> scholar = lexemeKpiTiles(stats, LexiconDepth::scholar, names);
        QCOMPARE(scholar.at(0).value, QStringLiteral("3"));
        QCOMPARE(scholar.at(0).suffix, QStringLiteral("of 8"));
        // Three of eight books are attested, leaving five absent: three named and two counted.
        // `names` is empty, so the ids themselves are expected.
        QCOMPARE(scholar.at(0).note, QStringLiteral("Absent from ") + nt.at(3) + ", " + nt.at(4) + ", " + nt.at(5)
                                         + QStringLiteral(" and 2 others"));
        QCOMPARE(scholar.at(1).value, nt.at(0));
        QVERIFY(scholar.at(1).note.endsWith(QStringLiteral("from 6 occurrences in 1,000 words")));
        QCOMPARE(scholar.at(2).value, QStringLiteral("—"));
        QCOMPARE(scholar.at(2).note, QStringLiteral("Not tagged in the built-in data"));
        QCOMPARE(scholar.at(3).label, QStringLiteral("Dispersion"));
        // The expected number is taken from `stats`, so this pins the two-decimal format and not
        // the measure itself.
        QCOMPARE(scholar.at(3).value, QString::number(stats.dispersion(), 'f', 2));
        QCOMPARE(scholar.at(3).note, QStringLiteral("Juilland's D — ") + stats.dispersionNote().toLower());
        const QList<LexemeKpiTile> reader = lexemeKpiTiles(stats, LexiconDepth::reader, names);
        QCOMPARE(reader.at(3).label, QStringLiteral("Spread across the canon"));
        // Reader depth shows a word in place of the number.
        QVERIFY(QStringList({"Wide", "Moderate", "Narrow"}).contains(reader.at(3).value));
    }

    void theFilterBar()
    {
        LexiconFilterBar none({LexiconDepth::reader});
        QVERIFY(none.isEmpty());
        LexiconFilterBarInputs book{LexiconDepth::reader};
        book.bookLabel = QStringLiteral("Mark");
        LexiconFilterBar bookOnly(book);
        QVERIFY(!bookOnly.measureSwitch());
        QCOMPARE(bookOnly.chips().size(), 1);
        LexiconFilterBarInputs scholar{LexiconDepth::scholar};
        scholar.rendering = QStringLiteral("love");
        bool cleared = false;
        scholar.onClearRendering = [&cleared] { cleared = true; };
        // Starts empty, so a callback that never ran cannot pass for a chosen measure.
        std::optional<LexemeMeasure> measure;
        scholar.onMeasure = [&measure](LexemeMeasure m) { measure = m; };
        LexiconFilterBar bar(scholar);
        QVERIFY(bar.measureSwitch());
        QCOMPARE(bar.chips().constFirst()->label(), QStringLiteral("“love”"));
        QTest::mouseClick(bar.chips().constFirst(), Qt::LeftButton);
        QVERIFY(cleared);
        QTest::mouseClick(bar.measureSwitch()->segments().at(1), Qt::LeftButton);
        QVERIFY(measure == LexemeMeasure::raw);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, as the
// last line does.
LECTORIO_TEST(LexemePageViewsTest)
#include "lexeme_page_views_test.moc"
