/*
 * Checks how a verse timing document becomes a list of spans and how a playback position finds its
 * verse, then how the player's track and queue index name the chapter being played. Most tests
 * write a small JSON text, pass it to BibleVerseTiming::tryParse and query the result. The John 3
 * test instead builds its document from the real KJV text and compares the lookup with a plain
 * linear scan. The last test needs no timing: it plays a track through the fake player and moves
 * the queue index by hand.
 */
#include "fake_player_rig.h"
#include "features/listening/application/bible_playing_chapter.h"
#include "features/listening/application/bible_verse_timing.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// Two verses of 1.5 s each, with room for one more span.
QString twoVerses(const QString &extraSpan = {}, const QString &extraKeys = {})
{
    // The two slots differ in their commas. Text for extraKeys must bring its own leading comma,
    // while extraSpan gets one here, and only when it is not empty. extraSpan may also hold
    // several spans separated by commas.
    return QStringLiteral("{\"format\":\"bible-verse-timing-v1\"%1,\"verses\":[{\"v\":1,\"startMs\":0,\"endMs\":1500},"
                          "{\"v\":2,\"startMs\":1500,\"endMs\":3000}%2]}")
        .arg(extraKeys, extraSpan.isEmpty() ? QString() : QStringLiteral(",") + extraSpan);
}

// John 3 as read aloud: each verse lasts 55 ms per letter of its KJV text,
// with 150 ms of silence between verses.
QString johnThreeTiming(QList<VerseSpan> &spans)
{
    // The KJV must be loaded before this is called, which the John 3 test does through
    // runToEndLoad.
    const QList<BibleVerseData> verses
        = test::runToEnd(BibleJsonService::instance().getChapterVerses(QStringLiteral("john"), 3, QStringLiteral("kjv")));
    Json list = Json::array();
    qint64 at = 0;
    for (const BibleVerseData &verse : verses) {
        // size() counts spaces and punctuation as well. A first verse of 100 characters runs from
        // 0 to 5500, and the next one starts at 5650.
        const VerseSpan span{verse.number, at, at + verse.text.size() * 55};
        spans.push_back(span);
        list.push_back(Json{{"v", span.verse}, {"startMs", span.startMs}, {"endMs", span.endMs}});
        at = span.endMs + 150;
    }
    // The duration is the running position after the loop, so it includes the 150 ms of silence
    // after the last verse.
    return json::dump(Json{{"format", "bible-verse-timing-v1"},
                           {"translation", "kjv"},
                           {"book", "john"},
                           {"chapter", 3},
                           {"durationMs", at},
                           {"verses", list}});
}

// The verse a listener hears: the last one started by then.
std::optional<int> heardAt(const QList<VerseSpan> &spans, qint64 positionMs)
{
    // Stays empty before the first start. There is no check against endMs, so a verse goes on
    // being heard through the silence after it, until the next one starts.
    std::optional<int> heard;
    for (const VerseSpan &span : spans)
        if (span.startMs <= positionMs)
            heard = span.verse;
    return heard;
}

} // namespace

class BibleVerseTimingTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verseAtAPosition_data()
    {
        // Only starts act as boundaries: 1499 still belongs to verse 1 and 1500 to verse 2, while
        // the end at 3000 changes nothing and verse 2 stays the answer however late the position.
        // The empty optional in the last row means no verse at all.
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<std::optional<int>>("verse");
        QTest::newRow("start of the first") << qint64(0) << std::optional<int>(1);
        QTest::newRow("one before the second") << qint64(1499) << std::optional<int>(1);
        QTest::newRow("start of the second") << qint64(1500) << std::optional<int>(2);
        QTest::newRow("at the last end") << qint64(3000) << std::optional<int>(2);
        QTest::newRow("long after the end") << qint64(99999) << std::optional<int>(2);
        QTest::newRow("before the recording") << qint64(-1) << std::optional<int>();
    }
    void verseAtAPosition()
    {
        QFETCH(qint64, positionMs);
        QFETCH(std::optional<int>, verse);
        const auto timing = BibleVerseTiming::tryParse(twoVerses());
        // QVERIFY leaves the test when parsing failed, so the optional is dereferenced only when
        // it holds a timing.
        QVERIFY(timing);
        QCOMPARE(timing->verseAt(positionMs), verse);
    }

    void nothingSoundsBeforeTheFirstStart()
    {
        const auto timing = BibleVerseTiming::tryParse(QStringLiteral(
            "{\"format\":\"bible-verse-timing-v1\",\"verses\":[{\"v\":1,\"startMs\":800,\"endMs\":1500}]}"));
        QVERIFY(timing);
        QCOMPARE(timing->verseAt(799), std::nullopt);
        QCOMPARE(timing->verseAt(800), 1);
    }

    // Each row spoils one thing in a document that would otherwise parse, or passes something that
    // is no such document. An optional key of the wrong type is enough to reject the whole text.
    void documentsThatAreRejected_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chapter as text") << twoVerses({}, QStringLiteral(",\"chapter\":\"3\""));
        QTest::newRow("book as a number") << twoVerses({}, QStringLiteral(",\"book\":43"));
        // 3000.0 is a whole number by value but a real by JSON type, and the type decides.
        QTest::newRow("duration as a real") << twoVerses({}, QStringLiteral(",\"durationMs\":3000.0"));
        QTest::newRow("a later format") << QString(twoVerses()).replace(QStringLiteral("-v1"), QStringLiteral("-v2"));
        // Only the key is renamed, because the value bible-verse-timing-v1 does not contain the
        // word format.
        QTest::newRow("no format") << QString(twoVerses()).replace(QStringLiteral("format"), QStringLiteral("kind"));
        QTest::newRow("top-level array") << QStringLiteral("[{\"v\":1,\"startMs\":0,\"endMs\":1500}]");
        QTest::newRow("empty verses") << QStringLiteral("{\"format\":\"bible-verse-timing-v1\",\"verses\":[]}");
        QTest::newRow("verses not an array")
            << QStringLiteral("{\"format\":\"bible-verse-timing-v1\",\"verses\":{\"v\":1}}");
        // A span without an end is merely skipped when good ones stand beside it. Here it is the
        // only one, so no span is left and the document is rejected.
        QTest::newRow("no valid span")
            << QStringLiteral("{\"format\":\"bible-verse-timing-v1\",\"verses\":[{\"v\":1,\"startMs\":0}]}");
        QTest::newRow("not JSON") << QStringLiteral("verse 1 at 0 ms");
        // The first 60 characters end inside the first verse object, right after its startMs key.
        QTest::newRow("cut short") << twoVerses().left(60);
        QTest::newRow("empty") << QString();
    }
    void documentsThatAreRejected()
    {
        QFETCH(QString, text);
        QCOMPARE(BibleVerseTiming::tryParse(text).has_value(), false);
    }

    // Each row is a third entry placed after two good ones. It must be dropped without taking the
    // document or its neighbours with it.
    void spansThatAreSkipped_data()
    {
        QTest::addColumn<QString>("span");
        QTest::newRow("no end") << QStringLiteral("{\"v\":3,\"startMs\":1000}");
        QTest::newRow("a real start") << QStringLiteral("{\"v\":3,\"startMs\":1500.0,\"endMs\":4000}");
        QTest::newRow("verse as text") << QStringLiteral("{\"v\":\"3\",\"startMs\":3000,\"endMs\":4000}");
        QTest::newRow("a null end") << QStringLiteral("{\"v\":3,\"startMs\":3000,\"endMs\":null}");
        QTest::newRow("null") << QStringLiteral("null");
        QTest::newRow("a number") << QStringLiteral("3");
        // 4294967296 is 2 to the power of 32 and would turn into 0 if it were cut down to a 32-bit
        // int, so the range has to be checked before narrowing.
        QTest::newRow("verse beyond int") << QStringLiteral("{\"v\":4294967296,\"startMs\":3000,\"endMs\":4000}");
    }
    void spansThatAreSkipped()
    {
        QFETCH(QString, span);
        const auto timing = BibleVerseTiming::tryParse(twoVerses(span));
        QVERIFY(timing);
        QCOMPARE(timing->spans(), (QList<VerseSpan>{{1, 0, 1500}, {2, 1500, 3000}}));
        // 3500 lies past the start of each extra span that has one, so a span kept by mistake
        // could answer here in place of verse 2.
        QCOMPARE(timing->verseAt(3500), 2);
    }

    void optionalKeysMayBeNullOrAbsent()
    {
        // Null counts as absent for the optional keys, unlike a value of the wrong type, and an
        // unknown key such as extra is ignored.
        const auto timing = BibleVerseTiming::tryParse(
            twoVerses({}, QStringLiteral(",\"durationMs\":null,\"book\":null,\"chapter\":3,\"extra\":[1,2]")));
        QVERIFY(timing);
        QCOMPARE(timing->spans().size(), 2);
    }

    void spansAreKeptAsWritten()
    {
        // Verse 5 twice and an end before its start: nothing is sorted or checked.
        const auto timing = BibleVerseTiming::tryParse(
            twoVerses(QStringLiteral("{\"v\":5,\"startMs\":4000,\"endMs\":3900},{\"v\":5,\"startMs\":6000,\"endMs\":7000}")));
        QVERIFY(timing);
        // Of the two spans for verse 5 the first in the list answers, so 4000 and not 6000.
        QCOMPARE(timing->startOf(5), std::optional(4000ms));
        QCOMPARE(timing->startOf(2), std::optional(1500ms));
        QCOMPARE(timing->startOf(9), std::nullopt);
        // 5000 is past the written end of 3900 and before the second start at 6000. Verse 5 still
        // answers, since the end plays no part in the lookup.
        QCOMPARE(timing->verseAt(5000), 5);
        QCOMPARE(timing->spans().size(), 4);
    }

    void johnThreeIsSearchedLikeAListenerHearsIt()
    {
        // Has to come first, because johnThreeTiming reads the chapter from the loaded text.
        runToEndLoad();
        QList<VerseSpan> spans;
        const auto timing = BibleVerseTiming::tryParse(johnThreeTiming(spans));
        QVERIFY(timing);
        QCOMPARE(timing->spans().size(), 36);
        for (const VerseSpan &span : spans) {
            // Probes both sides of each start, the end, and the last millisecond of the pause: the
            // next verse starts at endMs + 150, so endMs + 149 still belongs to this one. For
            // verse 1 the first probe is -1, where no verse is heard.
            for (const qint64 at : {span.startMs - 1, span.startMs, span.startMs + 1, span.endMs, span.endMs + 149})
                QCOMPARE(timing->verseAt(at), heardAt(spans, at));
            QCOMPARE(timing->startOf(span.verse), std::optional(std::chrono::milliseconds(span.startMs)));
        }
        QCOMPARE(timing->verseAt(spans.last().endMs + 60'000), 36);
    }

    // The key joins translation, book and chapter. The track's own book id wins over the one in
    // the id, so JHN gives way to john, and the third part of the id serves only when the track
    // has none. An id of two parts yields no key even though the book id is set.
    void thePlayingChapterComesFromTheTrackAndQueue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("key");
        QTest::newRow("queue index 2 from 3") << "bible" << "bible:kjv:john" << "john" << "kjv:john:5";
        QTest::newRow("book id of the track first") << "bible" << "bible:web:JHN" << "john" << "web:john:5";
        QTest::newRow("book id from the id") << "bible" << "bible:web:john" << "" << "web:john:5";
        QTest::newRow("id of two parts") << "bible" << "bible:kjv" << "john" << "";
        QTest::newRow("a hymn") << "hymn" << "bible:kjv:john" << "john" << "";
    }
    void thePlayingChapterComesFromTheTrackAndQueue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, bookId);
        QFETCH(QString, key);
        // Declared before the rig, because the player store uses the preference store installed
        // when it is created.
        test::TempPreferences prefs;
        test::FakePlayerRig rig;
        QCOMPARE(playingBibleChapter(*rig.store), std::nullopt);
        // Three files from chapter 3 on, so queue index 0 is chapter 3 and index 2 is chapter 3 +
        // 2 = 5.
        HymnTrack track = HymnTrack::bibleChapter(bookId, id, {"/a/3.mp3", "/a/4.mp3", "/a/5.mp3"}, 3, "KJV", "John");
        track.kind = kind;
        if (bookId.isEmpty())
            track.hymnId.reset();
        rig.play(track);
        rig.platform->emitIndex(2);
        const auto playing = playingBibleChapter(*rig.store);
        QCOMPARE(playing ? playing->key() : QString(), key);
        // The chapter number depends on the kind and the index alone: the row with an id of two
        // parts has no key but still gives 5.
        QCOMPARE(bibleChapterAt(*rig.store), kind == "bible" ? std::optional(5) : std::nullopt);
    }

private:
    // Kept outside the private slots, so Qt Test does not run it as a test of its own.
    static void runToEndLoad() { test::runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }
};

LECTORIO_TEST(BibleVerseTimingTest)
#include "bible_verse_timing_test.moc"
