/*
 * Checks how TopicScanHydration turns scan matches, which carry little more than an id, into hymn
 * and letter summaries read from the catalogue tables. The tests seed a catalogue, pass in a list
 * of matches, and compare both the summaries and the number of ids in each request. Requests are
 * split at 100 ids, and much of what is tested follows from that split.
 */
#include "features/topics/application/topic_scan_hydration.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "topic_backend.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Counts the ids in each request's filter by its commas: in.(a,b,c) has two, so three ids. A
// filter of another form counts as 0, which makes the comparison fail visibly.
QList<int> idsPerRequest(const QList<local::HttpRequest> &reads)
{
    QList<int> counts;
    for (const local::HttpRequest &request : reads) {
        const QString filter = request.queryValue("id");
        counts.append(filter.startsWith("in.(") ? int(filter.count(QLatin1Char(',')) + 1) : 0);
    }
    return counts;
}

TopicScanContentMatch scanMatch(const QString &id, std::optional<TopicScanAttestation> attestation = std::nullopt)
{
    return TopicScanContentMatch{.id = id, .attestation = attestation, .note = std::nullopt};
}

} // namespace

class TopicScanHydrationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 250 matches need three requests of 100, 100 and 50 ids.
    void hymnsAreFetchedAHundredIdsARequest()
    {
        TopicBackend backend;
        Json catalogue = Json::array();
        QList<TopicScanContentMatch> matches;
        for (int i = 0; i < 250; ++i) {
            const std::string id = "h" + std::to_string(1000 + i);
            // h1007 is matched but not in the catalogue. It is skipped without leaving a gap, so
            // index 7 holds h1008.
            if (i != 7)
                catalogue.push_back(Json{{"id", id}, {"title", "Hymn " + std::to_string(1000 + i)}, {"hymnal_short_code", "TH"}});
            matches.append(scanMatch(QString::fromStdString(id), i == 0 ? std::optional(TopicScanAttestation::word) : std::nullopt));
        }
        backend.server().seedRows("hymn_catalog", catalogue);
        const QList<TopicHymnSummary> hymns = runWithin(TopicScanHydration::hymns(matches), 30s);
        QCOMPARE(idsPerRequest(backend.takeReads("hymn_catalog")), QList<int>({100, 100, 50}));
        QCOMPARE(hymns.size(), 249); // h1007 has no catalogue row
        QCOMPARE(hymns.first().id, QStringLiteral("h1000"));
        QCOMPARE(hymns.first().attestationKind, std::optional<QString>("word"));
        QCOMPARE(hymns.at(1).attestationKind, std::nullopt);
        QCOMPARE(hymns.at(7).id, QStringLiteral("h1008"));
    }

    // Matches are not made unique before they are split, so the row for "dup" comes back once per
    // chunk. Attestations are looked up by id over all matches, and the later one replaces the
    // earlier, so both summaries say "definition".
    void aLetterIdInTwoChunksGivesTwoSummariesWithTheLaterAttestation()
    {
        TopicBackend backend;
        backend.seed("letters_catalog", Json::array({{{"id", "dup"}, {"title", "Twice"}, {"year_written", 1600}},
                                                     {{"id", "early"}, {"title", "Early"}, {"year_written", 1500}}}));
        QList<TopicScanContentMatch> matches{scanMatch("dup", TopicScanAttestation::word), scanMatch("early")};
        // dup, early and 98 fillers fill the first chunk; filler-98 and the second dup make up the
        // other. With fewer fillers both dups would share one request. Fillers have no catalogue
        // row and add no summary.
        for (int i = 0; i < 99; ++i)
            matches.append(scanMatch(QStringLiteral("filler-%1").arg(i)));
        matches.append(scanMatch("dup", TopicScanAttestation::definition));
        const QList<TopicLetterSummary> letters = runWithin(TopicScanHydration::letters(matches), 30s);
        QCOMPARE(idsPerRequest(backend.takeReads("letters_catalog")), QList<int>({100, 2}));
        QCOMPARE(letters.size(), 3);
        QCOMPARE(letters.at(0).id, QStringLiteral("early"));
        // The year puts "early" (1500) first, leaving the two dups (1600) behind it.
        for (const TopicLetterSummary &letter : letters.mid(1)) {
            QCOMPARE(letter.id, QStringLiteral("dup"));
            QCOMPARE(letter.attestationKind, std::optional<QString>("definition"));
        }
    }

    // Two separate reasons to send nothing: the hymn call is online but has no matches, the letter
    // call has a match but no configured address.
    void unconfiguredOrEmptyMakesNoRequest()
    {
        TopicBackend backend;
        QVERIFY(runWithin(TopicScanHydration::hymns({}), 10s).isEmpty());
        backend.unconfigure();
        QVERIFY(runWithin(TopicScanHydration::letters({scanMatch("a")}), 10s).isEmpty());
        QVERIFY(backend.takeReads("letters_catalog").isEmpty());
        QVERIFY(backend.takeReads("hymn_catalog").isEmpty());
    }

    // Both letters exist in the table, so the empty list comes from the 503 alone. The error is
    // logged and does not reach the caller.
    void aFailedRequestGivesAnEmptyList()
    {
        TopicBackend backend;
        backend.seed("letters_catalog", Json::array({{{"id", "a"}, {"title", "Fine"}}, {{"id", "b"}, {"title", "Bad"}}}));
        backend.server().failTable("letters_catalog", "GET", 503);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TopicScanHydration: letters failed: "));
        QVERIFY(runWithin(TopicScanHydration::letters({scanMatch("a"), scanMatch("b")}), 10s).isEmpty());
    }
};

LECTORIO_TEST(TopicScanHydrationTest)
#include "topic_scan_hydration_test.moc"
