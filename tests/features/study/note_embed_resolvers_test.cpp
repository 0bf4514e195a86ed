/*
 * Checks how typed text and library entries become note embeds: finding a Bible reference before
 * the caret, normalizing Strong's numbers, shortening snapshots, and building Bible, lexicon,
 * commentary, letter and hymn blocks. Lexicon and letter lookups go through fakes that are handed
 * to the resolvers, while Bible text comes from the real service, a singleton that must have
 * loaded the KJV first. Asynchronous resolvers are run to completion with test::runToEnd, so the
 * slots stay plain functions. Because loaded Bible data stays with the process, the case with no
 * Bible loaded runs in a child process.
 */
#include "services/study/notes/note_bible_autodetect.h"
#include "services/study/notes/note_ref_resolvers.h"
#include "services/study/notes/note_ref_resolvers_sources.h"
#include "services/bible/bible_json_service.h"
#include "services/letters/letter_body_source.h"
#include "services/lexicon/lexicon_strong_lookup.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <stdexcept>

using namespace lectorio;

namespace {

// Two entries as the SWORD Strong's lexicons give them (markup included).
class FakeStrongLexicon final : public LexiconStrongLookup {
public:
    // Records the numbers in the form they reach the lexicon, so a test can see that they were
    // normalized first, or that no lookup took place.
    QStringList asked;

    // The number is taken by value, so the coroutine owns it for as long as it runs.
    QCoro::Task<std::optional<LexiconEntryRecord>> lookupByStrong(QString strong) override
    {
        asked.push_back(strong);
        // The blanks around the lemma, the tags and the line break in the definition are
        // deliberate input: the embed must come out without them.
        if (strong == QStringLiteral("G0026"))
            co_return LexiconEntryRecord{
                .sourceId = QStringLiteral("greek-strongs"),
                .sourceLabel = QStringLiteral("Strong's Greek"),
                .strongNumber = QStringLiteral("G0026"),
                .lemma = QStringLiteral(" \u1F00\u03B3\u03AC\u03C0\u03B7 "),
                .definition = QStringLiteral("<b>love</b>, i.e.\n affection or   benevolence; specially (plural) a "
                                             "love-feast:--(feast of) <i>charity</i>(-ably), dear, love."),
                .transliteration = QStringLiteral("agap\u0113"),
            };
        // Lemma, transliteration and definition are left unset to drive the fallbacks to the
        // number and the gloss.
        if (strong == QStringLiteral("H0430"))
            co_return LexiconEntryRecord{
                .sourceId = QStringLiteral("hebrew-strongs"),
                .sourceLabel = QStringLiteral("Strong's Hebrew"),
                .strongNumber = QStringLiteral("H0430"),
                .gloss = QStringLiteral("gods; God"),
            };
        co_return std::nullopt;
    }
};

// Serves letter bodies from a map keyed by letter id. An id that is not in the map gives no body,
// which is different from fail, where the load throws.
class FakeLetterBodies final : public LetterBodySource {
public:
    QMap<QString, LetterBody> bodies;
    bool fail = false;

    QCoro::Task<std::optional<LetterBody>> loadBody(Letter letter) override
    {
        // Checked before the map, so a failing source throws whether or not the body is there. The
        // exception leaves through the task and reaches whoever awaits it.
        if (fail)
            throw std::runtime_error("storage unreadable");
        if (!bodies.contains(letter.id))
            co_return std::nullopt;
        co_return bodies.value(letter.id);
    }
};

// Nothing of the Bible is loaded in a fresh process: names come from the id.
const bool kBareDisplayChild = test::registerChildMode("note-ref-display", [](const QStringList &args) {
    // The first argument is the book id; value(0) gives an empty string when it is absent. The
    // parent process reads the printed line and trims the newline.
    std::printf("%s\n", qPrintable(bibleRefDisplay(args.value(0), 2, QStringLiteral("xyz"), 1, 1)));
    return 0;
});

// Tests that need verse text or book names call this themselves, so none of them depends on
// another having run first.
void loadKjv() { test::runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }

} // namespace

class NoteEmbedResolversTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detectsTypedReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verseStart");
        QTest::addColumn<int>("verseEnd");
        // The caret stands after the character just typed. "see " takes positions 0 to 3 and the
        // reference 4 to 12, the space is at 13, and so the caret is 14 and the start 4.
        QTest::newRow("space") << "see John 3:16 " << 14 << true << 4 << "john" << 3 << 16 << 16;
        // The character before the caret is the 6, and the reference might still grow, so nothing
        // is reported until a space or newline follows.
        QTest::newRow("no space yet") << "see John 3:16" << 13 << false << 0 << "" << 0 << 0 << 0;
        // Text after the caret plays no part in the match.
        QTest::newRow("newline") << "John 3:16\nmore" << 10 << true << 0 << "john" << 3 << 16 << 16;
        QTest::newRow("book number") << "1 John 4:8 " << 11 << true << 0 << "1-john" << 4 << 8 << 8;
        QTest::newRow("en dash range") << "Romans 8:28\u201330 " << 15 << true << 0 << "romans" << 8 << 28 << 30;
        // Detection does not cover names of several words, although the book itself exists; a
        // leading number as in 1 John is accepted.
        QTest::newRow("book of several words") << "Song of Solomon 2:1 " << 20 << false << 0 << "" << 0 << 0 << 0;
        QTest::newRow("unknown book") << "Narnia 3:16 " << 12 << false << 0 << "" << 0 << 0 << 0;
        QTest::newRow("other character typed") << "John 3:16." << 10 << false << 0 << "" << 0 << 0 << 0;
        QTest::newRow("caret at start") << " John 3:16" << 0 << false << 0 << "" << 0 << 0 << 0;
        // The text has ten characters, so a caret of 11 lies outside it and must give no result
        // instead of a read past the end.
        QTest::newRow("caret past end") << "John 3:16 " << 11 << false << 0 << "" << 0 << 0 << 0;
        // A newline before the typed space is not the end of the reference.
        QTest::newRow("newline then space") << "John 3:16\n " << 11 << false << 0 << "" << 0 << 0 << 0;
        // Digits of other scripts are not chapter numbers.
        QTest::newRow("arabic-indic digits") << "John \u0663:16 " << 10 << false << 0 << "" << 0 << 0 << 0;
        QTest::newRow("no-break space inside") << "John\u00A03:16 " << 10 << true << 0 << "john" << 3 << 16 << 16;
    }

    void detectsTypedReferences()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, found);
        const auto hit = detectBibleRefAtCaret(text, caret);
        QCOMPARE(hit.has_value(), found);
        // Rows without a match carry filler in the remaining columns, and there is no hit to
        // dereference.
        if (!found)
            return;
        QFETCH(int, start);
        QFETCH(QString, bookId);
        QFETCH(int, chapter);
        QFETCH(int, verseStart);
        QFETCH(int, verseEnd);
        // The end of the hit equals the caret, so the range covers the typed space or newline as
        // well: 4 to 14 for "see John 3:16 ".
        QCOMPARE(*hit, (DetectedBibleRef{start, caret, bookId, chapter, verseStart, verseEnd}));
    }

    void bibleEmbedsCarryTheKjvText()
    {
        loadKjv();
        const auto john = test::runToEnd(resolveBibleEmbed("john", 3, "kjv", 16, 16));
        QVERIFY(john);
        QVERIFY(john->isEmbed);
        QCOMPARE(john->source, NoteEmbedSource::bible);
        QCOMPARE(john->label, QStringLiteral("John 3:16 (KJV)"));
        QCOMPARE(json::dump(john->ref),
                 QStringLiteral("{\"bookId\":\"john\",\"chapter\":3,\"verseStart\":16,\"verseEnd\":16,\"translationId\":\"kjv\"}"));
        // A single verse starts straight with its text; the verse number is added when a range is
        // embedded. QVERIFY2 prints the snapshot if the check fails.
        QVERIFY2(john->snapshot.startsWith(QStringLiteral("For God so loved the world")), qPrintable(john->snapshot));
        QVERIFY(john->snapshot.endsWith(QStringLiteral("everlasting life.")));

        const auto romans = test::runToEnd(resolveBibleEmbed("romans", 8, "kjv", 28, 30));
        QVERIFY(romans);
        QCOMPARE(romans->label, QStringLiteral("Romans 8:28-30 (KJV)"));
        QVERIFY2(romans->snapshot.startsWith(QStringLiteral("28 And we know that all things work together for good")),
                 qPrintable(romans->snapshot));
        // Each later verse follows a space and its own number, which keeps the verses of a range
        // apart in one line of text.
        QVERIFY(romans->snapshot.contains(QStringLiteral(". 29 For whom he did foreknow")));
        QVERIFY(romans->snapshot.contains(QStringLiteral(". 30 Moreover whom he did predestinate")));
        // The range includes its last verse and stops there, so 31 must not appear.
        QVERIFY(!romans->snapshot.contains(QStringLiteral(" 31 ")));
    }

    void bibleEmbedsWithoutTextAreNone_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verseStart");
        QTest::addColumn<int>("verseEnd");
        QTest::newRow("missing verse") << "john" << 3 << 99 << 99;
        QTest::newRow("missing chapter") << "john" << 40 << 1 << 1;
        // A range that runs backwards gives no embed at all, while bibleRefDisplay accepts the
        // same numbers and names the first verse.
        QTest::newRow("reversed range") << "romans" << 8 << 30 << 28;
        QTest::newRow("unknown book") << "narnia" << 1 << 1 << 1;
    }

    void bibleEmbedsWithoutTextAreNone()
    {
        QFETCH(QString, bookId);
        QFETCH(int, chapter);
        QFETCH(int, verseStart);
        QFETCH(int, verseEnd);
        loadKjv();
        QVERIFY(!test::runToEnd(resolveBibleEmbed(bookId, chapter, "kjv", verseStart, verseEnd)));
    }

    void displayNamesFallBackToKjvThenTheId()
    {
        loadKjv();
        // No translation xyz is loaded, so the book name is taken from the KJV while the label
        // still shows the requested code in capitals.
        QCOMPARE(bibleRefDisplay("song-of-solomon", 2, "xyz", 1, 1), QStringLiteral("Song of Solomon 2:1 (XYZ)"));
        QCOMPARE(bibleRefDisplay("romans", 8, "kjv", 30, 28), QStringLiteral("Romans 8:30 (KJV)"));
        QProcess child;
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        // The test program starts itself again in the mode registered as note-ref-display; the two
        // names must match. The book id that follows becomes the child's first argument.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("note-ref-display"), QStringLiteral("song-of-solomon")});
        QVERIFY(child.waitForFinished(30'000));
        QCOMPARE(child.exitCode(), 0);
        // The capital in "Of" shows which way the name was made: built from the id, each word is
        // capitalized, whereas the KJV name has a small "of".
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), QStringLiteral("Song Of Solomon 2:1 (XYZ)"));
    }

    void normalizesStrongNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("lower case, space") << "g 26" << "G0026";
        QTest::newRow("leading zeros") << "G 0026" << "G0026";
        QTest::newRow("hebrew") << "h430" << "H0430";
        QTest::newRow("surrounding spaces") << "  H 7225\t" << "H7225";
        // Leading zeros are dropped before the digits are counted, so 000026 becomes 26 and is
        // then padded to 0026. In the next row five digits remain, and the number is refused.
        QTest::newRow("zeros beyond four digits") << "G000026" << "G0026";
        QTest::newRow("five digits") << "G12345" << "";
        QTest::newRow("other letter") << "X12" << "";
        QTest::newRow("extra word") << "G26 love" << "";
        QTest::newRow("no digits") << "G" << "";
        QTest::newRow("other digits") << "G\u0662\u0666" << "";
    }

    void normalizesStrongNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalized);
        // A refused number becomes an empty string here, so the rows with an empty second column
        // expect no result.
        QCOMPARE(normalizeStrong(typed).value_or(QString()), normalized);
    }

    void clampsAndStripsSnapshots()
    {
        // 700 characters with a space at 580: cut there.
        QString late = QString(580, QLatin1Char('a')) + QLatin1Char(' ') + QString(119, QLatin1Char('b'));
        // The ellipsis takes the place of the rest from the space on, so no word is split and no
        // blank is left before it.
        QCOMPARE(clampSnapshot(late, 600), QString(580, QLatin1Char('a')) + QChar(0x2026));
        // The last space at 560 is too early: cut at 600.
        QString early = QString(560, QLatin1Char('a')) + QLatin1Char(' ') + QString(139, QLatin1Char('b'));
        // Cutting at 560 would lose too much text, so the word is split instead. The ellipsis
        // comes on top of the limit, which makes 601 characters.
        QCOMPARE(clampSnapshot(early, 600), early.left(600) + QChar(0x2026));
        QCOMPARE(clampSnapshot(QStringLiteral("  short text  "), 600), QStringLiteral("short text"));
        // Text of exactly the limit is returned whole, without an ellipsis.
        QCOMPARE(clampSnapshot(QString(600, QLatin1Char('c')), 600), QString(600, QLatin1Char('c')));
        // A tag turns into a blank, then runs of whitespace, the no-break space included, shrink
        // to one and the ends are trimmed.
        QCOMPARE(stripHtml(QStringLiteral("<p>In the <b>beginning</b></p>\n\n<br/>was\u00A0the Word ")),
                 QStringLiteral("In the beginning was the Word"));
    }

    void lexiconEmbeds()
    {
        FakeStrongLexicon lexicon;
        const auto agape = test::runToEnd(resolveLexiconEmbed("g 26", lexicon));
        QVERIFY(agape);
        QCOMPARE(lexicon.asked, QStringList{QStringLiteral("G0026")});
        QCOMPARE(agape->source, NoteEmbedSource::lexicon);
        QCOMPARE(agape->label, QStringLiteral("\u1F00\u03B3\u03AC\u03C0\u03B7 [agap\u0113] (G0026)"));
        // The blank before the comma comes from the closing tag, which is replaced by a space and
        // not simply removed.
        QCOMPARE(agape->snapshot, QStringLiteral("love , i.e. affection or benevolence; specially (plural) a "
                                                 "love-feast:--(feast of) charity (-ably), dear, love."));
        QCOMPARE(json::dump(agape->ref),
                 QStringLiteral("{\"strong\":\"G0026\",\"sourceId\":\"greek-strongs\",\"lemma\":\"\u1F00\u03B3\u03AC\u03C0\u03B7\"}"));
        // Without lemma or transliteration the number is the label; the gloss stands in for a definition.
        const auto elohim = test::runToEnd(resolveLexiconEmbed("H0430", lexicon));
        QVERIFY(elohim);
        QCOMPARE(elohim->label, QStringLiteral("H0430"));
        QCOMPARE(elohim->snapshot, QStringLiteral("gods; God"));
        // The lemma key is left out when the entry has none; it is not written as an empty string.
        QCOMPARE(json::dump(elohim->ref), QStringLiteral("{\"strong\":\"H0430\",\"sourceId\":\"hebrew-strongs\"}"));
        // G9999 is a well-formed number, so the lexicon is asked and has no entry for it.
        QVERIFY(!test::runToEnd(resolveLexiconEmbed("G9999", lexicon)));
        // The earlier lookups are cleared away so that the list shows whether "love" reached the
        // lexicon; it must be turned down before that.
        lexicon.asked.clear();
        QVERIFY(!test::runToEnd(resolveLexiconEmbed("love", lexicon)));
        QVERIFY(lexicon.asked.isEmpty());
    }

    void commentaryEmbeds()
    {
        CommentaryEntry entry;
        entry.id = QStringLiteral("mhcc-John-3-16-1");
        entry.author = QStringLiteral("Matthew Henry");
        entry.work = QStringLiteral(" Concise Commentary ");
        entry.bookName = QStringLiteral("John");
        entry.chapter = 3;
        entry.verse = 16;
        // The words after the 790 letters bring the text past the limit for commentaries, which is
        // higher than the 600 used for hymns. The cut falls on the space after "love", at index
        // 799.
        entry.text = QString(790, QLatin1Char('x')) + QStringLiteral(" the love of God is here shown");
        const NoteBlock block = resolveCommentaryEmbed(entry, QStringLiteral("John"));
        QCOMPARE(block.source, NoteEmbedSource::commentary);
        QCOMPARE(block.label, QStringLiteral("Matthew Henry (Concise Commentary) on John 3:16"));
        QCOMPARE(json::dump(block.ref), QStringLiteral("{\"id\":\"mhcc-John-3-16-1\",\"author\":\"Matthew Henry\","
                                                       "\"book\":\"John\",\"chapter\":3,\"verse\":16}"));
        QCOMPARE(block.snapshot, QString(790, QLatin1Char('x')) + QStringLiteral(" the love") + QChar(0x2026));
        // Without a work the parentheses disappear from the label together with it.
        entry.work.reset();
        QCOMPARE(resolveCommentaryEmbed(entry, QStringLiteral("John")).label, QStringLiteral("Matthew Henry on John 3:16"));
    }

    void letterEmbeds()
    {
        Letter letter;
        letter.id = QStringLiteral("ignatius-romans");
        letter.title = QStringLiteral("The Epistle of Ignatius to the Romans");
        letter.shortTitle = QStringLiteral("To the Romans");
        letter.author = QStringLiteral(" Ignatius of Antioch ");
        LetterBody body;
        body.id = letter.id;
        body.title = letter.title;
        body.author = letter.author;
        // Paragraphs of both sections run together in the snapshot with single blanks between
        // them; the section numbers and the heading II do not appear in it.
        body.sections = {LetterSection{QStringLiteral("1"), std::nullopt,
                                       {QStringLiteral("Ignatius, who is also called Theophorus,"),
                                        QStringLiteral("  to the Church\n which hath obtained mercy ")}},
                         LetterSection{QStringLiteral("2"), QStringLiteral("II"), {QStringLiteral("I write to the Churches.")}}};
        FakeLetterBodies bodies;
        bodies.bodies.insert(letter.id, body);
        const NoteBlock block = test::runToEnd(resolveLetterEmbed(letter, bodies));
        QCOMPARE(block.source, NoteEmbedSource::letter);
        // The short title is preferred to the full one, and the author is trimmed before the dash
        // is put in front of him.
        QCOMPARE(block.label, QStringLiteral("To the Romans \u2014 Ignatius of Antioch"));
        QCOMPARE(json::dump(block.ref), QStringLiteral("{\"id\":\"ignatius-romans\",\"title\":\"To the Romans\","
                                                       "\"author\":\"Ignatius of Antioch\"}"));
        QCOMPARE(block.snapshot, QStringLiteral("Ignatius, who is also called Theophorus, to the Church which hath "
                                                "obtained mercy I write to the Churches."));

        // No body, or a failing source: the embed is still made, without a snapshot.
        letter.author = QStringLiteral("  ");
        letter.shortTitle.reset();
        bodies.bodies.clear();
        const NoteBlock bare = test::runToEnd(resolveLetterEmbed(letter, bodies));
        QCOMPARE(bare.label, letter.title);
        // An author made of blanks counts as missing, so the ref has no author key and the label
        // no dash.
        QCOMPARE(json::dump(bare.ref), QStringLiteral("{\"id\":\"ignatius-romans\",\"title\":\"The Epistle of Ignatius to the Romans\"}"));
        QVERIFY(bare.snapshot.isEmpty());
        bodies.fail = true;
        // The resolver catches the load error itself, so the block equals the one made when there
        // was simply no body.
        QCOMPARE(test::runToEnd(resolveLetterEmbed(letter, bodies)), bare);
    }

    void hymnEmbeds()
    {
        Hymn hymn;
        hymn.id = QStringLiteral("amazing-grace");
        hymn.title = QStringLiteral("Amazing Grace");
        hymn.author = QStringLiteral("John Newton");
        hymn.lyrics = QString(650, QLatin1Char('l'));
        const NoteBlock block = resolveHymnEmbed(hymn);
        QCOMPARE(block.source, NoteEmbedSource::hymn);
        QCOMPARE(block.label, QStringLiteral("Amazing Grace \u2014 John Newton"));
        QCOMPARE(json::dump(block.ref), QStringLiteral("{\"id\":\"amazing-grace\",\"title\":\"Amazing Grace\",\"author\":\"John Newton\"}"));
        // The lyrics contain no space to cut at, so exactly 600 letters remain before the
        // ellipsis.
        QCOMPARE(block.snapshot, QString(600, QLatin1Char('l')) + QChar(0x2026));
        hymn.author = QStringLiteral(" ");
        hymn.lyrics.reset();
        const NoteBlock bare = resolveHymnEmbed(hymn);
        QCOMPARE(bare.label, QStringLiteral("Amazing Grace"));
        // As with letters, a blank author is treated as none and leaves no key behind.
        QVERIFY(!bare.ref.contains("author"));
        QVERIFY(bare.snapshot.isEmpty());
    }
};

LECTORIO_TEST(NoteEmbedResolversTest)
#include "note_embed_resolvers_test.moc"
