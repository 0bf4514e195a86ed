#include "editions_fixtures.h"
#include "features/insights/application/book_readings.h"
#include "features/insights/application/edition_verse_english.h"
#include "features/reader_core/original_text/original_text_rigs.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// The English of John 1:1's units as the program loads it: the real KJV's
// alignment, and the tagged John of the word-study fixtures (not the tagged
// text) installed as the tagged-corpus pack; the units are the readings fixture's.
class EditionVerseEnglishLoadTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void johnOneOneReadsTheKjvWordsOfItsUnit()
    {
        TaggedCorpusPack pack({QStringLiteral("TAGNT_john.json")});
        const BookReadings readings =
            BookReadings::fromJson(json::parse(editionsFixture(QStringLiteral("readings/john.json"))));
        const QList<VariationUnit> units = readings.unitsFor(1, 1);
        QVERIFY(!units.isEmpty());
        QCOMPARE(units.first().base, QStringLiteral("ὁ λόγος"));

        const EditionVerseEnglish english = runToEnd(EditionVerseEnglish::load(
            BibleJsonService::instance(), QStringLiteral("john"), 1, true, QStringLiteral("kjv"), units, 1));
        QVERIFY(english.alignment);
        QCOMPARE(english.alignment->translationId, QStringLiteral("kjv"));
        QCOMPARE(english.units.size(), units.size());
        const std::optional<UnitEnglish> first = english.unit(0);
        QVERIFY(first);
        // The KJV renders λόγος three times in the verse, the fixture's Greek carries it twice: with no
        // one-to-one match every "Word" is tinted. The KJV leaves the article untagged, so no "the".
        QStringList words;
        for (const qsizetype index : first->englishWords)
            words << english.alignment->english.at(index).text;
        QCOMPARE(words, (QStringList{"Word", "Word", "Word"}));
        QCOMPARE(first->verdict(QStringLiteral("SBL"), true, units.first()),
                 QStringLiteral("Word order only \u2014 no difference in English."));
        QVERIFY(!english.unit(units.size()));
    }
};

LECTORIO_TEST(EditionVerseEnglishLoadTest)
#include "edition_verse_english_load_test.moc"
