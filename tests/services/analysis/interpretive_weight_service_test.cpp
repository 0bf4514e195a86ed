/*
 * These tests follow one interpretive-weight answer through its layers: the memory cache, the
 * entry in the device preferences and, when neither can answer, a streamed backend request. They
 * check that a good answer fills both caches, that a failed one changes neither, and that a forced
 * call goes past both. Preference keys are spelled out in full, so a change to the key's prefix,
 * order or letter case breaks them. The number of backend calls and the text of a sense's note
 * show which layer answered.
 */
#include "support/analysis_backend_rig.h"
#include "services/analysis/interpretive_weight_service.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kJohn316 = QStringLiteral("John 3:16");
const QString kJohn316Text = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, "
    "but have everlasting life.");

// Each call makes a new service object, so a remembered answer has to be shared between objects.
// The static cachedFor, used throughout these tests, reads that same shared memory.
QCoro::Task<InterpretiveWeight> interpretiveOfJohn316(const QString &translation, InterpretiveWeightService::OnPartial onPartial = {},
                                                    bool force = false)
{
    return InterpretiveWeightService().generate(kJohn316, kJohn316Text, translation, std::move(onPartial), force);
}

// An answer of one sense, so that tests can tell it from the local backend's.
Json singleSenseAnswer(const char *note)
{
    // The extra pair of braces makes "senses" an array holding one object. With a pair less, the
    // JSON library would build a plain object from the key and value pairs.
    return Json{{"senses", {{{"key", "moral"}, {"percent", 100}, {"note", note}}}}};
}

} // namespace

class InterpretiveWeightServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void translationsOfAnyCaseShareOneEntryAndASecondCallSendsNothing()
    {
        AnalysisRig rig;
        rig.signIn();
        int partials = 0;
        const InterpretiveWeight first =
            finishWithin(interpretiveOfJohn316(QStringLiteral("KJV"), [&partials](const InterpretiveWeight &partial) {
                // QVERIFY leaves the enclosing function when it fails, which is this lambda and
                // not the test, so the lambda has to return void.
                QVERIFY(!partial.senses.isEmpty());
                ++partials;
            }));
        QVERIFY(partials > 1);
        QCOMPARE(first.senses.size(), 3);
        QCOMPARE(first.primaryReading, QStringLiteral("For God so loved the world"));
        QCOMPARE(first.traditionKeys().size(), 10);
        QCOMPARE(rig.aiCalls(), 1);
        const Json body = rig.lastAiBody();
        // The request carries the translation as the caller wrote it, "KJV", while the stored key
        // has it in lower case. That is why "kjv" and "Kjv" find the same entry below.
        QCOMPARE(body["kind"], Json("interpretive_weight"));
        QCOMPARE(body["passage_ref"], Json("John 3:16"));
        QCOMPARE(body["passage_text"], Json((kJohn316 + QStringLiteral(" — ") + kJohn316Text).toStdString()));
        QCOMPARE(body["translation"], Json("KJV"));
        QCOMPARE(InterpretiveWeight::fromJson(rig.storedAnswer(QStringLiteral("iw_cache_v3:kjv:John 3:16"))), first);

        // The counter is reset so that it measures the second call alone. A remembered answer
        // comes back whole, without any partial results before it.
        partials = 0;
        const InterpretiveWeight second =
            finishWithin(interpretiveOfJohn316(QStringLiteral("kjv"), [&partials](const InterpretiveWeight &) { ++partials; }));
        QCOMPARE(second, first);
        QCOMPARE(rig.aiCalls(), 1);
        QCOMPARE(partials, 0);
        QCOMPARE(*InterpretiveWeightService::cachedFor(kJohn316, QStringLiteral("Kjv")), first);
    }

    void theDeviceEntryAnswersAfterARestartAndForceReplacesBoth()
    {
        AnalysisRig rig;
        rig.signIn();
        // The entry is planted in the preferences before the first call, as if an earlier run had
        // left it. Its single sense with the note "stored" sets it apart from the backend's answer
        // of three senses.
        rig.prefs().setString(QStringLiteral("iw_cache_v3:kjv:John 3:16"), QString::fromStdString(singleSenseAnswer("stored").dump()));
        const InterpretiveWeight stored = finishWithin(interpretiveOfJohn316(QStringLiteral("kjv")));
        QCOMPARE(stored.senses.first().note, QStringLiteral("stored"));
        QCOMPARE(rig.aiCalls(), 0);
        // Reading the device entry also puts it into memory, so a later lookup with cachedFor
        // finds it there.
        QCOMPARE(*InterpretiveWeightService::cachedFor(kJohn316, QStringLiteral("kjv")), stored);

        // Both caches hold the planted answer at this point. The forced call still sends a
        // request, and its result replaces the entry in memory as well as the one on the device.
        const InterpretiveWeight fresh = finishWithin(interpretiveOfJohn316(QStringLiteral("kjv"), {}, true));
        QCOMPARE(rig.aiCalls(), 1);
        QCOMPARE(fresh.senses.size(), 3);
        QCOMPARE(*InterpretiveWeightService::cachedFor(kJohn316, QStringLiteral("kjv")), fresh);
        QCOMPARE(InterpretiveWeight::fromJson(rig.storedAnswer(QStringLiteral("iw_cache_v3:kjv:John 3:16"))), fresh);

        // A failed forced request leaves both caches as they were.
        rig.server().registerAiGenerateKind(QStringLiteral("interpretive_weight"), [](const Json &) { return Json{{"senses", Json::array()}}; });
        QCOMPARE(stateErrorOf(interpretiveOfJohn316(QStringLiteral("kjv"), {}, true)), QStringLiteral("Analysis unavailable for this passage."));
        QCOMPARE(*InterpretiveWeightService::cachedFor(kJohn316, QStringLiteral("kjv")), fresh);
        QCOMPARE(InterpretiveWeight::fromJson(rig.storedAnswer(QStringLiteral("iw_cache_v3:kjv:John 3:16"))), fresh);
    }

    // The rows go from text that does not parse, through JSON of the wrong shape and an answer
    // with no senses, to a sense whose key is a number. Each must act as if nothing were stored,
    // so that a bad entry is replaced instead of blocking the passage for good.
    void unusableStoredEntriesAreAskedAgainAndOverwritten_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "{not json";
        QTest::newRow("not an object") << "[1, 2]";
        QTest::newRow("without senses") << "{\"senses\": [], \"primary_reading\": \"x\"}";
        QTest::newRow("unreadable") << "{\"senses\": [{\"key\": 5}]}";
    }
    void unusableStoredEntriesAreAskedAgainAndOverwritten()
    {
        QFETCH(QString, stored);
        AnalysisRig rig;
        rig.signIn();
        rig.prefs().setString(QStringLiteral("iw_cache_v3:web:John 3:16"), stored);
        // The direct lookup gives no value for a bad entry instead of failing. It runs before
        // generate, which would overwrite the planted text.
        QCOMPARE(finishWithin(InterpretiveWeightService::persistedFor(kJohn316, QStringLiteral("web"))), std::nullopt);
        const InterpretiveWeight weight = finishWithin(interpretiveOfJohn316(QStringLiteral("web")));
        QCOMPARE(rig.aiCalls(), 1);
        QCOMPARE(InterpretiveWeight::fromJson(rig.storedAnswer(QStringLiteral("iw_cache_v3:web:John 3:16"))), weight);
    }

    void anAnswerWithoutSensesFailsAndIsNotKept()
    {
        AnalysisRig rig;
        rig.signIn();
        rig.server().registerAiGenerateKind(QStringLiteral("interpretive_weight"), [](const Json &) {
            // The list is not empty, but its only sense has a label and no key, so no usable sense
            // remains. The primary reading alone does not make the answer count.
            return Json{{"primary_reading", "Love"}, {"senses", {{{"label", "No key"}, {"note", "n"}}}}};
        });
        QCOMPARE(stateErrorOf(interpretiveOfJohn316(QStringLiteral("kjv"))), QStringLiteral("Analysis unavailable for this passage."));
        QVERIFY(!InterpretiveWeightService::cachedFor(kJohn316, QStringLiteral("kjv")));
        QVERIFY(!rig.prefs().contains(QStringLiteral("iw_cache_v3:kjv:John 3:16")));
    }

    // Without a sign-in the service stops before any request, so the count stays 0. The suggestion
    // services, by contrast, do send theirs and react to the refusal.
    void signedOutAsksToSignIn()
    {
        AnalysisRig rig;
        QCOMPARE(stateErrorOf(interpretiveOfJohn316(QStringLiteral("kjv"))), QStringLiteral("Sign in to use AI analysis."));
        QCOMPARE(rig.aiCalls(), 0);
        QVERIFY(rig.prefs().keysWithPrefix(QStringLiteral("iw_cache_v3:")).isEmpty());
    }

    void aPartialThatCannotBeReadIsSkipped()
    {
        AnalysisRig rig;
        rig.signIn();
        // The deltas reach a string tradition, which fails every later reading; "done" then answers well.
        const QString streamed = QStringLiteral(
            "{\"senses\":[{\"key\":\"literal\",\"percent\":60,\"note\":\"plain\"}],\"traditions\":{\"modern\":\"high\"},"
            "\"primary_reading\":\"a late reading\"}");
        Json chunks = Json::array();
        // Each event carries eight characters of the JSON text, so it is cut without regard to its
        // structure: the first two pieces are {"senses and ":[{"key. The blank line closes an
        // event. The last piece may be shorter, since mid stops at the end of the string.
        for (qsizetype at = 0; at < streamed.size(); at += 8)
            chunks.push_back("data: " + Json{{"type", "delta"}, {"text", streamed.mid(at, 8).toStdString()}}.dump() + "\n\n");
        // The closing event brings a complete answer of its own with the note "final". The result
        // has to come from here and not from the text gathered out of the deltas.
        chunks.push_back("data: " + Json{{"type", "done"}, {"output", singleSenseAnswer("final")}}.dump() + "\n\n");
        rig.server().registerAiGenerateResponder(QStringLiteral("interpretive_weight"), [chunks](const Json &) {
            return Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 0}, {"chunks", chunks}};
        });
        QList<InterpretiveWeight> partials;
        const InterpretiveWeight weight = finishWithin(
            interpretiveOfJohn316(QStringLiteral("kjv"), [&partials](const InterpretiveWeight &partial) { partials.append(partial); }));
        QCOMPARE(weight.senses.first().note, QStringLiteral("final"));
        QVERIFY(!partials.isEmpty());
        for (const InterpretiveWeight &partial : partials) {
            // A partial may have caught the note half written, for example as "pl", so a prefix of
            // "plain" is enough. The primary reading stays empty because it comes after the
            // tradition that cannot be read, and no partial is delivered from that point on.
            QVERIFY(QStringLiteral("plain").startsWith(partial.senses.first().note));
            QCOMPARE(partial.primaryReading, QString());
        }
    }

    void seedAndPersistedForNeverAsk()
    {
        AnalysisRig rig;
        // Nobody signs in during this test, as neither seed nor persistedFor sends a request.
        // Seeding fills memory only and leaves the device preferences untouched.
        const InterpretiveWeight seeded = InterpretiveWeight::fromJson(singleSenseAnswer("seeded"));
        InterpretiveWeightService::seed(kJohn316, seeded, QStringLiteral("ESV"));
        QCOMPARE(*InterpretiveWeightService::cachedFor(kJohn316, QStringLiteral("esv")), seeded);
        QVERIFY(!rig.prefs().contains(QStringLiteral("iw_cache_v3:esv:John 3:16")));

        rig.prefs().setString(QStringLiteral("iw_cache_v3:kjv:Genesis 1:1"), QString::fromStdString(singleSenseAnswer("device").dump()));
        const std::optional<InterpretiveWeight> persisted =
            finishWithin(InterpretiveWeightService::persistedFor(QStringLiteral("Genesis 1:1"), QStringLiteral("KJV")));
        QCOMPARE(persisted->senses.first().note, QStringLiteral("device"));
        // The device entry was asked for as "KJV" and is now in memory under "kjv". A reference
        // with no entry, as in the next check, gives no value and still sends nothing.
        QCOMPARE(InterpretiveWeightService::cachedFor(QStringLiteral("Genesis 1:1"), QStringLiteral("kjv")), persisted);
        QCOMPARE(finishWithin(InterpretiveWeightService::persistedFor(QStringLiteral("Genesis 1:2"), QStringLiteral("kjv"))), std::nullopt);
        QCOMPARE(rig.aiCalls(), 0);
    }
};

LECTORIO_TEST(InterpretiveWeightServiceTest)
#include "interpretive_weight_service_test.moc"
