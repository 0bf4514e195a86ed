#include "shared/desktop/focus_on_arrival.h"

#include "utils/async.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace lectorio {
namespace {

class FocusOnArrival final : public QObject {
public:
    explicit FocusOnArrival(QWidget &field) : QObject(&field), _field(&field) { field.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _field || event->type() != QEvent::Show)
            return false;
        // After the page's own show has run: a field focused by then, by the page or the user, keeps the keys.
        const QPointer<QWidget> field = _field;
        deferCall(field, [field] {
            QWidget *focused = QApplication::focusWidget();
            const bool taken = focused && focused != field && focused->isVisible() && focused->inherits("QLineEdit");
            if (field && field->isVisible() && field->isEnabled() && !taken)
                field->setFocus(Qt::OtherFocusReason);
        });
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> _field;
};

} // namespace

void focusOnArrival(QWidget &field) { new FocusOnArrival(field); }

} // namespace lectorio
