/*
 * Checks how a flat list of commentary entries becomes voices, and what a voice then reports: its
 * works, source label, verse reference, web link and copied text. The usual path is to build
 * entries with the shared fixture, pass them through groupCommentaryVoices and assert on the first
 * voice. In the table-driven tests, a slot ending in _data declares the columns and rows, and Qt
 * runs the slot of the same name once for each row. Column names must therefore match the names
 * that QFETCH reads.
 */
#include "commentary_voice_fixtures.h"
#include "models/commentary/commentary_category_label.h"
#include "config/outside_sites.h"
#include "features/commentaries/application/commentary_source_link.h"
#include "services/commentators/commentary_voice.h"
#include "features/commentaries/application/commentary_voice_copy.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using commentary_fixtures::entry;

class CommentaryVoiceTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsByAuthorAndCategoryValue_data()
    {
        QTest::addColumn<QList<CommentaryEntry>>("entries");
        QTest::addColumn<QStringList>("voices");
        // Author and category together make the key: the third entry repeats the first pair and
        // joins its voice, so three entries give two voices.
        QTest::newRow("one author, two categories")
            << QList{entry("John Owen", CommentaryCategory::puritans), entry("John Owen", CommentaryCategory::westernTheology),
                     entry("John Owen", CommentaryCategory::puritans)}
            << QStringList{"John Owen|Puritans", "John Owen|Western Theology"};
        // The author is compared as written, without trimming, so "Ann" and "Ann " stay apart.
        QTest::newRow("trailing space is another author")
            << QList{entry("Ann"), entry("Ann ")} << QStringList{"Ann|Puritans", "Ann |Puritans"};
        // Voices keep the order in which they first appear and aren't sorted by name; the second B
        // joins the first and adds nothing to the list.
        QTest::newRow("first-seen order")
            << QList{entry("B"), entry("A"), entry("B")} << QStringList{"B|Puritans", "A|Puritans"};
        QTest::newRow("empty") << QList<CommentaryEntry>{} << QStringList{};
    }
    void groupsByAuthorAndCategoryValue()
    {
        QFETCH(QList<CommentaryEntry>, entries);
        QFETCH(QStringList, voices);
        QStringList keys;
        // Flattening each voice to "author|label" lets one list comparison check the count, the
        // order and both parts of the key.
        for (const CommentaryVoice &voice : groupCommentaryVoices(entries))
            keys.append(voice.author + '|' + commentaryCategoryLabel(voice.category));
        QCOMPARE(keys, voices);
    }

    void takesFirstNonBlankFieldsTrimmed()
    {
        QList entries{entry("Ann"), entry("Ann"), entry("Ann")};
        // The periods are null, two spaces and a padded value in turn, so the first two are passed
        // over and the third is taken without its padding.
        entries[0].period = QString();
        entries[1].period = QStringLiteral("  ");
        entries[2].period = QStringLiteral(" 16th century ");
        // The source comes from the second entry and the portrait from the first, which shows that
        // each field is searched for separately rather than read from one chosen entry.
        entries[1].source = QStringLiteral(" Works, vol. 2 ");
        entries[0].portraitPath = QStringLiteral("assets/a.png");
        const CommentaryVoice voice = groupCommentaryVoices(entries).first();
        QCOMPARE(voice.period, std::optional<QString>(QStringLiteral("16th century")));
        QCOMPARE(voice.source, std::optional<QString>(QStringLiteral("Works, vol. 2")));
        QVERIFY(!voice.sourceUrl);
        QCOMPARE(voice.portraitPath, std::optional<QString>(QStringLiteral("assets/a.png")));
        QCOMPARE(voice.entries.size(), 3);

        // A tab counts as blank too. With no usable period left in the three entries, the field is
        // unset rather than an empty string.
        entries[2].period = QStringLiteral("\t");
        QVERIFY(!groupCommentaryVoices(entries).first().period);
    }

    void translationVariants()
    {
        // These three entries share the id "Ann-Genesis-1-1", so it takes the work and the text to
        // tell them apart in the list comparisons below. The leading spaces check that the marker
        // is still recognised.
        const CommentaryEntry modern = entry("Ann", CommentaryCategory::earlyFathers, QStringLiteral("  Modern (AI translation) — Homilies on Genesis"), 1, "A");
        const CommentaryEntry original = entry("Ann", CommentaryCategory::earlyFathers, QStringLiteral("Original (Homilies on Genesis)"), 1, "B");
        const CommentaryEntry plain = entry("Ann", CommentaryCategory::earlyFathers, std::nullopt, 1, "C");
        const CommentaryVoice voice = groupCommentaryVoices({modern, original, plain}).first();
        QVERIFY(voice.hasTranslationVariants());
        // An entry without a work belongs to neither translation and is listed under both, so
        // plain turns up in each result, in input order.
        QCOMPARE(voice.entriesFor(CommentaryTranslationVariant::modern), (QList{modern, plain}));
        QCOMPARE(voice.entriesFor(CommentaryTranslationVariant::original), (QList{original, plain}));
        // Both markers strip down to the same title, so two different work strings count as one
        // base work and the label is that title, not a count.
        QCOMPARE(voice.baseWorks(), QStringList{"Homilies on Genesis"});
        QCOMPARE(voice.sourceLabel(), std::optional<QString>(QStringLiteral("Homilies on Genesis")));

        // Variants need a modern and an original entry in the same voice; an unmarked entry
        // doesn't stand in for the missing one.
        QVERIFY(!groupCommentaryVoices({original, plain}).first().hasTranslationVariants());
        QVERIFY(!groupCommentaryVoices({modern}).first().hasTranslationVariants());
        // Case matters.
        QVERIFY(!isOriginalLanguageWork(QStringLiteral("original (x)")));
        QVERIFY(!isModernTranslationWork(std::nullopt));
    }

    void workBase_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("base");
        QTest::newRow("modern with em dash") << "Modern (AI translation) — Homilies on Genesis" << "Homilies on Genesis";
        QTest::newRow("modern with colon") << "Modern (AI translation): Commentary on Romans" << "Commentary on Romans";
        QTest::newRow("original") << "Original (Homilies on Genesis)" << "Homilies on Genesis";
        // With no closing bracket there is no title to take out, and the base is empty rather than
        // the leftover "(unfinished". The same goes for an original with no brackets in the next
        // row.
        QTest::newRow("original unfinished") << "Original (unfinished" << "";
        QTest::newRow("original alone") << "Original Latin" << "";
        // A work without a marker is its own base, trimmed.
        QTest::newRow("plain") << "  Sermons " << "Sermons";
    }
    void workBase()
    {
        QFETCH(QString, work);
        QFETCH(QString, base);
        QCOMPARE(commentaryWorkBase(work), base);
    }

    void worksAndSourceLabel()
    {
        // Four entries hold two works: " Sermons" trims to a duplicate and the blank one is
        // dropped. Two distinct works turn the label into the count "2 sources".
        const CommentaryVoice voice = groupCommentaryVoices(
            {entry("Ann", CommentaryCategory::puritans, QStringLiteral("Sermons")),
             entry("Ann", CommentaryCategory::puritans, QStringLiteral(" Sermons")),
             entry("Ann", CommentaryCategory::puritans, QStringLiteral("Lectures")),
             entry("Ann", CommentaryCategory::puritans, QStringLiteral("  "))})
                                         .first();
        QCOMPARE(voice.works(), (QStringList{"Sermons", "Lectures"}));
        QCOMPARE(voice.sourceLabel(), std::optional<QString>(QStringLiteral("2 sources")));
        // With no work at all there is no label, rather than "0 sources".
        QVERIFY(!groupCommentaryVoices({entry("Ann")}).first().sourceLabel());
    }

    void referenceAndSpan()
    {
        // The verses arrive as 5, then 3, yet the reference reads 3–5: it runs from the lowest to
        // the highest, whatever the entry order.
        const CommentaryVoice spread = groupCommentaryVoices(
            {entry("Ann", CommentaryCategory::puritans, {}, 5), entry("Ann", CommentaryCategory::puritans, {}, 3)}).first();
        QVERIFY(spread.spansVerses());
        QCOMPARE(spread.reference(), QStringLiteral("Genesis 1:3\u20135"));
        const CommentaryVoice single = groupCommentaryVoices({entry("Ann", CommentaryCategory::puritans, {}, 26)}).first();
        QVERIFY(!single.spansVerses());
        QCOMPARE(single.reference(), QStringLiteral("Genesis 1:26"));

        // A remark on a run names the whole run, within a chapter and across one.
        CommentaryEntry run = entry("Ann", CommentaryCategory::puritans, {}, 9);
        // The run end is chapter, then verse. The entry starts at 1:9, so {1, 21} needs just the
        // verse after the dash, while {2, 3} below has to name its chapter as well.
        run.runEnd = CommentaryRunEnd{1, 21};
        QCOMPARE(groupCommentaryVoices({run}).first().reference(), QStringLiteral("Genesis 1:9\u201321"));
        run.runEnd = CommentaryRunEnd{2, 3};
        QCOMPARE(groupCommentaryVoices({run}).first().reference(), QStringLiteral("Genesis 1:9\u20132:3"));
    }

    void sourceLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("link");
        // The rows are built from the configured host, so they hold for whatever site is set
        // there.
        const QString site = commentarySiteHost();
        QTest::newRow("site deep link") << "https://www." + site + "/x" << "Song of Songs" << 4
                                        << "https://" + site + "/songofsolomon/2/4";
        // Verse 0 can't be linked to, so the address passes through untouched, including its http
        // scheme and query.
        QTest::newRow("site, verse 0") << "http://" + site + "/x?y=1" << "Song of Songs" << 0 << "http://" + site + "/x?y=1";
        // The lookup knows this book as "Song of Songs"; under another name there is no slug, and
        // the address is kept as given.
        QTest::newRow("site, unknown book") << "https://" + site + "/x" << "Song of Solomon" << 4 << "https://" + site + "/x";
        QTest::newRow("site, numbered book") << "https://" + site << "1 Corinthians" << 4
                                             << "https://" + site + "/1corinthians/2/4";
        QTest::newRow("other host") << " https://example.org/a#b " << "Genesis" << 1 << "https://example.org/a#b";
        // A link needs both a scheme and a host. This row lacks the scheme, the mailto row lacks
        // the host, and the blank row has neither.
        QTest::newRow("no scheme") << "example.org/a" << "Genesis" << 1 << "";
        QTest::newRow("no host") << "mailto:ann@example.org" << "Genesis" << 1 << "";
        QTest::newRow("blank") << "  " << "Genesis" << 1 << "";
    }
    void sourceLinks()
    {
        QFETCH(QString, url);
        QFETCH(QString, book);
        QFETCH(int, verse);
        QFETCH(QString, link);
        CommentaryEntry first = entry("Ann", CommentaryCategory::puritans, {}, verse);
        first.bookName = book;
        // Chapter 2 is the "2" in the expected deep links.
        first.chapter = 2;
        first.sourceUrl = url;
        const std::optional<QUrl> uri = commentarySourceUri(groupCommentaryVoices({first}).first());
        // An unset link is compared as an empty string, which is what the rows with "" expect.
        QCOMPARE(uri ? uri->toString() : QString(), link);
    }

    void bookSlugs()
    {
        // Spaces around and inside the name are dropped, but letter case has to match: "Psalms"
        // has a slug and "psalms" has none.
        QCOMPARE(commentarySiteBookSlug(QStringLiteral(" 1 Samuel ")), std::optional<QString>(QStringLiteral("1samuel")));
        QCOMPARE(commentarySiteBookSlug(QStringLiteral("Psalms")), std::optional<QString>(QStringLiteral("psalms")));
        QVERIFY(!commentarySiteBookSlug(QStringLiteral("psalms")));
        QVERIFY(!commentarySiteBookSlug(QStringLiteral("Tobit")));
        QCOMPARE(commentaryHostLabel(QUrl(QStringLiteral("https://www.example.org/a"))), QStringLiteral("example.org"));
    }

    void copyTextOfTwoEntries()
    {
        QList entries{entry("Matthew Henry", CommentaryCategory::puritans, QStringLiteral("Concise Commentary"), 26,
                            QStringLiteral("Man was made \u201cin our image\u201d.")),
                      entry("Matthew Henry", CommentaryCategory::puritans, QStringLiteral("Exposition"), 26,
                            QStringLiteral("  Second remark. "))};
        // The source is set on the first entry and the address on the second; the copied text ends
        // with both, because they are gathered for the voice.
        entries[0].period = QStringLiteral("1706");
        entries[0].source = QStringLiteral("Concise Commentary on the Whole Bible");
        entries[1].sourceUrl = QStringLiteral("https://example.org/mhcc");
        const CommentaryVoice voice = groupCommentaryVoices(entries).first();
        // With two entries, each text is trimmed and stands under its work. The citation then
        // joins the works with a semicolon, and curly quotes come out straight.
        QCOMPARE(commentaryVoiceCopyText(voice),
                 QStringLiteral("Concise Commentary\nMan was made \"in our image\".\n\nExposition\nSecond remark.\n\n"
                                "\u2014 Matthew Henry (1706), Concise Commentary; Exposition (Genesis 1:26)\n"
                                "Concise Commentary on the Whole Bible\nhttps://example.org/mhcc"));
        QCOMPARE(commentaryVoiceCopiedMessage(voice), QStringLiteral("Copied Matthew Henry on Genesis 1:26"));
    }

    void copyTextOfOneEntryFallsBackToCategory()
    {
        // There is no work, period or source here, so the category label takes the place of the
        // works in the citation, and no line follows it.
        const CommentaryVoice voice = groupCommentaryVoices({entry("Ann", CommentaryCategory::earlyFathers)}).first();
        QCOMPARE(commentaryVoiceCopyText(voice), QStringLiteral("Remark.\n\n\u2014 Ann, Early Fathers (Genesis 1:1)"));
    }
};

// The class is defined in this source file, so the moc output has to be included here for its
// meta-object code to be compiled.
LECTORIO_TEST(CommentaryVoiceTest)
#include "commentary_voice_test.moc"
