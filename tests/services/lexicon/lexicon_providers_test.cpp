/*
 * Exercises the memoised cells of the lexicon providers, mostly over the real built indexes. Each
 * slot makes its own LexiconProvidersRig, selects a number, changes filters, pins, packs or
 * recents, and reads the cells again. valueOf gives a cell's value for the current inputs, while
 * settledAfter also requires that the change made the cell evaluate again. Where rows must be
 * known exactly, the hand-made tagged books replace the built-in text; a FixtureAssets made before
 * the rig stands for a build that lacks some assets.
 */
#include "features/lexeme_analysis/application/lexicon_concordance.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "lexicon_providers_rig.h"
#include "services/bible/bible_json_service.h"
#include "services/daily/daily_content_service.h"
#include "services/word_study/study_files_hold.h"
#include "services/word_study/word_study_service.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDate>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One corpus, one book and one lemma: just enough for the index to count as present and for
// record("G0026") to find something.
const QByteArray kSmallLexemeIndex = R"({"corpora": {"TAGNT": {"totalWords": 100, "order": ["john"],
  "books": {"john": 100}, "lemmas": {"G0026": {"n": 2, "v": 2, "b": {"john": 2}}}}}})";

// The same lexeme under the page's lower-case spelling and under its index form.
const QByteArray kCopyOfTwoSpellings =
    R"({"entries": {"g26": {"label": "typed in lower case"}, "G0026": {"label": "self-giving love"}}})";

QStringList providerReferences(const QList<LexemeOccurrence> &rows)
{
    QStringList references;
    for (const LexemeOccurrence &row : rows)
        references << row.bookId + QLatin1Char(' ') + row.reference();
    return references;
}

// Names without repeats, in row order, so a comparison that stays in one corpus gives a list of
// one.
QStringList comparisonCorpora(const LexemeComparison &comparison)
{
    QStringList corpora;
    for (const ComparisonRow &row : comparison.rows)
        corpora << row.stats.corpus.name;
    corpora.removeDuplicates();
    return corpora;
}

QStringList themeSetIds(const QList<ResolvedThemeSet> &sets)
{
    QStringList ids;
    for (const ResolvedThemeSet &set : sets)
        ids << set.set.id;
    return ids;
}

// Seven more sets of real numbers, which all resolve.
QByteArray sevenMoreThemeSets()
{
    // The numbers are ready-quoted JSON pasted unescaped between the brackets, so each string must
    // remain a valid list body.
    const QList<std::pair<const char *, const char *>> sets{
        {"file:grace", R"("G5485", "H2580", "H2617")"}, {"file:faith", R"("G4102", "G4100", "H0539")"},
        {"file:joy", R"("G5479", "G5463", "H8057")"},   {"file:truth", R"("G0225", "H0571", "H0530")"},
        {"file:hope", R"("G1680", "H8615", "H3176")"},  {"file:mercy", R"("G1656", "H7356", "H2617")"},
        {"file:sin", R"("G0266", "H2403", "H5771")"}};
    QStringList objects;
    // %1 fills both id and title, which keeps the sets apart by id alone. The "file:" prefix marks
    // those that came from the installed file.
    for (const auto &[id, strongs] : sets)
        objects << QStringLiteral(R"({"id": "%1", "title": "%1", "sub": "file set", "strongs": [%2]})").arg(id, strongs);
    return (QStringLiteral(R"({"sets": [)") + objects.join(QStringLiteral(", ")) + QStringLiteral("]}")).toUtf8();
}

} // namespace

class LexiconProvidersTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beforeAnyPageEverythingIsEmpty()
    {
        LexiconProvidersRig rig;
        LexiconProviders &p = rig.providers;
        // No selection and an empty string must behave alike, so every cell is read under both.
        for (const std::optional<QString> &selection : {std::optional<QString>(), std::optional<QString>("")}) {
            rig.select(selection);
            QCOMPARE(rig.valueOf(p.dossier()), std::nullopt);
            QCOMPARE(rig.valueOf(p.copyEntry()), std::nullopt);
            QCOMPARE(rig.valueOf(p.rootFamily()), std::nullopt);
            QVERIFY(rig.valueOf(p.occurrences()).isEmpty());
            QCOMPARE(rig.valueOf(p.parsingMatrix()), std::nullopt);
            QVERIFY(rig.valueOf(p.authorShare()).groups.isEmpty());
            QCOMPARE(rig.valueOf(p.collocation()).total, 0);
            QCOMPARE(rig.valueOf(p.autoComparison()), LexiconAutoComparison());
            QVERIFY(rig.valueOf(p.comparison()).rows.isEmpty());
            QCOMPARE(rig.valueOf(p.peerGroup()), std::nullopt);
            QVERIFY(rig.valueOf(p.comparisonSuggestions()).isEmpty());
            QCOMPARE(rig.valueOf(p.occurrenceTotal()), std::nullopt);
            QVERIFY(rig.valueOf(p.sources()).isEmpty());
            QCOMPARE(rig.valueOf(p.renderings()), LexiconRenderings());
        }
        // These do not depend on a selection: the first source is the chosen one and the index is
        // there before any word is opened.
        QCOMPARE(p.selectedSource(), 0);
        QVERIFY(!rig.valueOf(p.indexMissing()));

        const LexiconBookNames names = rig.valueOf(p.bookNames());
        QCOMPARE(names.books.size(), 66);
        QCOMPARE(names.books.first().id, QStringLiteral("genesis"));
        QCOMPARE(names.nameOf(QStringLiteral("1-john")), QStringLiteral("1 John"));
        // An unknown id comes back unchanged as its own name.
        QCOMPARE(names.nameOf(QStringLiteral("no-such-book")), QStringLiteral("no-such-book"));
    }

    void aMissingIndexShowsUpOnceItsPackIsInstalled()
    {
        // Made before the rig, so the index is missing from the first read, and destroyed after
        // it.
        FixtureAssets assets;
        LexiconProvidersRig rig;
        QVERIFY(rig.valueOf(rig.providers.indexMissing()));
        QCOMPARE(rig.generation.counter(), 0);

        // settledAfter reads the cell before installing, so the old answer is in place and the
        // signal it waits for can only come from the change.
        const std::optional<bool> missing = rig.settledAfter(rig.providers.indexMissing(), [&] {
            rig.packs.installFiles("lexicon-indexes", {{"assets/lexicons/lexeme_index.json", kSmallLexemeIndex}});
        });
        // The outer optional is empty if the cell did not settle in time, so this checks both that
        // it evaluated again and that the new answer is false.
        QCOMPARE(missing, std::optional<bool>(false));
        // One installed pack moves the generation by exactly one.
        QCOMPARE(rig.generation.counter(), 1);
        QVERIFY(rig.valueOf(rig.providers.lexemeIndex())->record("G0026"));
    }

    // Once no word study or lexicon page holds them, the lexeme index and the
    // root families go: shared while someone else still holds them, read again
    // with the same figures when next asked for.
    void theFilesGoOnceNoPageHoldsThemAndComeBackTheSame()
    {
        LexiconProvidersRig rig;
        rig.select(QStringLiteral("G0026"));
        LexemeIndexPtr index = rig.valueOf(rig.providers.lexemeIndex());
        RootFamilyIndexPtr families = rig.valueOf(rig.providers.rootFamilyIndex());
        const std::optional<RootFamily> family = rig.valueOf(rig.providers.rootFamily());
        QVERIFY(index->record("G0026") && family && family->contains("G0026"));
        // Plain copies, because the index and the families are about to be let go and the later
        // figures need something to be compared with.
        const int count = index->record("G0026")->count;
        const QList<RootFamilyMember> members = family->members;
        // Weak pointers watch the objects without keeping them alive, which is what lets expired()
        // prove further down that no cell or cache still owns them.
        const std::weak_ptr<const LexemeIndex> indexSeen = index;
        const std::weak_ptr<const RootFamilyIndex> familiesSeen = families;
        {
            const StudyFilesHold study;
            {
                const StudyFilesHold page; // a page replaced by the next keeps them
            }
            // A turn of the event loop gives a release the chance to run. The inner hold has ended
            // but the outer one remains, so both cells must still have their values.
            runToEnd(nextTurn());
            QVERIFY(rig.providers.lexemeIndex().value() && rig.providers.rootFamilyIndex().value());
        }
        QCOMPARE(StudyFilesHold::holders(), 0);
        // The cells are looked at only after another turn, as the release need not happen inside
        // the hold's destructor.
        runToEnd(nextTurn());
        QVERIFY(!rig.providers.lexemeIndex().value());
        QVERIFY(!rig.providers.rootFamilyIndex().value());
        // Still held here, so shared rather than read twice.
        QCOMPARE(runToEnd(LexemeIndex::load()).get(), index.get());
        // These are the last owners: once they are reset both weak pointers must expire, or
        // something else is still keeping the files in memory.
        index.reset();
        families.reset();
        QVERIFY(indexSeen.expired());
        QVERIFY(familiesSeen.expired());

        // The cells fill again on request, with no change of selection or pack needed.
        const LexemeIndexPtr again = rig.valueOf(rig.providers.lexemeIndex());
        QCOMPARE(again->record("G0026")->count, count);
        QCOMPARE(rig.valueOf(rig.providers.rootFamilyIndex())->familyFor("G0026")->members, members);
    }

    void aLowerCaseNumberFindsTheLexemeButNotTheCopy()
    {
        LexiconProvidersRig rig;
        rig.packs.installFiles("lexicon-indexes", {{"assets/lexicons/lexeme_copy.json", kCopyOfTwoSpellings}});
        rig.select(QStringLiteral("g26"));
        // The dossier normalises the number, g26 to G0026, before it looks in the index; the root
        // family is found the same way.
        const std::optional<LexemeDossier> dossier = rig.valueOf(rig.providers.dossier());
        QVERIFY(dossier && dossier->stats);
        QCOMPARE(dossier->strong, QStringLiteral("G0026"));
        const std::optional<RootFamily> family = rig.valueOf(rig.providers.rootFamily());
        QVERIFY(family && family->contains("G0026"));
        // The copy is looked up by the spelling as selected. "g26" and "G0026" are separate keys
        // and give different labels, while "G26" is neither and gives none.
        const std::optional<LexemeCopyEntry> copy = rig.valueOf(rig.providers.copyEntry());
        QVERIFY(copy);
        QCOMPARE(copy->label, QStringLiteral("typed in lower case"));

        rig.select(QStringLiteral("G26"));
        QCOMPARE(rig.valueOf(rig.providers.copyEntry()), std::nullopt);
        QCOMPARE(rig.valueOf(rig.providers.dossier())->strong, QStringLiteral("G0026"));
        rig.select(QStringLiteral("G0026"));
        QCOMPARE(rig.valueOf(rig.providers.copyEntry())->label, QStringLiteral("self-giving love"));

        // A number that does not normalise has a dossier without statistics.
        rig.select(QStringLiteral("love"));
        // The dossier itself still exists, so callers must test `stats` and not only the dossier.
        // The cells that need a real number stay empty.
        QVERIFY(!rig.valueOf(rig.providers.dossier())->stats);
        QCOMPARE(rig.valueOf(rig.providers.rootFamily()), std::nullopt);
        QVERIFY(rig.valueOf(rig.providers.occurrences()).isEmpty());
        QCOMPARE(rig.valueOf(rig.providers.parsingMatrix()), std::nullopt);
    }

    // Five sets are shown a day. With only the built-in ones that is all of them in their own
    // order; with more, a window of five moves through the catalogue.
    void theDaysThemeSets()
    {
        LexiconProvidersRig rig;
        QStringList builtIn;
        for (const LexiconThemeSet &set : builtInLexiconThemeSets())
            builtIn << set.id;
        QCOMPARE(themeSetIds(rig.valueOf(rig.providers.dailyThemeSets())), builtIn);

        const std::optional<QList<ResolvedThemeSet>> today = rig.settledAfter(rig.providers.dailyThemeSets(), [&] {
            rig.packs.installFiles("lexicon-indexes", {{"assets/lexicons/theme_sets.json", sevenMoreThemeSets()}});
        });
        QVERIFY(today);
        const LexiconThemeCatalog catalog = rig.valueOf(rig.providers.themeCatalog());
        // Seven sets from the file join the five built-in ones.
        QCOMPARE(catalog.sets.size(), 12);
        // The start moves on by five sets a day and wraps. For ordinal 3 it is 15 % 12 = 3, giving
        // sets 3 to 7; the next day it is 20 % 12 = 8, giving 8 to 11 and then 0.
        const qint64 start = DailyContentService::dayOrdinal(LexiconProvidersRig::kRigNow.date()) * 5 % 12;
        QStringList expected;
        for (int i = 0; i < 5; ++i)
            expected << catalog.sets.at((start + i) % 12).id;
        QCOMPARE(themeSetIds(*today), expected);
    }

    // Three kinds of filter are tried in turn: book, rendering and parsing cell. Each is cleared
    // before the next so that they do not combine. The rows come from the fixture books, while the
    // dossier's statistics come from the built index.
    void occurrencesFollowTheFilters()
    {
        LexiconProvidersRig rig;
        rig.installTaggedFixtures();
        LexiconProviders &p = rig.providers;
        rig.select(QStringLiteral("G0025"));
        const QList<LexemeOccurrence> rows = rig.valueOf(p.occurrences());
        QCOMPARE(providerReferences(rows), (QStringList{"john 3:16", "john 9:1", "john 9:2"}));
        QCOMPARE(rows.first().matchIndexes, QList<int>{2});
        QCOMPARE(rows.first().english, runToEnd(BibleJsonService::instance().getVerse("john", 3, 16, "kjv")));
        const LexemeDossier dossier = *rig.valueOf(p.dossier());
        // Unfiltered, the total is the verse count in the index record, so it need not equal the
        // three rows the fixture text can show.
        QCOMPARE(rig.valueOf(p.occurrenceTotal()), std::optional<int>(dossier.stats->record.verses));

        p.viewState().toggleBookFilter("john");
        // With a book chosen the total is that of the book, here the three fixture verses in John.
        QCOMPARE(rig.valueOf(p.occurrenceTotal()), std::optional<int>(3));
        QCOMPARE(providerReferences(rig.valueOf(p.occurrences())), providerReferences(rows));
        QVERIFY(!dossier.stats->absentBooks().isEmpty());
        const QString absent = dossier.stats->absentBooks().first().bookId;
        // Choosing a second book replaces the first: were john still in the filter, its three rows
        // would remain. The total is then a known 0, not an absent value.
        p.viewState().toggleBookFilter(absent);
        QVERIFY(rig.valueOf(p.occurrences()).isEmpty());
        QCOMPARE(rig.valueOf(p.occurrenceTotal()), std::optional<int>(0));
        p.viewState().clearBookFilter();

        // Only the verses where the reading translation renders it "loved".
        p.viewState().setRenderingFilter(QStringLiteral("loved"));
        // The expected verses are asked from the word study service directly, as
        // "book:chapter:verse" keys, so the test does not rely on the cell it checks.
        const QStringList loved =
            runToEnd(WordStudyService::instance().versesForRendering("loved", "G0025", "kjv"));
        QVERIFY(loved.contains("john:3:16"));
        QVERIFY(!loved.contains("john:9:1"));
        QCOMPARE(providerReferences(rig.valueOf(p.occurrences())), QStringList{"john 3:16"});
        // Under a rendering filter no total is given at all, which differs from the 0 of an absent
        // book. The cell filter below behaves the same way.
        QCOMPARE(rig.valueOf(p.occurrenceTotal()), std::nullopt);
        p.viewState().clearRenderingFilter();

        // A parsing cell keeps the verses with a form in that cell, however many rows show.
        const std::optional<ParsingMatrix> matrix = rig.valueOf(p.parsingMatrix());
        QVERIFY(matrix);
        // Each matched form is either in a cell or counted as unparsed, so nothing is lost. Three
        // forms over three rows also means one match per verse.
        QCOMPARE(matrix->total + matrix->unparsed, 3);
        for (const QString &key : matrix->cellKeys) {
            p.viewState().toggleCellFilter(key);
            const QList<LexemeOccurrence> inCell = rig.valueOf(p.occurrences());
            // A cell counts forms and the list counts verses. The two agree here only because each
            // verse holds a single match, which is also why looking at the first match is enough.
            QCOMPARE(int(inCell.size()), matrix->cell(key)->count);
            for (const LexemeOccurrence &row : inCell)
                QVERIFY(tokenMatchesCell(row.matches().first(), matrix->axes, key, matrix->gender));
            QCOMPARE(rig.valueOf(p.occurrenceTotal()), std::nullopt);
            p.viewState().clearCellFilter();
        }
    }

    // The lexicon's "Download" of the tagged text: the rows read after it are
    // the new files', not what the caches held from before.
    void occurrencesArriveOnceTheTaggedTextIsInstalled()
    {
        // A build that does not ship the tagged text.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        LexiconProvidersRig rig;
        LexiconProviders &p = rig.providers;
        rig.select(QStringLiteral("G0025"));
        QVERIFY(rig.valueOf(p.dossier())->stats);
        // The dossier has its statistics already, since the index is separate from the tagged
        // text; only the rows are missing.
        QVERIFY(rig.valueOf(p.occurrences()).isEmpty());
        rig.installTaggedFixtures();
        // QTRY_COMPARE evaluates the expression again until it matches, so the cell is read afresh
        // while the news of the pack makes its way through.
        QTRY_COMPARE(providerReferences(rig.valueOf(p.occurrences())), (QStringList{"john 3:16", "john 9:1", "john 9:2"}));
    }

    void aCellFilterWithoutAMatrixLeavesTheRows()
    {
        // A build that does not ship the tagged text.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        LexiconProvidersRig rig;
        rig.installTaggedFixtures();
        rig.select(QStringLiteral("H3068"));
        QCOMPARE(providerReferences(rig.valueOf(rig.providers.occurrences())), QStringList{"psalms 13:6"});
        // The number has a row in the fixture text but no parsing matrix, so there are no cells a
        // filter could refer to.
        QCOMPARE(rig.valueOf(rig.providers.parsingMatrix()), std::nullopt);
        // The key is set all the same. Without a matrix it is ignored; applying it would empty the
        // list.
        rig.providers.viewState().toggleCellFilter(QStringLiteral("Qal|Perfect"));
        QCOMPARE(providerReferences(rig.valueOf(rig.providers.occurrences())), QStringList{"psalms 13:6"});
    }

    void depthMeasureAndPinsLeaveTheConcordanceAlone()
    {
        LexiconProvidersRig rig;
        rig.installTaggedFixtures();
        LexiconProviders &p = rig.providers;
        rig.select(QStringLiteral("G0025"));
        QCOMPARE(rig.valueOf(p.occurrences()).size(), 3);
        QCOMPARE(rig.valueOf(p.occurrenceTotal()).has_value(), true);
        // Taken after both cells have been read, so their first evaluation is already in the
        // counts.
        const int occurrenceRuns = p.occurrences().evaluations();
        const int totalRuns = p.occurrenceTotal().evaluations();

        runToEnd(p.viewState().setDepth(LexiconDepth::reader));
        runToEnd(p.viewState().setMeasure(LexemeMeasure::raw));
        p.viewState().togglePinned(QStringLiteral("G5368"));
        // The comparison does follow the pin, so the change has been seen.
        QCOMPARE(strongsOf(rig.valueOf(p.comparison()).rows), (QStringList{"G0025", "G5368"}));
        // Gives a late evaluation the chance to show before the counts are compared; without the
        // turn it could slip past unnoticed.
        runToEnd(nextTurn());
        QCOMPARE(p.occurrences().evaluations(), occurrenceRuns);
        QCOMPARE(p.occurrenceTotal().evaluations(), totalRuns);

        // More rows do reload it.
        QVERIFY(rig.settledAfter(p.occurrences(), [&] { QVERIFY(p.viewState().showMoreConcordance(100)); }));
        // Exactly one more run: raising the row limit must reload the rows once, not once for each
        // input touched.
        QCOMPARE(p.occurrences().evaluations(), occurrenceRuns + 1);
    }

    // Until the pins are edited the comparison uses companions found automatically from the
    // English word. The first edit ends that for good within this slot, even when every pin is
    // removed again.
    void theComparisonFollowsThePinsOnceEdited()
    {
        LexiconProvidersRig rig;
        LexiconProviders &p = rig.providers;
        rig.select(QStringLiteral("G0026"));
        const LexiconAutoComparison automatic = rig.valueOf(p.autoComparison());
        QCOMPARE(automatic.english, std::optional<QString>("love"));
        QVERIFY(!automatic.strongs.isEmpty());
        const LexemeComparison comparison = rig.valueOf(p.comparison());
        QCOMPARE(strongsOf(comparison.rows).first(), QStringLiteral("G0026"));
        QVERIFY(comparison.rows.size() >= 2);
        // Rows after the first must come from the automatic list, but the list may hold companions
        // that are not shown.
        for (const QString &companion : strongsOf(comparison.rows).mid(1))
            QVERIFY2(automatic.strongs.contains(companion), qPrintable(companion));
        QCOMPARE(comparisonCorpora(comparison), QStringList{"TAGNT"});

        // The first pin joins the selected word, which stays in front, and the automatic
        // companions drop out.
        p.viewState().togglePinned(QStringLiteral("G5368"));
        QCOMPARE(rig.valueOf(p.autoComparison()), LexiconAutoComparison());
        QCOMPARE(strongsOf(rig.valueOf(p.comparison()).rows), (QStringList{"G0026", "G5368"}));
        p.viewState().togglePinned(QStringLiteral("G5368"));
        // The selected word is a pin like the others, so toggling it removes it. With no pins left
        // the comparison is empty and does not return to the automatic one.
        p.viewState().togglePinned(QStringLiteral("G0026"));
        QVERIFY(rig.valueOf(p.comparison()).rows.isEmpty());
        // The Hebrew number is adopted along with the others but gets no row, as rows stay in the
        // corpus of the Greek words.
        p.viewState().adoptComparison({"G0026", "G0025", "H0157"}, "G0026");
        QCOMPARE(strongsOf(rig.valueOf(p.comparison()).rows), (QStringList{"G0026", "G0025"}));
    }

    // Suggestions follow the language of the selected number and leave out that number and the
    // pins, so taking one never adds a word already in the comparison.
    void suggestionsStayInTheLanguageAndSkipThePins()
    {
        LexiconProvidersRig rig;
        LexiconProviders &p = rig.providers;
        rig.select(QStringLiteral("H0157"));
        const QStringList hebrew = strongsOf(rig.valueOf(p.comparisonSuggestions()));
        QVERIFY(hebrew.contains("H0160"));
        QVERIFY(hebrew.contains("H2617"));
        QVERIFY(!hebrew.contains("H0157"));
        for (const QString &strong : hebrew)
            QVERIFY2(strong.startsWith(QLatin1Char('H')), qPrintable(strong));

        // H2617 was among the suggestions above, so its absence now is due to the pin.
        p.viewState().togglePinned(QStringLiteral("H2617"));
        QVERIFY(!strongsOf(rig.valueOf(p.comparisonSuggestions())).contains("H2617"));

        // The language switches with the selection, although a Hebrew word was pinned a moment
        // ago.
        rig.select(QStringLiteral("G0026"));
        const QStringList greek = strongsOf(rig.valueOf(p.comparisonSuggestions()));
        QVERIFY(greek.contains("G0025"));
        QVERIFY(greek.contains("G5368"));
        for (const QString &strong : greek)
            QVERIFY2(strong.startsWith(QLatin1Char('G')) && strong != "G0026", qPrintable(strong));
    }

    void realFiguresOfTwoLexemes()
    {
        LexiconProvidersRig rig;
        LexiconProviders &p = rig.providers;
        rig.select(QStringLiteral("G0026"));
        const LexemeIndexPtr index = rig.valueOf(p.lexemeIndex());
        // The total counts verses, not occurrences; the author groups further down are compared
        // with the record's `count` instead.
        QCOMPARE(rig.valueOf(p.occurrenceTotal()), std::optional<int>(index->record("G0026")->verses));
        const LexiconRenderings renderings = rig.valueOf(p.renderings());
        QVERIFY(!renderings.stats.isEmpty());
        QCOMPARE(renderings.stats.first().rendering, QStringLiteral("love"));
        QCOMPARE(renderings.total, runToEnd(WordStudyService::instance().renderingTotalForStrong("G0026", "kjv")));
        QVERIFY(renderings.total > 0);
        const AuthorShare share = rig.valueOf(p.authorShare());
        // The groups must add up to all occurrences in the index, so a book that belongs to no
        // group, or to two, would show as a wrong sum.
        int shared = 0;
        for (const AuthorGroupStat &group : share.groups)
            shared += group.count;
        QCOMPARE(shared, index->record("G0026")->count);
        const std::optional<ResolvedThemeSet> peers = rig.valueOf(p.peerGroup());
        QVERIFY(peers);
        QVERIFY(strongsOf(peers->chips).contains("G0026"));

        // The sources in the preferred order, of the number's language only.
        const QList<LexiconEntryRecord> sources = rig.valueOf(p.sources());
        QVERIFY(!sources.isEmpty());
        // Starting at −1 makes the first comparison reject a source missing from the preferences,
        // for which indexOf gives −1. The strict order also rules out a source listed twice.
        qsizetype previous = -1;
        for (const LexiconEntryRecord &entry : sources) {
            const qsizetype position = rig.sourceOrder.preferredSourceIds().indexOf(entry.sourceId);
            QVERIFY2(position > previous, qPrintable(entry.sourceId));
            QVERIFY(entry.sourceId.startsWith(QStringLiteral("greek-")));
            previous = position;
        }

        // Selecting a Hebrew number moves everything to the other corpus, while the index read
        // earlier serves both languages.
        rig.select(QStringLiteral("H0430"));
        QCOMPARE(rig.valueOf(p.dossier())->stats->corpus.name, QStringLiteral("TAHOT"));
        QVERIFY(!comparisonCorpora(rig.valueOf(p.comparison())).contains("TAGNT"));
        QCOMPARE(rig.valueOf(p.occurrenceTotal()), std::optional<int>(index->record("H0430")->verses));
    }

    void theWordToResume()
    {
        LexiconProvidersRig rig;
        QCOMPARE(rig.valueOf(rig.providers.resume()), std::nullopt);
        // Two optionals are nested: the outer one says whether the cell settled in time, the inner
        // one whether there is a word to resume. Both are checked before the chip is read.
        const std::optional<std::optional<LexemeChip>> resumed =
            rig.settledAfter(rig.providers.resume(), [&] { rig.recents.record(QStringLiteral("G0026")); });
        QVERIFY(resumed && *resumed);
        QCOMPARE((*resumed)->strong, QStringLiteral("G0026"));
        // Compares addresses: the providers must expose the very store they were given, or words
        // recorded elsewhere would not show.
        QCOMPARE(&rig.providers.recentLexemes(), &rig.recents);
    }

    // The home's footer: the words after the newest, and the corpora Greek first.
    void theLandingFigures()
    {
        LexiconProvidersRig rig;
        LexiconProviders &p = rig.providers;
        QVERIFY(rig.valueOf(p.recentChips()).isEmpty());
        const std::optional<QList<LexemeChip>> one =
            rig.settledAfter(p.recentChips(), [&] { rig.recents.record(QStringLiteral("G0026")); });
        // The only word is also the newest, which the list leaves out, so the cell evaluates again
        // and is still empty.
        QVERIFY(one && one->isEmpty());
        // Nine words are now recorded. Leaving out the newest, G3056, eight remain from H7307 back
        // to G0026, and the list stops at seven, so it ends with G0025.
        for (const char *strong : {"G0025", "H0157", "G5368", "H0160", "H2617", "G4151", "H7307", "G3056"})
            rig.recents.record(QString::fromLatin1(strong));
        // Reads the stored value and not valueOf, treating a cell without one as an empty list,
        // until the evaluations set off by the eight records have settled.
        QTRY_COMPARE_WITH_TIMEOUT(p.recentChips().value().value_or(QList<LexemeChip>()).size(), 7, 30000);
        QCOMPARE(p.recentChips().value()->constFirst().strong, QStringLiteral("H7307"));
        QCOMPARE(p.recentChips().value()->constLast().strong, QStringLiteral("G0025"));

        const QList<LexiconCorpusOverview> corpora = rig.valueOf(p.corpusOverviews());
        QCOMPARE(corpora.size(), 2);
        QCOMPARE(corpora.at(0).label, QStringLiteral("Greek New Testament"));
        QCOMPARE(corpora.at(0).bookCount, 27);
        QCOMPARE(corpora.at(1).label, QStringLiteral("Hebrew Old Testament"));
        QCOMPARE(corpora.at(1).bookCount, 39);
        const QList<LexiconVocabularyShape> shapes = rig.valueOf(p.vocabularyShapes());
        QCOMPARE(shapes.size(), 2);
        // The shapes come in the same order as the corpora, Greek first.
        QVERIFY(shapes.at(0).isGreek);
        QCOMPARE(shapes.at(0).milestones.size(), 5);
        QVERIFY(shapes.at(0).hapaxCount > 0);
    }
};

LECTORIO_TEST(LexiconProvidersTest)
#include "lexicon_providers_test.moc"
