/*
 * Runs the reference weighing service against a test backend and checks what is sent, what is kept
 * on the device and what the caller gets back. A test builds an AnalysisRig, signs in where the
 * case needs it, and calls the service mostly through weighRomansAgainstJohn; finishWithin yields
 * the result of a call, stateErrorOf the message of one that fails. The rig then gives the last
 * request body, the number of AI calls and the stored preferences. Results held in memory serve
 * later calls within a test, so the call count tells a repeated answer from a new request.
 */
#include "support/analysis_backend_rig.h"
#include "services/analysis/reference_weight_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kRomans58 = QStringLiteral("But God commendeth his love toward us, in that, while we were yet sinners, Christ died for us.");
const QString kJohn316Love = QStringLiteral("For God so loved the world, that he gave his only begotten Son.");

// Both references and texts are fixed, so only the translation can change the key between calls,
// and two calls with the same spelling ask for the same entry.
QCoro::Task<ReferenceWeight> weighRomansAgainstJohn(const QString &translation, ReferenceWeightService::OnPartial onPartial = {})
{
    return ReferenceWeightService::instance().generate(QStringLiteral("Romans 5:8"), kRomans58, QStringLiteral("John 3:16"),
                                                       kJohn316Love, translation, std::move(onPartial));
}

} // namespace

class ReferenceWeightServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRequestCarriesTheKeyAndBothLines()
    {
        AnalysisRig rig;
        rig.signIn();
        const ReferenceWeight weight = finishWithin(weighRomansAgainstJohn(QStringLiteral("KJV")));
        const Json body = rig.lastAiBody();
        QCOMPARE(body["kind"], Json("reference_weight"));
        QCOMPARE(body["passage_ref"], Json("KJV:Romans 5:8\u2192John 3:16"));
        QCOMPARE(body["passage_text"], Json(("SOURCE (Romans 5:8): " + kRomans58 + "\nTARGET (John 3:16): " + kJohn316Love).toStdString()));
        // The translation travels only as the front part of passage_ref, here "KJV:", and not as a
        // field of its own.
        QVERIFY(!body.contains("translation"));
        // "love" and "loved" differ and "God" is too short: no content word is shared.
        QCOMPARE(weight.dimensions.first().key, QStringLiteral("theme"));
        // The device key is the prefix followed by the passage_ref that was sent, and the stored
        // JSON has to read back equal to the returned value.
        QCOMPARE(ReferenceWeight::fromJson(rig.storedAnswer(QStringLiteral("rw_cache_v4:KJV:Romans 5:8\u2192John 3:16"))), weight);
    }

    // Neither letter case nor direction is folded: KJV and kjv, and the two directions under kjv,
    // make three calls and three keys.
    void eachPairAndTranslationSpellingIsItsOwnEntry()
    {
        AnalysisRig rig;
        rig.signIn();
        ReferenceWeightService &service = ReferenceWeightService::instance();
        finishWithin(weighRomansAgainstJohn(QStringLiteral("KJV")));
        finishWithin(weighRomansAgainstJohn(QStringLiteral("kjv")));
        finishWithin(service.generate(QStringLiteral("John 3:16"), kJohn316Love, QStringLiteral("Romans 5:8"), kRomans58,
                                      QStringLiteral("kjv")));
        QCOMPARE(rig.aiCalls(), 3);
        QCOMPARE(rig.prefs().keysWithPrefix(QStringLiteral("rw_cache_v4:")),
                 (QStringList{"rw_cache_v4:KJV:Romans 5:8\u2192John 3:16", "rw_cache_v4:kjv:John 3:16\u2192Romans 5:8",
                              "rw_cache_v4:kjv:Romans 5:8\u2192John 3:16"}));
        // The same pair in the same spelling is answered from what is held, so the count stays at
        // 3.
        finishWithin(weighRomansAgainstJohn(QStringLiteral("kjv")));
        QCOMPARE(rig.aiCalls(), 3);
    }

    void aSummaryAloneIsShownButDoesNotCount()
    {
        AnalysisRig rig;
        rig.signIn();
        // Replaces the usual answer with one that has a summary but no dimensions, which the
        // service refuses once it is complete.
        rig.server().registerAiGenerateKind(QStringLiteral("reference_weight"), [](const Json &) {
            return Json{{"summary", "Two passages about love, told at length so that it spans several deltas."}};
        });
        QList<ReferenceWeight> partials;
        QCOMPARE(stateErrorOf(weighRomansAgainstJohn(QStringLiteral("kjv"),
                                                     [&partials](const ReferenceWeight &partial) { partials.append(partial); })),
                 QStringLiteral("Couldn't analyze this reference — try again."));
        QVERIFY(!partials.isEmpty());
        // Partials are handed out before the whole answer is judged, so the caller sees summary
        // text even though this run ends in an error.
        QVERIFY(!partials.first().summary.isEmpty());
        QVERIFY(partials.first().dimensions.isEmpty());
        QVERIFY(rig.prefs().keysWithPrefix(QStringLiteral("rw_cache_v4:")).isEmpty());
        // Nothing was kept, so the next call asks again.
        stateErrorOf(weighRomansAgainstJohn(QStringLiteral("kjv")));
        QCOMPARE(rig.aiCalls(), 2);
    }

    // QTest runs the slot of the same name without "_data" once for each row. An "error" field is
    // passed on unchanged, a body with only "message" gives the fixed text, and an error event
    // counts even under status 200.
    void failuresPassTheFunctionsMessageOrTheFallback_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("status 500 with a message") << "{\"status\":500,\"body\":{\"error\":\"Daily limit\"}}" << "Daily limit";
        QTest::newRow("status 500 without one") << "{\"status\":500,\"body\":{\"message\":\"x\"}}"
                                                << "Couldn't analyze this reference — try again.";
        QTest::newRow("an error event")
            << "{\"status\":200,\"chunkDelayMs\":0,\"chunks\":[\"data: {\\\"type\\\":\\\"error\\\",\\\"error\\\":\\\"Busy\\\"}\\n\\n\"]}"
            << "Busy";
    }
    void failuresPassTheFunctionsMessageOrTheFallback()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, expected);
        AnalysisRig rig;
        rig.signIn();
        const Json answer = Json::parse(fixture.toStdString());
        rig.server().setFunctionHandler(QStringLiteral("ai-generate"), [answer](const Json &) { return answer; });
        QCOMPARE(stateErrorOf(weighRomansAgainstJohn(QStringLiteral("kjv"))), expected);
    }

    void signedOutAsksToSignIn()
    {
        AnalysisRig rig;
        QCOMPARE(stateErrorOf(weighRomansAgainstJohn(QStringLiteral("kjv"))), QStringLiteral("Sign in to analyze references."));
        // The sign-in check comes before the request, so nothing reaches the function.
        QCOMPARE(rig.aiCalls(), 0);
    }

    void aFailingDeviceWriteStillGivesTheResult()
    {
        AnalysisRig rig;
        rig.signIn();
        rig.refusePreferenceWrites();
        const ReferenceWeight weight = finishWithin(weighRomansAgainstJohn(QStringLiteral("kjv")));
        QVERIFY(!weight.dimensions.isEmpty());
        QVERIFY(rig.prefs().keysWithPrefix(QStringLiteral("rw_cache_v4:")).isEmpty());
        // With nothing on the device, an equal result at a count of 1 has to come from memory.
        QCOMPARE(finishWithin(weighRomansAgainstJohn(QStringLiteral("kjv"))), weight);
        QCOMPARE(rig.aiCalls(), 1);
    }

    void aBadDeviceEntryIsAskedAgainWhileAnEmptyOneIsKept()
    {
        AnalysisRig rig;
        rig.signIn();
        // The percent is text where a number is needed, so this entry is treated as absent and one
        // call is made.
        rig.prefs().setString(QStringLiteral("rw_cache_v4:kjv:Romans 5:8\u2192John 3:16"),
                              QStringLiteral("{\"dimensions\":[{\"key\":\"verbal\",\"percent\":\"high\"}]}"));
        finishWithin(weighRomansAgainstJohn(QStringLiteral("kjv")));
        QCOMPARE(rig.aiCalls(), 1);
        // Stored answers are not tested for emptiness.
        rig.prefs().setString(QStringLiteral("rw_cache_v4:esv:Romans 5:8\u2192John 3:16"), QStringLiteral("{\"summary\":\"kept\"}"));
        // The esv key has not been used before, so the answer comes from the device entry,
        // although a fresh answer without dimensions would be refused.
        QCOMPARE(finishWithin(weighRomansAgainstJohn(QStringLiteral("esv"))).summary, QStringLiteral("kept"));
        QCOMPARE(rig.aiCalls(), 1);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included below, after the class
// definition it refers to.
LECTORIO_TEST(ReferenceWeightServiceTest)
#include "reference_weight_service_test.moc"
