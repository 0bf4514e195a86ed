/*
 * Tests theme sets, word chips and peer groups against small JSON files, so that each expected
 * order, title and sentence can be worked out from numbers given here. Sets name Strong's numbers,
 * which are resolved to chips from the dictionary, index and copy files; a resolved set then
 * writes its titles, summary and blurb from its chips. Peer groups add a finder index of English
 * renderings and fall back on it when no curated set will do. The files have to be written before
 * the load that is meant to see them.
 */
#include "features/lexicon/application/lexeme_chip.h"
#include "features/lexicon/application/lexeme_peer_group.h"
#include "features/lexeme_analysis/application/lexeme_usage_line.h"
#include "features/lexicon/application/lexicon_theme_set.h"
#include "lexicon_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Each entry serves a case: G0026 has spaces round its lemma, G0025 differs from it in gloss only
// by a capital, G1067 has a transliteration equal to its gloss, G0086 has no transliteration, and
// G5020 has no gloss.
const QByteArray kChipGreek = R"({
  "G0026": {"strong_number": "G0026", "lemma": " ἀγάπη ", "gloss": "love", "metadata": {"translit": "agápē", "pron": "ag-ah-pay"}},
  "G0025": {"strong_number": "G0025", "lemma": "ἀγαπάω", "gloss": "Love", "metadata": {"translit": "agapáō"}},
  "G5368": {"strong_number": "G5368", "lemma": "φιλέω", "gloss": "to be fond of", "metadata": {"translit": "philéō"}},
  "G1067": {"strong_number": "G1067", "lemma": "γέεννα", "gloss": "hell", "metadata": {"translit": "hell"}},
  "G0086": {"strong_number": "G0086", "lemma": "ᾅδης", "gloss": "hell"},
  "G5020": {"strong_number": "G5020", "lemma": "ταρταρόω", "metadata": {"translit": "tartaróō"}}})";
// Holds only one Hebrew word of the love set and the one of the hell set, so that other numbers of
// the love set stay unresolved.
const QByteArray kChipHebrew = R"({
  "H0157": {"strong_number": "H0157", "lemma": "אהב", "gloss": "love", "metadata": {"translit": "ʼâhab"}},
  "H7585": {"strong_number": "H7585", "lemma": "שאול", "gloss": "grave", "metadata": {"translit": "shᵉʼôwl"}}})";
// "n" is a word's total, "b" its count per book and "f" its forms with their counts. G7777, G7778
// and G3056 stand in no dictionary above, so they are known from here alone, and only G7777 has a
// form to show as its lemma.
const QByteArray kChipIndex = R"({"corpora": {
  "TAGNT": {"order": ["john", "jude"], "books": {"john": 1000, "jude": 100},
            "lemmas": {"G0026": {"n": 116, "b": {"john": 116}}, "G0025": {"n": 143, "b": {"john": 143}},
                       "G5368": {"n": 25, "b": {"john": 25}}, "G1067": {"n": 12, "b": {"john": 12}},
                       "G0086": {"n": 11, "b": {"jude": 11}}, "G5020": {"n": 1, "b": {"jude": 1}},
                       "G7777": {"n": 3, "b": {"jude": 3}, "f": [["λόγια", 3]]}, "G7778": {"n": 2, "b": {"jude": 2}},
                       "G3056": {"n": 330, "b": {"john": 330}}}},
  "TAHOT": {"order": ["genesis"], "books": {"genesis": 500},
            "lemmas": {"H0157": {"n": 208, "b": {"genesis": 208}}, "H7585": {"n": 65, "b": {"genesis": 65}}}}}})";
// Written copy for G5368 only. The spaces round the usage text are there to be trimmed.
const QByteArray kChipCopy = R"({"entries": {"G5368": {"label": "philéō — fondness", "usage": "  Mostly in John. "}}})";

// Takes the lemmas, the numbers behind "word" and those behind "saying". "lonely" has a single
// number behind it, which makes a word without peers.
const char *const kPeerFinderShape = R"({"lemmas": {%1}, "english": {"kjv": {"word": [%2], "lonely": [["G7778", 9]]},
                                                      "web": {"saying": [%3]}}})";

// Renderings for computed peer groups: "word" behind G3056 is shared with
// seven Greek and seven Hebrew numbers, one of them rare.
QByteArray peerFinderIndex()
{
    // "e" gives a lemma's rendering per translation: G3056 is "word" in the KJV but "saying" in
    // the WEB, so the same number leads to two different groups.
    QStringList lemmas{R"("G3056": {"e": {"kjv": "word", "web": "saying"}})", R"("G7778": {"e": {"kjv": "lonely"}})",
                       R"("G5020": {"e": {"kjv": "hell"}})"};
    QStringList word{R"(["G3056", 200])"};
    QStringList saying{R"(["G3056", 20])", R"(["G0026", 3])"};
    // Adds G7700 to G7706 with counts 50 down to 44, and H7700 to H7706 with 40 down to 34. Seven
    // in each language is one more than a group takes, so the cap is really put to work.
    for (int i = 0; i < 7; ++i) {
        word << QStringLiteral(R"(["G%1", %2])").arg(7700 + i).arg(50 - i) << QStringLiteral(R"(["H%1", %2])").arg(7700 + i).arg(40 - i);
        lemmas << QStringLiteral(R"("G%1": {})").arg(7700 + i) << QStringLiteral(R"("H%1": {})").arg(7700 + i);
    }
    // The low counts come last: G0026 with 2 is too rare for a group. A count of 3 is enough, as
    // the "saying" list shows, where G0026 has exactly that.
    word << R"(["G0026", 2])" << R"(["G0025", 3])";
    // The three texts go in with one arg() call, which replaces the placeholders in a single pass
    // and so does not search the inserted text for further ones.
    return QString::fromUtf8(kPeerFinderShape)
        .arg(lemmas.join(u','), word.join(u','), saying.join(u','))
        .toUtf8();
}

// An index that knows the peers' counts, so that they resolve to chips.
QByteArray peerLexemeIndex()
{
    // Totals are all that is given, without books or forms. That is enough for a number to resolve
    // to a chip, whose title is then the number itself if no dictionary knows it.
    QStringList greek{R"("G3056": {"n": 330})", R"("G0026": {"n": 116})", R"("G0025": {"n": 143})", R"("G7778": {"n": 2})",
                      R"("G5020": {"n": 1})"};
    QStringList hebrew{R"("H7585": {"n": 65})"};
    // These totals rise with i while the counts behind "word" fall, so the two orders cannot be
    // mistaken for one another.
    for (int i = 0; i < 7; ++i) {
        greek << QStringLiteral(R"("G%1": {"n": %2})").arg(7700 + i).arg(10 + i);
        hebrew << QStringLiteral(R"("H%1": {"n": %2})").arg(7700 + i).arg(20 + i);
    }
    return QStringLiteral(R"({"corpora": {"TAGNT": {"lemmas": {%1}}, "TAHOT": {"lemmas": {%2}}}})")
        .arg(greek.join(u','), hebrew.join(u','))
        .toUtf8();
}

QStringList setIds(const QList<LexiconThemeSet> &sets)
{
    QStringList ids;
    for (const LexiconThemeSet &set : sets)
        ids << set.id;
    return ids;
}

// Joins number and title, as in "G0026:love (agápē)", so that one comparison covers the order of
// the chips and their wording.
QStringList chipTitles(const QList<LexemeChip> &chips)
{
    QStringList titles;
    for (const LexemeChip &chip : chips)
        titles << chip.strong + QLatin1Char(':') + chip.title();
    return titles;
}

// With no gloss or transliteration, the texts built from such a chip depend only on the letter of
// its number and its count.
LexemeChip countedChip(const QString &strong, int count) { return {.strong = strong, .lemma = strong, .count = count}; }

} // namespace

// Tests that load files create their own LexiconFixtures; writesTheTexts works on values in memory
// and needs none.
class LexiconThemeSetTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildsTheCatalogue()
    {
        LexiconFixtures fixtures;
        const LexiconThemeCatalog builtIn = runToEnd(LexiconThemeCatalog::load());
        // With no theme file written yet, the catalogue consists of the built-in sets in this
        // fixed order, which the positions used below rely on.
        QCOMPARE(setIds(builtIn.sets),
                 QStringList({"bespoke:love", "bespoke:hell", "bespoke:time", "bespoke:spirit", "bespoke:word"}));
        QCOMPARE(builtIn.sets.front().title, QStringLiteral("The words behind \"love\""));
        QCOMPARE(builtIn.sets.at(3).hebrewCount(), 2);
        QCOMPARE(builtIn.sets.at(3).greekCount(), 1);

        // Written after a first load on purpose: the next load must pick up the new file and not
        // repeat the earlier catalogue.
        fixtures.write(QStringLiteral("lexicons/theme_sets.json"), LexiconFixtures::fixtureFile(QStringLiteral("lexicons/theme_sets.json")));
        const LexiconThemeCatalog catalog = runToEnd(LexiconThemeCatalog::load());
        QCOMPARE(catalog.sets.size(), 12);
        // Sets from the file follow the five built-in ones, 5 + 7 = 12, so index 5 is the first of
        // them and index 6 is "file:peace".
        QCOMPARE(setIds(catalog.sets.mid(5)), QStringList({"file:grace", "file:peace", "file:faith", "file:joy", "file:truth",
                                                            "file:glory", "file:mercy"}));
        const LexiconThemeSet &peace = catalog.sets.at(6);
        QCOMPARE(peace.strongs, QStringList({"H7965", "G1515", "G0026"}));
        QCOMPARE(peace.subtitle, QStringLiteral("Wholeness and rest"));
        QVERIFY(peace.blurb.isEmpty());
        // A word may belong to several sets. They come back in catalogue order, which puts a
        // built-in set ahead of those from the file.
        QCOMPARE(setIds(catalog.containing(QStringLiteral("G0026"))), QStringList({"bespoke:love", "file:peace"}));
        QCOMPARE(setIds(catalog.containing(QStringLiteral("H2617"))), QStringList({"bespoke:love", "file:grace", "file:mercy"}));
        // The lookup is exact: a lower-case number finds nothing, so callers must pass the padded
        // upper-case form.
        QVERIFY(catalog.containing(QStringLiteral("g0026")).isEmpty());

        // Text that does not parse gives no value, while valid JSON whose "sets" is not an array
        // gives an empty list, so the two cases can be told apart.
        QVERIFY(!parseLexiconThemeSets(QStringLiteral("{")));
        QVERIFY(parseLexiconThemeSets(QStringLiteral(R"({"sets": {}})"))->isEmpty());
    }

    void resolvesChips()
    {
        LexiconFixtures fixtures;
        fixtures.write(QStringLiteral("lexicons/greek-backup.json"), kChipGreek);
        fixtures.write(QStringLiteral("lexicons/hebrew-backup.json"), kChipHebrew);
        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), kChipIndex);
        fixtures.write(QStringLiteral("lexicons/lexeme_copy.json"), kChipCopy);

        const std::optional<LexemeChip> love = runToEnd(resolveChip(QStringLiteral("G0026")));
        QVERIFY(love);
        // The spaces round the lemma in the fixture are gone.
        QCOMPARE(love->lemma, QStringLiteral("ἀγάπη"));
        QCOMPARE(love->translit, QStringLiteral("agápē"));
        QCOMPARE(love->pronunciation, QStringLiteral("ag-ah-pay"));
        QCOMPARE(love->count, 116);
        // A label comes only from the copy file, which has none for this word, so the title falls
        // back to the gloss.
        QCOMPARE(love->label, std::nullopt);
        QVERIFY(love->usage);
        // Without written copy the usage line is worked out from the index, so it must equal the
        // line computed directly.
        QCOMPARE(love->usage, LexemeUsageLine::forStrong(QStringLiteral("G0026"), *runToEnd(LexemeIndex::load())));
        QCOMPARE(love->title(), QStringLiteral("love"));

        const std::optional<LexemeChip> phileo = runToEnd(resolveChip(QStringLiteral("G5368")));
        // The label from the copy file wins over the gloss "to be fond of", and its usage text
        // replaces the computed line.
        QCOMPARE(phileo->title(), QStringLiteral("philéō — fondness"));
        QCOMPARE(phileo->usage, QStringLiteral("Mostly in John."));
        // Known to the index alone: its first form, else the number.
        QCOMPARE(runToEnd(resolveChip(QStringLiteral("G7777")))->lemma, QStringLiteral("λόγια"));
        // G7778 has neither a dictionary entry nor a form, which leaves only the number to show.
        QCOMPARE(runToEnd(resolveChip(QStringLiteral("G7778")))->title(), QStringLiteral("G7778"));
        QVERIFY(!runToEnd(resolveChip(QStringLiteral("G4444"))));

        // No number of the third set is known to any file, so the set is dropped and two of the
        // three remain.
        const QList<ResolvedThemeSet> resolved = runToEnd(resolveThemeSets(
            {builtInLexiconThemeSets().at(0), builtInLexiconThemeSets().at(1),
             LexiconThemeSet{.id = "file:none", .strongs = {"G4444", "H4444", "G4445"}}}));
        QCOMPARE(resolved.size(), 2);
        const ResolvedThemeSet &loveSet = resolved.front();
        QCOMPARE(loveSet.chips.size(), 4); // H0160 and H2617 are unknown here
        // Commonest first; two Greek "love" glosses told apart by transliteration.
        QCOMPARE(chipTitles(loveSet.greek()),
                 QStringList({"G0025:Love (agapáō)", "G0026:love (agápē)", "G5368:philéō — fondness"}));
        // The gloss is again "love" but stays plain: titles are told apart only within a language.
        // Among the Greek words "Love" and "love" did clash, so case is ignored.
        QCOMPARE(chipTitles(loveSet.hebrew()), QStringList({"H0157:love"}));
        // The plural follows the total of four words, not the single Hebrew one.
        QCOMPARE(loveSet.summary(), QStringLiteral("3 Greek and 1 Hebrew words"));
        // A set that has its own blurb keeps it; the sentence built from counts is only for sets
        // without one.
        QCOMPARE(loveSet.blurbText(), builtInLexiconThemeSets().front().blurb);

        // A transliteration equal to the gloss, or missing, gives way to the number.
        const ResolvedThemeSet &hell = resolved.at(1);
        // G5020 has no gloss, so its transliteration is its title and clashes with nothing. The
        // order follows the counts 12, 11 and 1.
        QCOMPARE(chipTitles(hell.greek()), QStringList({"G1067:hell (G1067)", "G0086:hell (G0086)", "G5020:tartaróō"}));
    }

    void writesTheTexts()
    {
        // The highest and lowest counts, 100 and 3, are found whatever the order of the chips,
        // which here is 20, 100, 3.
        const ResolvedThemeSet three{{.id = "file:x"}, {countedChip("G1", 20), countedChip("G2", 100), countedChip("G3", 3)}};
        QCOMPARE(three.blurbText(), QStringLiteral("Three different originals arrive in English as one word — three Greek. "
                                                   "The commonest of them occurs 100 times; the rarest, 3."));
        // Only one chip has a count above 0, so there is nothing to compare and the second
        // sentence is left out.
        const ResolvedThemeSet mixed{{.id = "file:y"}, {countedChip("H1", 5), countedChip("G2", 0), countedChip("H3", 0)}};
        QCOMPARE(mixed.blurbText(),
                 QStringLiteral("Three different originals arrive in English as one word — one Greek and two Hebrew."));
        // Equal counts have no commonest or rarest, so the second sentence is left out here too.
        const ResolvedThemeSet equal{{.id = "file:z"}, {countedChip("G1", 4), countedChip("G2", 4)}};
        QCOMPARE(equal.blurbText(), QStringLiteral("Two different originals arrive in English as one word — two Greek."));
        QList<LexemeChip> eleven;
        for (int i = 0; i < 11; ++i)
            eleven << countedChip(QStringLiteral("H%1").arg(i), 0);
        // Eleven is written in digits, both for the total and for the language.
        QCOMPARE(ResolvedThemeSet({{}, eleven}).blurbText(),
                 QStringLiteral("11 different originals arrive in English as one word — 11 Hebrew."));
        // The set's own blurb comes first even when chips are present, and is trimmed.
        QCOMPARE(ResolvedThemeSet({{.blurb = "  Kept.  "}, eleven}).blurbText(), QStringLiteral("Kept."));

        // A language with no words is left out of the summary, and a single word takes the
        // singular.
        QCOMPARE(themeSetSummary(2, 3), QStringLiteral("2 Greek and 3 Hebrew words"));
        QCOMPARE(themeSetSummary(1, 0), QStringLiteral("1 Greek word"));
        QCOMPARE(themeSetSummary(0, 1), QStringLiteral("1 Hebrew word"));
        QCOMPARE(themeSetSummary(0, 0), QStringLiteral("No words"));
        // The second argument asks for a capital, as needed at the start of a sentence.
        QCOMPARE(lexiconCountWord(3, true), QStringLiteral("Three"));
        QCOMPARE(lexiconCountWord(0), QStringLiteral("zero"));
        QCOMPARE(lexiconCountWord(11), QStringLiteral("11"));

        // A title already standing for itself stays.
        const LexemeChip bare{.strong = "G9"};
        QCOMPARE(bare.disambiguated(), bare);
        // A transliteration equal to the number would only give "G9 (G9)", so no label is set.
        const LexemeChip same{.strong = "G9", .translit = "G9"};
        QCOMPARE(same.disambiguated().label, std::nullopt);
    }

    void findsPeerGroups()
    {
        LexiconFixtures fixtures;
        fixtures.write(QStringLiteral("lexicons/greek-backup.json"), kChipGreek);
        fixtures.write(QStringLiteral("lexicons/hebrew-backup.json"), kChipHebrew);
        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), peerLexemeIndex());
        fixtures.write(QStringLiteral("lexicons/finder_index.json"), peerFinderIndex());

        // Curated first, whatever the translation calls the word.
        const std::optional<ResolvedThemeSet> hell = runToEnd(LexemePeerGroup::resolve(QStringLiteral("H7585"), QStringLiteral("web")));
        QVERIFY(hell);
        QCOMPARE(hell->set.id, QStringLiteral("bespoke:hell"));
        // H7585 and three Greek words. G1067 and G0086 are missing from this test's index and
        // resolve through the dictionary alone.
        QCOMPARE(hell->chips.size(), 4);

        // The curated word set resolves to G3056 alone and is passed over.
        // Computed: at most six per language, rare renderings skipped.
        const std::optional<ResolvedThemeSet> word = runToEnd(LexemePeerGroup::resolve(QStringLiteral("G3056"), QStringLiteral("kjv")));
        QVERIFY(word);
        QCOMPARE(word->set.id, QStringLiteral("computed:word"));
        QCOMPARE(word->set.title, QStringLiteral("Your Bible also calls these “word”"));
        QCOMPARE(word->set.subtitle, QStringLiteral("One English word standing in for several originals"));
        // A computed group leaves the list of numbers empty; its members are found only in the
        // chips.
        QVERIFY(word->set.strongs.isEmpty());
        // The word that was asked about leads its own group.
        QCOMPARE(word->chips.front().strong, QStringLiteral("G3056"));
        // The six include G3056 itself, so only five of the seven made-up Greek numbers fit in.
        QCOMPARE(word->greek().size(), 6);
        QCOMPARE(word->hebrew().size(), 6);
        // Twelve is the six Greek and six Hebrew words left after the cap, not the larger number
        // listed behind "word".
        QCOMPARE(word->set.blurb, QStringLiteral("12 originals arrive in your Bible as the one English word \"word\". What "
                                                 "separates them is where and how often each is actually used."));
        QVERIFY(std::none_of(word->chips.cbegin(), word->chips.cend(),
                             [](const LexemeChip &chip) { return chip.strong == QStringLiteral("G0026"); }));

        // In the WEB the same word is "saying", shared with one principal peer.
        const std::optional<ResolvedThemeSet> saying = runToEnd(LexemePeerGroup::resolve(QStringLiteral("G3056"), QStringLiteral("web")));
        QVERIFY(saying);
        // Two words are enough for a group. G3056 is in no dictionary here and shows its number,
        // and "love" needs no addition because nothing else in the group has that title.
        QCOMPARE(chipTitles(saying->chips), QStringList({"G3056:G3056", "G0026:love"}));

        // A number in no curated set whose rendering no other word shares: none.
        QVERIFY(!runToEnd(LexemePeerGroup::resolve(QStringLiteral("G7778"), QStringLiteral("kjv"))));
        // No rendering at all: none.
        QVERIFY(!runToEnd(LexemePeerGroup::resolve(QStringLiteral("G4444"), QStringLiteral("kjv"))));
    }
};

LECTORIO_TEST(LexiconThemeSetTest)
#include "lexicon_theme_set_test.moc"
