#include "shared/widgets/gestures/key_context.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <functional>

using namespace lectorio;

namespace {

// What reaches the control, in order.
struct KeyContextSent {
    std::function<void(QWidget &)> send;
};

void sendContextKey(QWidget &control, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&control, &press);
}

// What a widget whose context event nobody took last saw of it.
class ContextLeft final : public QWidget {
public:
    int seen = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *) override { ++seen; }
};

} // namespace

Q_DECLARE_METATYPE(KeyContextSent)

// The keys a desktop opens a control's context actions with open them once, whatever order the
// platform sends them in; a right click's context event is left to the control.
class KeyContextTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theKeysOpenTheActionsOnce_data()
    {
        QTest::addColumn<KeyContextSent>("sent");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("leftToTheControl");
        QTest::newRow("Menu") << KeyContextSent{[](QWidget &c) { sendContextKey(c, Qt::Key_Menu, Qt::NoModifier); }} << 1 << 0;
        QTest::newRow("Shift+F10") << KeyContextSent{[](QWidget &c) { sendContextKey(c, Qt::Key_F10, Qt::ShiftModifier); }} << 1 << 0;
        // As X sends the Menu key: its context event first, then the key press.
        QTest::newRow("Menu on X") << KeyContextSent{[](QWidget &c) {
            QContextMenuEvent context(QContextMenuEvent::Keyboard, QPoint(4, 4), QPoint(4, 4));
            QApplication::sendEvent(&c, &context);
            sendContextKey(c, Qt::Key_Menu, Qt::NoModifier);
        }} << 1 << 0;
        QTest::newRow("Menu held") << KeyContextSent{[](QWidget &c) {
            sendContextKey(c, Qt::Key_Menu, Qt::NoModifier);
            sendContextKey(c, Qt::Key_Menu, Qt::NoModifier, true);
        }} << 1 << 0;
        QTest::newRow("F10") << KeyContextSent{[](QWidget &c) { sendContextKey(c, Qt::Key_F10, Qt::NoModifier); }} << 0 << 0;
        QTest::newRow("Ctrl+Menu") << KeyContextSent{[](QWidget &c) { sendContextKey(c, Qt::Key_Menu, Qt::ControlModifier); }} << 0 << 0;
        QTest::newRow("right click") << KeyContextSent{[](QWidget &c) {
            QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(4, 4), QPoint(4, 4));
            QApplication::sendEvent(&c, &context);
        }} << 0 << 1;
    }
    void theKeysOpenTheActionsOnce()
    {
        QFETCH(KeyContextSent, sent);
        QFETCH(int, opened);
        QFETCH(int, leftToTheControl);
        ContextLeft control;
        int opens = 0;
        contextOnKeys(control, [&opens] { ++opens; });
        sent.send(control);
        QCOMPARE(opens, opened);
        QCOMPARE(control.seen, leftToTheControl);
    }
};

LECTORIO_TEST(KeyContextTest)
#include "key_context_test.moc"
