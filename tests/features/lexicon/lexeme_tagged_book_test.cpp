/*
 * Checks how the JSON of a tagged book becomes a sorted list of verses, and how that list is
 * served per edition. The parsing tests hand text straight to parseTaggedBook; the loading tests
 * write files through LexiconFixtures and ask the shared LexemeTaggedBook, which remembers its
 * answers between calls. Order therefore counts there: a book asked for before its file is written
 * stays empty until AssetPackChanges notifies. An edition is a bit mask laid over the whole book,
 * so one load can answer calls for different editions.
 */
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "lexicon_fixtures.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// "chapter:verse" of each verse.
QStringList taggedVerseRefs(const QList<LexemeVerse> &verses)
{
    QStringList refs;
    for (const LexemeVerse &verse : verses)
        refs << QStringLiteral("%1:%2").arg(verse.chapter).arg(verse.verse);
    return refs;
}

// Returns a pointer into the caller's list, valid while that list lives unchanged. An absent verse
// gives nullptr, which the tests dereference unchecked, so ask just for verses known to be in the
// list.
const LexemeVerse *taggedVerseAt(const QList<LexemeVerse> &verses, int chapter, int verse)
{
    for (const LexemeVerse &candidate : verses)
        if (candidate.chapter == chapter && candidate.verse == verse)
            return &candidate;
    return nullptr;
}

// Runs the coroutine to its end, so a test gets the verses as a plain value. Leaving the edition
// out asks for mask 1; std::nullopt asks for the whole book, with no token filtered out.
QList<LexemeVerse> taggedBook(const QString &bookId, const QString &corpus, std::optional<int> edition = 1)
{
    return runToEnd(LexemeTaggedBook::instance().book(bookId, corpus, edition));
}

} // namespace

class LexemeTaggedBookTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesChaptersVersesAndTokens()
    {
        const QList<LexemeVerse> john =
            parseTaggedBook(QString::fromUtf8(LexiconFixtures::fixtureFile(QStringLiteral("tagged_text/TAGNT_john.json"))));
        // Numeric order whatever the file's order; "intro", "x" and the non-array verse 1:2 are skipped.
        QCOMPARE(taggedVerseRefs(john), (QStringList{"1:1", "1:3", "3:16", "9:1", "9:2", "10:1"}));

        const LexemeVerse *first = taggedVerseAt(john, 1, 1);
        QCOMPARE(first->tokens.size(), 9);
        const LexemeToken &en = first->tokens.at(0);
        QCOMPARE(en, (LexemeToken{.form = "Ἐν", .strong = "G1722", .morph = "PREP", .gloss = "In", .translit = "en",
                                  .editions = 511}));
        // A mask written as text is parsed; a token of a form alone has empty elements.
        QCOMPARE(first->tokens.at(4).editions, 64);
        QCOMPARE(first->tokens.at(6), (LexemeToken{.form = "ὁ"}));

        // Empty tokens and forms are skipped; a null number reads as "".
        const LexemeVerse *third = taggedVerseAt(john, 1, 3);
        QCOMPARE(third->tokens.size(), 2);
        QCOMPARE(third->tokens.at(0).strong, QString());

        const LexemeVerse *loved = taggedVerseAt(john, 9, 2);
        QCOMPARE(loved->tokens.at(0).morph, QStringLiteral("V-AAI-3S"));
        // 7 is 1 + 2 + 4, so this token belongs to the views of masks 1 and 4 but not to that of
        // 64.
        QCOMPARE(loved->tokens.at(0).editions, 7);
        QCOMPARE(loved->tokens.at(1).editions, 1);
        // A mask beyond an int is not an integer.
        QCOMPARE(loved->tokens.at(2).editions, 511);
        QCOMPARE(loved->tokens.at(3), (LexemeToken{.form = "λόγος"}));
        QCOMPARE(taggedVerseAt(john, 9, 1)->tokens.at(0).editions, 511);
    }

    void keysBeyondAnIntAreSkipped()
    {
        // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, which would show here as
        // a verse 2:1 or a mask of 1. As a key it drops the verse; as a mask it gives way to 511
        // and the token stays.
        const QList<LexemeVerse> verses = parseTaggedBook(QStringLiteral(
            R"({"99999999999": {"1": [["a"]]}, "2": {"4294967297": [["b"]], "-": [["c"]], "5": [["d", "G1", "", "", "", "4294967297"]]}})"));
        QCOMPARE(taggedVerseRefs(verses), QStringList{"2:5"});
        QCOMPARE(verses.front().tokens.front().editions, 511);
    }

    // A key written twice keeps its last value; keys of one number keep the text's order of keys.
    void aKeyWrittenTwiceKeepsItsLastValue()
    {
        // The second "2" replaces the first as a whole, so "a" and "b" are gone and chapter 2
        // holds "e" and "f". "1" and "01" are different keys of the same number, so both add to
        // chapter 1: "d" at 1:1 and "c" at 1:3.
        const QList<LexemeVerse> verses = parseTaggedBook(QStringLiteral(
            R"({"2": {"1": [["a"]], "1": [["b", "G2"]]}, "1": {"3": [["c"]]}, "01": {"1": [["d"]]}, "2": {"1": [["e"]], "02": [["f"]]}})"));
        QCOMPARE(taggedVerseRefs(verses), (QStringList{"1:1", "1:3", "2:1", "2:2"}));
        QCOMPARE(verses.at(0).tokens.front().form, QStringLiteral("d"));
        QCOMPARE(verses.at(2).tokens.front().form, QStringLiteral("e"));
        QCOMPARE(verses.at(3).tokens.front().form, QStringLiteral("f"));
    }

    void otherTextGivesNoVerses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("array") << "[]";
        QTest::newRow("not json") << "{";
        QTest::newRow("chapter not an object") << R"({"1": [["a"]]})";
        // None of the three tokens has a form: one has no elements, one an empty string, one a
        // null. A verse with no token left is dropped itself.
        QTest::newRow("verse left without tokens") << R"({"1": {"1": [[], [""], [null]]}})";
    }
    void otherTextGivesNoVerses()
    {
        QFETCH(QString, text);
        QVERIFY(parseTaggedBook(text).isEmpty());
    }

    void editionViewsKeepTheEditionsTokens()
    {
        LexiconFixtures fixtures;
        fixtures.writeTaggedBook(QStringLiteral("TAGNT_john.json"));
        const QList<LexemeVerse> whole = taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT"), std::nullopt);
        QCOMPARE(taggedVerseRefs(whole), (QStringList{"1:1", "1:3", "3:16", "9:1", "9:2", "10:1"}));
        QCOMPARE(taggedVerseAt(whole, 1, 1)->tokens.size(), 9);

        // The default mask 1 drops 10:1 (only edition 64) and the 64-only token of 1:1.
        const QList<LexemeVerse> bsb = taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT"));
        QCOMPARE(taggedVerseRefs(bsb), (QStringList{"1:1", "1:3", "3:16", "9:1", "9:2"}));
        QCOMPARE(taggedVerseAt(bsb, 1, 1)->tokens.size(), 8);

        const QList<LexemeVerse> kjv = taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT"), 64);
        QCOMPARE(taggedVerseRefs(kjv), (QStringList{"1:1", "1:3", "3:16", "9:1", "9:2", "10:1"}));
        // In 9:2, 7 & 64 and 1 & 64 are both 0, so those two tokens go, while 511 & 64 is 64 and
        // that token stays.
        QCOMPARE(taggedVerseAt(kjv, 9, 2)->tokens.size(), 2);
        QCOMPARE(taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT"), 4).size(), 5);
    }

    void hebrewBooksIgnoreTheEdition()
    {
        LexiconFixtures fixtures;
        fixtures.writeTaggedBook(QStringLiteral("TAHOT_genesis.json"));
        const QList<LexemeVerse> genesis = taggedBook(QStringLiteral("genesis"), QStringLiteral("TAHOT"), 64);
        QCOMPARE(taggedVerseRefs(genesis), (QStringList{"1:1", "1:2", "1:3", "2:1", "2:2"}));
        QCOMPARE(taggedVerseAt(genesis, 2, 1)->tokens.at(0).morph, QStringLiteral("HVqw3ms + Sp3ms"));
    }

    void aMissingBookIsReadAgainOnlyAfterAPackChanges()
    {
        LexiconFixtures fixtures;
        QVERIFY(taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT")).isEmpty());
        fixtures.writeTaggedBook(QStringLiteral("TAGNT_john.json"));
        // The file exists now, but the earlier miss is remembered. The whole book is empty too,
        // since the miss belongs to the book and not to one edition's view.
        QVERIFY(taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT")).isEmpty());
        QVERIFY(taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT"), std::nullopt).isEmpty());

        AssetPackChanges::instance().notifyListeners();
        QCOMPARE(taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT")).size(), 5);
        // A loaded book is kept through later changes.
        fixtures.write(QStringLiteral("tagged_text/TAGNT_john.json"), "{}");
        AssetPackChanges::instance().notifyListeners();
        QCOMPARE(taggedBook(QStringLiteral("john"), QStringLiteral("TAGNT"), std::nullopt).size(), 6);
    }

    void onlyCanonBookIdsReachTheDisk_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("corpus");
        QTest::newRow("climbing out") << "../TAGNT_john" << "TAGNT";
        QTest::newRow("not a canon book") << "enoch" << "TAGNT";
        QTest::newRow("upper case") << "John" << "TAGNT";
        QTest::newRow("empty") << "" << "TAGNT";
        // Joined in the way the files are named, this corpus would lead back to the john book
        // written by the test, so an empty result shows that the corpus is checked as well as the
        // id.
        QTest::newRow("corpus with a path") << "john" << "../tagged_text/TAGNT";
    }
    void onlyCanonBookIdsReachTheDisk()
    {
        QFETCH(QString, bookId);
        QFETCH(QString, corpus);
        LexiconFixtures fixtures;
        fixtures.writeTaggedBook(QStringLiteral("TAGNT_john.json"));
        // This file makes the "enoch" row meaningful: with a readable book in place, the empty
        // result comes from the refused id and not from a missing file.
        fixtures.write(QStringLiteral("tagged_text/TAGNT_enoch.json"), R"({"1": {"1": [["a"]]}})");
        fixtures.write(QStringLiteral("TAGNT_john.json"), R"({"1": {"1": [["a"]]}})");
        QVERIFY(taggedBook(bookId, corpus, std::nullopt).isEmpty());
    }

    void callersShareOneLoad()
    {
        LexiconFixtures fixtures;
        fixtures.writeTaggedBook(QStringLiteral("TAGNT_john.json"));
        // Both tasks exist before either is run to its end, and they are finished in reverse
        // order. Each still gets its own view of the book: six verses whole, five under mask 1.
        QCoro::Task<QList<LexemeVerse>> first = LexemeTaggedBook::instance().book(QStringLiteral("john"), QStringLiteral("TAGNT"));
        QCoro::Task<QList<LexemeVerse>> second =
            LexemeTaggedBook::instance().book(QStringLiteral("john"), QStringLiteral("TAGNT"), std::nullopt);
        QCOMPARE(runToEnd(std::move(second)).size(), 6);
        QCOMPARE(runToEnd(std::move(first)).size(), 5);
    }

    void displayForms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("expected");
        QTest::newRow("morphemes and a comma") << "בְּ/רֵאשִׁ֖ית," << "בְּרֵאשִׁ֖ית";
        // The slashes between morphemes are removed and the letters joined, while the backslash
        // cuts off itself and what follows it.
        QTest::newRow("suffix after a backslash") << "וְ/הָ/אָ֗רֶץ\\־" << "וְהָאָ֗רֶץ";
        QTest::newRow("greek with a full stop") << "λόγος." << "λόγος";
        QTest::newRow("trailing marks stay") << "ἦν\u0301" << "ἦν\u0301";
        QTest::newRow("only punctuation") << "··" << "";
        QTest::newRow("plain") << "θεὸς" << "θεὸς";
    }
    void displayForms()
    {
        QFETCH(QString, form);
        QFETCH(QString, expected);
        QCOMPARE((LexemeToken{.form = form}).displayForm(), expected);
    }

    void greekEditionsBehindTranslations()
    {
        QCOMPARE(GreekEditions::behind(QStringLiteral("KJV")).value_or(-1), 64);
        QCOMPARE(GreekEditions::behind(QStringLiteral("web")).value_or(-1), 128);
        QCOMPARE(GreekEditions::behind(QStringLiteral("bsb")).value_or(-1), 1);
        // A translation with no known edition gives an empty optional, not a default mask.
        QVERIFY(!GreekEditions::behind(QStringLiteral("asv")));
    }
};

LECTORIO_TEST(LexemeTaggedBookTest)
#include "lexeme_tagged_book_test.moc"
