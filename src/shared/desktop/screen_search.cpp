/*
 * Connects a screen's search field to the keyboard through a property and event filters. Marking a
 * field lets the window-wide search find it later, a filter on the screen passes typed text into
 * the field, and a filter on the field tracks why it gained or lost focus. The filters are
 * children of the screen or owner given, so they go when it does.
 */
#include "shared/desktop/screen_search.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace lectorio {
namespace {

constexpr const char *kScreenSearch = "lectorioScreenSearch";

// Text a search field would take: no command key held, no space or control character alone.
bool typesText(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    // The trimmed test comes first, so at(0) is never reached with an empty text, as a Shift key
    // alone gives.
    return !text.trimmed().isEmpty() && text.at(0).isPrint();
}

class TypeIntoSearch final : public QObject {
public:
    TypeIntoSearch(QWidget &screen, QLineEdit &field) : QObject(&screen), _screen(&screen), _field(&field)
    {
        screen.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _screen || event->type() != QEvent::KeyPress || !_screen->hasFocus())
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // Returning false leaves the key to the screen's own handling.
        if (!_field || !_field->isVisible() || !_field->isEnabled() || !typesText(key))
            return false;
        // Focus moves first, then the field gets its own copy of the key press. Returning true
        // ends the original event here, so the first character is entered once and the screen does
        // not act on it as well.
        _field->setFocus(Qt::OtherFocusReason);
        QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
        QCoreApplication::sendEvent(_field, &typed);
        return true;
    }

private:
    QWidget *_screen;
    QPointer<QLineEdit> _field;
};

} // namespace

void markScreenSearch(QLineEdit &field) { field.setProperty(kScreenSearch, true); }

bool openShownScreenSearch(QWidget &window)
{
    const QList<QLineEdit *> fields = window.findChildren<QLineEdit *>();
    // Walked from the end, so of two marked fields in view the later one in the list is opened.
    for (auto it = fields.crbegin(); it != fields.crend(); ++it) {
        QLineEdit *field = *it;
        if (!field->property(kScreenSearch).toBool() || !field->isVisible() || !field->isEnabled())
            continue;
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
        return true;
    }
    return false;
}

void typeIntoScreenSearch(QWidget &screen, QLineEdit &field) { new TypeIntoSearch(screen, field); }

SearchIntent::SearchIntent(QLineEdit &field, QObject &owner, std::function<void()> changed)
    : QObject(&owner), _field(&field), _changed(std::move(changed))
{
    field.installEventFilter(this);
}

bool SearchIntent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _field || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return false;
    const bool in = event->type() == QEvent::FocusIn;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Away behind a menu or another window and back again, the field is searched as it was; focus
    // given while the window was away arrives as it comes back.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        // Opening a menu over a searched field sends a focus-out that sets _away and leaves
        // _opened true; the focus-in after it finds _away set and returns without a callback. A
        // focus-in with _away unset is new focus and is judged below.
        const bool back = in && _away;
        _away = !in;
        if (!in || back)
            return false;
    }
    _away = false;
    const bool opened = in && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason;
    // Tabbing in and out again gives false both times, so the callback does not run. _opened is
    // stored before the callback, which can therefore read the new state through opened().
    if (opened == _opened)
        return false;
    _opened = opened;
    if (_changed)
        _changed();
    return false;
}

} // namespace lectorio
