/*
 * Checks how the topic weighing service builds its key, sends its request, stores its answer and
 * remembers the latest result for a reference. Most tests sign in on an AnalysisRig and weigh the
 * topics of lampTopics on one verse through weighLampVerse, then compare the result with the
 * request body, the device entry and latestForReference. The keys are rebuilt here with a separate
 * hash, referenceFnv1a, so that the service's own hash is not used to prove itself. Memory, device
 * and latest result are three distinct states: clear() empties the first and last but leaves the
 * device entries.
 */
#include "support/analysis_backend_rig.h"
#include "services/analysis/topic_verse_weight_service.h"
#include "support/test_registry.h"

#include <QTest>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kPsalm119 = QStringLiteral("Psalms 119:105");
const QString kLampVerse = QStringLiteral("Thy word is a lamp unto my feet, and a light unto my path.");

// The ids stand in reverse order and one definition is only blanks, so a single request shows both
// the sorting by id and the text used for a missing definition.
QList<TopicWeightInput> lampTopics()
{
    return {{"t2", "Light", "The lamp and light of the word"}, {"t1", QStringLiteral("Grace"), "  "}};
}

// The topics are taken by value and moved on, so a caller can edit its own list between calls
// without touching a run already started.
QCoro::Task<TopicVerseWeight> weighLampVerse(QList<TopicWeightInput> topics, const QString &translation = QStringLiteral("kjv"),
                                             TopicVerseWeightService::OnPartial onPartial = {})
{
    return TopicVerseWeightService::instance().generate(kPsalm119, kLampVerse, std::move(topics), translation, std::move(onPartial));
}

// FNV-1a written out over the UTF-16 array, in 64-bit arithmetic cut to 32 bits.
quint32 referenceFnv1a(const QString &text)
{
    // The product cannot overflow: hash stays below 2^32 and the multiplier is below 2^25, so it
    // stays below 2^57 before the mask cuts it. The loop steps over UTF-16 units, so a character
    // outside the basic plane counts as two steps.
    quint64 hash = 0x811C9DC5;
    const ushort *units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        hash = ((hash ^ units[i]) * 0x01000193) & 0xFFFFFFFF;
    return quint32(hash);
}

} // namespace

class TopicVerseWeightServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsTheLatestResultPerReference()
    {
        TopicVerseWeightService &service = TopicVerseWeightService::instance();
        service.clear();
        QVERIFY(!service.latestForReference(QStringLiteral("Psalms 119:105")));
        const TopicVerseWeight first{{{QStringLiteral("Light"), 60, {}, {}}}, QStringLiteral("first")};
        const TopicVerseWeight second{{{QStringLiteral("Word"), 80, {}, {{QStringLiteral("lamp"), 0.9}}}}, {}};
        service.recordLatest(QStringLiteral("Psalms 119:105"), first);
        QCOMPARE(*service.latestForReference(QStringLiteral("Psalms 119:105")), first);
        // A later run for the reference, in whatever translation, replaces it.
        service.recordLatest(QStringLiteral("Psalms 119:105"), second);
        QCOMPARE(*service.latestForReference(QStringLiteral("Psalms 119:105")), second);
        // The reference is matched as spelled: "Psalm" does not find what was recorded under
        // "Psalms".
        QVERIFY(!service.latestForReference(QStringLiteral("Psalm 119:105")));
        // The service instance outlives this test, so the recorded value is dropped here to keep
        // it out of later ones.
        service.clear();
    }

    void stableHash()
    {
        // With no units to mix in, the hash is its starting value, 2166136261, which is
        // 0x811C9DC5.
        QCOMPARE(TopicVerseWeightService::_stableHash(QString()), 2166136261u);
        QCOMPARE(TopicVerseWeightService::_stableHash(QStringLiteral("a")), 0xE40C292Cu);
        // The names cover letters beyond ASCII, an embedded zero character and a surrogate pair. A
        // hash that stopped at the zero or worked on UTF-8 bytes would differ from the reference.
        for (const QString &name : {QStringLiteral("Gnade \u2014 \u03c7\u03ac\u03c1\u03b9\u03c2"), QStringLiteral("\u05d7\u05e1\u05d3"),
                                    QStringLiteral("Grace") + QChar(0) + QStringLiteral("favour \U0001F54A")})
            QCOMPARE(TopicVerseWeightService::_stableHash(name), referenceFnv1a(name));
    }

    void theLocalAnswerIsWeighedAndRecorded()
    {
        AnalysisRig rig;
        rig.signIn();
        int partials = 0;
        const TopicVerseWeight weight = finishWithin(
            weighLampVerse(lampTopics(), QStringLiteral("KJV"), [&partials](const TopicVerseWeight &partial) {
                // A failing QVERIFY returns only from this callback; the test is still marked as
                // failed, but the weighing runs on.
                QVERIFY(!partial.topics.isEmpty());
                ++partials;
            }));
        QVERIFY(partials > 0);
        QCOMPARE(weight.topics.size(), 2);
        // "Light — The lamp and light of the word": the reader keeps the name; three of its words stand in the verse.
        QCOMPARE(weight.topics[0].name, QStringLiteral("Light"));
        QCOMPARE(weight.topics[0].phrases, (QList<TopicPhrase>{{"light", 0.9}, {"lamp", 0.9}, {"word", 0.9}}));
        QCOMPARE(weight.topics[1].name, QStringLiteral("Grace"));
        // The shares are whole percentages that together make 100.
        QCOMPARE(weight.topics[0].share + weight.topics[1].share, 100);
        QVERIFY(weight.topics[0].share > weight.topics[1].share);

        const Json body = rig.lastAiBody();
        QCOMPARE(body["kind"], Json("topic_verse_weight"));
        // Each key part is the id, "@" and the hash of name, zero character and definition. The
        // definition is hashed with its blanks as given, although the request text replaces it
        // with "(no definition provided)".
        const QString grace = QStringLiteral("t1@%1").arg(referenceFnv1a(QStringLiteral("Grace") + QChar(0) + QStringLiteral("  ")));
        const QString light = QStringLiteral("t2@%1").arg(referenceFnv1a(QStringLiteral("Light") + QChar(0) + QStringLiteral("The lamp and light of the word")));
        // The parts are joined in id order, so t1 comes first even though lampTopics lists t2
        // first.
        const QString key = QStringLiteral("KJV:Psalms 119:105\u21d2") + grace + QLatin1Char('|') + light;
        QCOMPARE(body["passage_ref"], Json(key.toStdString()));
        // The numbering follows the sorted order as well: Grace is TOPIC 1 here, while the
        // returned topics put Light first.
        QCOMPARE(QString::fromStdString(body["passage_text"].get<std::string>()),
                 QStringLiteral("SOURCE (Psalms 119:105): ") + kLampVerse
                     + QStringLiteral("\nTOPIC 1: Grace — (no definition provided)\nTOPIC 2: Light — The lamp and light of the word"));
        QCOMPARE(TopicVerseWeight::fromJson(rig.storedAnswer(QStringLiteral("tvw_cache_v1:") + key)), weight);
        QCOMPARE(*TopicVerseWeightService::instance().latestForReference(kPsalm119), weight);
    }

    void theKeyFollowsTheTopicsNotTheirOrder()
    {
        AnalysisRig rig;
        rig.signIn();
        QList<TopicWeightInput> reversed = lampTopics();
        std::reverse(reversed.begin(), reversed.end());
        // Both calls lead to the same key, so the second is served without a request.
        finishWithin(weighLampVerse(lampTopics()));
        finishWithin(weighLampVerse(reversed));
        QCOMPARE(rig.aiCalls(), 1);

        QList<TopicWeightInput> edited = lampTopics();
        // Changing the definition alone, and then the name alone, changes the hash in the key
        // while the id stays t1, so each edit costs one new call.
        edited[1].definition = QStringLiteral("Unmerited favour");
        finishWithin(weighLampVerse(edited));
        QCOMPARE(rig.aiCalls(), 2);
        edited[1].name = QStringLiteral("Mercy");
        finishWithin(weighLampVerse(edited));
        QCOMPARE(rig.aiCalls(), 3);

        // Only the first six topics by id are weighed. Of a to h, g and h drop out wherever they
        // stand in the list.
        QList<TopicWeightInput> eight;
        for (const char *id : {"h", "c", "a", "g", "e", "b", "f", "d"})
            eight.append({id, QStringLiteral("Topic %1").arg(id), {}});
        finishWithin(weighLampVerse(eight));
        const QString text = QString::fromStdString(rig.lastAiBody()["passage_text"].get<std::string>());
        QVERIFY(text.contains(QLatin1String("TOPIC 6: Topic f")));
        QVERIFY(!text.contains(QLatin1String("Topic g")));
        QVERIFY(!text.contains(QLatin1String("Topic h")));
        // This removes "h", which had already been cut. The six that remain in use are the same,
        // so the key is found again and the count stays at 4.
        eight.removeAt(0);
        finishWithin(weighLampVerse(eight));
        QCOMPARE(rig.aiCalls(), 4);
    }

    void theLatestIsTheLastRunInAnyTranslation()
    {
        AnalysisRig rig;
        rig.signIn();
        const TopicVerseWeight kjv = finishWithin(weighLampVerse(lampTopics(), QStringLiteral("kjv")));
        // From here on the server gives a different answer, so the kjv and web results can be told
        // apart by value.
        rig.server().registerAiGenerateKind(QStringLiteral("topic_verse_weight"), [](const Json &) {
            return Json{{"topics", {{{"name", "Word"}, {"share", 100}, {"note", "web"}}}}};
        });
        const TopicVerseWeight web = finishWithin(weighLampVerse(lampTopics(), QStringLiteral("web")));
        QCOMPARE(*TopicVerseWeightService::instance().latestForReference(kPsalm119), web);
        // Found again in memory, the kjv run is the latest once more.
        QCOMPARE(finishWithin(weighLampVerse(lampTopics(), QStringLiteral("kjv"))), kjv);
        QCOMPARE(*TopicVerseWeightService::instance().latestForReference(kPsalm119), kjv);
        // And so is one found on the device after a restart.
        TopicVerseWeightService::instance().clear();
        // After clear() the result can only come from the device, as the call count below stays at
        // 2.
        QCOMPARE(finishWithin(weighLampVerse(lampTopics(), QStringLiteral("web"))), web);
        QCOMPARE(*TopicVerseWeightService::instance().latestForReference(kPsalm119), web);
        QCOMPARE(rig.aiCalls(), 2);
    }

    void failures()
    {
        AnalysisRig rig;
        // The rig is still signed out, yet the empty list is what gets reported: the topics are
        // checked before the sign-in.
        QCOMPARE(stateErrorOf(weighLampVerse({})), QStringLiteral("No topics to weigh on this verse."));
        QCOMPARE(stateErrorOf(weighLampVerse(lampTopics())), QStringLiteral("Sign in to weigh topics."));
        QCOMPARE(rig.aiCalls(), 0);
        rig.signIn();
        // A topic whose name is blank does not count, which leaves no topics, and a summary does
        // not make up for that. The run fails and is neither stored nor recorded as the latest.
        rig.server().registerAiGenerateKind(QStringLiteral("topic_verse_weight"), [](const Json &) {
            return Json{{"summary", "Nothing"}, {"topics", {{{"name", "  "}, {"share", 50}}}}};
        });
        QCOMPARE(stateErrorOf(weighLampVerse(lampTopics())), QStringLiteral("Couldn't weigh these topics — try again."));
        QVERIFY(!TopicVerseWeightService::instance().latestForReference(kPsalm119));
        QVERIFY(rig.prefs().keysWithPrefix(QStringLiteral("tvw_cache_v1:")).isEmpty());
    }

    void aFailingDeviceWriteStillGivesTheResult()
    {
        AnalysisRig rig;
        rig.signIn();
        rig.refusePreferenceWrites();
        const TopicVerseWeight weight = finishWithin(weighLampVerse(lampTopics()));
        QCOMPARE(weight.topics.size(), 2);
        // Recording the latest result does not depend on the device write succeeding.
        QCOMPARE(*TopicVerseWeightService::instance().latestForReference(kPsalm119), weight);
        QVERIFY(rig.prefs().keysWithPrefix(QStringLiteral("tvw_cache_v1:")).isEmpty());
        // The device holds nothing, so this second answer comes from memory.
        QCOMPARE(finishWithin(weighLampVerse(lampTopics())), weight);
        QCOMPARE(rig.aiCalls(), 1);
    }
};

LECTORIO_TEST(TopicVerseWeightServiceTest)
#include "topic_verse_weight_service_test.moc"
