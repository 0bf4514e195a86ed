/*
 * Tests the chronology assets built into the app, and the lookups and the peek card that draw on
 * them. The shared ChronologyIndex and HarmonyIndex are loaded once before the first test and only
 * read afterwards, while the chart test loads the figure and patriarch indexes itself. The
 * built-in KJV decides which chapters and verses exist, and HarmonyIndex::keyOf supplies the
 * reference that identifies a passage in comparisons and failure messages. Several exact counts
 * and references are pinned, so an edit to the assets can call for an edit here.
 */
#include "features/chronology/application/chronology_meanwhile.h"
#include "features/chronology/application/chronology_reader_lookup.h"
#include "features/chronology/application/chronology_reading_passage.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/harmony_index.h"
#include "features/chronology/application/patriarch_index.h"
#include "features/chronology/presentation/widgets/chronology_peek.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_book_table.h"
#include "services/chronology/chronology_index.h"
#include "theme/app_colors.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Chapter → its last verse, per book, from the built-in KJV.
using KjvVerses = QHash<QString, QHash<int, QSet<int>>>;

// Reads each book's JSON from the built-in assets and collects the verse numbers of each chapter
// in a set. Every call parses all the books again, so a test calls it once and keeps the result.
KjvVerses readKjvVerses()
{
    KjvVerses verses;
    for (const BibleBookEntry &book : bibleBookTable()) {
        const QString id = QString::fromLatin1(book.id);
        const Json text = json::parseObject(
            AssetPacks::loadBuiltIn(QStringLiteral("assets/bible/translations/kjv/books/%1.json").arg(id)));
        for (const Json &chapter : text.at("chapters")) {
            // The book enters the hash with its first chapter. A book file with an empty chapter
            // list would therefore be absent from the result, and the check for 66 books would
            // fail.
            QSet<int> &numbers = verses[id][chapter.at("number").get<int>()];
            for (const Json &verse : chapter.at("verses"))
                numbers.insert(verse.at("number").get<int>());
        }
    }
    return verses;
}

// value() yields an empty hash or set for an unknown book or chapter, so a bad reference gives
// false and adds nothing to the table.
bool isKjvVerse(const KjvVerses &kjv, const QString &book, int chapter, int verse)
{
    return kjv.value(book).value(chapter).contains(verse);
}

QString referenceOf(const Pericope &p) { return HarmonyIndex::keyOf(p); }

// Adds up the differences of the three channels, so text blended slightly by antialiasing still
// counts. Differences of 8, 8 and 7 make 23 and match; 8, 8 and 8 make 24 and do not.
bool closeTo(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
}

} // namespace

class ShippedChronologyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot before the others. The tests below take the shared indexes as loaded
    // and do not wait for them.
    void initTestCase()
    {
        runToEnd(ChronologyIndex::instance().ensureLoaded());
        runToEnd(HarmonyIndex::instance().ensureLoaded());
    }

    void sixContiguousEras()
    {
        const QList<BibleEra> eras = ChronologyIndex::instance().eras();
        QCOMPARE(eras.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(eras[i].id, i + 1);
            QVERIFY(!eras[i].shortName.isEmpty());
            QVERIFY(!eras[i].reading.isEmpty());
            QVERIFY(eras[i].world.size() >= 2 && eras[i].world.size() <= 5);
            // Years count down, so an era starts at the larger number. Together with the next
            // check this leaves no gap and no overlap: each era starts in the year the one before
            // it ends.
            QVERIFY(eras[i].from > eras[i].to);
            if (i > 0)
                QCOMPARE(eras[i].from, eras[i - 1].to);
        }
    }

    // Both ends of a passage must be real verses, in order, and the passage must have a title, a
    // known era and a place. The message names the passage, so a failure points to the entry in
    // the data.
    void everyPericopeLiesOnKjvVersesAndEveryBookHasOne()
    {
        const ChronologyIndex &index = ChronologyIndex::instance();
        const KjvVerses kjv = readKjvVerses();
        QCOMPARE(kjv.size(), 66);
        int count = 0;
        for (const QString &book : index.books()) {
            for (const Pericope &p : index.forBook(book)) {
                ++count;
                QVERIFY2(isKjvVerse(kjv, book, p.startChapter, p.startVerse), qPrintable(referenceOf(p)));
                QVERIFY2(isKjvVerse(kjv, book, p.endChapter, p.endVerse), qPrintable(referenceOf(p)));
                // Pairs compare the chapter first and the verse second, so 3:36 comes before 4:1
                // although 36 is greater than 1.
                QVERIFY2(std::pair(p.startChapter, p.startVerse) <= std::pair(p.endChapter, p.endVerse),
                         qPrintable(referenceOf(p)));
                QVERIFY2(!p.title.isEmpty(), qPrintable(referenceOf(p)));
                QVERIFY2(index.eraById(p.era), qPrintable(referenceOf(p)));
                QVERIFY2(p.hasPlace(), qPrintable(referenceOf(p)));
            }
        }
        QVERIFY(count >= 200);
        // Goes through the Bible's own book table, because a book without passages could be
        // missing from index.books() and the loop above would not notice it.
        for (const BibleBookEntry &book : bibleBookTable())
            QVERIFY2(!index.forBook(QString::fromLatin1(book.id)).isEmpty(), book.id);
    }

    // In a book that is one account, a verse outside every dated passage is read under the last one
    // of its book before it; the verses before a book's first passage under that first one.
    void everyVerseIsReadUnderADatedPassage_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("passage");
        QTest::newRow("inside a passage") << "john" << 3 << 16 << "john 3:1";
        QTest::newRow("after a passage, in its chapter") << "john" << 3 << 30 << "john 3:1";
        QTest::newRow("the last verse of a chapter after its passage") << "john" << 3 << 36 << "john 3:1";
        QTest::newRow("the end of a chapter after its passage") << "john" << 2 << 25 << "john 2:1";
        // The search back crosses chapter borders: John 5 has no passage of its own, so 5:1 falls
        // to the one that starts at 4:1.
        QTest::newRow("a chapter without a passage") << "john" << 5 << 1 << "john 4:1";
        QTest::newRow("chapters without a passage") << "john" << 16 << 33 << "john 13:1";
        // Nothing comes before John 1:1 in its book, so the lookup turns forwards to the first
        // passage, at 1:19.
        QTest::newRow("before the book's first passage") << "john" << 1 << 1 << "john 1:19";
        QTest::newRow("a genealogy before the book's first passage") << "matthew" << 1 << 1 << "matthew 1:18";
        QTest::newRow("a preface before the book's first passage") << "luke" << 1 << 1 << "luke 1:5";
        QTest::newRow("the end of a chapter read on from") << "john" << 4 << 54 << "john 4:1";
        // The opening verses of a chapter also look back: John 12:1 is read under the passage from
        // 11:1, not under a later one in chapter 12.
        QTest::newRow("a chapter's leading verses after the book's first passage") << "john" << 12 << 1 << "john 11:1";
        QTest::newRow("a gap in Genesis") << "genesis" << 20 << 1 << "genesis 19:1";
        QTest::newRow("a gap in the law") << "exodus" << 5 << 1 << "exodus 3:1";
        QTest::newRow("the opening of Judges") << "judges" << 1 << 1 << "judges 2:6";
        QTest::newRow("a gap in Samuel") << "2-samuel" << 3 << 1 << "2-samuel 1:1";
        QTest::newRow("a gap in Kings") << "1-kings" << 4 << 1 << "1-kings 3:1";
        QTest::newRow("a gap in Nehemiah") << "nehemiah" << 13 << 31 << "nehemiah 8:1";
        QTest::newRow("Elihu's speeches in Job") << "job" << 32 << 1 << "job 3:1";
        QTest::newRow("a gap in Acts") << "acts" << 3 << 1 << "acts 2:1";
        QTest::newRow("a gap in Mark") << "mark" << 3 << 1 << "mark 2:1";
    }
    void everyVerseIsReadUnderADatedPassage()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, passage);
        // Makes sure each row names a book of the one-account kind; the rule tested here does not
        // hold for collections.
        QVERIFY(chronologyReadsAsOneAccount(book));
        const ChronologyReaderLookup lookup;
        const std::optional<Pericope> read = lookup.datedPassageFor(book, chapter, verse);
        QVERIFY(read);
        QCOMPARE(QStringLiteral("%1 %2:%3").arg(read->book).arg(read->startChapter).arg(read->startVerse), passage);
    }

    // A piece of a collection is dated by a passage of its own or not at all: never under a
    // neighbouring piece's date.
    void aPieceOfACollectionTakesNoOtherPiecesDate_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("passage");
        // An empty passage means that the lookup must return nothing, even where a dated piece
        // stands earlier in the same book.
        QTest::newRow("a psalm after a dated one") << "psalms" << 117 << 1 << "";
        QTest::newRow("the first psalm") << "psalms" << 1 << 1 << "";
        QTest::newRow("the last psalm") << "psalms" << 150 << 6 << "";
        QTest::newRow("a dated psalm") << "psalms" << 51 << 10 << "psalms 51:1";
        QTest::newRow("proverbs after the dated collections") << "proverbs" << 25 << 1 << "";
        QTest::newRow("a dated proverb") << "proverbs" << 10 << 1 << "proverbs 10:1";
        QTest::newRow("oracles before a prophet's first dated one") << "isaiah" << 1 << 1 << "";
        QTest::newRow("oracles between dated ones") << "jeremiah" << 20 << 1 << "";
        QTest::newRow("a vision after the court stories") << "daniel" << 7 << 1 << "";
        QTest::newRow("the temple vision") << "ezekiel" << 40 << 1 << "";
        QTest::newRow("a dated oracle") << "amos" << 7 << 1 << "amos 7:1";
    }
    void aPieceOfACollectionTakesNoOtherPiecesDate()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, passage);
        QVERIFY(!chronologyReadsAsOneAccount(book));
        const ChronologyReaderLookup lookup;
        const std::optional<Pericope> read = lookup.datedPassageFor(book, chapter, verse);
        // A missing result becomes an empty string, so one comparison serves the dated and the
        // undated rows. Psalm 51:10 gives "psalms 51:1", and Psalm 117:1 gives "".
        const QString shown =
            read ? QStringLiteral("%1 %2:%3").arg(read->book).arg(read->startChapter).arg(read->startVerse) : QString();
        QCOMPARE(shown, passage);
    }

    void everyPsalmIsDatedOnlyByItsOwnPassage()
    {
        const ChronologyReaderLookup lookup;
        const KjvVerses kjv = readKjvVerses();
        // value() returns a copy, and binding it to a const reference keeps that copy alive to the
        // end of the test.
        const QHash<int, QSet<int>> &psalms = kjv.value(QStringLiteral("psalms"));
        QCOMPARE(psalms.size(), 150);
        QSet<int> dated;
        for (auto it = psalms.cbegin(); it != psalms.cend(); ++it)
            for (const int number : *it) {
                const std::optional<Pericope> under = lookup.datedPassageFor(QStringLiteral("psalms"), it.key(), number);
                if (!under)
                    continue;
                // Both ends must lie in the psalm being read. Checking the start alone would let
                // through a passage that runs on into the next psalm.
                QVERIFY2(under->startChapter == it.key() && under->endChapter == it.key(),
                         qPrintable(QStringLiteral("psalm %1:%2 under %3").arg(it.key()).arg(number).arg(referenceOf(*under))));
                dated.insert(it.key());
            }
        // The set gathers each psalm in which at least one verse found a date, so a newly dated
        // psalm has to be added here.
        QCOMPARE(dated, (QSet<int>{3, 23, 51, 90, 126, 137}));
    }

    // Applies both reading rules to the whole KJV. In a one-account book every verse must find a
    // passage of that same book. In a collection a verse finds one only if the index has a passage
    // for that very verse.
    void everyVerseOfEveryBookIsReadUnderAPassageOfItsBook()
    {
        const ChronologyReaderLookup lookup;
        const ChronologyIndex &index = ChronologyIndex::instance();
        int verses = 0;
        int accounts = 0;
        const KjvVerses kjv = readKjvVerses();
        for (auto bookIt = kjv.cbegin(); bookIt != kjv.cend(); ++bookIt) {
            const bool oneAccount = chronologyReadsAsOneAccount(bookIt.key());
            accounts += oneAccount ? 1 : 0;
            for (auto chapterIt = bookIt->cbegin(); chapterIt != bookIt->cend(); ++chapterIt)
                for (const int number : *chapterIt) {
                    ++verses;
                    const QString at = QStringLiteral("%1 %2:%3").arg(bookIt.key()).arg(chapterIt.key()).arg(number);
                    const std::optional<Pericope> under = lookup.datedPassageFor(bookIt.key(), chapterIt.key(), number);
                    const std::optional<Pericope> own = index.forVerse(bookIt.key(), chapterIt.key(), number);
                    // forVerse knows just the passages that hold the verse, while the lookup may
                    // fall back to a neighbour. Comparing the two shows that the fallback stays
                    // out of the collections.
                    if (oneAccount || own)
                        QVERIFY2(under && under->book == bookIt.key(), qPrintable(at));
                    else
                        QVERIFY2(!under, qPrintable(at));
                }
        }
        // Guards against a pass on thin data: with few or no verses read, the loops above would
        // have nothing to fail on.
        QVERIFY(verses > 31000);
        // Pins how the books are divided: 24 read as one account and the other 42 as collections.
        QCOMPARE(accounts, 24);
    }

    void genesisBeforeTheRecordAndTheRestDated()
    {
        const ChronologyIndex &index = ChronologyIndex::instance();
        int disputed = 0;
        for (const QString &book : index.books()) {
            for (const Pericope &p : index.forBook(book)) {
                // The border is the end of Genesis 11, judged by where a passage ends. One running
                // from chapter 11 into 12 would count as dated.
                const bool early = book == QLatin1String("genesis") && p.endChapter <= 11;
                QCOMPARE(p.isPrehistory(), early);
                QCOMPARE(p.confidence == QLatin1String("prehistory"), early);
                // These early passages have no ordinary date, so they need amFrom to give them a
                // position.
                if (early)
                    QVERIFY(p.amFrom);
                disputed += p.isDisputed() ? 1 : 0;
            }
        }
        QVERIFY(disputed >= 3);
        // The span has to reach past 1656, the year that chartData expects for the flood mark.
        QVERIFY(index.countSpan() > 1656);
    }

    // The peek card draws a disputed passage's date whole, in its line, and after it the small muted
    // "disputed" tag; an undisputed passage has no tag.
    void theStripsPeekTagsEveryDisputedPassage()
    {
        const ChronologyIndex &index = ChronologyIndex::instance();
        QWidget screen;
        screen.resize(1280, 400);
        const QRect strip(0, 0, 1280, 22);
        QList<Pericope> disputed;
        std::optional<Pericope> undisputed;
        for (const QString &book : index.books())
            for (const Pericope &p : index.forBook(book)) {
                // Keeps the first undisputed passage that has a position on the rail, as the
                // counter-example without a tag.
                if (p.isDisputed())
                    disputed.append(p);
                else if (!undisputed && p.hasPlace() && index.railFractionFor(p))
                    undisputed = p;
            }
        // An exact count, so marking or unmarking a passage as disputed in the data has to be
        // matched here.
        QCOMPARE(disputed.size(), 23);
        QVERIFY(undisputed);
        int tagged = 0;
        for (const Pericope &p : disputed + QList<Pericope>{*undisputed}) {
            const std::optional<double> fraction = index.railFractionFor(p);
            // Stops the test before the fraction is read below; a disputed passage without a
            // position on the rail is a failure, not a case to skip.
            QVERIFY2(fraction, qPrintable(referenceOf(p)));
            // Several passages may share a year: the card shows the one the strip holds there.
            const std::optional<Pericope> shown = index.pericopeAtRailFraction(*fraction);
            QVERIFY2(shown, qPrintable(referenceOf(p)));
            ChronologyPeek peek(index, &screen);
            peek.place(*fraction, *fraction, strip);
            const QStringList lines = peek.lines();
            QVERIFY2(lines.contains(shown->dateLabel()), qPrintable(lines.join(" | ")));
            // The tag is drawn apart from the lines, so the word must not turn up in the text as
            // well, or the card would say it twice.
            for (const QString &line : lines)
                QVERIFY2(!line.contains(QStringLiteral("disputed")), qPrintable(line));
            QCOMPARE(peek.dateTag(), shown->isDisputed() ? QStringLiteral("disputed") : QString());
            const QImage drawn = peek.grab().toImage();
            // The decision rests on the passage shown, not on the one asked for. A disputed
            // passage that shares its place with an undisputed one may end here, without a tag.
            if (!shown->isDisputed()) {
                QVERIFY(peek.tagRect().isEmpty());
                continue;
            }
            // The count goes up for every tagged card, but a picture is saved only for the first.
            if (++tagged == 1)
                QVERIFY(saveSettledShot(peek, QStringLiteral("chronology-peek-disputed.png")));
            const QRect tag = peek.tagRect();
            // The tag must lie wholly inside the card. This also keeps the pixel loop below within
            // the picture.
            QVERIFY2(!tag.isEmpty() && QRect(QPoint(), peek.size()).contains(tag), qPrintable(referenceOf(p)));
            int muted = 0;
            int primary = 0;
            for (int y = tag.top(); y <= tag.bottom(); ++y)
                for (int x = tag.left(); x <= tag.right(); ++x) {
                    // The grabbed picture may have more pixels than the widget has units. On a
                    // screen with a scale of 2, x = 10 in the widget is read at 20 in the picture.
                    const QColor c = drawn.pixelColor(x * drawn.width() / peek.width(), y * drawn.height() / peek.height());
                    muted += closeTo(c, AppColors::textMuted()) ? 1 : 0;
                    primary += closeTo(c, AppColors::primary()) ? 1 : 0;
                }
            // Some muted pixels prove that the tag was drawn, and the absence of primary ones that
            // it did not take the colour of the main text.
            QVERIFY2(muted > 0 && primary == 0, qPrintable(QStringLiteral("%1: %2 muted, %3 primary").arg(referenceOf(p)).arg(muted).arg(primary)));
        }
        // Since disputed passages can be hidden behind others, the loop could in theory skip them
        // all. At least one tag must really have been examined.
        QVERIFY(tagged >= 1);
    }

    void someBooksAreDatedOnlyAsAWhole()
    {
        const ChronologyIndex &index = ChronologyIndex::instance();
        const Pericope subject = index.forBook(QStringLiteral("2-kings")).first();
        QStringList whole;
        for (const QString &book : index.books()) {
            const QList<Pericope> pericopes = index.forBook(book);
            // A book with a single passage would agree with itself, so at least two are required
            // before equal dates mean anything.
            const bool sameDates = pericopes.size() >= 2
                                   && std::all_of(pericopes.begin(), pericopes.end(), [&](const Pericope &p) {
                                          return p.low == pericopes.first().low && p.high == pericopes.first().high;
                                      });
            if (sameDates)
                whole << book;
        }
        // Job has to be among the books found, or the check that follows would no longer run on
        // data with such a book in it.
        QVERIFY2(whole.contains(QStringLiteral("job")), qPrintable(whole.join(',')));
        QVERIFY(!ChronologyMeanwhile::concurrentWith(index, subject).isEmpty());
    }

    // Compares the harmony asset as written with the loaded index. Every entry and every parallel
    // must match a passage by its exact start and end, not just by overlap.
    void everyHarmonyTargetIsAPericope()
    {
        const ChronologyIndex &index = ChronologyIndex::instance();
        QVERIFY(HarmonyIndex::instance().isLoaded());
        const Json harmony = json::parseObject(AssetPacks::loadBuiltIn(HarmonyIndex::kAsset));
        QHash<QString, Pericope> byKey;
        for (const QString &book : index.books()) {
            for (const Pericope &p : index.forBook(book))
                byKey.insert(HarmonyIndex::keyOf(p), p);
        }
        int events = 0;
        for (const Json &entry : harmony.at("entries")) {
            const QString book = json::toQString(entry.at("book"));
            // Builds the same form as HarmonyIndex::keyOf from the raw JSON, where a place is a
            // chapter and a verse. Book "mark" with start 1, 9 and end 1, 11 becomes "mark
            // 1:9-1:11". The two forms must stay alike, or no key would be found.
            const auto key = [](const QString &b, const Json &s, const Json &e) {
                return QStringLiteral("%1 %2:%3-%4:%5")
                    .arg(b)
                    .arg(s[0].get<int>())
                    .arg(s[1].get<int>())
                    .arg(e[0].get<int>())
                    .arg(e[1].get<int>());
            };
            const QString entryKey = key(book, entry.at("start"), entry.at("end"));
            QVERIFY2(byKey.contains(entryKey), qPrintable(entryKey));
            for (const Json &target : entry.at("also")) {
                const QString targetKey = key(json::toQString(target.at("book")), target.at("start"), target.at("end"));
                QVERIFY2(byKey.contains(targetKey), qPrintable(targetKey));
            }
            // The number of parallels must survive loading; one dropped on the way would show up
            // here as a smaller list.
            QCOMPARE(HarmonyIndex::instance().alsoToldIn(byKey.value(entryKey)).size(), qsizetype(entry.at("also").size()));
            ++events;
        }
        QVERIFY(events >= 10);
    }

    // Having a place and getting a fraction are separate checks: the first is asked of the
    // passage, the second is worked out by the index.
    void markNineOneHasAPlaceOnTheRail()
    {
        const auto pericope = ChronologyIndex::instance().forVerse(QStringLiteral("mark"), 9, 1);
        QVERIFY(pericope);
        QVERIFY(pericope->hasPlace());
        QVERIFY(ChronologyIndex::instance().railFractionFor(*pericope));
    }

    void theBaptismIsAlsoToldInMatthewAndLuke()
    {
        const auto baptism = ChronologyIndex::instance().forVerse(QStringLiteral("mark"), 1, 9);
        QVERIFY(baptism);
        QCOMPARE(HarmonyIndex::keyOf(*baptism), QStringLiteral("mark 1:9-1:11"));
        const QList<MeanwhileEntry> entries = meanwhileEntries(*baptism);
        // A heading and two rows are the least needed. The check comes first because the lines
        // below index the list and read its rows directly.
        QVERIFY(entries.size() >= 3);
        // A heading is an entry of its own in the list, so the parallels start at position 1, with
        // Matthew before Luke.
        QCOMPARE(entries[0].heading, kMeanwhileAlsoToldIn);
        QCOMPARE(entries[1].row->pericope.book, QStringLiteral("matthew"));
        QCOMPARE(HarmonyIndex::keyOf(entries[1].row->pericope), QStringLiteral("matthew 3:13-3:17"));
        QCOMPARE(HarmonyIndex::keyOf(entries[2].row->pericope), QStringLiteral("luke 3:21-3:22"));
    }

    void chartData()
    {
        // initTestCase does not load these two indexes, so this test must wait for them before it
        // reads anything.
        runToEnd(FigureIndex::instance().ensureLoaded());
        runToEnd(PatriarchIndex::instance().ensureLoaded());
        const FigureIndex &figures = FigureIndex::instance();
        QVERIFY(figures.isLoaded());
        QVERIFY(!figures.source().isEmpty());
        QSet<QString> lanes;
        for (const BibleFigure &figure : figures.figures()) {
            lanes.insert(figure.lane);
            // Equality is allowed, so a figure may begin and end in the same year.
            QVERIFY2(figure.from >= figure.to, qPrintable(figure.name));
        }
        QCOMPARE(lanes, QSet<QString>({"judah", "israel", "prophets"}));
        QVERIFY(!figures.turningPoints().isEmpty());
        // The bounds also count down, with the earlier year first.
        QCOMPARE(figures.bounds().first, 931);
        QCOMPARE(figures.bounds().second, 586);

        const PatriarchIndex &patriarchs = PatriarchIndex::instance();
        QVERIFY(patriarchs.isLoaded());
        // These years count upwards, unlike the reigns above, so a death has a larger number than
        // the birth.
        QCOMPARE(patriarchs.mark(QStringLiteral("flood")), 1656);
        QHash<QString, Patriarch> byName;
        for (const Patriarch &patriarch : patriarchs.figures())
            byName.insert(patriarch.name, patriarch);
        QCOMPARE(byName.value(QStringLiteral("Adam")).died, 930);
        QCOMPARE(byName.value(QStringLiteral("Methuselah")).died, 1656);
        // The flood falls in Noah's 600th year: a birth in 1056 plus 600 gives 1656, the same year
        // as Methuselah's death above.
        QCOMPARE(byName.value(QStringLiteral("Noah")).born + 600, 1656);
        QCOMPARE(byName.value(QStringLiteral("Terah")).died, 2083);
        QCOMPARE(byName.value(QStringLiteral("Abram")).born, 1948);
        // Abram's birth is a range, from 1948 to 2008, so born alone does not give the whole of
        // it.
        QCOMPARE(byName.value(QStringLiteral("Abram")).bornTo, 2008);
        QCOMPARE(byName.value(QStringLiteral("Noah")).lane, QStringLiteral("genesis5"));
        QCOMPARE(byName.value(QStringLiteral("Shem")).lane, QStringLiteral("genesis11"));
    }
};

LECTORIO_TEST(ShippedChronologyTest)
#include "shipped_chronology_test.moc"
