#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "original_text_rigs.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/original_text/original_text_alignment.h"
#include "services/word_study/word_study_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

constexpr int kPsalms = 150;
// A few words of the KJV's own tags follow the Hebrew's margin, not its text.
constexpr double kLandedShare = 0.95;
// Of the Hebrew's words, the share some English word of the verse finds.
constexpr double kFoundShare = 0.6;
// Of the Hebrew words the KJV finds in the titled psalms' first verses, the
// share the WEB may miss, all of them and in any one verse: where it words a
// verse otherwise ("who shall dwell … who shall live" for "abide … dwell",
// 45:1 "my heart overflows with a noble theme" for "is inditing a good matter").
constexpr double kMissedShare = 0.1;
constexpr double kMissedShareOfAVerse = 0.5;

std::optional<OriginalTextAlignment> verseAlignmentOf(const QString &book, int chapter, const QString &translation,
                                                      int verse)
{
    return runToEnd(OriginalTextAlignment::load(BibleJsonService::instance(), book, chapter, translation, verse));
}

QList<BibleVerseData> chapterVersesOf(const QString &book, int chapter, const QString &translation)
{
    return runToEnd(BibleJsonService::instance().getChapterVerses(book, chapter, translation));
}

bool opensWithTitle(const QList<BibleVerseData> &verses)
{
    return !verses.isEmpty() && WordStudyService::splitSuperscription(verses.front().text).second.has_value();
}

bool isStudiedNumber(const QString &strong)
{
    return !strong.isEmpty() && !ReaderWordLayer::isStopListStrong(strong);
}

struct PsalmTies {
    int tied = 0;          // English words tied to a number
    int landed = 0;        // of them, those whose number is in the verse's Hebrew
    int hebrew = 0;        // Hebrew words of the psalm
    int found = 0;         // of them, those an English word of their verse is tied to
    QStringList lost;      // "3:2 soul" for a tied word whose number is not in its verse
    QStringList unaligned; // verses no Hebrew is found for
};

PsalmTies tiesOf(const QString &translation, int psalm, const QList<BibleVerseData> &verses)
{
    PsalmTies ties;
    for (const BibleVerseData &verse : verses) {
        const std::optional<OriginalTextAlignment> alignment =
            verseAlignmentOf("psalms", psalm, translation, verse.number);
        if (!alignment) {
            ties.unaligned << QStringLiteral("%1:%2").arg(psalm).arg(verse.number);
            continue;
        }
        QSet<QString> english;
        for (const AlignedEnglishToken &token : alignment->english) {
            if (!token.strong || !isStudiedNumber(*token.strong))
                continue;
            english.insert(*token.strong);
            ++ties.tied;
            if (!alignment->originalFor(*token.strong).isEmpty())
                ++ties.landed;
            else if (ties.lost.size() < 8)
                ties.lost << QStringLiteral("%1:%2 %3").arg(psalm).arg(verse.number).arg(token.text);
        }
        for (const AlignedOriginalToken &token : alignment->original) {
            if (!isStudiedNumber(token.strong))
                continue;
            ++ties.hebrew;
            ties.found += english.contains(token.strong) ? 1 : 0;
        }
    }
    return ties;
}

} // namespace

// The English words of a verse are tied to the Hebrew of the same verse
// wherever the Hebrew numbers its verses otherwise: a psalm's title counted as
// verse 1, Malachi 4 as 3:19-24, Joel 2:28 as 3:1.
class VerseNumberTiesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { resetOriginalTextCaches(); }

    void everyTitledPsalmIsTiedToItsOwnVerses_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("psalm");
        for (const QString &translation : {QStringLiteral("kjv"), QStringLiteral("web")}) {
            int titled = 0;
            for (int psalm = 1; psalm <= kPsalms; ++psalm) {
                if (!opensWithTitle(chapterVersesOf("psalms", psalm, translation)))
                    continue;
                ++titled;
                QTest::addRow("%s psalm %d", qPrintable(translation), psalm) << translation << psalm;
            }
            // The superscriptions of the Hebrew: 116 psalms carry one.
            QCOMPARE(titled, 116);
        }
    }
    void everyTitledPsalmIsTiedToItsOwnVerses()
    {
        QFETCH(QString, translation);
        QFETCH(int, psalm);
        const PsalmTies ties = tiesOf(translation, psalm, chapterVersesOf("psalms", psalm, translation));
        QVERIFY2(ties.unaligned.isEmpty(), qPrintable(ties.unaligned.join(QStringLiteral(", "))));
        QVERIFY(ties.tied > 0 && ties.hebrew > 0);
        QVERIFY2(ties.landed >= kLandedShare * ties.tied,
                 qPrintable(QStringLiteral("%1 of %2 tied words find their Hebrew in their verse; lost: %3")
                                .arg(ties.landed)
                                .arg(ties.tied)
                                .arg(ties.lost.join(QStringLiteral(", ")))));
        QVERIFY2(ties.found >= kFoundShare * ties.hebrew,
                 qPrintable(QStringLiteral("%1 of %2 Hebrew words are found by an English word of their verse")
                                .arg(ties.found)
                                .arg(ties.hebrew)));
    }

    void aContentWordFindsItsHebrew_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("strong");
        QTest::newRow("WEB Psalm 22:4 trusted") << "web"
                                                << "psalms" << 22 << 4 << "trusted"
                                                << "H0982";
        QTest::newRow("WEB Psalm 3:2 soul") << "web"
                                            << "psalms" << 3 << 2 << "soul"
                                            << "H5315";
        QTest::newRow("KJV Psalm 22:4 trusted") << "kjv"
                                                << "psalms" << 22 << 4 << "trusted"
                                                << "H0982";
        QTest::newRow("KJV Psalm 13:6 sing") << "kjv"
                                             << "psalms" << 13 << 6 << "sing"
                                             << "H7891";
        QTest::newRow("WEB Psalm 51:1 transgressions") << "web"
                                                       << "psalms" << 51 << 1 << "transgressions"
                                                       << "H6588";
        QTest::newRow("WEB Malachi 4:1 furnace") << "web"
                                                 << "malachi" << 4 << 1 << "furnace"
                                                 << "H8574";
        QTest::newRow("WEB Joel 2:28 Spirit") << "web"
                                              << "joel" << 2 << 28 << "Spirit"
                                              << "H7307";
        QTest::newRow("WEB Genesis 32:1 angels") << "web"
                                                 << "genesis" << 32 << 1 << "angels"
                                                 << "H4397";
        // The titled psalms' first verses, title and verse tied apart.
        const auto psalmRow = [](int psalm, int verse, const char *word, const char *strong) {
            QTest::addRow("WEB Psalm %d:%d %s", psalm, verse, word)
                << QStringLiteral("web") << QStringLiteral("psalms") << psalm << verse << QString::fromUtf8(word)
                << QString::fromLatin1(strong);
        };
        psalmRow(18, 1, "love", "H7355");
        psalmRow(18, 1, "strength", "H2391");
        psalmRow(30, 1, "extol", "H7311");
        psalmRow(30, 1, "foes", "H0341");
        psalmRow(51, 1, "mercy", "H2603");
        psalmRow(51, 1, "loving", "H2617");
        psalmRow(51, 1, "kindness", "H2617");
        psalmRow(60, 1, "rejected", "H2186");
        psalmRow(60, 1, "broken", "H6555");
        psalmRow(60, 1, "Restore", "H7725");
        psalmRow(3, 5, "awakened", "H6974");
        psalmRow(4, 1, "relief", "H7337");
        psalmRow(22, 2, "silent", "H1747");
        psalmRow(54, 1, "Vindicate", "H1777");
        // A verb goes with the particle the KJV ties ("lifts up", "rise up"), and the
        // KJV's "cast off" says nothing against "rejected".
        psalmRow(3, 3, "lifts", "H7311");
        psalmRow(3, 1, "rise", "H6965");
        psalmRow(74, 1, "rejected", "H2186");
        QTest::newRow("WEB John 3:16 so") << "web"
                                          << "john" << 3 << 16 << "so"
                                          << "G3779";
        // A verb's own forms after an article or "it's" keep the verb's word.
        QTest::newRow("WEB Song of Solomon 4:12 locked") << "web"
                                                         << "song-of-solomon" << 4 << 12 << "locked"
                                                         << "H5274";
        QTest::newRow("WEB Psalm 80:16 cut") << "web"
                                             << "psalms" << 80 << 16 << "cut"
                                             << "H3683";
        QTest::newRow("WEB Deuteronomy 16:6 going") << "web"
                                                    << "deuteronomy" << 16 << 6 << "going"
                                                    << "H0935";
        // "Come" of "Come down" takes the particle's יָרַד, not the verse's עָלָה.
        QTest::newRow("WEB 2 Kings 1:9 Come") << "web"
                                              << "2-kings" << 1 << 9 << "Come"
                                              << "H3381";
    }
    void aContentWordFindsItsHebrew()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, word);
        QFETCH(QString, strong);
        const std::optional<OriginalTextAlignment> alignment = verseAlignmentOf(book, chapter, translation, verse);
        QVERIFY(alignment);
        QStringList tied;
        for (const qsizetype index : alignment->englishFor(strong))
            tied << alignment->english.at(index).text;
        QVERIFY2(tied.contains(word), qPrintable(tied.join(QLatin1Char(' '))));
        // The tagged Greek carries no Strong's numbers of its own to find.
        if (strong.startsWith(QLatin1Char('H')))
            QVERIFY(!alignment->originalFor(strong).isEmpty());
    }

    // A word is not tied to the word beside it: "mercy" to the חֶסֶד of
    // "loving kindness", "so" to the ἵνα of "that".
    void aWordIsNotTiedToItsNeighboursWord_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("strong");
        QTest::newRow("Psalm 51:1 mercy") << "psalms" << 51 << 1 << "mercy"
                                          << "H2617";
        QTest::newRow("Psalm 60:1 down") << "psalms" << 60 << 1 << "down"
                                         << "H6555";
        QTest::newRow("John 3:16 so") << "john" << 3 << 16 << "so"
                                      << "G2443";
        QTest::newRow("John 3:16 should") << "john" << 3 << 16 << "should"
                                          << "G2443";
        QTest::newRow("Matthew 22:39 your") << "matthew" << 22 << 39 << "your"
                                            << "G0025";
        // A noun before a particle is no verb of it: "took the headband away".
        QTest::newRow("1 Kings 20:41 headband") << "1-kings" << 20 << 41 << "headband"
                                                << "H5493";
        QTest::newRow("2 Kings 1:9 Come") << "2-kings" << 1 << 9 << "Come"
                                          << "H5927";
    }
    void aWordIsNotTiedToItsNeighboursWord()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, word);
        QFETCH(QString, strong);
        const std::optional<OriginalTextAlignment> alignment = verseAlignmentOf(book, chapter, QStringLiteral("web"), verse);
        QVERIFY(alignment);
        for (const qsizetype index : alignment->englishFor(strong))
            QVERIFY2(alignment->english.at(index).text != word, qPrintable(word + QStringLiteral(" is tied to ") + strong));
    }

    // Every content word of a titled psalm's first verse in the WEB finds its
    // Hebrew: each Hebrew word the KJV's hand ties find there is found by
    // some word of the WEB too, in every titled psalm.
    void everyTitledFirstVerseFindsWhatTheKjvFinds()
    {
        QStringList missing;
        QStringList weak; // verses that miss too many
        qsizetype kjvFound = 0;
        int titled = 0;
        for (int psalm = 1; psalm <= kPsalms; ++psalm) {
            if (!opensWithTitle(chapterVersesOf("psalms", psalm, QStringLiteral("web"))))
                continue;
            ++titled;
            const auto found = [psalm](const QString &translation) {
                QSet<QString> numbers;
                const std::optional<OriginalTextAlignment> alignment =
                    verseAlignmentOf(QStringLiteral("psalms"), psalm, translation, 1);
                for (const AlignedEnglishToken &token : alignment ? alignment->english : QList<AlignedEnglishToken>{})
                    if (token.strong && isStudiedNumber(*token.strong) && !alignment->originalFor(*token.strong).isEmpty())
                        numbers.insert(*token.strong);
                return numbers;
            };
            const QSet<QString> web = found(QStringLiteral("web"));
            const QSet<QString> kjv = found(QStringLiteral("kjv"));
            QStringList missed;
            for (const QString &number : kjv)
                if (!web.contains(number))
                    missed << QStringLiteral("%1:1 %2").arg(psalm).arg(number);
            kjvFound += kjv.size();
            if (missed.size() > kMissedShareOfAVerse * kjv.size())
                weak << missed.join(QLatin1Char(' '));
            missing << missed;
        }
        QCOMPARE(titled, 116);
        QVERIFY2(weak.isEmpty(), qPrintable(weak.join(QStringLiteral("; "))));
        QVERIFY2(missing.size() <= kMissedShare * kjvFound,
                 qPrintable(QStringLiteral("%1 of %2 missed: %3")
                                .arg(missing.size())
                                .arg(kjvFound)
                                .arg(missing.join(QStringLiteral(", ")))));
    }
};

LECTORIO_TEST(VerseNumberTiesTest)

#include "verse_number_ties_test.moc"
