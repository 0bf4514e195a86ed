/*
 * Drives a translation store over temporary preferences and checks both what the store answers and
 * what it has written. The usual order is to create the preferences, put in any stored values,
 * create the store, run initialize() to its end and then call setters, also run to their end
 * before anything is compared. Two rules run through the tests: ids are matched without regard to
 * case and kept in lower case, and setters never make the reading and the second translation
 * equal. Pairs are stored as "primary|second", newest first.
 */
#include "services/bible/reader/translation_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QStringList storedPairs(TempPreferences &prefs)
{
    // A key that was never written reads as an empty list, the same as a stored list with nothing
    // in it.
    return prefs.store().getStringList(QStringLiteral("translation_recent_pairs")).value_or(QStringList());
}

} // namespace

class TranslationStoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFreshStoreReadsTheDefaults()
    {
        TempPreferences prefs;
        TranslationStore store;
        // Must be attached before initialize(), or the one signal it sends would be missed.
        QSignalSpy notified(&store, &TranslationStore::changed);
        runToEnd(store.initialize());
        QCOMPARE(notified.count(), 1);
        QCOMPARE(store.translationId(), QStringLiteral("kjv"));
        // The other built-in translation: a parallel view that reads with no download.
        QCOMPARE(store.secondTranslationId(), QStringLiteral("web"));
        QVERIFY(!store.parallel());
        QVERIFY(store.recentPairs().isEmpty());
        // There is a second translation, but none is given out while the parallel view is off.
        QCOMPARE(store.secondFor(QStringLiteral("kjv")), std::nullopt);
    }

    void storedIdsLoad_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("wantReading");
        QTest::addColumn<QString>("wantSecond");
        // An empty second means that no value is stored, so the default for the reading
        // translation applies: web for kjv, and kjv for the others in this table.
        QTest::newRow("upper case") << "NASB" << "" << "nasb" << "kjv";
        QTest::newRow("unknown reading") << "klingon" << "web" << "kjv" << "web";
        QTest::newRow("bsb's default second") << "bsb" << "" << "bsb" << "kjv";
        // An unknown second is treated like a missing one, so web gets its default, kjv.
        QTest::newRow("unknown second") << "web" << "nope" << "web" << "kjv";
        QTest::newRow("kjv's default second") << "kjv" << "" << "kjv" << "web";
        // Stored equal ids stay as they were; only setters keep them apart.
        QTest::newRow("equal pair kept") << "web" << "web" << "web" << "web";
    }
    void storedIdsLoad()
    {
        QFETCH(QString, reading);
        QFETCH(QString, second);
        QFETCH(QString, wantReading);
        QFETCH(QString, wantSecond);
        TempPreferences prefs;
        prefs.store().setString(QStringLiteral("translation_id"), reading);
        if (!second.isEmpty())
            prefs.store().setString(QStringLiteral("translation_second_id"), second);
        // Parallel must be on here. With it off, secondFor would give nullopt in any case and the
        // check for the equal pair below would prove nothing.
        prefs.store().setBool(QStringLiteral("translation_parallel"), true);
        TranslationStore store;
        runToEnd(store.initialize());
        QCOMPARE(store.translationId(), wantReading);
        QCOMPARE(store.secondTranslationId(), wantSecond);
        QVERIFY(store.parallel());
        if (wantReading == wantSecond)
            QCOMPARE(store.secondFor(wantReading), std::nullopt);
    }

    void choosingTheSecondAsReadingSwapsThem()
    {
        TempPreferences prefs;
        TranslationStore store;
        runToEnd(store.initialize());
        // "WEB" matches the current second, so the old reading translation, kjv, takes the second
        // place instead of being lost.
        runToEnd(store.setTranslationId(QStringLiteral("WEB")));
        QCOMPARE(store.translationId(), QStringLiteral("web"));
        QCOMPARE(store.secondTranslationId(), QStringLiteral("kjv"));
        QCOMPARE(prefs.store().getString(QStringLiteral("translation_id")), std::optional<QString>("web"));
        // The swap has to reach both keys; with just the reading stored, a restart would depend on
        // the default second.
        QCOMPARE(prefs.store().getString(QStringLiteral("translation_second_id")), std::optional<QString>("kjv"));
    }

    void noSetterMakesTheTwoEqual()
    {
        TempPreferences prefs;
        TranslationStore store;
        runToEnd(store.initialize());
        QSignalSpy notified(&store, &TranslationStore::changed);
        // Three calls that must change nothing: kjv is being read, web is already the second, and
        // klingon is not a known id.
        for (const QString &id : {QStringLiteral("kjv"), QStringLiteral("web"), QStringLiteral("klingon")})
            runToEnd(store.setSecondTranslationId(id));
        // The two ids differ as text but are the same once the case is folded.
        runToEnd(store.setPair(QStringLiteral("web"), QStringLiteral("WEB")));
        // A pair is taken whole or not at all: web is a valid reading translation, yet the unknown
        // second keeps it from being set.
        runToEnd(store.setPair(QStringLiteral("web"), QStringLiteral("klingon")));
        QCOMPARE(notified.count(), 0);
        QCOMPARE(store.translationId(), QStringLiteral("kjv"));
        QCOMPARE(store.secondTranslationId(), QStringLiteral("web"));
        // The key is still absent, so the refused calls wrote nothing either.
        QVERIFY(!prefs.store().getString(QStringLiteral("translation_second_id")));

        // setTranslationId to the second swaps rather than equalling them.
        runToEnd(store.setTranslationId(QStringLiteral("bsb")));
        QVERIFY(store.translationId() != store.secondTranslationId());
    }

    void pairsAreRecordedOnlyWhileParallel()
    {
        TempPreferences prefs;
        TranslationStore store;
        runToEnd(store.initialize());
        // Both translations change, but with parallel off the pair does not count as read side by
        // side.
        runToEnd(store.setPair(QStringLiteral("web"), QStringLiteral("bsb")));
        QCOMPARE(store.translationId(), QStringLiteral("web"));
        QVERIFY(store.recentPairs().isEmpty());
        // Switching parallel on records the pair in use at that moment, here web with bsb.
        runToEnd(store.setParallel(true));
        QCOMPARE(store.recentPairs(), (QList<TranslationPair>{{"web", "bsb"}}));
        QCOMPARE(storedPairs(prefs), QStringList{QStringLiteral("web|bsb")});
        QCOMPARE(prefs.store().getBool(QStringLiteral("translation_parallel")), std::optional<bool>(true));
        runToEnd(store.setParallel(false));
        // Switching parallel off keeps the list for later.
        QCOMPARE(store.recentPairs().size(), 1);
    }

    void recentPairsKeepSixNewestFirstWithoutDuplicates()
    {
        TempPreferences prefs;
        TranslationStore store;
        runToEnd(store.initialize());
        runToEnd(store.setParallel(true));
        const QStringList seconds{"bsb", "nasb", "asv", "nkjv", "csb", "geneva", "drc"};
        for (const QString &second : seconds)
            runToEnd(store.setSecondTranslationId(second));
        // kjv|web from switching parallel on, then seven seconds: the six newest survive.
        QList<TranslationPair> pairs = store.recentPairs();
        QCOMPARE(pairs.size(), TranslationStore::kRecentPairLimit);
        QCOMPARE(pairs.first(), (TranslationPair{"kjv", "drc"}));
        // Eight pairs were recorded and the limit is six, so kjv|web and kjv|bsb drop off the end
        // and kjv|nasb becomes the oldest.
        QCOMPARE(pairs.last(), (TranslationPair{"kjv", "nasb"}));
        // An older pair again moves to the front once.
        runToEnd(store.setSecondTranslationId(QStringLiteral("nasb")));
        pairs = store.recentPairs();
        QCOMPARE(pairs.first(), (TranslationPair{"kjv", "nasb"}));
        QCOMPARE(pairs.count(TranslationPair{"kjv", "nasb"}), 1);
        // The pair was moved, not added, so nothing had to be pushed out.
        QCOMPARE(pairs.size(), 6);
        for (const TranslationPair &pair : pairs)
            QVERIFY(pair.primary != pair.second);
        // The stored list must follow the same order, since the next start reads it back.
        QCOMPARE(storedPairs(prefs).first(), QStringLiteral("kjv|nasb"));
        QCOMPARE(storedPairs(prefs).size(), 6);

        // A copy: changing it changes nothing in the store.
        QList<TranslationPair> copy = store.recentPairs();
        copy.clear();
        QCOMPARE(store.recentPairs().size(), 6);
    }

    void malformedStoredPairsAreDropped()
    {
        TempPreferences prefs;
        // The first four entries fall out: no separator, two equal ids, three parts, an unknown
        // id. "KJV|WEB" repeats "kjv|web" once in lower case, while "web|kjv" counts as a pair of
        // its own because order matters.
        prefs.store().setStringList(QStringLiteral("translation_recent_pairs"),
                                    {"kjv", "web|web", "kjv|web|bsb", "kjv|klingon", "kjv|web", "KJV|WEB",
                                     "bsb|kjv", "web|kjv", "asv|kjv", "nasb|kjv", "csb|kjv", "geneva|kjv", "nkjv|kjv"});
        TranslationStore store;
        runToEnd(store.initialize());
        const QList<TranslationPair> pairs = store.recentPairs();
        // The limit applies after the bad entries are gone: kjv|web, bsb|kjv, web|kjv, asv|kjv,
        // nasb|kjv and csb|kjv stay, geneva|kjv and nkjv|kjv are cut. Cutting to six first would
        // leave a single pair.
        QCOMPARE(pairs.size(), 6);
        QCOMPARE(pairs.first(), (TranslationPair{"kjv", "web"}));
        QCOMPARE(pairs.last(), (TranslationPair{"csb", "kjv"}));
    }

    void secondForFollowsParallelAndTheAskedTranslation()
    {
        TempPreferences prefs;
        TranslationStore store;
        runToEnd(store.initialize());
        QCOMPARE(store.secondFor(QStringLiteral("web")), std::nullopt);
        runToEnd(store.setParallel(true));
        // Asked for the second translation itself, the store has no other text to set beside it.
        QCOMPARE(store.secondFor(QStringLiteral("WEB")), std::nullopt);
        // The asked translation need not be the one being read: kjv is, yet bsb gets web as its
        // partner.
        QCOMPARE(store.secondFor(QStringLiteral("bsb")), std::optional<QString>("web"));
        runToEnd(store.setSecondTranslationId(QStringLiteral("kjv")));
        QCOMPARE(store.secondTranslationId(), QStringLiteral("web")); // kjv is the reading translation
        runToEnd(store.setPair(QStringLiteral("bsb"), QStringLiteral("kjv")));
        // Now that bsb is read with kjv as second, the answer follows the new pair, again whatever
        // the case of the id.
        QCOMPARE(store.secondFor(QStringLiteral("BSB")), std::optional<QString>("kjv"));
    }
};

LECTORIO_TEST(TranslationStoreTest)
#include "translation_store_test.moc"
