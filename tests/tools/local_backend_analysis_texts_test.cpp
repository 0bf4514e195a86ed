#include "analysis_kinds.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::local::Json;

namespace {

Json pairBody(const QString &source, const QString &target)
{
    const QString text = QStringLiteral("SOURCE (Romans 10:9): %1\nTARGET (Ephesians 2:8): %2").arg(source, target);
    return Json{{"passage_text", text.toStdString()}};
}

QString verbalNote(const Json &answer)
{
    for (const Json &dimension : answer["dimensions"])
        if (dimension.value("key", std::string()) == "verbal")
            return QString::fromStdString(dimension.value("note", std::string()));
    return {};
}

} // namespace

// The local backend's pair weighing counts the shared words in English:
// one word, not "1 ... words".
class LocalBackendAnalysisTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharedWordCount_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("note");
        QTest::newRow("none") << "Light shines" << "Water flows" << "0 shared content words.";
        QTest::newRow("one") << "Grace abounds" << "Grace given" << "1 shared content word.";
        QTest::newRow("two") << "Grace and mercy" << "Mercy and grace" << "2 shared content words.";
    }

    void sharedWordCount()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, note);
        QCOMPARE(verbalNote(local::referenceWeightOutput(pairBody(source, target))), note);
    }
};

LECTORIO_TEST(LocalBackendAnalysisTextsTest)
#include "local_backend_analysis_texts_test.moc"
