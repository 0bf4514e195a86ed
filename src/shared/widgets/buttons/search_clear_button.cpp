#include "shared/widgets/buttons/search_clear_button.h"

#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace lectorio {

SearchClearButton::SearchClearButton(QLineEdit *field, std::function<void()> onCleared, double iconSize, QWidget *parent)
    : QWidget(parent), _field(field), _onCleared(std::move(onCleared)), _iconSize(iconSize)
{
    // As tall as its row allows, down to the icon: a pill whose height was set
    // before any text keeps the cross on the text's line.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Clear"));
    setSemantics(this, QStringLiteral("Clear"), true);
    connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
    PointerCallbacks callbacks;
    callbacks.tap = [this] { clear(); };
    new PointerTracker(this, std::move(callbacks));
    refresh();
}

QSize SearchClearButton::sizeHint() const
{
    return _field && !_field->text().isEmpty() ? QSize(kSize, kSize) : QSize(0, 0);
}

void SearchClearButton::refresh()
{
    const bool shown = _field && !_field->text().isEmpty();
    if (shown) {
        setFixedWidth(kSize);
        setMinimumHeight(int(std::ceil(_iconSize)));
        setMaximumHeight(kSize);
        if (!parentWidget() || !parentWidget()->layout())
            resize(kSize, kSize);
    } else {
        setFixedSize(0, 0);
    }
    // Not yet placed, it waits for its parent: shown now it would open as a
    // window of its own and take the activation from the program's window.
    if (shown && !parentWidget())
        return;
    setVisible(shown);
}

bool SearchClearButton::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        refresh();
    return QWidget::event(event);
}

void SearchClearButton::clear()
{
    if (_field)
        _field->clear();
    if (_onCleared)
        _onCleared();
}

void SearchClearButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintIcon(painter, QRectF((width() - _iconSize) / 2, (height() - _iconSize) / 2, _iconSize, _iconSize),
              QStringLiteral("close_rounded"), std::nullopt, AppColors::textMuted(), _iconSize);
}

} // namespace lectorio
