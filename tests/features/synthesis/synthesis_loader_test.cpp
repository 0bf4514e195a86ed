/*
 * Checks how the loader turns a verse into game data: it reads the text, asks for the interpretive
 * weight, picks the board's senses and streams previews on the way. Loads are kept under a key of
 * book, chapter, verse, translation and mode, so equal calls share one load, while a failed one is
 * dropped. AnalysisRig stands in for the backend and counts AI requests, which is how the tests
 * tell a shared or remembered load from a new one. The loader is one instance for the process and
 * has to be cleared around each test.
 */
#include "analysis_kinds.h"
#include "features/synthesis/application/devotional_synthesis_loader.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/bible/bible_json_service.h"
#include "support/analysis_backend_rig.h"
#include "support/test_registry.h"
#include "synthesis_samples.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kJohn = QStringLiteral("john");
const QString kKjv = QStringLiteral("kjv");

// The process's loader, handed the text service as the composition root hands it.
DevotionalSynthesisLoader &loader()
{
    DevotionalSynthesisLoader &loader = DevotionalSynthesisLoader::instance();
    // Set on each access, so that no test can start a load before the loader has a text source.
    loader.readTextFrom(BibleJsonService::instance());
    return loader;
}

// Drops the percentages, so that a normal and a hard board can be compared by their senses alone.
QStringList keysOf(const QList<DevotionalSenseItem> &senses)
{
    QStringList keys;
    for (const DevotionalSenseItem &sense : senses)
        keys << sense.key;
    return keys;
}

// The message of the load's state error, or what else happened.
QString failureOf(const DevotionalSynthesisLoad &load) { return stateErrorOf(load.get()); }

} // namespace

class SynthesisLoaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tests mostly load the same verse. A load left over from an earlier one would be joined
    // here, and the request counts would come out too low.
    void init() { loader().clear(); }
    void cleanup() { loader().clear(); }

    void concurrentLoadsShareOneRequestAndASuccessIsKept()
    {
        AnalysisRig rig;
        rig.signIn();
        const DevotionalSynthesisLoad first = loader().load(kJohn, 3, 16, kKjv, false);
        // Called before anything waits for the first load, so that load is still running and the
        // second call has to join it.
        const DevotionalSynthesisLoad second = loader().load(kJohn, 3, 16, kKjv, false);
        QVERIFY(first.isSameLoad(second));
        const DevotionalSynthesisData data = finishWithin(second.get());
        QCOMPARE(rig.aiCalls(), 1);
        QCOMPARE(data.passageRef, QStringLiteral("John 3:16"));
        QCOMPARE(data.passageText, kJohn316Text);
        QCOMPARE(keysOf(data.senses), (QStringList{"literal", "typological", "symbolic"}));
        QCOMPARE(finishWithin(first.get()), data);
        QCOMPARE(rig.lastAiBody()["passage_ref"], Json("John 3:16"));
        // The board's highlights are the answer's phrases of the board's senses.
        QCOMPARE(devotionalSynthesisHighlights(data).size(), 3);

        // Memoised: the same load, already settled, without a request.
        const DevotionalSynthesisLoad later = loader().load(kJohn, 3, 16, kKjv, false);
        QVERIFY(later.isSameLoad(first));
        QVERIFY(later.isSettled());
        QCOMPARE(finishWithin(later.get()), data);
        QCOMPARE(rig.aiCalls(), 1);
        // Hard mode is a load of its own, with the modern tradition's percentages.
        QVERIFY(!loader().load(kJohn, 3, 16, kKjv, true).isSameLoad(first));
        const DevotionalSynthesisData hard = finishWithin(loader().load(kJohn, 3, 16, kKjv, true).get());
        QCOMPARE(keysOf(hard.senses), keysOf(data.senses));
        const InterpretiveWeight &weight = hard.weight;
        // Index 1 is typological on the board and in the modern rows alike. The next line makes
        // sure that the normal percentage differs, as this check would otherwise pass for a load
        // that ignores the mode.
        QCOMPARE(hard.senses.at(1).percent, weight.rows(QStringLiteral("modern")).at(1).percent);
        QVERIFY(hard.senses.at(1).percent != data.senses.at(1).percent);
    }

    void anUnmatchableAnswerIsAskedOnceMoreFreshThenFailsAndIsForgotten_data()
    {
        QTest::addColumn<QStringList>("senses");
        QTest::addColumn<QStringList>("phrases");
        // Both rows leave one usable sense, which is too few to match: here the unknown keys share
        // a colour, and below only "loved" is found in the verse.
        QTest::newRow("two unknown keys") << QStringList{"moral:60", "anagogic:40"}
                                          << QStringList{"moral=loved", "anagogic=the world"};
        QTest::newRow("a sense whose phrase is not in the verse")
            << QStringList{"literal:60", "typological:40"} << QStringList{"literal=loved", "typological=a brazen serpent"};
    }
    void anUnmatchableAnswerIsAskedOnceMoreFreshThenFailsAndIsForgotten()
    {
        QFETCH(QStringList, senses);
        QFETCH(QStringList, phrases);
        AnalysisRig rig;
        rig.signIn();
        const Json answer = synthesisAnswer(senses, phrases);
        // Replaces the rig's usual answer for each request of this kind, so the second, forced
        // attempt gets the same unusable senses and the load has to fail.
        rig.server().registerAiGenerateKind(QStringLiteral("interpretive_weight"), [answer](const Json &) { return answer; });
        const QString key = DevotionalSynthesisLoader::keyOf(kJohn, 3, 16, kKjv, false);
        const DevotionalSynthesisLoad failing = loader().load(kJohn, 3, 16, kKjv, false);
        QCOMPARE(failureOf(failing),
                 QStringLiteral("This passage's interpretive senses could not be matched to its words — try again in a moment."));
        // The first answer was kept by the analysis' cache: only a forced run asks again.
        QCOMPARE(rig.aiCalls(), 2);
        // A failure that stayed in the loader would be handed to later callers, and trying again
        // could not help.
        QVERIFY(!loader().holds(key));

        // Puts the usual answers back, so that the retry can succeed.
        local::registerAnalysisKinds(rig.server());
        const DevotionalSynthesisLoad retried = loader().load(kJohn, 3, 16, kKjv, false);
        QVERIFY(!retried.isSameLoad(failing));
        QCOMPARE(finishWithin(retried.get()).senses.size(), 3);
        // The two requests of the failed load plus one for the retry.
        QCOMPARE(rig.aiCalls(), 3);
        QVERIFY(loader().holds(key));
    }

    void aLateListenerGetsTheLatestPreviewAtOnceAndNoneAfterCompletion()
    {
        AnalysisRig rig;
        rig.signIn();
        QList<SynthesisPreview> early;
        QList<SynthesisPreview> late;
        bool joined = false;
        std::optional<SynthesisPreview> joinedWith;
        const DevotionalSynthesisLoad load =
            loader().load(kJohn, 3, 16, kKjv, false, [&](const SynthesisPreview &preview) {
                early << preview;
                // Joins once only, and not before a preview carries a sense, so the late listener
                // comes in the middle of the stream.
                if (joined || preview.senses.isEmpty())
                    return;
                // Joins while the answer still streams.
                joined = true;
                (void)loader().load(kJohn, 3, 16, kKjv, false, [&](const SynthesisPreview &seen) {
                    // Noted on the first call only, before late grows. If the loader hands over
                    // its latest preview at once, this is the very preview that the outer callback
                    // is still handling.
                    if (late.isEmpty())
                        joinedWith = early.last();
                    late << seen;
                });
            });
        const DevotionalSynthesisData data = finishWithin(load.get());
        QVERIFY(joined);
        QVERIFY(!late.isEmpty());
        // The first preview the late listener saw was the latest one, handed at once.
        QCOMPARE(late.first(), *joinedWith);
        // From then on both saw the same previews.
        QCOMPARE(late, early.mid(early.size() - late.size()));
        // The senses arrive one after the other as their phrases stream in.
        QCOMPARE(early.last().senses.size(), 3);
        QCOMPARE(early.last().senses, data.senses);
        QCOMPARE(early.last().passageRef, QStringLiteral("John 3:16"));

        int after = 0;
        (void)loader().load(kJohn, 3, 16, kKjv, false, [&after](const SynthesisPreview &) { ++after; });
        QCOMPARE(after, 0);
        QCOMPARE(rig.aiCalls(), 1);
    }

    void aVerseTheTranslationLacksFailsWithoutAsking()
    {
        AnalysisRig rig;
        rig.signIn();
        QCOMPARE(failureOf(loader().load(kJohn, 3, 99, kKjv, false)),
                 QStringLiteral("The passage text for John 3:99 could not be loaded."));
        // An unknown book has no display name to offer, so the message shows the id as it was
        // passed, where the case above says "John".
        QCOMPARE(failureOf(loader().load(QStringLiteral("nobook"), 1, 1, kKjv, false)),
                 QStringLiteral("The passage text for nobook 1:1 could not be loaded."));
        // The text is read before the analysis is asked for, so a missing verse costs no request.
        QCOMPARE(rig.aiCalls(), 0);
        QVERIFY(!loader().holds(DevotionalSynthesisLoader::keyOf(kJohn, 3, 99, kKjv, false)));
    }

    void aWarmUpStartsTheLoadThatLaterCallersJoin()
    {
        AnalysisRig rig;
        rig.signIn();
        // The warm-up leaves its load in the loader, and the later call joins it: one request
        // serves both.
        runToEnd(loader().warm(kJohn, 3, 16, kKjv, false));
        QVERIFY(loader().holds(DevotionalSynthesisLoader::keyOf(kJohn, 3, 16, kKjv, false)));
        const DevotionalSynthesisData data = finishWithin(loader().load(kJohn, 3, 16, kKjv, false).get());
        QCOMPARE(data.senses.size(), 3);
        QCOMPARE(rig.aiCalls(), 1);
        // A warm-up of a failing load reports nothing.
        runToEnd(loader().warm(kJohn, 3, 99, kKjv, false));
        QVERIFY(!loader().holds(DevotionalSynthesisLoader::keyOf(kJohn, 3, 99, kKjv, false)));
    }
};

LECTORIO_TEST(SynthesisLoaderTest)
#include "synthesis_loader_test.moc"
