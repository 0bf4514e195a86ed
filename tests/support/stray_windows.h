#pragma once

// Records every widget that shows as a plain window of its own while it is watched, other than the
// windows the test expects: a control shown before it was placed flashes up on the desktop, and on
// a real display takes the activation away from the program's window.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <utility>

namespace lectorio::test {

class StrayWindowWatch final : public QObject {
public:
    explicit StrayWindowWatch(QList<QPointer<QWidget>> expected) : _expected(std::move(expected))
    {
        qApp->installEventFilter(this);
    }
    ~StrayWindowWatch() override { qApp->removeEventFilter(this); }
    StrayWindowWatch(const StrayWindowWatch &) = delete;
    StrayWindowWatch &operator=(const StrayWindowWatch &) = delete;

    // Class and object name of each stray window shown, in order.
    [[nodiscard]] const QStringList &seen() const { return _seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || widget->windowType() != Qt::Window || _expected.contains(QPointer<QWidget>(widget)))
            return false;
        _seen.append(QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName());
        return false;
    }

private:
    QList<QPointer<QWidget>> _expected;
    QStringList _seen;
};

} // namespace lectorio::test
