/*
 * Checks by example how an app location becomes a telemetry screen key, and how a screen key and
 * an action become an event key. Locations that must not be reported give no key, and an event key
 * has to keep to a fixed form and at most 40 characters.
 */
#include "features/telemetry/application/feature_screen_keys.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class FeatureScreenKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fixed paths must win over those with a free segment: /lexicon/quiz is "lexicon_quiz", while
    // /lexicon/G26 is "lexeme". Queries and fragments play no part in the key.
    void screenKeys_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("key"); // "" for none
        QTest::newRow("reader with query") << "/bible?book=john" << "bible";
        QTest::newRow("empty") << "" << "bible";
        QTest::newRow("root") << "/" << "bible";
        QTest::newRow("root with fragment") << "/#top" << "bible";
        QTest::newRow("word page") << "/lexicon/G26" << "lexeme";
        QTest::newRow("lexicon quiz") << "/lexicon/quiz" << "lexicon_quiz";
        QTest::newRow("lexicon") << "/lexicon" << "lexicon";
        QTest::newRow("letters by author") << "/letters/author/x" << "letters_by_author";
        QTest::newRow("letter") << "/letters/ignatius/2" << "letter_reader";
        QTest::newRow("westminster section") << "/confessions/westminster/3" << "confession_reader";
        QTest::newRow("westminster") << "/confessions/westminster" << "confession_reader";
        QTest::newRow("confessions") << "/confessions" << "confessions";
        // A parent matches whole segments only, so this is not "confessions"; the hyphen turns
        // into an underscore.
        QTest::newRow("confessions hyphen is not a child") << "/confessions-x" << "confessions_x";
        QTest::newRow("paths") << "/paths" << "paths";
        QTest::newRow("path session") << "/paths/x" << "path_session";
        QTest::newRow("trivia book") << "/paths/trivia/book/4" << "paths_trivia_book";
        QTest::newRow("tour bible") << "/tour/bible" << "tour_bible";
        QTest::newRow("other tour") << "/tour/nope" << "tour";
        QTest::newRow("topic detail") << "/topics/grace?from=map" << "topic_detail";
        QTest::newRow("topic quiz") << "/topics/quiz" << "topic_quiz";
        QTest::newRow("audio catalogue before the reader") << "/bible-audio/catalog" << "catalog_bible_audio";
        QTest::newRow("studies") << "/studies" << "map";
        QTest::newRow("settings child") << "/settings/reading" << "settings_reading";
        // A path outside the table falls back to its first segment, lowercased and with
        // underscores: Foo-Bar gives "foo_bar" and /x is dropped.
        QTest::newRow("outside the table") << "/Foo-Bar/x" << "foo_bar";
        QTest::newRow("leading digit") << "/9x" << "";
        QTest::newRow("welcome") << "/welcome" << "";
        QTest::newRow("welcome with query") << "/welcome?slide=2" << "";
        // The segment has 26 + 15 = 41 characters, one over the limit.
        QTest::newRow("too long a segment") << "/abcdefghijklmnopqrstuvwxyzabcdefghijklmno" << "";
    }

    void screenKeys()
    {
        QFETCH(QString, location);
        QFETCH(QString, key);
        // No key is compared as "", matching the mark used in the rows.
        QCOMPARE(featureScreenKey(location).value_or(QString()), key);
    }

    void eventKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("event");
        QTest::newRow("done") << "quiz_done" << true;
        QTest::newRow("tap") << "bible_tap" << true;
        QTest::newRow("nothing before the action") << "_done" << false;
        QTest::newRow("another action") << "quiz_start" << false;
        // "_done" adds 5 characters: 36 + 5 = 41 is refused, while 35 + 5 = 40 in the next row is
        // still accepted.
        QTest::newRow("41 characters") << QString(36, QLatin1Char('a')) + "_done" << false;
        QTest::newRow("40 characters") << QString(35, QLatin1Char('a')) + "_done" << true;
        QTest::newRow("capital") << "Quiz_done" << false;
    }

    void eventKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, event);
        QCOMPARE(isFeatureEventKey(key), event);
    }

    void eventKeysAreMadeOfAScreenAndAnAction()
    {
        QCOMPARE(featureEventKey("lexicon_quiz", "done"), std::optional<QString>("lexicon_quiz_done"));
        QCOMPARE(featureEventKey("bible", "tap"), std::optional<QString>("bible_tap"));
        // A good screen key is not enough: "open" is not an accepted action, so no event key is
        // made.
        QCOMPARE(featureEventKey("bible", "open"), std::nullopt);
        // The joined key would have 41 characters, so the limit also holds when a key is built,
        // not just when one is checked.
        QCOMPARE(featureEventKey(QString(36, QLatin1Char('a')), "done"), std::nullopt);
    }
};

LECTORIO_TEST(FeatureScreenKeysTest)
#include "feature_screen_keys_test.moc"
