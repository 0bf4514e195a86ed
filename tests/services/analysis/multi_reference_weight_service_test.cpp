/*
 * These tests cover one analysis made over several references at once: how the references are
 * ordered, limited and labelled, and how the answer is cached and matched back to the labels that
 * were sent. The references are sorted by label before anything else uses them, so the prompt, the
 * cache key and the result share one order whatever the caller's order was. An answer is kept in
 * memory and, in its raw form, in the device preferences. Labels are matched again whenever that
 * raw form is read.
 */
#include "support/analysis_backend_rig.h"
#include "services/analysis/multi_reference_weight_service.h"
#include "support/test_registry.h"

#include <QTest>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kSerpentSource = QStringLiteral("As Moses lifted up the serpent in the wilderness");

// The list is deliberately out of label order: sorted, it runs Deuteronomy, John, Numbers. John
// has an empty type, and "Numbers 21:8-9" contains the hyphen that the backend's answer spells
// differently.
QList<MultiReferenceInput> serpentReferences()
{
    return {{"Numbers 21:8-9", "Make thee a fiery serpent, and set it upon a pole, and Moses made a serpent", "typology"},
            {"John 12:32", "And I, if I be lifted up from the earth, will draw all men unto me.", ""},
            {"Deuteronomy 8:15", "Who led thee through that great and terrible wilderness, wherein were fiery serpents", "echo"}};
}

// Source reference, source text and translation are fixed, so in these tests only the set of
// references and the mode can lead to a different cache entry.
QCoro::Task<MultiReferenceWeight> synthesise(QList<MultiReferenceInput> references, const QString &mode = QStringLiteral("deep"),
                                             MultiReferenceWeightService::OnPartial onPartial = {})
{
    return MultiReferenceWeightService::instance().generate(mode, std::move(references), QStringLiteral("John 3:14"),
                                                            kSerpentSource, QStringLiteral("kjv"), std::move(onPartial));
}

QStringList refsOf(const MultiReferenceWeight &weight)
{
    QStringList refs;
    for (const PerReference &reference : weight.references)
        refs << reference.ref;
    return refs;
}

} // namespace

class MultiReferenceWeightServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A single reference is refused before any request is made, even for a signed-in user.
    void oneReferenceIsNotEnough()
    {
        AnalysisRig rig;
        rig.signIn();
        QCOMPARE(stateErrorOf(synthesise(serpentReferences().mid(0, 1))), QStringLiteral("Select at least two references to synthesize."));
        QCOMPARE(rig.aiCalls(), 0);
    }

    void theAnswerComesBackUnderTheSentLabels()
    {
        AnalysisRig rig;
        rig.signIn();
        QList<MultiReferenceWeight> partials;
        const MultiReferenceWeight weight =
            finishWithin(synthesise(serpentReferences(), QStringLiteral("deep"),
                                    [&partials](const MultiReferenceWeight &partial) { partials.append(partial); }));
        QVERIFY(!partials.isEmpty());
        // The first partial already carries a summary, so the caller has something to show from
        // its first callback.
        QVERIFY(!partials.first().summary.isEmpty());
        // The local answer spells "-" as an en dash; the labels are the sent ones again.
        QCOMPARE(refsOf(weight), (QStringList{"Deuteronomy 8:15", "John 12:32", "Numbers 21:8-9"}));
        // Partials must carry the sent labels too, or a caller that looks references up by label
        // would miss Numbers until the final answer arrived.
        for (const MultiReferenceWeight &partial : partials)
            for (const QString &ref : refsOf(partial))
                QVERIFY2(!ref.contains(QChar(0x2013)), qPrintable(ref));
        QCOMPARE(weight.references[2].type, QStringLiteral("typology"));
        QCOMPARE(weight.references[2].dimensions.first().key, QStringLiteral("verbal"));
        // "Moses" and "serpent" reach Numbers (3), "lifted" John (2), "wilderness" Deuteronomy (1).
        QCOMPARE(weight.sourceHighlights.size(), 4);
        for (const SourceMultiHighlight &highlight : weight.sourceHighlights)
            QVERIFY(!highlight.refs.isEmpty());

        const Json body = rig.lastAiBody();
        QCOMPARE(body["kind"], Json("multi_reference_weight"));
        // The key is made of the translation, the source, the sorted labels joined by "|" and the
        // mode. The same string goes out as "passage_ref" and, behind the "mrw_cache_v2:" prefix,
        // names the device entry.
        const QString key = QStringLiteral("kjv:John 3:14\u21d2Deuteronomy 8:15|John 12:32|Numbers 21:8-9:deep");
        QCOMPARE(body["passage_ref"], Json(key.toStdString()));
        // The expected texts are taken at indexes 2, 1 and 0 because the caller's list happens to
        // be the exact reverse of the sorted one. A reference without a type gets no "[type: ...]"
        // part, as the line for John shows.
        QCOMPARE(QString::fromStdString(body["passage_text"].get<std::string>()).split(QLatin1Char('\n')),
                 (QStringList{"MODE: deep", "SOURCE (John 3:14): " + kSerpentSource,
                              "REF 1 (Deuteronomy 8:15) [type: echo]: " + serpentReferences()[2].text,
                              "REF 2 (John 12:32): " + serpentReferences()[1].text,
                              "REF 3 (Numbers 21:8-9) [type: typology]: " + serpentReferences()[0].text}));
        // The raw answer is kept, before its labels were matched.
        const Json stored = rig.storedAnswer(QStringLiteral("mrw_cache_v2:") + key);
        // The stored label still has the en dash. Labels must therefore be matched after every
        // read from the device, not only when an answer first arrives.
        QCOMPARE(stored["references"][2]["ref"], Json("Numbers 21:8\u20139"));
    }

    void anyOrderIsOneEntryAndModesAreTwo()
    {
        AnalysisRig rig;
        rig.signIn();
        QList<MultiReferenceInput> reversed = serpentReferences();
        std::reverse(reversed.begin(), reversed.end());
        const MultiReferenceWeight weight = finishWithin(synthesise(serpentReferences()));
        QCOMPARE(finishWithin(synthesise(reversed)), weight);
        QCOMPARE(rig.aiCalls(), 1);
        // The mode is part of the key, so the same references in "quick" mode need a request of
        // their own.
        finishWithin(synthesise(reversed, QStringLiteral("quick")));
        QCOMPARE(rig.aiCalls(), 2);
        QVERIFY(QString::fromStdString(rig.lastAiBody()["passage_ref"].get<std::string>()).endsWith(QLatin1String(":quick")));

        // With memory cleared the device entry answers, relabelled.
        MultiReferenceWeightService::instance().clearMemoryCache();
        QCOMPARE(finishWithin(synthesise(reversed)), weight);
        QCOMPARE(rig.aiCalls(), 2);
    }

    void sevenReferencesSendTheFirstSixByLabel()
    {
        AnalysisRig rig;
        rig.signIn();
        // "Psalm 7" comes first in the caller's list but last by label. That it is the one left
        // out shows that sorting happens before the cut to six; cutting first would have dropped
        // "Psalm 4".
        QList<MultiReferenceInput> seven;
        for (const char *label : {"Psalm 7", "Psalm 3", "Psalm 1", "Psalm 6", "Psalm 2", "Psalm 5", "Psalm 4"})
            seven.append({label, QStringLiteral("serpent of %1").arg(label), ""});
        finishWithin(synthesise(seven));
        const QString text = QString::fromStdString(rig.lastAiBody()["passage_text"].get<std::string>());
        QVERIFY(text.contains(QLatin1String("REF 6 (Psalm 6): serpent of Psalm 6")));
        QVERIFY(!text.contains(QLatin1String("Psalm 7")));
        QVERIFY(!text.contains(QLatin1String("REF 7")));
        // The seventh is no part of the key: without it the entry is the same.
        seven.removeAt(0);
        finishWithin(synthesise(seven));
        QCOMPARE(rig.aiCalls(), 1);
    }

    void anAnswerWithoutAggregateDimensionsFails()
    {
        AnalysisRig rig;
        rig.signIn();
        rig.server().registerAiGenerateKind(QStringLiteral("multi_reference_weight"), [](const Json &) {
            // This answer has a summary but no weights. The summary is enough for partial results,
            // so a caller can receive some and still end with the error; partials do not promise
            // success.
            return Json{{"aggregate", {{"summary", "Only words, no weights, for a while."}}}, {"references", Json::array()}};
        });
        int partials = 0;
        QCOMPARE(stateErrorOf(synthesise(serpentReferences(), QStringLiteral("deep"),
                                         [&partials](const MultiReferenceWeight &) { ++partials; })),
                 QStringLiteral("Couldn't analyze these references — try again."));
        QVERIFY(partials > 0);
        QVERIFY(rig.prefs().keysWithPrefix(QStringLiteral("mrw_cache_v2:")).isEmpty());
        // A stored answer without aggregate dimensions is asked again as well.
        rig.prefs().setString(QStringLiteral("mrw_cache_v2:kjv:John 3:14\u21d2Deuteronomy 8:15|John 12:32|Numbers 21:8-9:deep"),
                              QStringLiteral("{\"aggregate\":{\"summary\":\"old\"}}"));
        // Only the call count matters here, so the returned error text is ignored. The first
        // failure made one call, and a second one shows that the planted entry was not accepted as
        // an answer.
        stateErrorOf(synthesise(serpentReferences()));
        QCOMPARE(rig.aiCalls(), 2);
    }

    void aFailingDeviceWriteStillGivesTheResult()
    {
        AnalysisRig rig;
        rig.signIn();
        // From here on the preferences refuse to store anything. The result must still be returned
        // and held in memory, which is why the second call equals the first without another
        // request.
        rig.refusePreferenceWrites();
        const MultiReferenceWeight weight = finishWithin(synthesise(serpentReferences()));
        QVERIFY(!weight.dimensions.isEmpty());
        QVERIFY(rig.prefs().keysWithPrefix(QStringLiteral("mrw_cache_v2:")).isEmpty());
        QCOMPARE(finishWithin(synthesise(serpentReferences())), weight);
        QCOMPARE(rig.aiCalls(), 1);
    }
};

LECTORIO_TEST(MultiReferenceWeightServiceTest)
#include "multi_reference_weight_service_test.moc"
