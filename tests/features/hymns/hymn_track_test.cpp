/*
 * Pins down how track objects are built and turned into queue entries for the player. Each test
 * makes a HymnTrack through a factory or by setting fields, passes it to queueSource or hymnSource
 * where needed, and compares the ids, titles, artists and URLs that come out. The tests share no
 * state, so they may run in any order.
 */
#include "services/hymns/playback/hymn_audio_playback_sources.h"
#include "services/hymns/playback/hymn_track.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class HymnTrackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With an empty source list the audio id doubles as audioUri, so a chapter still has something
    // to play.
    void bibleChapterWithoutSourcesPlaysItsId()
    {
        const HymnTrack track = HymnTrack::bibleChapter(QStringLiteral("JHN"), QStringLiteral("bible:kjv:JHN"), {}, 5,
                                                        QStringLiteral("KJV"), QStringLiteral("John"));
        QCOMPARE(track.audioUri, QStringLiteral("bible:kjv:JHN"));
        QCOMPARE(track.kind, QStringLiteral("bible"));
        QCOMPARE(track.hymnId, QStringLiteral("JHN"));
        QCOMPARE(track.startChapter, 5);
        QCOMPARE(track.artwork, QStringLiteral("assets/images/app_v5.png"));
        QVERIFY(track.instrumentUrls.isEmpty());
        QVERIFY(!track.isAiChoir);
    }

    void queueItemsAreNumberedOnlyForBibleReadings()
    {
        // One web address and one Windows drive path go in together, because each must end up as a
        // different kind of URL.
        const HymnTrack bible = HymnTrack::bibleChapter(
            QStringLiteral("JHN"), QStringLiteral("bible:kjv:JHN"),
            {QStringLiteral("https://cdn.example.org/5.mp3"), QStringLiteral("C:\\Audio\\John\\6.mp3")}, 5,
            QStringLiteral("KJV"), QStringLiteral("John"));
        const QList<AudioSource> items = queueSource(bible, QUrl(QStringLiteral("file:///tmp/art.png")));
        QCOMPARE(items.size(), 2);
        // The number is startChapter plus the list index: 5 + 0 gives 5, and 5 + 1 gives 6 for the
        // next item. It goes into both the id and the title.
        QCOMPARE(items[0].item.id, QStringLiteral("bible:kjv:JHN:5"));
        QCOMPARE(items[1].item.id, QStringLiteral("bible:kjv:JHN:6"));
        QCOMPARE(items[0].item.title, QStringLiteral("John 5"));
        QCOMPARE(items[1].item.title, QStringLiteral("John 6"));
        QCOMPARE(items[0].item.artist, QStringLiteral("KJV"));
        QCOMPARE(items[0].item.artworkUri, QUrl(QStringLiteral("file:///tmp/art.png")));
        QCOMPARE(items[0].url.scheme(), QStringLiteral("https"));
        QVERIFY(items[1].url.isLocalFile());
        // Compared by its ending, so a prefix before the drive letter is tolerated while the rest
        // of the path must survive unchanged.
        QVERIFY(items[1].url.toLocalFile().endsWith(QStringLiteral("C:\\Audio\\John\\6.mp3")));

        // A confession given sources takes the first one as audioUri. It has no chapter, so
        // startChapter is 0.
        const HymnTrack confession = HymnTrack::confession(
            std::nullopt, QStringLiteral("confession:wsc"), {QStringLiteral("/a/1.mp3"), QStringLiteral("/a/2.mp3")},
            std::nullopt, QStringLiteral("Shorter Catechism"));
        const QList<AudioSource> sections = queueSource(confession, std::nullopt);
        // Ids still count up from 0 to stay distinct, but the title carries no number.
        QCOMPARE(sections[0].item.id, QStringLiteral("confession:wsc:0"));
        QCOMPARE(sections[1].item.title, QStringLiteral("Shorter Catechism"));
        QCOMPARE(confession.audioUri, QStringLiteral("/a/1.mp3"));
        QCOMPARE(confession.startChapter, 0);
        QVERIFY(!confession.hymnId);
    }

    void displaySubtitle_data()
    {
        QTest::addColumn<bool>("aiChoir");
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("expected");
        // The choir label wins over the instrument: "Organ" is set here and must not show.
        QTest::newRow("choir and author") << true << "Organ" << "I. Watts" << "A.I. choir · I. Watts";
        QTest::newRow("instrument and author") << false << "Organ" << "I. Watts" << "Organ · I. Watts";
        QTest::newRow("author only") << false << "" << "I. Watts" << "I. Watts";
        QTest::newRow("instrument only") << false << "Piano" << "" << "Piano";
        QTest::newRow("nothing") << false << "" << "" << "";
    }

    void displaySubtitle()
    {
        QFETCH(bool, aiChoir);
        QFETCH(QString, instrument);
        QFETCH(QString, author);
        QFETCH(QString, expected);
        HymnTrack track;
        track.isAiChoir = aiChoir;
        // An empty cell leaves the optional unset, so the row tests a missing value and not a
        // present but empty one.
        if (!instrument.isEmpty())
            track.instrument = instrument;
        if (!author.isEmpty())
            track.author = author;
        // With neither part present the subtitle is nullopt, not an empty string.
        QCOMPARE(track.displaySubtitle(), expected.isEmpty() ? std::nullopt : std::optional<QString>(expected));
        // The queue item's artist is a plain string, so a missing subtitle arrives there as an
        // empty one.
        QCOMPARE(hymnSource(track, std::nullopt).first().item.artist, expected);
    }

    void copyWithReplacesOnlyRecordingAndInstrument()
    {
        HymnTrack track;
        track.id = QStringLiteral("h1");
        track.audioUri = QStringLiteral("/h/piano.mp3");
        track.instrument = QStringLiteral("Piano");
        track.instrumentUrls = {{QStringLiteral("Organ"), QStringLiteral("/h/organ.mp3")}};
        const HymnTrack organ = track.copyWith(QStringLiteral("/h/organ.mp3"), QStringLiteral("Organ"));
        QCOMPARE(organ.audioUri, QStringLiteral("/h/organ.mp3"));
        QCOMPARE(organ.instrument, QStringLiteral("Organ"));
        // Switching back must equal the starting track in full, which shows that id and
        // instrumentUrls came through both copies untouched.
        QCOMPARE(organ.copyWith(track.audioUri, track.instrument), track);
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included below it, where the
// class is already complete.
LECTORIO_TEST(HymnTrackTest)
#include "hymn_track_test.moc"
