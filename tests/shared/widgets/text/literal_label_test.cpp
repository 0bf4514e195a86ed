// A label passed through literalLabel shows in a menu entry and on a push
// button as written: Qt finds no shortcut letter in it and strips no "&".

#include "shared/widgets/text/literal_label.h"
#include "support/test_registry.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>

using namespace lectorio;

class LiteralLabelTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("the account menu's entry") << QStringLiteral("Reading & Text");
        QTest::newRow("a letter before the mark") << QStringLiteral("Q&A");
        QTest::newRow("two marks") << QStringLiteral("Salt & Light & Truth");
        QTest::newRow("a doubled mark") << QStringLiteral("A && B");
        QTest::newRow("a mark at the end") << QStringLiteral("Faith &");
        QTest::newRow("no mark") << QStringLiteral("Settings");
    }

    void showsAsWritten()
    {
        QFETCH(QString, text);
        QAction entry(literalLabel(text));
        // What a menu draws for the entry, its shortcut marks taken out.
        QCOMPARE(entry.iconText(), text);
        QPushButton button(literalLabel(text));
        QVERIFY(QKeySequence::mnemonic(button.text()).isEmpty());
        QVERIFY(button.shortcut().isEmpty());
    }
};

LECTORIO_TEST(LiteralLabelTest)
#include "literal_label_test.moc"
