/*
 * Checks how Markdown is cut into styled runs of text. Each table row gives a source string and
 * the runs it must yield, written as short strings so that a failing row prints readable text,
 * size and weight. One slot compares every row under the default style. Another passes its own
 * base style and checks what a heading replaces in it and what it keeps.
 */
#include "features/ai_chat/application/ai_markdown_spans.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// "text" for a base-style run, "text|18/700" or "text|i" for others, "[text]"
// for an unstyled run.
QStringList describe(const QList<AiMarkdownRun> &runs)
{
    const AiTextStyle base;
    QStringList out;
    for (const AiMarkdownRun &run : runs) {
        // A run without a style holds an empty optional, so this case has to come before the style
        // is dereferenced below.
        if (!run.style) {
            out.push_back(QLatin1Char('[') + run.text + QLatin1Char(']'));
        } else if (*run.style == base) {
            out.push_back(run.text);
        } else {
            // The bar marks any style other than the default. If the difference lies in a field
            // not printed here, such as the line height, nothing follows the bar.
            QString d = run.text + QLatin1Char('|');
            // Size and weight are printed together when either one differs, so bold text at the
            // default size still shows both, as in "x|14/700".
            if (run.style->size != base.size || run.style->weight != base.weight)
                d += QStringLiteral("%1/%2").arg(run.style->size).arg(run.style->weight);
            if (run.style->italic)
                d += QLatin1Char('i');
            out.push_back(d);
        }
    }
    return out;
}

} // namespace

class AiMarkdownSpansTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runs_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("heading") << "# Title" << QStringList{"Title|18/700"};
        QTest::newRow("second heading, bold word")
            << "## **Grace** alone" << QStringList{"Grace|16/700", " alone|16/700"};
        QTest::newRow("third heading") << "### Small" << QStringList{"Small|15/700"};
        // Three hashes are the deepest heading; with a fourth the line stays literal, hashes
        // included.
        QTest::newRow("four hashes") << "#### x" << QStringList{"#### x"};
        QTest::newRow("dash bullet") << "- item" << QStringList{"[\u2022  ]", "item"};
        QTest::newRow("star bullet") << "* item" << QStringList{"[\u2022  ]", "item"};
        QTest::newRow("no blank after dash") << "-item" << QStringList{"-item"};
        QTest::newRow("italic word, not bullet") << "*word* here" << QStringList{"word|i", " here"};
        // The number is kept as typed, not parsed and printed again, which would turn "01" into
        // "1".
        QTest::newRow("numbered keeps zeros") << "01. item" << QStringList{"[01.  ]", "item"};
        QTest::newRow("no blank after full stop") << "1.item" << QStringList{"1.item"};
        QTest::newRow("blank lines collapse") << "a\n\n\n\nb" << QStringList{"a", "[\n\n]", "b"};
        QTest::newRow("line break") << "a\r\nb" << QStringList{"a", "[\n]", "b"};
        // Only whole blank lines go from the ends: the blank before "a" belongs to a line with
        // text and stays.
        QTest::newRow("outer blank lines") << "\n\n a\n \n" << QStringList{" a"};
        QTest::newRow("leading spaces kept") << "  plain" << QStringList{"  plain"};
        QTest::newRow("bold and italic") << "**x** and *y*" << QStringList{"x|14/700", " and ", "y|i"};
        QTest::newRow("underscores") << "snake_case_name" << QStringList{"snake", "case|i", "name"};
        // The outer double stars pair up first, and the single stars between them stay as plain
        // characters of the bold run.
        QTest::newRow("no nesting") << "**a *b* c**" << QStringList{"a *b* c|14/700"};
        QTest::newRow("unpaired marker") << "a * b" << QStringList{"a * b"};
        QTest::newRow("link, code and quote literal")
            << "[t](u) `c`\n> quote" << QStringList{"[t](u) `c`", "[\n]", "> quote"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blank") << " \n\t" << QStringList{};
    }

    void runs()
    {
        QFETCH(QString, markdown);
        QFETCH(QStringList, runs);
        QCOMPARE(describe(aiMarkdownSpans(markdown)), runs);
    }

    void keepsTheCallersBase()
    {
        // Both values differ from what a heading sets or the default holds: the heading must
        // replace 20 with 18 but keep 1.2. The middle run, runs[1], is the line break.
        const AiTextStyle base{.size = 20, .lineHeight = 1.2};
        const QList<AiMarkdownRun> runs = aiMarkdownSpans(QStringLiteral("# T\nplain"), base);
        QCOMPARE(runs.size(), 3);
        QCOMPARE(runs[0].style->size, 18.0);
        QCOMPARE(runs[0].style->lineHeight, 1.2);
        QCOMPARE(runs[2].style, std::optional<AiTextStyle>(base));
    }
};

LECTORIO_TEST(AiMarkdownSpansTest)
#include "ai_markdown_spans_test.moc"
