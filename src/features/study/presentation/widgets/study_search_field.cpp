/*
 * Paints a rounded frame and a search icon around a frameless QLineEdit that holds the text and
 * the focus. The frame's colour and width depend on that focus, so an event filter on the line
 * edit triggers the repaint, while text changes go straight to the callback given at construction.
 */
#include "features/study/presentation/widgets/study_search_field.h"

#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace lectorio {

namespace {

constexpr int kFieldRadius = 12;

} // namespace

StudySearchField::StudySearchField(const QString &hint, std::function<void(const QString &)> onChanged,
                                   QWidget *parent)
    : StudySearchField(hint, std::move(onChanged), Look{}, parent)
{
}

StudySearchField::StudySearchField(const QString &hint, std::function<void(const QString &)> onChanged, Look look,
                                   QWidget *parent)
    : QWidget(parent), _look(std::move(look)), _field(new QLineEdit(this))
{
    setFixedHeight(_look.height);
    _field->setFrame(false);
    _field->setPlaceholderText(hint);
    _field->setFont(kitFont(_look.textSize));
    _field->setAttribute(Qt::WA_MacShowFocusRect, false);
    _field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    // Focus events go to the line edit and not to this widget, so without the filter the frame
    // would keep its old colour.
    _field->installEventFilter(this);
    // The left margin leaves room for the icon that paintEvent() draws at x = 12: by default 12 +
    // 20 + 8 = 40. The two places must change together.
    auto *row = paddedRow(this, QMargins(12 + _look.iconSize + 8, 0, 2, 0), 0);
    row->addWidget(_field, 1);
    row->addWidget(new SearchClearButton(_field, {}, _look.clearSize, this), 0, Qt::AlignVCenter);
    connect(_field, &QLineEdit::textChanged, this, [onChanged = std::move(onChanged)](const QString &text) {
        if (onChanged)
            onChanged(text);
    });
}

bool StudySearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The event is only observed; the line edit still handles its focus change.
    return QWidget::eventFilter(watched, event);
}

void StudySearchField::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool focused = _field->hasFocus();
    painter.setPen(QPen(focused ? AppColors::primary() : AppColors::border(), focused ? _look.focusedWidth : 1));
    painter.setBrush(_look.fill ? _look.fill() : AppColors::surfaceLight());
    // A pen is centred on its path, so the inset of 0.75, half the default focused width of 1.5,
    // keeps the whole stroke inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kFieldRadius, kFieldRadius);
    const int icon = _look.iconSize;
    paintIcon(painter, QRectF(12, (height() - icon) / 2.0, icon, icon), QStringLiteral("search"), std::nullopt,
              _look.iconInk ? _look.iconInk() : AppColors::textMuted(), icon);
}

} // namespace lectorio
