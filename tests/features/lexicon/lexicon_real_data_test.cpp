#include "features/lexicon/application/author_share.h"
#include "features/lexicon/application/lexeme_index.h"
#include "features/lexicon/application/lexeme_usage_line.h"
#include "features/lexicon/application/lexicon_explorer_service.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_book_table.h"
#include "services/lexicon/lexicon_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

Json builtAssetJson(const QString &relative)
{
    QFile file(qEnvironmentVariable("LECTORIO_ASSETS") + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

QStringList canonIds(bool newTestament)
{
    QStringList ids;
    for (qsizetype i = 0; i < qsizetype(bibleBookTable().size()); ++i)
        if ((i >= kOldTestamentBookCount) == newTestament)
            ids << QString::fromLatin1(bibleBookTable()[std::size_t(i)].id);
    return ids;
}

void resetRealLexicon()
{
    AssetPacks::resetForTesting();
    LexemeIndex::resetForTesting();
    LexiconService::resetForTesting();
}

} // namespace

// The corpus figures the build writes from the KJV's Strong's tags.
class LexiconRealDataTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { resetRealLexicon(); }
    void cleanup() { resetRealLexicon(); }

    void theIndexAgreesWithTheStrongIndex()
    {
        const Json strongs = builtAssetJson(QStringLiteral("word_study/strong_index_kjv.json"));
        QVERIFY(strongs.is_object());
        const Json &numbers = strongs.at("strongs");
        const LexemeIndexPtr index = runToEnd(LexemeIndex::load());
        QVERIFY(index->greek() && index->hebrew());
        QCOMPARE(index->greek()->order, canonIds(true));
        QCOMPARE(index->hebrew()->order, canonIds(false));

        int checked = 0;
        for (const auto &[key, figures] : numbers.items()) {
            const QString strong = QString::fromStdString(key);
            const LexemeRecord *record = index->record(strong);
            QVERIFY2(record, qPrintable(strong));
            QVERIFY2(record->count == figures.at("t").get<int>(), qPrintable(strong));
            QVERIFY2(record->verses == figures.at("v").get<int>(), qPrintable(strong));
            int sum = 0;
            for (const int count : record->books)
                sum += count;
            QVERIFY2(sum == record->count, qPrintable(strong));
            QVERIFY2(record->forms.isEmpty(), qPrintable(strong));
            ++checked;
        }
        QCOMPARE(checked, int(index->greek()->lemmas.size() + index->hebrew()->lemmas.size()));

        // The word counts are the books' tagged references.
        for (const LexemeCorpus *corpus : {index->greek(), index->hebrew()}) {
            qint64 words = 0;
            for (const QString &book : corpus->order) {
                QVERIFY2(corpus->books.value(book) > 0, qPrintable(book));
                words += corpus->books.value(book);
            }
            QCOMPARE(corpus->totalWords, words);
        }
    }

    void dossiersJoinTheEntryAndTheStatistics()
    {
        const LexemeDossier love = runToEnd(LexiconExplorerService::instance().dossier(QStringLiteral("g26")));
        QCOMPARE(love.strong, QStringLiteral("G0026"));
        QCOMPARE(love.displayStrong(), QStringLiteral("G26"));
        QCOMPARE(love.headword(), QStringLiteral("ἀγάπη"));
        QCOMPARE(love.languageLabel(), QStringLiteral("Greek"));
        QVERIFY(love.stats);
        QCOMPARE(love.stats->corpus.name, QStringLiteral("TAGNT"));
        QVERIFY(love.stats->record.count > 0);
        QCOMPARE(love.stats->books.size(), 27);

        const LexemeDossier god = runToEnd(LexiconExplorerService::instance().dossier(QStringLiteral("H0430")));
        QCOMPARE(god.headword(), QStringLiteral("אלהים"));
        QVERIFY(god.isHebrew());
        QCOMPARE(god.languageLabel(), QStringLiteral("Hebrew"));
        QVERIFY(god.stats);
        QCOMPARE(god.stats->corpus.name, QStringLiteral("TAHOT"));
        QVERIFY(god.stats->attestedBookCount() > 30);
        QCOMPARE(god.stats->dispersionInWords(), QStringLiteral("Wide"));
        QVERIFY(AuthorShare::from(*god.stats).caption());
        const LexemeIndexPtr index = runToEnd(LexemeIndex::load());
        QVERIFY(LexemeUsageLine::forStrong(QStringLiteral("H0430"), *index));

        // Text that is no Strong's number keeps its text and has neither part.
        const LexemeDossier none = runToEnd(LexiconExplorerService::instance().dossier(QStringLiteral("agape")));
        QCOMPARE(none.strong, QStringLiteral("agape"));
        QVERIFY(!none.entry && !none.stats);
        QCOMPARE(none.headword(), QStringLiteral("agape"));
    }
};

LECTORIO_TEST(LexiconRealDataTest)
#include "lexicon_real_data_test.moc"
