/*
 * Checks the short sense shown for a lexicon entry and the two helpers tested beside it: the
 * comparison of a gloss with the transliteration, and the stripping of markup. The sense comes
 * from the gloss when that says more than the transliteration, and otherwise from the first clause
 * of the definition, cut when it is too long.
 */
#include "features/lexicon_text/application/lexicon_header_texts.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class LexiconHeaderTextsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortSense_data()
    {
        QTest::addColumn<QString>("gloss");
        QTest::addColumn<QString>("transliteration");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("sense");
        QTest::newRow("gloss") << "<i>love</i>" << "agapē" << "affection; goodwill" << "love";
        // Case, punctuation and spaces are ignored, so "Theos!" and "the os" both read as "theos".
        // The gloss then tells nothing new, and the definition is used up to its semicolon.
        QTest::newRow("gloss spelling the transliteration")
            << "Theos!" << "the os" << "a deity; God" << "a deity";
        QTest::newRow("accents keep them apart") << "agape" << "agapē" << "x" << "agape";
        QTest::newRow("no gloss") << "" << "" << "to love (in a social sense)" << "to love (in a social sense)";
        QTest::newRow("nothing") << "" << "" << "" << "";
        QTest::newRow("a clause ends at the break") << "" << "" << "one<br>two" << "one two";
    }
    void shortSense()
    {
        QFETCH(QString, gloss);
        QFETCH(QString, transliteration);
        QFETCH(QString, definition);
        QFETCH(QString, sense);
        // An empty cell becomes an absent field, so these rows test missing values, not empty
        // strings.
        const auto text = [](const QString &value) { return value.isEmpty() ? std::nullopt : std::optional(value); };
        const LexiconEntryRecord entry{.gloss = text(gloss), .definition = text(definition),
                                       .transliteration = text(transliteration)};
        QCOMPARE(LexiconHeaderTexts::_shortSense(entry), sense);
    }

    void aLongDefinitionIsCut()
    {
        const QString definition = QString(100, QLatin1Char('a')) + QLatin1Char(' ') + QString(99, QLatin1Char('b'));
        QCOMPARE(definition.size(), 200);
        const QString sense = LexiconHeaderTexts::_shortSense(LexiconEntryRecord{.definition = definition});
        // 100 + 1 + 99 makes 200 characters. The first 177 are kept and the ellipsis follows, 178
        // in all.
        QCOMPARE(sense, definition.left(177) + QChar(0x2026));
        // Trailing white space at the cut goes.
        const QString spaced = QString(176, QLatin1Char('a')) + QStringLiteral(" ") + QString(23, QLatin1Char('b'));
        // Here the 177th character is the space, so 176 letters remain before the ellipsis.
        QCOMPARE(LexiconHeaderTexts::_shortSense(LexiconEntryRecord{.definition = spaced}),
                 QString(176, QLatin1Char('a')) + QChar(0x2026));
        QCOMPARE(LexiconHeaderTexts::_shortSense(std::nullopt), QString());
    }

    void justTransliteration()
    {
        // With no transliteration there is nothing to repeat, so the gloss stands.
        QVERIFY(!LexiconHeaderTexts::_isJustTransliteration(QStringLiteral("logos"), QString()));
        QVERIFY(LexiconHeaderTexts::_isJustTransliteration(QStringLiteral("Lo-gos."), QStringLiteral("logos")));
        // A gloss of punctuation alone has no letters left to compare and counts as saying nothing
        // of its own.
        QVERIFY(LexiconHeaderTexts::_isJustTransliteration(QStringLiteral("…"), QStringLiteral("logos")));
        QVERIFY(!LexiconHeaderTexts::_isJustTransliteration(QStringLiteral("logos"), QStringLiteral("lógos")));
    }

    void stripHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("break") << "love<br/>charity" << "love; charity";
        QTest::newRow("capital break") << "love< BR >charity" << "love; charity";
        QTest::newRow("semicolon run") << "a ;  ; ;b" << "a; b";
        QTest::newRow("tags") << "<b>bold</b>   <i>x</i>" << "bold x";
        // The ampersand is decoded first, which makes "&lt;", and that is then decoded in turn.
        // The other order would leave "&lt;" in the text.
        QTest::newRow("ampersand first") << "&amp;lt;" << "<";
        QTest::newRow("entities") << "&quot;a&#39;&gt;" << "\"a'>";
        QTest::newRow("empty") << "" << "";
    }
    void stripHtml()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(LexiconHeaderTexts::_stripLexiconHtml(text), plain);
    }
};

LECTORIO_TEST(LexiconHeaderTextsTest)
#include "lexicon_header_texts_test.moc"
