/*
 * Checks the texts that credit the sources: the profiles of the critical and traditional editions,
 * and the attributions of the lexicons. A profile is found by edition id and leads on to its
 * family tag and its source entry, while an attribution is found by the source id of a lexicon.
 * Both lookups give an empty result for an id they do not know, so a result has to be tested
 * before it is read. The data-driven tests expect each of their rows to name an existing entry.
 */
#include "constants/edition_profiles.h"
#include "constants/edition_sources.h"
#include "constants/lexicon_attributions.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;

class SourceAttributionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void profilesInComparisonOrder()
    {
        QStringList ids;
        for (const auto &profile : editionProfiles()) {
            ids << profile.id;
            // The profile id is passed as the failure message, since the loop would otherwise not
            // tell which edition lacks a text.
            QVERIFY2(!profile.title.isEmpty() && !profile.abbreviation.isEmpty() && !profile.editors.isEmpty() &&
                         !profile.restsOn.isEmpty() && !profile.panelNote.isEmpty(),
                     qPrintable(profile.id));
            // Three paragraphs of history, none empty, none repeated.
            QCOMPARE(profile.history.size(), 3);
            // A set drops duplicates, so a size of 3 means that the three paragraphs differ from
            // one another.
            QCOMPARE(QSet<QString>(profile.history.begin(), profile.history.end()).size(), 3);
            // A null QString equals an empty one, so this search finds both kinds of missing
            // paragraph.
            QVERIFY2(!profile.history.contains(QString()), qPrintable(profile.id));
        }
        // Comparing lists instead of sets makes the order part of the check. A new profile must be
        // entered here at the place where it is to appear.
        QCOMPARE(ids, (QStringList{"sblgnt", "srgnt", "nestle1904", "wh", "tisch", "byz", "tr", "wlc", "miqra",
                                   "aleppo", "qere", "onkelos", "targum-jonathan", "swete", "dss"}));
    }

    void profileLookupIsExact()
    {
        // Case counts here, unlike in translationById: the profile is stored as "sblgnt", and the
        // upper-case form finds nothing.
        QVERIFY(!editionProfileFor(QStringLiteral("SBLGNT")));
        // A translation id is not enough to have a profile; this one belongs to a Bible
        // translation that is not among the editions listed above.
        QVERIFY(!editionProfileFor(QStringLiteral("kjv")));
        const auto scrolls = editionProfileFor(QStringLiteral("dss"));
        QVERIFY(scrolls);
        QCOMPARE(scrolls->abbreviation, QStringLiteral("DSS"));
        QCOMPARE(scrolls->date, QStringLiteral("c. 250 BC \u2013 AD 135"));
        const auto qere = editionProfileFor(QStringLiteral("qere"));
        QCOMPARE(qere->editors, QStringLiteral("The Masoretes of Tiberias"));
        QCOMPARE(qere->covers, QStringLiteral("Old Testament margin"));
        QCOMPARE(
            editionProfileFor(QStringLiteral("targum-jonathan"))->panelNote,
            QStringLiteral("A witness row for the Prophets only \u2014 it will be absent through the Torah and the "
                           "Writings."));
    }

    void familyTagsAndSourcesFollowTheTables_data()
    {
        // The columns hold the edition id and the two values derived from it. The row name appears
        // in the test output, so it states the case that the row covers.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("familyTag");
        QTest::addColumn<QString>("sourceTitle");
        QTest::newRow("parenthesised school") << QStringLiteral("wlc") << QStringLiteral("Masoretic")
                                              << QStringLiteral("Westminster Leningrad Codex");
        QTest::newRow("no parentheses") << QStringLiteral("tr") << QStringLiteral("Received Text")
                                        << QStringLiteral("Textus Receptus (Stephanus 1550, Scrivener 1894)");
        QTest::newRow("source listed second") << QStringLiteral("qere") << QStringLiteral("Masoretic reading tradition")
                                              << QStringLiteral("Translators Amalgamated Hebrew OT (TAHOT)");
        QTest::newRow("scrolls") << QStringLiteral("dss") << QStringLiteral("Pre-Masoretic")
                                 << QStringLiteral("Dead Sea Scrolls \u2014 the passages each biblical manuscript preserves");
    }

    void familyTagsAndSourcesFollowTheTables()
    {
        QFETCH(QString, id);
        QFETCH(QString, familyTag);
        QFETCH(QString, sourceTitle);
        // The profile is read without a check of its own, so a new row must use an id from the
        // list in profilesInComparisonOrder.
        const auto profile = editionProfileFor(id);
        QCOMPARE(profile->familyTag(), familyTag);
        // source() can come back empty, so it is tested before the title is read through it.
        QVERIFY(profile->source());
        QCOMPARE(profile->source()->title, sourceTitle);
    }

    void lexiconAttributions_data()
    {
        QTest::addColumn<QString>("sourceId");
        QTest::addColumn<QString>("lexicon");
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<QString>("license");
        QTest::newRow("thayer") << QStringLiteral("greek-thayer") << QStringLiteral("Thayer's Greek Lexicon")
                                << QStringLiteral("Every Promise Bible") << QStringLiteral("CC0 1.0");
        QTest::newRow("lsj") << QStringLiteral("greek-lsj") << QStringLiteral("LSJ (Liddell-Scott-Jones)")
                             << QStringLiteral("STEPBible (TFLSJ)") << QStringLiteral("CC BY 4.0");
        QTest::newRow("bdb") << QStringLiteral("hebrew-bdb") << QStringLiteral("BDB (Brown-Driver-Briggs)")
                             << QStringLiteral("Open Scriptures Hebrew Bible Project") << QStringLiteral("CC BY 4.0");
        QTest::newRow("lewis") << QStringLiteral("latin-lewisshort") << QStringLiteral("Lewis & Short")
                               << QStringLiteral("Perseus Digital Library") << QStringLiteral("CC BY-SA 3.0");
        QTest::newRow("whitaker") << QStringLiteral("latin-whitakers") << QStringLiteral("Whitaker's Words")
                                  << QStringLiteral("William Whitaker") << QStringLiteral("Public Domain");
        // Ids ending in "-primary" or "-backup" name a role instead of a lexicon, and the language
        // in front decides which lexicon is credited.
        QTest::newRow("hebrew primary") << QStringLiteral("hebrew-primary") << QStringLiteral("Tyndale Brief")
                                        << QStringLiteral("STEPBible") << QStringLiteral("CC BY 4.0");
        QTest::newRow("greek backup") << QStringLiteral("greek-backup") << QStringLiteral("Strong's")
                                      << QStringLiteral("OpenScriptures") << QStringLiteral("CC BY-SA 3.0");
        // Although the id begins with "greek-thayer", it is not an exact match for it. The
        // "-backup" ending then decides, with the same result as for "greek-backup".
        QTest::newRow("exact ids first, suffix after")
            << QStringLiteral("greek-thayer-backup") << QStringLiteral("Strong's") << QStringLiteral("OpenScriptures")
            << QStringLiteral("CC BY-SA 3.0");
    }
    void lexiconAttributions()
    {
        QFETCH(QString, sourceId);
        QFETCH(QString, lexicon);
        QFETCH(QString, dataSource);
        QFETCH(QString, license);
        const auto attribution = lexiconAttributionForSourceId(sourceId);
        QVERIFY(attribution);
        QCOMPARE(attribution->lexicon, lexicon);
        QCOMPARE(attribution->dataSource, dataSource);
        QCOMPARE(attribution->license, license);
        // Only the start of the two addresses is checked for each row; one licence address is
        // compared in full in the next test.
        QVERIFY(attribution->licenseUrl.startsWith(QLatin1String("https://")));
        QVERIFY(attribution->sourceUrl.startsWith(QLatin1String("https://")));
    }

    void unknownSourcesHaveNoAttribution()
    {
        // A language without a lexicon name or role is not enough, and the match is
        // case-sensitive, so "GREEK-THAYER" fails where "greek-thayer" succeeds.
        QVERIFY(!lexiconAttributionForSourceId(QStringLiteral("latin")));
        QVERIFY(!lexiconAttributionForSourceId(QString()));
        QVERIFY(!lexiconAttributionForSourceId(QStringLiteral("GREEK-THAYER")));
        QCOMPARE(lexiconAttributionForSourceId(QStringLiteral("greek-lsj"))->licenseUrl,
                 QStringLiteral("https://creativecommons.org/licenses/by/4.0/"));
    }
};

LECTORIO_TEST(SourceAttributionsTest)
#include "source_attributions_test.moc"
