#include "lexeme_insight_kind.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::local::Json;

namespace {

// The history request of a word whose densest books are given.
Json historyRequest(const QString &identity, const QString &densest)
{
    const QString prompt =
        QStringLiteral("MODE:history\n") + identity +
        QStringLiteral("\ncorpus: Greek New Testament; 1 occurrences in 1 of 27 books (1 verses)\n") +
        QStringLiteral("densest books: ") + densest;
    return Json{{"passage_text", prompt.toStdString()}};
}

QStringList newTestamentRefs(const Json &answer)
{
    QStringList refs;
    for (const Json &era : answer.at("eras"))
        if (era.at("era") == "nt")
            for (const Json &ref : era.at("refs"))
                refs << QString::fromStdString(ref.get<std::string>());
    return refs;
}

} // namespace

// The local server's word history names verses where the word stands, found by the KJV's tags
// in its densest books, so that two words of the same books trace to their own verses.
class LocalBackendLexemeHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theHistoryTracesEachWordToItsOwnVerses_data()
    {
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("densest");
        QTest::addColumn<QStringList>("refs");
        QTest::newRow("to love") << "G0025 ἀγαπάω (agapáō) — gloss: to love"
                                 << "1 John 15.92/1k, 2 John 9.13/1k, Ephesians 5.32/1k"
                                 << QStringList{"1 John 2:10", "2 John 1:1"};
        QTest::newRow("the world") << "G2889 κόσμος (kósmos) — gloss: orderly arrangement"
                                   << "1 John 13.17/1k, John 5.98/1k, 2 Peter 5.97/1k"
                                   << QStringList{"1 John 2:2", "John 1:9"};
        QTest::newRow("God") << "G2316 θεός (theós) — gloss: a deity"
                             << "1 John 35.13/1k, 1 Thessalonians 27.72/1k"
                             << QStringList{"1 John 1:5", "1 Thessalonians 1:1"};
    }
    void theHistoryTracesEachWordToItsOwnVerses()
    {
        QFETCH(QString, identity);
        QFETCH(QString, densest);
        QFETCH(QStringList, refs);
        QCOMPARE(newTestamentRefs(local::lexemeInsightOutput(historyRequest(identity, densest))), refs);
    }
};

LECTORIO_TEST(LocalBackendLexemeHistoryTest)
#include "local_backend_lexeme_history_test.moc"
