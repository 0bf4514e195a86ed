// A reply shows from its first line: laid out at its height for its width
// under the program's style sheet, the text is not scrolled, and its first
// line is painted at the top.

#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
#include "support/inked_pixels.h"
#include "support/test_registry.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

class AiMarkdownTextTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program's style sheet, which gives text fields their padding and border.
    void initTestCase()
    {
        _sheet = qApp->styleSheet();
        AppTheme::build().apply();
    }
    void cleanupTestCase() { qApp->setStyleSheet(_sheet); }

    void aReplyShowsFromItsFirstLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("a bubble") << 300;
        QTest::newRow("a narrow bubble") << 160;
    }

    void aReplyShowsFromItsFirstLine()
    {
        QFETCH(int, width);
        const QString reply = QStringLiteral(
            "I can only give prepared answers on this local server. You asked: \u201cWhat does the Bible say about "
            "forgiving a brother who keeps sinning against me?\u201d.");
        QWidget bubble;
        bubble.setAutoFillBackground(true);
        QPalette white = bubble.palette();
        white.setColor(QPalette::Window, Qt::white);
        bubble.setPalette(white);
        auto *column = new QVBoxLayout(&bubble);
        column->setContentsMargins(0, 0, 0, 0);
        // The reply grows as it streams in, as the bubble lays it out.
        auto *text = new AiMarkdownText(QStringLiteral("I can"), [] { return QColor(Qt::black); });
        column->addWidget(text);
        column->addStretch(1);
        bubble.resize(width, 400);
        bubble.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bubble));
        text->setText(reply);
        QTRY_COMPARE(text->height(), text->heightForWidth(text->width()));
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        const QImage shown = bubble.grab().toImage();
        const QRect firstLine(0, 0, text->width(), 12);
        QVERIFY2(inkedPixels(shown, firstLine, Qt::white) > 20, "the first line is not painted at the top");
    }

private:
    QString _sheet;
};

LECTORIO_TEST(AiMarkdownTextTest)
#include "ai_markdown_text_test.moc"
