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
        QVERIFY(!alignment->originalFor(strong).isEmpty());
    }
};

LECTORIO_TEST(VerseNumberTiesTest)

#include "verse_number_ties_test.moc"
