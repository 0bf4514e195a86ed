/*
 * Checks the translation tables through their public functions: lookup by id, the contents and
 * order of the lists, where a text comes from, and the labels, notices and audio ids of single
 * entries. Lookups return a pointer into the tables, and the list functions return references, so
 * the tests read the shared data without changing it. Counts and end entries are pinned, which
 * means that adding or moving a translation needs a matching edit here.
 */
#include "constants/bible_translations.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;

class BibleTranslationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookupIgnoresCaseAndSearchesBothLists()
    {
        const BibleTranslation *kjv = translationById(QStringLiteral("KJV"));
        // QVERIFY leaves the test function on failure, so the null pointer of a failed lookup is
        // never dereferenced below.
        QVERIFY(kjv);
        QCOMPARE(kjv->id, QStringLiteral("kjv"));
        QCOMPARE(kjv->name, QStringLiteral("King James Version"));
        const BibleTranslation *wh = translationById(QStringLiteral("wh"));
        QVERIFY(wh);
        QCOMPARE(wh->abbreviation, QStringLiteral("WH"));
        QVERIFY(!translationById(QStringLiteral("niv")));
        QVERIFY(!translationById(QString()));
        QVERIFY(isEditionOnlyTranslation(QStringLiteral("Onkelos")));
        QVERIFY(!isEditionOnlyTranslation(QStringLiteral("swete")));
    }

    void catalogueHasItsEntriesInOrder()
    {
        QCOMPARE(bibleTranslations().size(), 25);
        QCOMPARE(editionOnlyTranslations().size(), 6);
        QCOMPARE(bibleTranslations().front().id, QStringLiteral("kjv"));
        QCOMPARE(bibleTranslations().back().id, QStringLiteral("rv1909"));
        QSet<QString> ids;
        for (const auto *list : {&bibleTranslations(), &editionOnlyTranslations()}) {
            for (const BibleTranslation &t : *list) {
                // Stored ids must be lower case while callers may pass any case: "KJV" above finds
                // the entry "kjv".
                QVERIFY2(t.id == t.id.toLower(), qPrintable(t.id));
                QVERIFY2(!t.name.isEmpty() && !t.abbreviation.isEmpty() && !t.language.isEmpty(), qPrintable(t.id));
                // The equality tests both directions: a Hebrew or Aramaic text must be marked
                // right to left, and a text in another language must not be.
                QVERIFY2(t.rightToLeft == (t.language == "hbo" || t.language == "arc"), qPrintable(t.id));
                ids.insert(t.id);
            }
        }
        // 25 + 6 = 31 distinct ids, so no id occurs twice, within a list or across the two. A
        // lookup that searches both therefore has one possible answer.
        QCOMPARE(ids.size(), 31);
    }

    void sourcesOfTheText()
    {
        QStringList builtIn;
        for (const BibleTranslation &t : bibleTranslations()) {
            // A text counts as built in when none of the three other sources is set. The
            // comparison below also fixes the order of these entries.
            if (!t.downloadable && !t.publisherLicensed && !t.apiBibleId)
                builtIn << t.id;
        }
        QCOMPARE(builtIn, (QStringList{"kjv", "bsb", "vulgate", "web", "geneva", "rv"}));
        QVERIFY(translationById("nkjv")->apiBibleId);
        QVERIFY(translationById("csb")->apiBibleId);
        QVERIFY(translationById("nasb")->publisherLicensed);
        QVERIFY(translationById("nbla")->publisherLicensed);
    }

    void twentyOneDownloadableTexts()
    {
        const QList<BibleTranslation> &list = downloadableBibleTranslations();
        QCOMPARE(list.size(), 21);
        QVERIFY(list.contains(*translationById("rv1909")));
        QCOMPARE(list.front().id, QStringLiteral("swete"));
        QCOMPARE(list.back().id, QStringLiteral("targum-jonathan"));
        for (const BibleTranslation &t : list)
            QVERIFY(t.downloadable);
        // Compares addresses: a second call must hand back the same list, so references to it stay
        // usable between calls.
        QCOMPARE(&downloadableBibleTranslations(), &list);
    }

    void citationLabelsAndNotices()
    {
        QCOMPARE(translationById("nasb")->effectiveCitationLabel(), QStringLiteral("NASB 1995"));
        QCOMPARE(translationById("kjv")->effectiveCitationLabel(), QStringLiteral("KJV"));
        QCOMPARE(translationById("asv")->copyrightNotice, std::optional<QString>("American Standard Version (1901). Public domain."));
        QCOMPARE(translationById("csb")->copyrightShort, std::optional<QString>("© 2017 Holman Bible Publishers"));
        QVERIFY(!translationById("kjv")->copyrightNotice);
        QCOMPARE(translationById("swete")->group, std::optional<QString>("Septuagint"));
    }

    void audioIdFollowsItsRule_data()
    {
        // Qt Test runs audioIdFollowsItsRule once for each row. QFETCH finds a column by name and
        // type, so both must agree with the declarations here.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("audio");
        QTest::newRow("no online audio wins") << "nasb" << "";
        QTest::newRow("streamed text") << "nkjv" << "63097d2a0a2f7db3-01";
        QTest::newRow("own audio id") << "kjv" << "de4e12af7f28f599-02";
        QTest::newRow("none") << "web" << "";
    }
    void audioIdFollowsItsRule()
    {
        QFETCH(QString, id);
        QFETCH(QString, audio);
        QCOMPARE(translationById(id)->audioId().value_or(QString()), audio);
    }
};

LECTORIO_TEST(BibleTranslationsTest)
#include "bible_translations_test.moc"
