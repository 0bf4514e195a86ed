/*
 * Checks the path from a translation to the Strong's number behind one of its words. A source name
 * gives a map of book files, a file is parsed into verses of tokens, and alignVerseTokens turns
 * one verse into a map from word and occurrence to number. The static helpers that choose a token
 * and list the words sharing its number are tested on those same verses. KJV and WEB files are
 * read without a pack, while the BSB and the tagged original texts have to be installed first.
 */
#include "services/word_study/word_study_service.h"
#include "study_pack_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kBsbJohn = QStringLiteral("assets/bible/sources/bsb/73-JHNeng-bsb.usfm");

WordStudyService &study() { return WordStudyService::instance(); }

// Called by each test that needs the BSB. Before it runs, the service finds no BSB files, which
// packInstalledAfterAMissIsUsedAtOnce depends on.
void installBsb(StudyPackFixtures &fixtures)
{
    fixtures.install(QStringLiteral("word-study-sources"), QStringLiteral("sources/bsb"),
                     QStringLiteral("assets/bible/sources/bsb/"));
}

ParsedUsfmVerse sourceVerse(const char *book, int chapter, const char *source, int verse)
{
    const std::optional<ParsedUsfmVerse> found = runToEnd(
        study()._loadVerseFromSource(QString::fromLatin1(book), chapter, QString::fromLatin1(source), verse));
    // The QVERIFY macros return without a value when they fail and so do not compile in a function
    // that returns one. Throwing stops the test here instead of reading an empty optional.
    if (!found)
        throw std::runtime_error(std::string("no verse ") + book);
    return *found;
}

} // namespace

class WordStudySourcesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsFilesByTheirBookCode()
    {
        StudyPackFixtures fixtures;
        const QHash<QString, QString> kjv = runToEnd(study()._loadSourceBookAssetMap(QStringLiteral("kjv")));
        QCOMPARE(kjv.size(), 66);
        // The number in front is not the book's place in the canon: John has 73 here and 43 in the
        // metadata. The book is told by the three letters after the dash.
        QCOMPARE(kjv.value(QStringLiteral("john")), QStringLiteral("assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm"));
        QCOMPARE(kjv.value(QStringLiteral("genesis")), QStringLiteral("assets/bible/sources/kjv/02-GENeng-kjv2006.usfm"));
        QCOMPARE(kjv.value(QStringLiteral("revelation")),
                 QStringLiteral("assets/bible/sources/kjv/96-REVeng-kjv2006.usfm"));
        QCOMPARE(runToEnd(study()._loadSourceBookAssetMap(QStringLiteral("web"))).value(QStringLiteral("malachi")),
                 QStringLiteral("assets/bible/sources/web/40-MALeng-web.usfm"));

        installBsb(fixtures);
        // "xx-JHN.usfm", the unknown code XYZ and a file of another kind are skipped.
        const QHash<QString, QString> bsb = runToEnd(study()._loadSourceBookAssetMap(QStringLiteral("bsb")));
        QCOMPARE(bsb, (QHash<QString, QString>{{QStringLiteral("john"), kBsbJohn}}));
        // A KJV folder does exist, so a source name pasted into a path unchecked could reach it.
        // The name has to be refused, and the answer is an empty map, not an error.
        QVERIFY(runToEnd(study()._loadSourceBookAssetMap(QStringLiteral("../kjv"))).isEmpty());
    }

    void packInstalledAfterAMissIsUsedAtOnce()
    {
        StudyPackFixtures fixtures;
        // These three calls come before the install on purpose. If any of the layers remembered
        // its empty answer, the same calls further down would still find nothing.
        QVERIFY(runToEnd(study()._loadSourceBookAssetMap(QStringLiteral("bsb"))).isEmpty());
        QVERIFY(!runToEnd(study()._loadVerseFromSource(QStringLiteral("john"), 3, QStringLiteral("bsb"), 16)));
        QVERIFY(runToEnd(study().alignVerseTokens(QStringLiteral("john"), 3, QStringLiteral("bsb"), 16)).isEmpty());

        installBsb(fixtures);
        QCOMPARE(runToEnd(study()._loadSourceBookAssetMap(QStringLiteral("bsb"))).size(), 1);
        QCOMPARE(sourceVerse("john", 3, "bsb", 16).tokens.first().surface, QStringLiteral("For"));
        const VerseAlignmentMap map =
            runToEnd(study().alignVerseTokens(QStringLiteral("john"), 3, QStringLiteral("bsb"), 16));
        // The keys join the normalised word and its occurrence, counted from 0, with a bar.
        QCOMPARE(map.value(QStringLiteral("loved|0")), QStringLiteral("G0025"));
    }

    void readsTheFixtureBookLikeItsLines()
    {
        StudyPackFixtures fixtures;
        installBsb(fixtures);
        const auto book = runToEnd(study()._loadParsedUsfm(kBsbJohn));
        QStringList references;
        for (qsizetype i = 0; i < book->verseCount(); ++i)
            references << QStringLiteral("%1:%2").arg(book->verseAt(i).chapter).arg(book->verseAt(i).verse);
        // Text before the first chapter is dropped, and so is the verse whose number cannot be read.
        QCOMPARE(references, (QStringList{"1:1", "1:2", "1:3", "3:16", "3:17", "3:18"}));
        const ParsedUsfmVerse first = book->verse(0);
        // What follows a verse up to the next verse marker belongs to its text, headings included.
        // Cleaning removes the markers but keeps the heading's words, as the comparison below
        // shows.
        QVERIFY(first.text.endsWith(QStringLiteral("\\s1 A heading between verses \\p")));
        QVERIFY(!first.text.contains(QStringLiteral("before the first verse")));
        QCOMPARE(WordStudyService::cleanDisplayText(first.text),
                 QStringLiteral("In the beginning was the Word, and blessed. A heading between verses"));
        // The footnote's nested word is a token like any other marker.
        QCOMPARE(book->verse(1).tokens.last().surface, QStringLiteral("inner"));
        QCOMPARE(WordStudyService::cleanDisplayText(book->verse(1).text),
                 QStringLiteral("He was with God in the beginning."));
        // One read and parse, shared by every later caller.
        QCOMPARE(runToEnd(study()._loadParsedUsfm(kBsbJohn)).get(), book.get());
    }

    void bookMetadataComesFromTheTranslationIndex()
    {
        StudyPackFixtures fixtures;
        const QHash<QString, BookMetaSnapshot> meta = runToEnd(study()._loadBookMetaMap(QStringLiteral("kjv")));
        QCOMPARE(meta.size(), 66);
        // Name, testament and place in the canon, in that order.
        QCOMPARE(meta.value(QStringLiteral("john")), (BookMetaSnapshot{QStringLiteral("John"), QStringLiteral("NT"), 43}));
        QCOMPARE(meta.value(QStringLiteral("genesis")).testament, QStringLiteral("OT"));
    }

    void missingFileFails()
    {
        StudyPackFixtures fixtures;
        // A path that leads nowhere makes the task throw, whereas _loadVerseFromSource answers an
        // unknown source with an empty optional. Code that calls the parser directly has to be
        // ready for the exception.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 runToEnd(study()._loadParsedUsfm(QStringLiteral("assets/bible/sources/bsb/none.usfm"))));
    }

    // The last column is an index into the tokens of the verse, from In at 0 to blessed at 7, and
    // -1 stands for no token. The outcome is kept as an int, which QFETCH can read without
    // registering the enum.
    void choosesTheToken_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("token");
        // John 1:1 of the fixture: In the beginning was the Word, and blessed.
        QTest::newRow("exact and tagged") << "word" << 0 << int(WordAlignmentOutcome::exact) << 5;
        QTest::newRow("exact, untagged occurrence") << "the" << 0 << int(WordAlignmentOutcome::untagged) << 1;
        QTest::newRow("occurrence picks among exact matches") << "the" << 1 << int(WordAlignmentOutcome::exact) << 4;
        // The occurrence is held within the matches found: "the" stands at 1 and 4, so 2 falls
        // back to the token at 4 and -3 to the one at 1.
        QTest::newRow("an occurrence past the end takes the last") << "the" << 2 << int(WordAlignmentOutcome::exact) << 4;
        QTest::newRow("a negative occurrence takes the first") << "the" << -3 << int(WordAlignmentOutcome::untagged) << 1;
        // Absent with a token: the word is there, but its token says that nothing in the original
        // stands behind it. In the last rows absent comes with -1, as no token matched.
        QTest::newRow("marked as having no original") << "and" << 0 << int(WordAlignmentOutcome::absent) << 6;
        // "blessed" has 7 letters and "blessedly" 9, close enough for a stem. "blessedness" has
        // 11, four more, and is refused.
        QTest::newRow("stem of a longer word") << "blessedly" << 0 << int(WordAlignmentOutcome::stem) << 7;
        QTest::newRow("a stem more than three letters away") << "blessedness" << 0 << int(WordAlignmentOutcome::absent) << -1;
        QTest::newRow("nothing matches") << "light" << 0 << int(WordAlignmentOutcome::absent) << -1;
    }
    void choosesTheToken()
    {
        QFETCH(QString, word);
        QFETCH(int, occurrence);
        QFETCH(int, outcome);
        QFETCH(int, token);
        StudyPackFixtures fixtures;
        installBsb(fixtures);
        const ParsedUsfmVerse verse = sourceVerse("john", 1, "bsb", 1);
        const auto choice = WordStudyService::_selectAlignedToken(word, occurrence, verse.tokens);
        QCOMPARE(int(choice.outcome), outcome);
        QCOMPARE(choice.token.value_or(-1), token);
    }

    void stemChoicePrefersATaggedToken()
    {
        StudyPackFixtures fixtures;
        installBsb(fixtures);
        // John 3:18: blessing (untagged), blessings (tagged).
        const ParsedUsfmVerse verse = sourceVerse("john", 3, "bsb", 18);
        // "blessin" equals neither token but begins both. The untagged "blessing" comes first and
        // is closer in length, yet index 1 wins because only that token has a number to show.
        const auto choice = WordStudyService::_selectAlignedToken(QStringLiteral("blessin"), 0, verse.tokens);
        QCOMPARE(choice, (WordStudyService::AlignedTokenChoice{WordAlignmentOutcome::stem, 1}));
        // With no tokens at all the outcome is noSource, which keeps a missing source apart from a
        // word that was looked for and not found.
        QCOMPARE(WordStudyService::_selectAlignedToken(QStringLiteral("x"), 0, {}),
                 (WordStudyService::AlignedTokenChoice{WordAlignmentOutcome::noSource, std::nullopt}));
    }

    void stemMatches_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("matches");
        QTest::newRow("bless/blessed") << "bless" << "blessed" << true;
        // The shorter form may be on either side; it has to be the beginning of the longer one.
        QTest::newRow("either order") << "blessed" << "bless" << true;
        QTest::newRow("three letters more") << "love" << "lovely" << true;
        QTest::newRow("bless/blessedness") << "bless" << "blessedness" << false;
        // Only one letter longer, but three letters are too few for a stem. "love" with four is
        // enough.
        QTest::newRow("three-letter word") << "son" << "sons" << false;
        // Equal words are no stem match; the token choice reports them as exact, untagged or
        // absent.
        QTest::newRow("equal forms") << "bless" << "bless" << false;
        QTest::newRow("not a prefix") << "bless" << "unbless" << false;
    }
    void stemMatches()
    {
        QFETCH(QString, form);
        QFETCH(QString, word);
        QFETCH(bool, matches);
        QCOMPARE(WordStudyService::_stemMatch(form, word), matches);
    }

    void alignmentListsTheWordsOfOneNumber()
    {
        StudyPackFixtures fixtures;
        installBsb(fixtures);
        const std::optional<ParsedUsfmVerse> verse = sourceVerse("john", 3, "bsb", 16);
        // "one and only" renders one word: all three are listed.
        const auto phrase = WordStudyService::_buildVerseAlignment(10, QStringLiteral("bsb"), verse);
        QVERIFY(phrase);
        QCOMPARE(phrase->source, QStringLiteral("bsb"));
        // The number beside each word is its occurrence in the verse, so each entry names one
        // particular word and not all those spelled alike.
        QCOMPARE(phrase->tokens, (QList<WordStudyAlignedVerseToken>{{"one", 0}, {"and", 0}, {"only", 0}}));
        // An untagged token stands alone, with its own occurrence count.
        const std::optional<ParsedUsfmVerse> first = sourceVerse("john", 1, "bsb", 1);
        QCOMPARE(WordStudyService::_buildVerseAlignment(6, QStringLiteral("bsb"), first)->tokens,
                 (QList<WordStudyAlignedVerseToken>{{"and", 0}}));
        // The second "the", at index 4, is not listed: untagged tokens are not joined with others
        // of the same spelling.
        QCOMPARE(WordStudyService::_buildVerseAlignment(1, QStringLiteral("bsb"), first)->tokens,
                 (QList<WordStudyAlignedVerseToken>{{"the", 0}}));
        // Without a chosen token or without a verse there is no alignment at all, which differs
        // from one with an empty list.
        QVERIFY(!WordStudyService::_buildVerseAlignment(std::nullopt, QStringLiteral("bsb"), first));
        QVERIFY(!WordStudyService::_buildVerseAlignment(0, QStringLiteral("bsb"), std::nullopt));
    }

    void repeatedWordsCountTheirOccurrences()
    {
        StudyPackFixtures fixtures;
        installBsb(fixtures);
        // love (G0026), love (untagged), love (G0027): the untagged one still counts.
        const VerseAlignmentMap map = runToEnd(study().alignVerseTokens(QStringLiteral("john"), 1, QStringLiteral("bsb"), 3));
        // There is no "love|1". The untagged word uses up that occurrence without an entry, so the
        // third "love" keeps the key that counting the words of the displayed verse would give.
        QCOMPARE(map, (VerseAlignmentMap{{QStringLiteral("love|0"), QStringLiteral("G0026")},
                                         {QStringLiteral("love|2"), QStringLiteral("G0027")}}));
    }

    void alignsTheBuiltInKjv()
    {
        StudyPackFixtures fixtures;
        const VerseAlignmentMap john = runToEnd(study().alignVerseTokens(QStringLiteral("john"), 3, QStringLiteral("kjv"), 16));
        QCOMPARE(john.value(QStringLiteral("loved|0")), QStringLiteral("G0025"));
        // One marker can cover several words. "the world" carries a single number, and each of its
        // words gets an entry of its own, just as "only" and "begotten" do below.
        QCOMPARE(john.value(QStringLiteral("the|0")), QStringLiteral("G2889"));
        QCOMPARE(john.value(QStringLiteral("world|0")), QStringLiteral("G2889"));
        QCOMPARE(john.value(QStringLiteral("only|0")), QStringLiteral("G3439"));
        QCOMPARE(john.value(QStringLiteral("begotten|0")), QStringLiteral("G3439"));
        // A translation without a source of its own reads the KJV's.
        QCOMPARE(runToEnd(study().alignVerseTokens(QStringLiteral("john"), 3, QStringLiteral("asv"), 16)), john);

        const ParsedUsfmVerse genesis = sourceVerse("genesis", 1, "kjv", 1);
        QCOMPARE(WordStudyService::_selectAlignedToken(QStringLiteral("the"), 0, genesis.tokens).outcome,
                 WordAlignmentOutcome::untagged);
        const auto beginning = WordStudyService::_selectAlignedToken(QStringLiteral("beginning"), 0, genesis.tokens);
        QCOMPARE(beginning.outcome, WordAlignmentOutcome::exact);
        // The token is an optional index; it can be read here because an exact outcome comes with
        // one.
        QCOMPARE(genesis.tokens.at(*beginning.token).strong, QStringLiteral("H7225"));

        const ParsedUsfmVerse generations = sourceVerse("genesis", 2, "kjv", 4);
        const auto are = WordStudyService::_selectAlignedToken(QStringLiteral("are"), 0, generations.tokens);
        // The token is tagged with the source "none", so the outcome is absent although an index
        // is returned. The lines below depend on that index being set.
        QCOMPARE(are.outcome, WordAlignmentOutcome::absent);
        QCOMPARE(generations.tokens.at(*are.token).src, QStringLiteral("none"));
        QCOMPARE(WordStudyService::_buildVerseAlignment(are.token, QStringLiteral("kjv"), generations)->tokens,
                 (QList<WordStudyAlignedVerseToken>{{"are", 0}}));
    }

    void translationsWithoutASourceGetNothing()
    {
        StudyPackFixtures fixtures;
        // Unlike "asv" above, this translation does not fall back to the KJV, so its words get no
        // numbers from a text they do not belong to.
        QVERIFY(runToEnd(study().alignVerseTokens(QStringLiteral("john"), 3, QStringLiteral("nbla"), 16)).isEmpty());
        // A book id that is no book of the table names no file.
        QVERIFY(runToEnd(study().alignVerseTokens(QStringLiteral("../john"), 3, QStringLiteral("kjv"), 16)).isEmpty());
        // The book exists but the chapter does not: John is parsed and the answer is an empty
        // optional.
        QVERIFY(!runToEnd(study()._loadVerseFromSource(QStringLiteral("john"), 99, QStringLiteral("kjv"), 1)));
        // The single path comes from the chapter 99 call. The first two calls must not have parsed
        // a file, and neither may a path from an earlier test be left over.
        QCOMPARE(study().parsedSourcePaths(), QStringList{QStringLiteral("assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm")});
    }

    void originalLanguageTranslationsReadTaggedText()
    {
        StudyPackFixtures fixtures;
        fixtures.install(QStringLiteral("tagged-corpus"), QStringLiteral("tagged_text"), QStringLiteral("assets/tagged_text/"));
        const VerseAlignmentMap greek =
            runToEnd(study().alignVerseTokens(QStringLiteral("john"), 3, QStringLiteral("sblgnt"), 16));
        // Keys of ancient texts are in the form normalizeAncient gives, without accents or
        // breathings. A lookup with the word as printed would miss.
        QCOMPARE(greek.value(QStringLiteral("\u03B7\u03B3\u03B1\u03C0\u03B7\u03C3\u03B5\u03BD|0")), QStringLiteral("G0025"));
        QCOMPARE(greek.value(QStringLiteral("\u03BF|0")), QStringLiteral("G3588"));
        // The numbers came from the tagged text alone; no USFM source was parsed for them.
        QVERIFY(study().parsedSourcePaths().isEmpty());
        // Psalm 13:6 in Hebrew numbering covers English 13:5 and 13:6.
        const VerseAlignmentMap hebrew =
            runToEnd(study().alignVerseTokens(QStringLiteral("psalms"), 13, QStringLiteral("wlc"), 6));
        // Iterating a Qt map gives its values, so this collects the numbers and drops repeats and
        // order. Each of the four must be there, and no other.
        QCOMPARE(QSet<QString>(hebrew.cbegin(), hebrew.cend()),
                 (QSet<QString>{"H0589", "H2617", "H7891", "H3068"}));
    }
};

LECTORIO_TEST(WordStudySourcesTest)
#include "word_study_sources_test.moc"
