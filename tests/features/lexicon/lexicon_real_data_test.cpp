/*
 * Holds the built asset files found under LECTORIO_ASSETS to account, instead of small made-up
 * fixtures. Some tests parse a JSON asset on their own and compare it entry by entry with what the
 * lexicon loaders return; others pin a few words, such as G0026 and H0430, through the services.
 * The helpers turn raw JSON into the value types the loaders produce, so that plain equality
 * decides. Loads are asynchronous and are driven to their result by runToEnd. The loaded indexes
 * are reached through static functions, so the shared state is reset before and after each test.
 */
#include "features/lexeme_analysis/application/author_share.h"
#include "features/lexicon/application/finder_reference_step.h"
#include "features/lexicon/application/lexeme_peer_group.h"
#include "services/lexicon/index/lexeme_index.h"
#include "features/lexeme_analysis/application/lexeme_usage_line.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/lexicon/index/lexicon_finder_service.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "services/recents/recent_lexemes_store.h"
#include "support/temp_preferences.h"
#include "features/lexicon/application/root_family_index.h"
#include "lexicon_fixtures.h"
#include "services/bible/bible_canon.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_book_table.h"
#include "services/lexicon/lexicon_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A file that does not open gives a null value, and text that does not parse gives a discarded
// one, because the last argument of parse turns exceptions off. Neither is an object, so a single
// is_object() check catches both.
Json builtAssetJson(const QString &relative)
{
    QFile file(qEnvironmentVariable("LECTORIO_ASSETS") + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

// The book table is split by position: indexes below kOldTestamentBookCount are the Old Testament,
// the rest the New. The ids keep table order, which matters because they are compared as lists
// with a corpus's book order.
QStringList canonIds(bool newTestament)
{
    QStringList ids;
    // Comparing the two booleans lets one loop serve both halves: index 0 makes the left side
    // false, so the first book is taken only when newTestament is false.
    for (qsizetype i = 0; i < qsizetype(bibleBookTable().size()); ++i)
        if ((i >= kOldTestamentBookCount) == newTestament)
            ids << QString::fromLatin1(bibleBookTable()[std::size_t(i)].id);
    return ids;
}

// Resets the state shared through static functions. Without it, an index loaded by another test
// class from its fixtures could be compared here with the built files, or the built data could
// reach a later test.
void resetRealLexicon()
{
    AssetPacks::resetForTesting();
    LexemeIndex::resetForTesting();
    LexiconService::resetForTesting();
    LexiconFinderIndex::resetForTesting();
    RootFamilyIndex::resetForTesting();
    LexiconThemeCatalog::resetForTesting();
}

// Gives the undecoded text, since parseFinderIndex and parseFinderLemmas take text and not a
// parsed Json. A file that does not open gives an empty string.
QString builtAssetText(const QString &relative)
{
    QFile file(qEnvironmentVariable("LECTORIO_ASSETS") + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The type is checked first because get<std::string>() throws on a value that is not a string. A
// null Json therefore becomes an empty QString, which is what lets callers pass a null default for
// an optional key.
QString jsonText(const Json &value) { return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString(); }

// A lemma as the finder file's document states it.
FinderLemma documentLemma(const std::string &strong, const Json &entry)
{
    // Each text key may be absent: the null default passes through jsonText and leaves the field
    // empty, and a missing "n" counts as 0. The result is compared as a whole FinderLemma, so a
    // field added to that type has to be filled here too if the document carries it.
    FinderLemma lemma{.strong = QString::fromStdString(strong),
                      .lemma = jsonText(entry.value("l", Json())),
                      .translit = jsonText(entry.value("t", Json())),
                      .altTranslit = jsonText(entry.value("a", Json())),
                      .gloss = jsonText(entry.value("g", Json())),
                      .pronunciation = jsonText(entry.value("p", Json())),
                      .count = entry.value("n", 0)};
    // Kept in a local because value() returns a temporary and items() only refers to the object it
    // walks; chaining the two in the loop header could leave the loop reading a destroyed object.
    const Json renderings = entry.value("e", Json::object());
    for (const auto &[translation, rendering] : renderings.items())
        lemma.renderings.insert(QString::fromStdString(translation), jsonText(rendering));
    return lemma;
}

// Document order is kept, and the later list comparison depends on it. An element that is not a
// string would become an empty entry and not vanish, so it still shows up as a difference.
QStringList documentStrongs(const Json &numbers)
{
    QStringList strongs;
    for (const Json &number : numbers)
        strongs << jsonText(number);
    return strongs;
}

// Each pair is a number and how often it stands behind the word, so ["G3056", 200] becomes a
// rendering with strong G3056 and count 200. The at() calls throw on a pair that is too short.
QList<EnglishRendering> documentRenderings(const Json &pairs)
{
    QList<EnglishRendering> renderings;
    for (const Json &pair : pairs)
        renderings.push_back({jsonText(pair.at(0)), pair.at(1).get<int>()});
    return renderings;
}

// Reduces books to their ids, in order, so that a result can be compared with a literal list.
QStringList bookIds(const QList<CanonBook> &books)
{
    QStringList ids;
    for (const CanonBook &book : books)
        ids << book.id;
    return ids;
}

} // namespace

// The corpus figures the build writes from the KJV's Strong's tags.
class LexiconRealDataTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { resetRealLexicon(); }
    // Qt Test also runs this after a test that left early on a failed check, so a failure does not
    // leave the built data loaded.
    void cleanup() { resetRealLexicon(); }

    // Walks the Strong index document and looks each number up in the lexeme index, which proves
    // that nothing is missing. The comparison of totals after the loop proves the other direction.
    void theIndexAgreesWithTheStrongIndex()
    {
        const Json strongs = builtAssetJson(QStringLiteral("word_study/strong_index_kjv.json"));
        QVERIFY(strongs.is_object());
        const Json &numbers = strongs.at("strongs");
        const LexemeIndexPtr index = runToEnd(LexemeIndex::load());
        // Both corpora are dereferenced from here on, so the test has to stop now if either is
        // absent.
        QVERIFY(index->greek() && index->hebrew());
        // Equal lists mean that the Greek corpus covers exactly the New Testament books and the
        // Hebrew one exactly the Old, both in canon order.
        QCOMPARE(index->greek()->order, canonIds(true));
        QCOMPARE(index->hebrew()->order, canonIds(false));

        int checked = 0;
        int hebrewWithForms = 0;
        for (const auto &[key, figures] : numbers.items()) {
            const QString strong = QString::fromStdString(key);
            const LexemeRecord *record = index->record(strong);
            QVERIFY2(record, qPrintable(strong));
            QVERIFY2(record->count == figures.at("t").get<int>(), qPrintable(strong));
            QVERIFY2(record->verses == figures.at("v").get<int>(), qPrintable(strong));
            // The counts per book have to add up to the word's total: with 3, 1 and 2 in three
            // books, count must be 6. A book lost while reading would show here even if the total
            // was read correctly.
            int sum = 0;
            for (const int count : record->books)
                sum += count;
            QVERIFY2(sum == record->count, qPrintable(strong));
            // Only the Hebrew text names each word's lemma: the Greek lists no forms.
            if (strong.startsWith(QLatin1Char('G')))
                QVERIFY2(record->forms.isEmpty(), qPrintable(strong));
            else
                hebrewWithForms += record->forms.isEmpty() ? 0 : 1;
            // Reached only when the checks above held, as a failing QVERIFY2 returns from the
            // function.
            ++checked;
        }
        // Keys in a JSON object are unique and each one was found, so equal totals leave no room
        // for lemmas the document does not have.
        QCOMPARE(checked, int(index->greek()->lemmas.size() + index->hebrew()->lemmas.size()));
        // A floor and not an exact figure: Hebrew records without forms are allowed, but a build
        // that lost the forms on a large scale fails.
        QVERIFY2(hebrewWithForms > 7000, qPrintable(QString::number(hebrewWithForms)));

        // The word counts are the books' tagged references.
        for (const LexemeCorpus *corpus : {index->greek(), index->hebrew()}) {
            qint64 words = 0;
            for (const QString &book : corpus->order) {
                // value() answers 0 for an unknown book, so this also catches a book that is named
                // in the order but has no word count.
                QVERIFY2(corpus->books.value(book) > 0, qPrintable(book));
                words += corpus->books.value(book);
            }
            QCOMPARE(corpus->totalWords, words);
        }
    }

    void dossiersJoinTheEntryAndTheStatistics()
    {
        // The number is given in lower case and without padding on purpose. The dossier must bring
        // it to the four-digit form G0026, while displayStrong() drops the zeros again for the
        // reader.
        const LexemeDossier love = runToEnd(LexiconExplorerService::instance().dossier(QStringLiteral("g26")));
        QCOMPARE(love.strong, QStringLiteral("G0026"));
        QCOMPARE(love.displayStrong(), QStringLiteral("G26"));
        QCOMPARE(love.headword(), QStringLiteral("ἀγάπη"));
        QCOMPARE(love.languageLabel(), QStringLiteral("Greek"));
        QVERIFY(love.stats);
        QCOMPARE(love.stats->corpus.name, QStringLiteral("TAGNT"));
        QVERIFY(love.stats->record.count > 0);
        // The New Testament has 27 books, so the statistics must carry a row for each of them.
        QCOMPARE(love.stats->books.size(), 27);

        const LexemeDossier god = runToEnd(LexiconExplorerService::instance().dossier(QStringLiteral("H0430")));
        QCOMPARE(god.headword(), QStringLiteral("אלהים"));
        QVERIFY(god.isHebrew());
        QCOMPARE(god.languageLabel(), QStringLiteral("Hebrew"));
        QVERIFY(god.stats);
        QCOMPARE(god.stats->corpus.name, QStringLiteral("TAHOT"));
        // The Old Testament has 39 books, so more than 30 with at least one occurrence fits the
        // "Wide" label checked next.
        QVERIFY(god.stats->attestedBookCount() > 30);
        QCOMPARE(god.stats->dispersionInWords(), QStringLiteral("Wide"));
        // The real figures must also be full enough for the texts built on them: an author share
        // caption and a usage line.
        QVERIFY(AuthorShare::from(*god.stats).caption());
        const LexemeIndexPtr index = runToEnd(LexemeIndex::load());
        QVERIFY(LexemeUsageLine::forStrong(QStringLiteral("H0430"), *index));

        // Text that is no Strong's number keeps its text and has neither part.
        const LexemeDossier none = runToEnd(LexiconExplorerService::instance().dossier(QStringLiteral("agape")));
        QCOMPARE(none.strong, QStringLiteral("agape"));
        // The optional parts have to be empty here, and the headword falls back to the text that
        // was asked for.
        QVERIFY(!none.entry && !none.stats);
        QCOMPARE(none.headword(), QStringLiteral("agape"));
    }

    void findsWordsInTheImportedFinderIndex()
    {
        auto &finder = LexiconFinderService::instance();
        const QList<FinderLemma> agape = runToEnd(finder.original(QStringLiteral("agape")));
        QVERIFY(!agape.isEmpty());
        // Only the first result is pinned, since the ranking is what matters; the rest of the list
        // may change with the data.
        QCOMPARE(agape.front().strong, QStringLiteral("G0026"));
        QCOMPARE(agape.front().lemma, QStringLiteral("ἀγάπη"));
        QVERIFY(agape.front().count > 0);
        // The same word written with its accents and in Greek script, and then a number without
        // its leading zero, must each put the intended lemma first.
        QCOMPARE(runToEnd(finder.original(QStringLiteral("agápē"))).front().strong, QStringLiteral("G0026"));
        QCOMPARE(runToEnd(finder.original(QStringLiteral("ἀγάπη"))).front().strong, QStringLiteral("G0026"));
        QCOMPARE(runToEnd(finder.original(QStringLiteral("H430"))).front().strong, QStringLiteral("H0430"));

        const FinderEnglishResult love = runToEnd(finder.english(QStringLiteral("love"), QStringLiteral("kjv")));
        const QStringList greek = strongsOf(love.greek);
        const QStringList hebrew = strongsOf(love.hebrew);
        // indexOf gives -1 for an absent number. The first test rules that out for G0026, and the
        // strict comparison covers G0025: with G0026 at 0 and G0025 missing, 0 < -1 is false.
        QVERIFY2(greek.indexOf(QStringLiteral("G0026")) >= 0 && greek.indexOf(QStringLiteral("G0026")) < greek.indexOf(QStringLiteral("G0025")),
                 qPrintable(greek.join(u' ')));
        // The order is not one of word class: here the verb H0157 leads the noun H0160, while in
        // Greek the noun G0026 leads the verb G0025.
        QVERIFY2(hebrew.indexOf(QStringLiteral("H0157")) >= 0 && hebrew.indexOf(QStringLiteral("H0157")) < hebrew.indexOf(QStringLiteral("H0160")),
                 qPrintable(hebrew.join(u' ')));
        // Only the start of the headline is fixed, because what follows depends on the data.
        QVERIFY(love.headline().startsWith(QStringLiteral("\"love\" stands in for ")));
    }

    // Read in parts, the index holds what the whole document says: every
    // lemma, every key and every translation's English words.
    void theFinderIndexHoldsWhatItsDocumentSays()
    {
        // The file is read twice: once by the general JSON parser, as the reference, and once as
        // raw text for the parser under test.
        const Json document = builtAssetJson(QStringLiteral("lexicons/finder_index.json"));
        const QString text = builtAssetText(QStringLiteral("lexicons/finder_index.json"));
        QVERIFY(document.is_object() && document.contains("lemmas") && document.contains("keys") && document.contains("english"));
        const std::optional<LexiconFinderIndex> index = parseFinderIndex(text);
        QVERIFY(index);

        // Equal sizes together with a lookup of each document entry rule out both missing and
        // surplus lemmas. The same pairing is used for the tables below.
        QCOMPARE(index->lemmas.size(), qsizetype(document.at("lemmas").size()));
        for (const auto &[strong, entry] : document.at("lemmas").items()) {
            const FinderLemma *lemma = index->lemma(QString::fromStdString(strong));
            QVERIFY2(lemma && *lemma == documentLemma(strong, entry), strong.c_str());
        }
        // value() gives an empty string for an unknown character, which would equal an empty
        // replacement, so the size check is needed to notice such an entry missing.
        QCOMPARE(index->fold.size(), qsizetype(document.at("fold").size()));
        for (const auto &[character, replacement] : document.at("fold").items())
            QCOMPARE(index->fold.value(QString::fromStdString(character)), jsonText(replacement));

        QCOMPARE(index->keys().size(), qsizetype(document.at("keys").size()));
        for (const auto &[key, numbers] : document.at("keys").items())
            QVERIFY2(index->keys().value(QString::fromStdString(key)) == documentStrongs(numbers), key.c_str());

        // Collected in the order items() yields them; the comparison after the loop demands the
        // same order from englishTranslations().
        QStringList translations;
        for (const auto &[translation, words] : document.at("english").items()) {
            translations << QString::fromStdString(translation);
            const QHash<QString, QList<EnglishRendering>> *table = index->englishTable(translations.constLast());
            // The table comes back as a pointer and is dereferenced in the next checks, so an
            // unknown translation must end the test here.
            QVERIFY(table);
            QCOMPARE(table->size(), qsizetype(words.size()));
            for (const auto &[word, pairs] : words.items())
                QVERIFY2(table->value(QString::fromStdString(word)) == documentRenderings(pairs), word.c_str());
        }
        QCOMPARE(index->englishTranslations(), translations);

        // The named lemmas alone are the same lemmas.
        const QSet<QString> named{QStringLiteral("G0001"), QStringLiteral("G0026"), QStringLiteral("H0430"),
                                  QStringLiteral("H8674"), QStringLiteral("G5624"), QStringLiteral("G9999")};
        const std::optional<LexiconFinderIndex> lemmas = parseFinderLemmas(text, named);
        QVERIFY(lemmas);
        // Six names less the one without an entry: five lemmas. A parser that added an empty lemma
        // for G9999 would give six.
        QCOMPARE(lemmas->lemmas.size(), qsizetype(named.size() - 1));
        // For G9999 both lookups give a default lemma, so the loop needs no exception for it.
        for (const QString &strong : named)
            QCOMPARE(lemmas->lemmas.value(strong), index->lemmas.value(strong));
    }

    // A gloss is quoted where it is shown (the word history's "patḗr (“a father”)"): none carries quote marks.
    void noGlossCarriesQuoteMarks()
    {
        const Json document = builtAssetJson(QStringLiteral("lexicons/finder_index.json"));
        // Offenders are collected first, so that the failure message can name up to ten of them at
        // once.
        QStringList quoted;
        for (const auto &[strong, entry] : document.at("lemmas").items())
            if (jsonText(entry.value("g", Json())).contains(QLatin1Char('"')))
                quoted << QString::fromStdString(strong);
        QVERIFY2(quoted.isEmpty(), qPrintable(quoted.mid(0, 10).join(u' ')));
        // Pins one known gloss. Without it the loop would also pass if the glosses were stored
        // under another key, because jsonText would then find only empty strings.
        QCOMPARE(jsonText(document.at("lemmas").at("G3962").value("g", Json())), QStringLiteral("a father"));
    }

    // Today's pool carries the whole index's transliterations and glosses for every word it names.
    void theQuizPoolPolishesItsWordsFromTheFinderIndex()
    {
        // Declared before the store of recent words because its callback holds a reference to this
        // object; locals are destroyed in reverse order, so the preferences outlive it.
        TempPreferences preferences;
        // The callbacks supply the preference store, the user's id and the name of a key for that
        // user: a base of "x" becomes "x_user_r".
        RecentLexemesStore recents(UserKeys{[&preferences]() -> PreferenceStore & { return preferences.store(); },
                                            [] { return QStringLiteral("user_r"); },
                                            [](const QString &base) { return base + QStringLiteral("_user_r"); }});
        recents.record(QStringLiteral("G3056"));
        recents.record(QStringLiteral("H7965"));
        // A fixed time is passed in as now, so the expected pool does not depend on the clock of
        // the machine.
        const QDateTime day(QDate(2026, 3, 14), QTime(9, 0));
        const LexiconQuizPool pool = runToEnd(loadLexiconQuizPool({.now = day, .recents = &recents}));
        QVERIFY(pool.chips.size() >= kLexiconQuizRoundSize);
        QVERIFY(pool.finderIndex);
        const QStringList strongs = strongsOf(pool.chips);
        // Both words recorded above must have found their way into the pool.
        QVERIFY(strongs.contains(QStringLiteral("G3056")) && strongs.contains(QStringLiteral("H7965")));

        // The whole index is the reference. The pool's own index is only asked about the words of
        // its chips, and for those it must agree in each field of the lemma.
        const LexiconFinderIndexPtr whole = runToEnd(LexiconFinderIndex::load());
        for (const LexemeChip &chip : pool.chips) {
            const FinderLemma *lemma = whole->lemma(chip.strong);
            QVERIFY2(lemma, qPrintable(chip.strong));
            QVERIFY2(pool.finderIndex->lemma(chip.strong) && *pool.finderIndex->lemma(chip.strong) == *lemma,
                     qPrintable(chip.strong));
            // Polishing again with the whole index must change nothing, which shows that the chips
            // already carry what it has to offer.
            QCOMPARE(polishQuizChip(chip, whole), chip);
        }
    }

    void stepsThroughTheRealCanon()
    {
        const QList<CanonBook> books = runToEnd(BibleCanon::instance().books());
        QCOMPARE(books.size(), 66);
        // A complete reference leaves nothing to pick, so there is no step.
        QCOMPARE(finderReferenceStep(QStringLiteral("John 3:16"), books), std::nullopt);
        // The trailing colon settles the chapter and leaves the verse open.
        const auto chapterThree = finderReferenceStep(QStringLiteral("John 3:"), books);
        QVERIFY(chapterThree && std::holds_alternative<FinderPickVerse>(*chapterThree));
        QCOMPARE(std::get<FinderPickVerse>(*chapterThree).book.id, QStringLiteral("john"));
        QCOMPARE(std::get<FinderPickVerse>(*chapterThree).chapter, 3);
        const auto john = finderReferenceStep(QStringLiteral("John"), books);
        QVERIFY(john && std::holds_alternative<FinderPickChapter>(*john));
        QCOMPARE(std::get<FinderPickChapter>(*john).book.id, QStringLiteral("john"));
        // The typed name also fits the three letters, which are offered beside the Gospel and not
        // in place of it.
        QCOMPARE(bookIds(std::get<FinderPickChapter>(*john).others), QStringList({"1-john", "2-john", "3-john"}));
        const auto jude = finderReferenceStep(QStringLiteral("Jude"), books);
        QVERIFY(jude && std::holds_alternative<FinderPickVerse>(*jude));
        QCOMPARE(std::get<FinderPickVerse>(*jude).book.id, QStringLiteral("jude"));
        // Jude has a single chapter, so the choice of chapter is skipped and verses of chapter 1
        // are offered at once.
        QCOMPARE(std::get<FinderPickVerse>(*jude).chapter, 1);
        // Inputs that must give no step: a chapter without a colon, a chapter past John's 21, a
        // number without a book, and a number too large for a 32-bit int, which must not wrap
        // round to a chapter that exists.
        for (const char *typed : {"Jude 1", "John 22", "3", "John 99999999999"})
            QVERIFY2(!finderReferenceStep(QString::fromLatin1(typed), books), typed);
    }

    void resolvesTheBuiltInSetsAndPeerGroups()
    {
        const LexiconThemeCatalog catalog = runToEnd(LexiconThemeCatalog::load());
        QCOMPARE(catalog.sets.size(), 5);
        QCOMPARE(catalog.containing(QStringLiteral("G0026")).front().id, QStringLiteral("bespoke:love"));
        const QList<ResolvedThemeSet> resolved = runToEnd(resolveThemeSets(catalog.sets));
        QCOMPARE(resolved.size(), 5);
        const ResolvedThemeSet &love = resolved.front();
        QCOMPARE(love.set.id, QStringLiteral("bespoke:love"));
        // Equality with the set's own list shows that no word was dropped and that chips keeps the
        // order of the set.
        QCOMPARE(strongsOf(love.chips), love.set.strongs);
        QCOMPARE(strongsOf(love.greek()), QStringList({"G0025", "G0026", "G5368"}));
        QCOMPARE(love.summary(), QStringLiteral("3 Greek and 3 Hebrew words"));

        const std::optional<ResolvedThemeSet> hell = runToEnd(LexemePeerGroup::resolve(QStringLiteral("H7585"), QStringLiteral("kjv")));
        QVERIFY(hell);
        // The "bespoke:" id shows that a curated set was used and not a group computed from the
        // KJV renderings.
        QCOMPARE(hell->set.id, QStringLiteral("bespoke:hell"));

        // A word in no curated set: the originals behind its KJV rendering.
        const LexiconFinderIndexPtr finder = runToEnd(LexiconFinderIndex::load());
        // Asked of the finder index directly, so that the title expected below does not come from
        // the group being tested.
        const std::optional<QString> rendering = finder->topRenderingFor(QStringLiteral("G2316"), QStringLiteral("kjv"));
        QVERIFY(rendering);
        const std::optional<ResolvedThemeSet> god = runToEnd(LexemePeerGroup::resolve(QStringLiteral("G2316"), QStringLiteral("kjv")));
        QVERIFY(god);
        QCOMPARE(god->set.title, QStringLiteral("Your Bible also calls these “") + *rendering + QStringLiteral("”"));
        QVERIFY(god->greek().size() <= 6 && god->hebrew().size() <= 6);
        // Rebuilds how often each number stands behind the rendering. Every chip except the word
        // itself needs at least 3; one that is not behind the rendering at all reads as 0 and
        // fails as well.
        QHash<QString, int> counts;
        for (const EnglishRendering &behind : finder->searchEnglish(*rendering, QStringLiteral("kjv")))
            counts.insert(behind.strong, behind.count);
        for (const LexemeChip &chip : god->chips)
            QVERIFY2(chip.strong == QStringLiteral("G2316") || counts.value(chip.strong) >= 3, qPrintable(chip.strong));
    }

    void groupsTheDictionariesIntoRootFamilies()
    {
        const RootFamilyIndexPtr index = runToEnd(RootFamilyIndex::load());
        QVERIFY(index->families.size() > 1000);
        const RootFamily *love = index->familyFor(QStringLiteral("G0026"));
        QVERIFY(love);
        QCOMPARE(love->rootStrong, QStringLiteral("G0025"));
        QVERIFY(love->contains(QStringLiteral("G0027")));
        // Only the closing words are compared, as the beginning of the sentence depends on the
        // family.
        QVERIFY(love->describe(QStringLiteral("G0025")).endsWith(QStringLiteral("Strong's numbers each of them separately.")));
        // Every word's chain ends in its family, and every family's root leads it.
        int walked = 0;
        // Explicit iterators are used because the loop needs the keys, which a range-based loop
        // over the hash would not give.
        for (auto at = index->index.cbegin(); at != index->index.cend(); ++at) {
            const RootFamily *family = index->familyFor(at.key());
            QVERIFY2(family && family->memberFor(at.key()), qPrintable(at.key()));
            // rootStrong is optional, so it is tested before it is read; the root must also be the
            // first member.
            QVERIFY2(family->rootStrong && family->members.front().strong == *family->rootStrong, qPrintable(at.key()));
            // An empty chain is accepted. Otherwise the last link must name a parent, and that
            // parent must belong to the same family.
            const QList<RootFamilyMember> chain = family->chainFor(at.key());
            if (!chain.isEmpty())
                QVERIFY2(chain.back().parent && family->memberFor(*chain.back().parent), qPrintable(at.key()));
            ++walked;
        }
        QCOMPARE(walked, int(index->index.size()));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file;
// without it the generated meta-object code would be missing at link time.
LECTORIO_TEST(LexiconRealDataTest)
#include "lexicon_real_data_test.moc"
