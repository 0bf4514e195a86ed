/*
 * Checks how TaggedTextService picks a tagged source, shapes its rows into tokens and answers with
 * the Strong's number of a word. A chapter is looked for in a downloaded book first (shown here
 * for the Septuagint), then in the installed pack, and last in the backend's rows. The tests set
 * up StudyPackFixtures first, which resets the service, then install the pack or start a
 * TaggedTextBackend that counts reads. What the service has read it keeps, so a test that changes
 * the files underneath needs a reset or a pack installation before the change is seen.
 */
#include "support/local_backend_env.h"
#include "services/backend/session_vault.h"
#include "config/app_paths.h"
#include "services/bible/bible_file_bound.h"
#include "services/session/supabase_service.h"
#include "services/word_study/tagged_text_service.h"
#include "study_pack_fixtures.h"
#include "support/file_bytes.h"
#include "support/fixture_assets.h"
#include "support/odd_data_file.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

TaggedTextService &taggedText() { return TaggedTextService::instance(); }

// A backslash followed by the maqaf, the Hebrew hyphen. At the end of a form it joins the word to
// the next one.
const QString kMaqafEnd = QStringLiteral("\\\u05BE");

// The program's client on a local backend holding a few tagged rows, with
// the number of tagged-text reads it was sent.
class TaggedTextBackend final {
public:
    // Members are built in the order of their declaration, so the old address is read after
    // _backend is set up and before the body overwrites it.
    TaggedTextBackend() : _previousUrl(qgetenv("SUPABASE_URL"))
    {
        SupabaseService::instance().resetForTesting();
        qputenv("SUPABASE_URL", server().url().toString().toUtf8());
        runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
        // The observer holds its own share of the counter and does not capture this object.
        auto reads = _reads;
        server().setRequestObserver([reads](const local::HttpRequest &request) {
            if (request.path.endsWith(QLatin1String("/rest/v1/tagged_original_text")))
                ++*reads;
        });
        local::seedSampleTaggedText(server());
    }
    ~TaggedTextBackend()
    {
        // The observer goes first, so resetting the client is no longer counted; the old address
        // comes back last.
        server().setRequestObserver({});
        SupabaseService::instance().resetForTesting();
        qputenv("SUPABASE_URL", _previousUrl);
    }
    // A copy would restore the address and reset the client a second time.
    TaggedTextBackend(const TaggedTextBackend &) = delete;
    TaggedTextBackend &operator=(const TaggedTextBackend &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] int reads() const { return *_reads; }

private:
    LocalBackendEnv _backend;
    QByteArray _previousUrl;
    std::shared_ptr<int> _reads = std::make_shared<int>(0);
};

void installTaggedCorpus(StudyPackFixtures &fixtures)
{
    fixtures.install(QStringLiteral("tagged-corpus"), QStringLiteral("tagged_text"), QStringLiteral("assets/tagged_text/"));
}

// Gives the map of one verse from "form|n" to a Strong's number, where n counts the earlier words
// of the same form in that verse, starting at 0.
VerseAlignmentMap verseKeys(const char *book, int chapter, const char *source, const char *translation, int verse)
{
    return runToEnd(taggedText().verseStrongMap(QString::fromLatin1(book), chapter, QString::fromLatin1(source),
                                            QString::fromLatin1(translation), verse));
}

// Keys hold normalized forms, so expected words pass through the service's own normalization
// before they are looked up.
QString hebrew(const char *utf8) { return TaggedTextService::normalizeAncient(QString::fromUtf8(utf8)); }

} // namespace

class TaggedTextServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosesTheSource_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("source");
        QTest::newRow("septuagint in capitals") << "SWETE" << "LXXSW";
        QTest::newRow("greek") << "sblgnt" << "TAGNT";
        QTest::newRow("hebrew") << "wlc" << "TAHOT";
        // An empty source stands for none: the test turns nullopt into an empty string before
        // comparing.
        QTest::newRow("english") << "kjv" << "";
        QTest::newRow("latin") << "vulgate" << "";
        QTest::newRow("unknown") << "zzz" << "";
    }
    void choosesTheSource()
    {
        QFETCH(QString, translation);
        QFETCH(QString, source);
        QCOMPARE(TaggedTextService::sourceForTranslation(translation).value_or(QString()), source);
    }

    void shapesMaqafRuns_data()
    {
        // Rows as "form;strong;verse".
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("tokens");
        const QString a = QStringLiteral("\u05D0");
        const QString b = QStringLiteral("\u05D1");
        const QString c = QStringLiteral("\u05D2");
        // The first form ends in a maqaf, so it runs on into the second. Both keep their own
        // token, and the joined form follows them with H2, the last number of the run. The third
        // word stands outside the run.
        QTest::newRow("a joined pair") << QStringList{a + kMaqafEnd + ";H1;1", b + ";H2;1", c + ";H3;1"}
                                       << QStringList{a + ":H1", b + ":H2", a + b + ":H2", c + ":H3"};
        QTest::newRow("joined words without numbers")
            << QStringList{a + kMaqafEnd + ";;1", b + ";;1"} << QStringList{a + ":", b + ":", a + b + ":"};
        QTest::newRow("the run keeps its last number")
            << QStringList{a + kMaqafEnd + ";H1;1", b + ";;1"} << QStringList{a + ":H1", b + ":", a + b + ":H1"};
        // The maqaf has no word after it in verse 1, so no joined token arises and verse 2 starts
        // afresh.
        QTest::newRow("a run ends with its verse")
            << QStringList{a + kMaqafEnd + ";H1;1", b + ";H2;2"} << QStringList{a + ":H1", b + ":H2"};
        // The slash between the parts of a word is dropped, and so is the backslash with what
        // follows it. "1/2" has no letters left after normalization and gives no token.
        QTest::newRow("slashes and annotations go")
            << QStringList{QStringLiteral("\u05D1/\u05E8\\x;H7225;1"), QStringLiteral("1/2;H9;1")}
            << QStringList{QStringLiteral("\u05D1\u05E8:H7225")};
    }
    void shapesMaqafRuns()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, tokens);
        QList<TaggedRow> tagged;
        for (const QString &row : rows) {
            // Empty parts are kept by split, so "form;;1" still has three parts and an empty
            // number.
            const QStringList parts = row.split(QLatin1Char(';'));
            tagged.push_back({parts.at(0), parts.at(1), parts.at(2).toInt()});
        }
        QStringList shaped;
        // The tokens are flattened verse by verse, so the comparison checks their order as well as
        // their content.
        const ChapterTokens chapter = TaggedTextService::_shapeChapterTokens(tagged);
        for (const QList<ChapterToken> &verse : chapter)
            for (const ChapterToken &token : verse)
                shaped << token.norm + QLatin1Char(':') + token.strong;
        QCOMPARE(shaped, tokens);
    }

    void readsTaggedBooks()
    {
        StudyPackFixtures fixtures;
        installTaggedCorpus(fixtures);
        // ὁ three times, the second without a number; odd elements of the file are skipped.
        const VerseAlignmentMap john = verseKeys("john", 1, "TAGNT", "sblgnt", 1);
        // The word without a number still takes up a place in the count: the third one is found
        // under |2 and not under |1.
        QCOMPARE(john.value(QStringLiteral("\u03BF|0")), QStringLiteral("G3588"));
        QVERIFY(!john.contains(QStringLiteral("\u03BF|1")));
        QCOMPARE(john.value(QStringLiteral("\u03BF|2")), QStringLiteral("G9003"));
        // The key ends in the ordinary sigma, because normalization replaces the final form of the
        // letter.
        QCOMPARE(john.value(QStringLiteral("\u03BB\u03BF\u03B3\u03BF\u03C3|1")), QStringLiteral("G3056"));
        // Occurrence 1 has no number of its own, yet the answer is G3588, the one stored under |0.
        // The next check shows that a form the verse lacks gives nullopt.
        QCOMPARE(runToEnd(taggedText().strongForWord(QStringLiteral("john"), 1, QStringLiteral("\u03BF"), 1,
                                                 QStringLiteral("TAGNT"), QStringLiteral("sblgnt"), 1)),
                 QStringLiteral("G3588"));
        QCOMPARE(runToEnd(taggedText().strongForWord(QStringLiteral("john"), 1, QStringLiteral("\u03C7"), 0,
                                                 QStringLiteral("TAGNT"), QStringLiteral("sblgnt"), 1)),
                 std::nullopt);
        // Compares the whole map, so a stray extra key in verse 3 would fail.
        QCOMPARE(verseKeys("john", 1, "TAGNT", "sblgnt", 3),
                 (VerseAlignmentMap{{QStringLiteral("\u03B7\u03BD|0"), QStringLiteral("G1510")}}));
        QVERIFY(verseKeys("john", 1, "TAGNT", "sblgnt", 2).isEmpty());

        const VerseAlignmentMap genesis = verseKeys("genesis", 1, "TAHOT", "wlc", 1);
        QCOMPARE(genesis.value(hebrew("בראשית") + QStringLiteral("|0")), QStringLiteral("H7225"));
        // The maqaf pair of Genesis 1:2 gives its joined form with the second word's number.
        const VerseAlignmentMap joined = verseKeys("genesis", 1, "TAHOT", "wlc", 2);
        QCOMPARE(joined.value(hebrew("והארץהיתה") + QStringLiteral("|0")), QStringLiteral("H1961"));
        // In 1:3 the second word has no number: the joined form takes the first's.
        QCOMPARE(verseKeys("genesis", 1, "TAHOT", "wlc", 3).value(hebrew("ויאמראלהים") + QStringLiteral("|0")),
                 QStringLiteral("H0559"));
    }

    void aBookFileAnswersWithoutTheBackend()
    {
        StudyPackFixtures fixtures;
        installTaggedCorpus(fixtures);
        TaggedTextBackend backend;
        // The book has a file but no such chapter in it. The file still settles the matter, as the
        // zero reads below show.
        QVERIFY(verseKeys("genesis", 50, "TAHOT", "wlc", 1).isEmpty());
        QCOMPARE(backend.reads(), 0);
        // No file (a malformed one counts as none): the backend's rows, in verse and position order.
        const VerseAlignmentMap exodus = verseKeys("exodus", 1, "TAHOT", "wlc", 1);
        QCOMPARE(backend.reads(), 1);
        QCOMPARE(exodus.value(hebrew("ואלה") + QStringLiteral("|0")), QStringLiteral("H0428"));
        QCOMPARE(exodus.value(hebrew("ישראל") + QStringLiteral("|0")), QStringLiteral("H3478"));
        // The exact size shows that no rows of other verses got into the map.
        QCOMPARE(exodus.size(), 4);
        // The chapter is kept: its other verses need no new read.
        QVERIFY(verseKeys("exodus", 1, "TAHOT", "wlc", 2).isEmpty());
        QCOMPARE(backend.reads(), 1);
        // A book id that is not a book names no file and goes to the backend as a plain value.
        QVERIFY(verseKeys("../genesis", 1, "TAHOT", "wlc", 1).isEmpty());
        QCOMPARE(backend.reads(), 2);
    }

    void unconfiguredBackendGivesEmptyChapters()
    {
        // With the tagged_text assets left out and no TaggedTextBackend set up, nothing can supply
        // the chapter; the result is an empty map and not a failure.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        StudyPackFixtures fixtures;
        QVERIFY(verseKeys("exodus", 1, "TAHOT", "wlc", 1).isEmpty());
    }

    void downloadedSeptuagintComesFirst()
    {
        StudyPackFixtures fixtures;
        installTaggedCorpus(fixtures);
        const QString arche = QStringLiteral("\u03B1\u03C1\u03C7\u03B7|0");
        // The pack answers G0746 here. The downloaded file has G9746 for the same word, so the
        // number tells which file was read.
        QCOMPARE(verseKeys("genesis", 1, "LXXSW", "swete", 1).value(arche), QStringLiteral("G0746"));
        // Without the reset the chapter read above would be served again and the copied file would
        // not be opened.
        TaggedTextService::resetForTesting();
        fixtures.copyToData(QStringLiteral("swete/genesis.json"), QStringLiteral("bibles/swete/tagged/genesis.json"));
        QCOMPARE(verseKeys("genesis", 1, "LXXSW", "swete", 1).value(arche), QStringLiteral("G9746"));
    }

    // A downloaded book that is no book-sized regular file is passed over for the pack's, as a
    // missing one is, and left where it is; a FIFO is never waited on.
    void downloadedSeptuagintThatIsNoRegularFileIsPassedOver_data()
    {
        addOddDataFileRows(kMaxBibleFileBytes);
    }
    void downloadedSeptuagintThatIsNoRegularFileIsPassedOver()
    {
        QFETCH(OddDataFile, kind);
        QFETCH(QString, problem);
        StudyPackFixtures fixtures;
        installTaggedCorpus(fixtures);
        TaggedTextService::resetForTesting();
        const QString downloaded = QDir(appDataDir()).filePath(QStringLiteral("bibles/swete/tagged/genesis.json"));
        // The message has to be announced before the lookup, and the test fails if it does not
        // come. It names the path and the problem of the row.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("[TaggedText] not reading the downloaded book: " + downloaded + ' ' + problem));
        // Declared outside the block because the odd file lasts only as long as the lookup needs
        // it.
        VerseAlignmentMap keys;
        {
            // The contents passed in are those of the downloaded edition with G9746, so the G0746
            // found below can only come from the pack.
            const OddDataFileAt odd(kind, downloaded, kMaxBibleFileBytes,
                                    readFileBytes(StudyPackFixtures::fixturePath(QStringLiteral("swete/genesis.json"))));
            QVERIFY(odd.made());
            keys = verseKeys("genesis", 1, "LXXSW", "swete", 1);
        }
        QCOMPARE(keys.value(QStringLiteral("\u03B1\u03C1\u03C7\u03B7|0")), QStringLiteral("G0746"));
        QVERIFY(QFileInfo::exists(downloaded));
    }

    void packInstalledAfterAMissIsReadAtOnce()
    {
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        StudyPackFixtures fixtures;
        // This miss matters: the service has now looked for the book and found nothing. No reset
        // follows, so installing the pack must itself make it look again.
        QVERIFY(verseKeys("genesis", 1, "TAHOT", "wlc", 1).isEmpty());
        installTaggedCorpus(fixtures);
        QCOMPARE(verseKeys("genesis", 1, "TAHOT", "wlc", 1).value(hebrew("בראשית") + QStringLiteral("|0")),
                 QStringLiteral("H7225"));
    }
};

LECTORIO_TEST(TaggedTextServiceTest)
#include "tagged_text_service_test.moc"
