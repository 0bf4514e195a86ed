/*
 * Checks how a journal entry is written to JSON and read back, how copies keep their fields, when
 * an entry has an audio path, which links count as YouTube videos and how times are parsed to the
 * microsecond. The table tests take their rows from the slot with the same name plus _data, and
 * the other two start from one sample sermon. Nothing here needs a window, a store or a sign-in,
 * and no state is shared, so the tests can run in any order.
 */
#include "features/journal/domain/journal_entry.h"
#include "support/test_registry.h"
#include "utils/micro_date_time.h"
#include "utils/youtube_video_id.h"

#include <QTest>

using namespace lectorio;

namespace {

// The sample mixes its cases on purpose: createdAt has no zone and stays local while updatedAt is
// UTC, and passageId, references, quiz and moderationReason are left unset so that the written
// JSON has nulls in it. If either time failed to parse, value() would throw here instead of
// letting a wrong sample through.
JournalEntry sampleSermon()
{
    const MicroDateTime created = MicroDateTime::parse(QStringLiteral("2024-03-01T09:30:00.123456")).value();
    JournalEntry entry;
    // The id is made from the creation time, so it has to be set from the same moment as
    // createdAt; writesAndReadsBackToTheMicrosecond checks that the two agree.
    entry.id = JournalEntry::idFor(created);
    entry.kind = JournalEntryKind::youtube;
    entry.title = QStringLiteral("The Prodigal");
    entry.subtitle = QStringLiteral("YouTube");
    entry.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    entry.content = QStringLiteral("{\"blocks\":[]}");
    entry.transcript = QStringLiteral("Grace.");
    entry.timedTranscript = QStringLiteral("[0:01] Grace.");
    entry.status = JournalIngestStatus::processing;
    entry.durationMs = 61'000;
    entry.label = QStringLiteral("Luke");
    entry.createdAt = created;
    entry.updatedAt = MicroDateTime::parse(QStringLiteral("2024-03-02T10:00:00.000001Z")).value();
    return entry;
}

} // namespace

class JournalEntryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Shows which faults in stored data are forgiven and which are not. An unknown kind or status,
    // or a time that can't be parsed, falls back to a default; a value of the wrong JSON type
    // throws. In the rows that throw, the columns after "fails" are fillers that the test doesn't
    // read.
    void readsStoredEntries_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("updatedAt");
        const int study = int(JournalEntryKind::bibleStudy);
        const int ready = int(JournalIngestStatus::ready);
        // The time given to an entry that has no usable createdAt. It carries no Z, so it is a
        // local time.
        const QString y2k = QStringLiteral("2000-01-01T00:00:00.000000");
        // There is no updatedAt here, so it takes the value of createdAt, down to the microsecond.
        QTest::newRow("unknown kind reads as a study")
            << "{\"id\": \"j\", \"kind\": \"sermon\", \"status\": \"failed\", \"createdAt\": \"2024-03-01T09:30:00.123456\"}"
            << false << study << int(JournalIngestStatus::failed) << "2024-03-01T09:30:00.123456"
            << "2024-03-01T09:30:00.123456";
        // A null status counts like a missing one. The two times keep their own form: the local
        // one gains six zeros for its missing fraction, the UTC one keeps its Z.
        QTest::newRow("no status is ready, UTC update kept")
            << "{\"id\": \"j\", \"kind\": \"youtube\", \"status\": null, \"createdAt\": \"2024-03-01T09:30:00\", "
               "\"updatedAt\": \"2024-03-02T10:00:00.000001Z\"}"
            << false << int(JournalEntryKind::youtube) << ready << "2024-03-01T09:30:00.000000"
            << "2024-03-02T10:00:00.000001Z";
        QTest::newRow("unknown status is ready, three digits")
            << "{\"id\": \"j\", \"kind\": \"note\", \"status\": \"Ready\", \"createdAt\": \"2024-03-01T09:30:00.123\"}"
            << false << int(JournalEntryKind::note) << ready << "2024-03-01T09:30:00.123000" << "2024-03-01T09:30:00.123000";
        QTest::newRow("neither time") << "{\"id\": \"j\"}" << false << study << ready << y2k << y2k;
        // "2024-02-30" has the right shape but is no real day, so it is treated like the word
        // "yesterday".
        QTest::newRow("unparsable times") << "{\"id\": \"j\", \"createdAt\": \"yesterday\", \"updatedAt\": \"2024-02-30\"}"
                                          << false << study << ready << y2k << y2k;
        QTest::newRow("pinned as text") << "{\"id\": \"j\", \"pinned\": \"true\"}" << true << 0 << 0 << "" << "";
        QTest::newRow("id as number") << "{\"id\": 7}" << true << 0 << 0 << "" << "";
        // The id is the one field an entry can't do without: the row with nothing but an id reads
        // well, while this one throws.
        QTest::newRow("no id") << "{\"title\": \"x\"}" << true << 0 << 0 << "" << "";
        QTest::newRow("title as number") << "{\"id\": \"j\", \"title\": 3}" << true << 0 << 0 << "" << "";
        QTest::newRow("time as number") << "{\"id\": \"j\", \"createdAt\": 3}" << true << 0 << 0 << "" << "";
    }

    void readsStoredEntries()
    {
        QFETCH(QString, stored);
        QFETCH(bool, fails);
        const Json object = json::parse(stored);
        if (fails) {
            // The cast to void drops the result, since the call is made only for its exception.
            QVERIFY_THROWS_EXCEPTION(JsonError, (void)JournalEntry::fromJson(object));
            return;
        }
        const JournalEntry entry = JournalEntry::fromJson(object);
        QTEST(int(entry.kind), "kind");
        QTEST(int(entry.status), "status");
        QTEST(entry.createdAt.toIso8601(), "createdAt");
        QTEST(entry.updatedAt.toIso8601(), "updatedAt");
        // Holds for each row that gets this far: none of their creation times has a zone, and the
        // fallback has none either.
        QVERIFY(!entry.createdAt.utc);
        // None of the readable rows stores a title, subtitle, flag or duration, so these checks
        // cover the defaults for them all.
        QCOMPARE(entry.title, QStringLiteral("Untitled"));
        QCOMPARE(entry.subtitle, QString());
        QVERIFY(!entry.pinned && !entry.locked && !entry.durationMs);
    }

    void writesAndReadsBackToTheMicrosecond()
    {
        const JournalEntry entry = sampleSermon();
        const Json written = entry.toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // The order is compared as well as the names, so the JSON type must keep the order of
        // insertion. Unset fields are written as null and not left out, which is why passageId and
        // quiz are in the list.
        QCOMPARE(keys, (QStringList{"id", "kind", "title", "subtitle", "passageId", "sourceUrl", "content", "transcript",
                                    "timedTranscript", "references", "quiz", "status", "moderationReason", "durationMs",
                                    "pinned", "label", "locked", "createdAt", "updatedAt"}));
        QCOMPARE(json::toQString(written["createdAt"]), QStringLiteral("2024-03-01T09:30:00.123456"));
        QCOMPARE(json::toQString(written["updatedAt"]), QStringLiteral("2024-03-02T10:00:00.000001Z"));
        QCOMPARE(json::toQString(written["kind"]), QStringLiteral("youtube"));
        QCOMPARE(json::toQString(written["status"]), QStringLiteral("processing"));
        QVERIFY(written["passageId"].is_null() && written["quiz"].is_null());
        QVERIFY(written["durationMs"].is_number_integer());
        QCOMPARE(entry.id, QString(QStringLiteral("journal-") + QString::number(entry.createdAt.epochMicros)));

        // The round trip goes through text, not just through the object in memory, so a loss in
        // dumping or parsing would show too.
        const JournalEntry back = JournalEntry::fromJson(json::parse(json::dump(written)));
        QCOMPARE(back, entry);
        QCOMPARE(back.updatedAt.epochMicros - back.createdAt.epochMicros, entry.updatedAt.epochMicros - entry.createdAt.epochMicros);

        Json fractional = written;
        fractional["durationMs"] = 1500.9;
        // A duration stored with a fraction is cut and not rounded: 1500.9 becomes 1500, where
        // rounding would give 1501.
        QCOMPARE(JournalEntry::fromJson(fractional).durationMs, std::optional<qint64>(1500));
    }

    void copyWithKeepsWhatItIsNotGiven()
    {
        const JournalEntry entry = sampleSermon();
        // An empty optional means "not given", so the transcript "Grace." stays. It follows that a
        // field can't be cleared by passing nullopt.
        const JournalEntry same = entry.copyWith({.transcript = std::nullopt, .quiz = std::nullopt});
        QCOMPARE(same, entry);
        // An empty string, on the other hand, is a given value and replaces the label "Luke".
        const JournalEntry pinned = entry.copyWith({.pinned = true, .label = QString()});
        QVERIFY(pinned.pinned);
        QCOMPARE(pinned.label, QString());
        // A copy doesn't renew updatedAt by itself; a caller who wants a new time has to pass it,
        // as in the last check.
        QCOMPARE(pinned.updatedAt, entry.updatedAt);
        QCOMPARE(pinned.transcript, entry.transcript);
        const MicroDateTime later = MicroDateTime::now();
        QCOMPARE(entry.copyWith({.status = JournalIngestStatus::ready, .updatedAt = later}).updatedAt, later);
    }

    // hasSource tells an entry with no source from one whose source is blank. Both end without a
    // path, a recording's source is trimmed, and a video's link is not an audio path at all.
    void audioObjectPath_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("hasSource");
        QTest::addColumn<QString>("path");
        QTest::newRow("recording") << int(JournalEntryKind::recordAudio) << " u/1/a.m4a " << true << "u/1/a.m4a";
        QTest::newRow("blanks") << int(JournalEntryKind::uploadAudio) << " \t " << true << "";
        QTest::newRow("none") << int(JournalEntryKind::uploadAudio) << "" << false << "";
        QTest::newRow("video") << int(JournalEntryKind::youtube) << "https://youtu.be/dQw4w9WgXcQ" << true << "";
    }

    void audioObjectPath()
    {
        QFETCH(int, kind);
        QFETCH(QString, source);
        QFETCH(bool, hasSource);
        JournalEntry entry;
        entry.kind = JournalEntryKind(kind);
        if (hasSource)
            entry.sourceUrl = source;
        // An absent path and an empty one both compare as an empty string here, so the rows don't
        // tell them apart.
        QTEST(entry.audioObjectPath().value_or(QString()), "path");
    }

    // An empty id in a row means the link must be refused.
    void videoLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id");
        const QString id = QStringLiteral("dQw4w9WgXcQ");
        QTest::newRow("short link") << "https://youtu.be/dQw4w9WgXcQ?t=4" << id;
        QTest::newRow("watch") << "https://youtube.com/watch?v=dQw4w9WgXcQ" << id;
        QTest::newRow("m.") << "https://m.youtube.com/watch?v=dQw4w9WgXcQ" << id;
        QTest::newRow("www.") << "https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ" << id;
        QTest::newRow("subdomain") << "https://music.youtube.com/watch?v=dQw4w9WgXcQ" << id;
        QTest::newRow("shorts") << "https://www.youtube.com/shorts/dQw4w9WgXcQ" << id;
        QTest::newRow("embed") << "https://www.youtube.com/embed/dQw4w9WgXcQ" << id;
        QTest::newRow("live") << "https://www.youtube.com/live/dQw4w9WgXcQ?si=x" << id;
        QTest::newRow("v") << "https://www.youtube.com/v/dQw4w9WgXcQ" << id;
        // The host is matched without regard to case, while the id keeps its own capitals.
        QTest::newRow("upper-case host") << "https://WWW.YOUTUBE.COM/watch?v=dQw4w9WgXcQ" << id;
        QTest::newRow("surrounding blanks") << "  https://youtu.be/dQw4w9WgXcQ \n" << id;
        // An id has exactly eleven characters. One fewer or one more is refused, and a longer one
        // is not cut to fit.
        QTest::newRow("ten characters") << "https://youtu.be/dQw4w9WgXc" << "";
        QTest::newRow("twelve characters") << "https://www.youtube.com/watch?v=dQw4w9WgXcQQ" << "";
        QTest::newRow("no scheme") << "youtu.be/dQw4w9WgXcQ" << "";
        QTest::newRow("another site") << "https://example.org/watch?v=dQw4w9WgXcQ" << "";
        // A v parameter decides even when it is bad: "nope" isn't replaced by the good id in the
        // path.
        QTest::newRow("bad v beside a good path") << "https://youtube.com/shorts/dQw4w9WgXcQ?v=nope" << "";
        // "embed" is the last segment, so there is nothing after it to read as an id.
        QTest::newRow("segment last") << "https://youtube.com/embed" << "";
        // Only web links: any other scheme, or a name and password, is refused whatever the host.
        QTest::newRow("http") << "http://youtu.be/dQw4w9WgXcQ" << id;
        QTest::newRow("javascript") << "javascript://youtube.com/%0Aalert(1)?v=dQw4w9WgXcQ" << "";
        QTest::newRow("file") << "file://youtube.com/watch?v=dQw4w9WgXcQ" << "";
        QTest::newRow("our own scheme") << "lectorio://youtu.be/dQw4w9WgXcQ" << "";
        QTest::newRow("ftp") << "ftp://youtu.be/dQw4w9WgXcQ" << "";
        QTest::newRow("user info") << "https://evil@youtu.be/dQw4w9WgXcQ" << "";
        QTest::newRow("user and password") << "https://a:b@www.youtube.com/watch?v=dQw4w9WgXcQ" << "";
    }

    void videoLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, id);
        QCOMPARE(youtubeVideoId(link).value_or(QString()), id);
        const std::optional<QString> still = youtubeThumbnailUrl(link);
        if (id.isEmpty()) {
            QVERIFY(!still);
            // A refused link gives no thumbnail address under any of the names tried, neither the
            // default nor the one asked for.
            QVERIFY(!youtubeThumbnailUrl(link, QStringLiteral("mqdefault")));
            return;
        }
        // Without a name the address ends in hqdefault; a given name takes its place and leaves
        // the rest unchanged.
        QCOMPARE(*still, QStringLiteral("https://i.ytimg.com/vi/") + id + QStringLiteral("/hqdefault.jpg"));
        QVERIFY(still->endsWith(QStringLiteral("/vi/") + id + QStringLiteral("/hqdefault.jpg")));
        QCOMPARE(youtubeThumbnailUrl(link, QStringLiteral("mqdefault")),
                 std::optional<QString>(QStringLiteral("https://i.ytimg.com/vi/") + id + QStringLiteral("/mqdefault.jpg")));
    }

    // An empty second column means the text must not parse. Times with a zone are written in UTC,
    // and six digits of fraction are always written.
    void microTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("zulu") << "2024-03-01T09:30:00.5Z" << "2024-03-01T09:30:00.500000Z";
        // The offset is taken away to reach UTC: 11:30 at +02:00 is 09:30. In the next row the
        // offset is negative, so 04:00 plus 5:30 gives 09:30 again.
        QTest::newRow("offset with colon") << "2024-03-01T11:30:00.000001+02:00" << "2024-03-01T09:30:00.000001Z";
        QTest::newRow("offset without colon") << "2024-03-01T04:00:00-0530" << "2024-03-01T09:30:00.000000Z";
        QTest::newRow("offset hours only") << "2024-03-01 10:30:00+01" << "2024-03-01T09:30:00.000000Z";
        // Digits beyond the sixth are cut, so .123456789 becomes .123456.
        QTest::newRow("nine digits") << "2024-03-01T09:30:00.123456789Z" << "2024-03-01T09:30:00.123456Z";
        // One microsecond before the epoch is a count of -1. Division that rounds toward zero
        // would go wrong here and land in 1970.
        QTest::newRow("before the epoch") << "1969-12-31T23:59:59.999999Z" << "1969-12-31T23:59:59.999999Z";
        // A date alone means midnight in local time, so it is written without a Z.
        QTest::newRow("local date only") << "2024-03-01" << "2024-03-01T00:00:00.000000";
        QTest::newRow("no such day") << "2024-02-30T00:00:00Z" << "";
        QTest::newRow("hour 25") << "2024-03-01T25:00:00Z" << "";
        // The whole text has to match; a valid time followed by one more letter is refused.
        QTest::newRow("trailing text") << "2024-03-01T09:30:00Zx" << "";
        QTest::newRow("empty fraction") << "2024-03-01T09:30:00.Z" << "";
    }

    void microTimes()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const std::optional<MicroDateTime> moment = MicroDateTime::parse(text);
        QCOMPARE(moment ? moment->toIso8601() : QString(), written);
        // What is written must parse back to the same moment, including whether it is local or
        // UTC.
        if (moment)
            QCOMPARE(MicroDateTime::parse(moment->toIso8601()), moment);
    }
};

LECTORIO_TEST(JournalEntryTest)

#include "journal_entry_test.moc"
