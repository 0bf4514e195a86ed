/*
 * Runs the lexicon text helpers over the complete built Greek and Hebrew dictionaries instead of
 * made-up lines. The files are found through an environment variable and read into pairs of number
 * and definition, and each definition then has to meet the same few rules. A missing or broken
 * file gives an empty list, which the tests turn into a failure before they look at any entry.
 */
#include "features/lexicon_text/application/lexicon_header_texts.h"
#include "services/bible/original_text/lexicon_markup.h"
#include "features/lexicon_text/application/lexicon_outline.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace lectorio;

namespace {

// Every definition of a built lexicon file, by number.
QList<std::pair<QString, QString>> builtDefinitions(const QString &file)
{
    QFile in(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/lexicons/") + file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // Parsing is told not to throw. Bad JSON gives a discarded value, which is not an object and
    // so ends in an empty list below.
    const Json root = Json::parse(in.readAll().toStdString(), nullptr, false);
    QList<std::pair<QString, QString>> definitions;
    if (!root.is_object())
        return definitions;
    for (const auto &[key, entry] : root.items())
        if (entry.is_object() && entry.contains("definition") && entry.at("definition").is_string())
            definitions.append({QString::fromStdString(key), QString::fromStdString(entry.at("definition").get<std::string>())});
    return definitions;
}

} // namespace

// The Strong's dictionaries the build imports from the SWORD modules.
class LexiconTextRealDataTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyDefinitionReadsAsText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("greek") << "greek-backup.json" << 5000;
        QTest::newRow("hebrew") << "hebrew-backup.json" << 8000;
    }
    void everyDefinitionReadsAsText()
    {
        QFETCH(QString, file);
        QFETCH(int, atLeast);
        const QList<std::pair<QString, QString>> definitions = builtDefinitions(file);
        // Without this floor an unreadable file would pass, because the loop below would have
        // nothing to check.
        QVERIFY2(definitions.size() >= atLeast, qPrintable(file));
        const QRegularExpression tag(QStringLiteral("<[^>]+>"));
        int outlines = 0;
        for (const auto &[strong, definition] : definitions) {
            const QString normalized = normalizeLexiconHtml(definition);
            const QString plain = lexiconPlainText(definition);
            QVERIFY2(!tag.match(plain).hasMatch(), qPrintable(strong));
            QVERIFY2(!plain.contains(QLatin1Char('\n')), qPrintable(strong));
            // Stripping must not swallow a definition: one with more than white space has to leave
            // some text.
            QVERIFY2(definition.trimmed().isEmpty() || !plain.isEmpty(), qPrintable(strong));
            // Both forms must agree on whether anything is left, so neither shows an entry that
            // the other treats as blank.
            QVERIFY2(normalized.isEmpty() == plain.isEmpty(), qPrintable(strong));
            outlines += parseLexiconOutline(definition) ? 1 : 0;
        }
        // The imported definitions are one line each, so none reads as an outline.
        QCOMPARE(outlines, 0);
    }

    void theLogosDefinitionTidies()
    {
        const QList<std::pair<QString, QString>> greek = builtDefinitions(QStringLiteral("greek-backup.json"));
        const auto logos = std::find_if(greek.cbegin(), greek.cend(),
                                        [](const auto &entry) { return entry.first == QLatin1String("G3056"); });
        // Has to come before the iterator is used, since a missing entry or an empty list gives
        // the end.
        QVERIFY(logos != greek.cend());
        QVERIFY(logos->second.startsWith(QStringLiteral("something said (including the thought)")));
        // This definition has no markup to remove, so the plain form must equal it exactly.
        QCOMPARE(lexiconPlainText(logos->second), logos->second);
        const QString sense = LexiconHeaderTexts::_shortSense(LexiconEntryRecord{.definition = logos->second});
        // The sense is the first clause, and the parentheses stay within it.
        QCOMPARE(sense, QStringLiteral("something said (including the thought)"));
    }
};

LECTORIO_TEST(LexiconTextRealDataTest)
#include "lexicon_text_real_data_test.moc"
