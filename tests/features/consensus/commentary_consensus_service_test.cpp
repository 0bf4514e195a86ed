/*
 * Drives the consensus service from a digest to a finished run, while AnalysisRig supplies
 * sign-in, device preferences and an AI backend whose calls are counted. The digest identifies the
 * work: keyOf() turns it into the key under which an answer is stored and a spent refresh is
 * marked. start() joins a run in progress, finishes from a stored answer or sends a request, and
 * the tests wait on the run's result. Each test builds its rig before it touches the service.
 * clearMemoryForTesting() imitates a restart, so whatever is found after it comes from the device.
 */
#include "features/consensus/application/commentary_consensus_passage.h"
#include "features/consensus/application/commentary_consensus_service.h"
#include "services/bible/bible_json_service.h"
#include "support/analysis_backend_rig.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The verse is a parameter so that the prefetch lookups below can return entries for the verse
// they are asked about.
CommentaryVoice serviceVoice(const QString &author, const QString &text, int verse = 1)
{
    CommentaryEntry entry;
    entry.author = author;
    entry.text = text;
    entry.bookName = QStringLiteral("Psalms");
    entry.chapter = 23;
    entry.verse = verse;
    return groupCommentaryVoices({entry}).first();
}

// Voice ids follow the list order, 1 and 2, and the tests parse answers against this count of two.
// The first text has two sentences, so a reading of the first sentence can be told from the whole.
ConsensusDigest psalmDigest()
{
    return buildConsensusDigest(
        QStringLiteral("Psalms 23:1"),
        {serviceVoice(QStringLiteral("Matthew Henry"),
                      QStringLiteral("The Lord is my shepherd and he feeds his flock with care. David speaks as a king.")),
         serviceVoice(QStringLiteral("C. H. Spurgeon"),
                      QStringLiteral("What condescension is this, that the infinite Lord assumes towards his people the office "
                                     "of a shepherd! It is a psalm of praise."))});
}

// The agreements are passed in because their quotes decide whether an answer counts as cited. Both
// ids are valid for a digest of two voices, so the answer is usable in either case.
Json answerWith(const Json &agreements, const char *summary = "stub")
{
    return Json{{"summary", summary},
                {"voices", {{{"id", 1}, {"senses", {"literal"}}, {"reading", "one"}}, {{"id", 2}, {"reading", "two"}}}},
                {"agreements", agreements}};
}

} // namespace

class CommentaryConsensusServiceTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoStartsShareOneRequestAndTheAnswerIsKept()
    {
        AnalysisRig rig;
        rig.signIn();
        const ConsensusDigest digest = psalmDigest();
        // The spy has to exist before the first start(), or it would miss the signal it is meant
        // to count.
        QSignalSpy started(&CommentaryConsensusService::runsStarted(), &ConsensusRunCounter::changed);
        const std::shared_ptr<ConsensusRun> first = CommentaryConsensusService::start(digest, QStringLiteral("Psalms 23:1"));
        const std::shared_ptr<ConsensusRun> second = CommentaryConsensusService::start(digest, QStringLiteral("Psalms 23:1"));
        // Shared pointers compare by address, so the second caller holds the very same run, not
        // just an equal one.
        QCOMPARE(first, second);
        QCOMPARE(CommentaryConsensusService::runFor(digest), first);
        QCOMPARE(started.size(), 1);
        int previews = 0;
        // The connection is made after start() and still receives previews, because the answer
        // streams in while finishWithin() waits.
        connect(first.get(), &ConsensusRun::previewChanged, this, [&previews] { ++previews; });
        const CommentaryConsensus answer = finishWithin(first->result());
        QVERIFY(previews > 0);
        QCOMPARE(rig.aiCalls(), 1);
        const Json body = rig.lastAiBody();
        QCOMPARE(body["kind"], Json("commentary_consensus"));
        QCOMPARE(body["passage_ref"], Json("Psalms 23:1"));
        QCOMPARE(body["passage_text"], Json(digest.text.toStdString()));
        QCOMPARE(body["stream"], Json(true));
        QVERIFY(!body.contains("translation"));
        // The local backend's reading: each voice's first sentence, a shared point quoting both.
        QCOMPARE(answer.voices.size(), 2);
        QCOMPARE(answer.voices.first().reading, QStringLiteral("The Lord is my shepherd and he feeds his flock with care."));
        QCOMPARE(answer.agreements.size(), 1);
        // The quote is the first eight words of the voice's first sentence, filed under voice id
        // 1.
        QCOMPARE(answer.agreements.first().quotes.value(1), QStringLiteral("The Lord is my shepherd and he feeds"));
        // A finished run is no longer listed as running, so a later start() has to rely on the
        // kept answer.
        QVERIFY(!CommentaryConsensusService::runFor(digest));

        const QString key = CommentaryConsensusService::keyOf(digest);
        QCOMPARE(key.size(), 40);
        // The prefix is spelled out instead of taken from cacheKey(), which pins the stored name:
        // under a changed prefix, answers already on a device would not be found. Parsing the
        // entry with the same voice count must give back an equal answer.
        QCOMPARE(CommentaryConsensus::fromJson(rig.storedAnswer(QStringLiteral("cc_cache_v1:") + key), 2), answer);
        // A restart reads the device entry; a new start finishes from it with no request.
        CommentaryConsensusService::clearMemoryForTesting();
        QCOMPARE(*CommentaryConsensusService::cachedFor(digest), answer);
        QCOMPARE(finishWithin(CommentaryConsensusService::start(digest, QStringLiteral("Psalms 23:1"))->result()), answer);
        QCOMPARE(rig.aiCalls(), 1);
    }

    void failuresAreToldAndNothingIsKept()
    {
        AnalysisRig rig;
        const ConsensusDigest digest = psalmDigest();
        // A missing sign-in ends the run before anything is sent, hence the count of zero below.
        QCOMPARE(stateErrorOf(CommentaryConsensusService::start(digest, QStringLiteral("Psalms 23:1"))->result()),
                 QStringLiteral("Sign in to compare the commentators."));
        QCOMPARE(rig.aiCalls(), 0);
        rig.signIn();
        // Neither voice can be used: 7 lies beyond the two voices and "1" is a string. The summary
        // and the agreement do not save an answer that is left without voices.
        rig.server().setFunctionHandler(QStringLiteral("ai-generate"), [](const Json &) {
            return local::AiGenerateFunction::streamedAnswer(
                Json{{"summary", "s"}, {"voices", {{{"id", 7}}, {{"id", "1"}}}}, {"agreements", {{{"point", "p"}}}}});
        });
        // The same digest can be started again at once: the failed run above is not handed out a
        // second time, as the different message shows.
        QCOMPARE(stateErrorOf(CommentaryConsensusService::start(digest, QStringLiteral("Psalms 23:1"))->result()),
                 QStringLiteral("Couldn't compare the commentators \u2014 try again."));
        // A null Json means that no entry was written for this digest.
        QCOMPARE(rig.storedAnswer(CommentaryConsensusService::cacheKey(CommentaryConsensusService::keyOf(digest))), Json());
        // A digest without voices is answered with none: the run fails the same way.
        rig.server().setFunctionHandler(QStringLiteral("ai-generate"), {});
        const ConsensusDigest empty = buildConsensusDigest(QStringLiteral("Psalms 23:1"), {});
        QCOMPARE(stateErrorOf(CommentaryConsensusService::start(empty, QStringLiteral("Psalms 23:1"))->result()),
                 QStringLiteral("Couldn't compare the commentators \u2014 try again."));
    }

    void storedEntriesThatCannotBeReadAreNoCache()
    {
        AnalysisRig rig;
        const ConsensusDigest digest = psalmDigest();
        const QString key = CommentaryConsensusService::cacheKey(CommentaryConsensusService::keyOf(digest));
        // Text that does not parse counts as a miss, and the caller sees no error.
        rig.prefs().setString(key, QStringLiteral("not json {"));
        QVERIFY(!CommentaryConsensusService::cachedFor(digest));
        // This is valid JSON, but id 9 lies outside 1 to 2, so no voice is left and the entry is a
        // miss too.
        rig.prefs().setString(key, QStringLiteral(R"({"voices":[{"id":9}]})"));
        QVERIFY(!CommentaryConsensusService::cachedFor(digest));
        // Reading a bad entry does not remove it; the string is still in the preferences.
        QVERIFY(rig.prefs().getString(key));
    }

    void anUncitedAnswerIsAskedAgainOncePerDevice()
    {
        AnalysisRig rig;
        rig.signIn();
        const ConsensusDigest digest = psalmDigest();
        const QString key = CommentaryConsensusService::keyOf(digest);
        // The agreement names its voices but carries no quote, which is what makes the answer
        // uncited.
        const CommentaryConsensus uncited = CommentaryConsensus::fromJson(answerWith({{{"point", "p"}, {"voices", {1, 2}}}}), 2);
        // Stays empty unless the handler runs, so the later comparison with true also shows that a
        // request arrived.
        std::optional<bool> triedBeforeRequest;
        // Reading the mark while the request is being served proves the order: the try is recorded
        // first and the answer comes after it. The key is captured by value, the rig by reference.
        rig.server().setFunctionHandler(QStringLiteral("ai-generate"), [&rig, &triedBeforeRequest, key](const Json &) {
            triedBeforeRequest = rig.prefs().getBool(CommentaryConsensusService::refreshTriedKey(key));
            return local::AiGenerateFunction::streamedAnswer(
                answerWith({{{"point", "p"}, {"voices", {1}}, {"quotes", {{{"voice", 1}, {"text", "cited"}}}}}}, "fresh"));
        });
        const std::optional<CommentaryConsensus> fresh =
            finishWithin(CommentaryConsensusService::refreshUncited(QStringLiteral("Psalms 23:1"), digest, uncited));
        QVERIFY(fresh);
        QCOMPARE(fresh->summary, QStringLiteral("fresh"));
        QCOMPARE(triedBeforeRequest, std::optional(true));
        QCOMPARE(rig.aiCalls(), 1);
        QCOMPARE(rig.lastAiBody()["refresh"], Json(true));
        // The fresh answer is stored under the digest's key, so later readers get it without
        // another request.
        QCOMPARE(CommentaryConsensusService::cachedFor(digest)->summary, QStringLiteral("fresh"));
        // Never twice: not in this process, nor after a restart.
        QVERIFY(!finishWithin(CommentaryConsensusService::refreshUncited(QStringLiteral("Psalms 23:1"), digest, uncited)));
        // With the memory cleared, the mark in the preferences is what still refuses the refresh.
        CommentaryConsensusService::clearMemoryForTesting();
        QVERIFY(!finishWithin(CommentaryConsensusService::refreshUncited(QStringLiteral("Psalms 23:1"), digest, uncited)));
        QCOMPARE(rig.aiCalls(), 1);
        // An answer with a quote, or without agreements, is never refreshed.
        const ConsensusDigest other = buildConsensusDigest(QStringLiteral("Other"), digest.voices);
        QVERIFY(!finishWithin(CommentaryConsensusService::refreshUncited(QStringLiteral("Other"), other, *fresh)));
        QVERIFY(!finishWithin(CommentaryConsensusService::refreshUncited(
            QStringLiteral("Other"), other, CommentaryConsensus::fromJson(answerWith(Json::array()), 2))));
        QCOMPARE(rig.aiCalls(), 1);
    }

    void aOneVoicePrefetchSendsNothing()
    {
        AnalysisRig rig;
        rig.signIn();
        // The voice cache outlives a single test. Voices left there for the same verse would be
        // returned without calling the lookup.
        consensus_passage::clearVoiceCacheForTesting();
        const ConsensusLookup one = [](const QString &, int, int verse) {
            return serviceVoice(QStringLiteral("Henry"), QStringLiteral("Alone here."), verse).entries;
        };
        // A single commentator leaves nothing to compare, so the prefetch ends without a request
        // even though the user is signed in.
        runToEnd(prefetchCommentaryConsensus(BibleJsonService::instance(), {{"Psalms 23:1", "psalms", 23, 1, 1}}, one));
        QCOMPARE(rig.aiCalls(), 0);
        const ConsensusLookup two = [](const QString &, int, int verse) {
            return QList<CommentaryEntry>{serviceVoice(QStringLiteral("Henry"), QStringLiteral("One."), verse).entries.first(),
                                          serviceVoice(QStringLiteral("Gill"), QStringLiteral("Two."), verse).entries.first()};
        };
        // Verse 2 is used because the cache may still hold the lone voice loaded for verse 1 and
        // would return it instead of calling the new lookup.
        runToEnd(prefetchCommentaryConsensus(BibleJsonService::instance(), {{"Psalms 23:2", "psalms", 23, 2, 2}}, two));
        // The prefetch can end before its request reaches the backend, so the count is polled, not
        // read once.
        QTRY_COMPARE(rig.aiCalls(), 1);
        consensus_passage::clearVoiceCacheForTesting();
    }
};

LECTORIO_TEST(CommentaryConsensusServiceTest)
#include "commentary_consensus_service_test.moc"
