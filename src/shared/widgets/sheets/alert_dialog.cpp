/*
 * Builds an alert's panel, shows it in a barrier dialog and turns the way it closed into an action
 * index. A tapped button and the Return key both end in BarrierDialog::close with the index of an
 * action, which showAlertDialog awaits and hands back. That index is the position in the caller's
 * list, so the buttons are created in the same order as the actions. Each action's tone decides
 * its button's font and colour, and also which action Return chooses.
 */
#include "shared/widgets/sheets/alert_dialog.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

QFont alertActionFont(AlertAction::Tone tone) { return kitFont(14, tone == AlertAction::Tone::plain ? 600 : 700); }

QColor alertActionColour(AlertAction::Tone tone)
{
    switch (tone) {
    case AlertAction::Tone::emphasised:
        return AppColors::accent();
    case AlertAction::Tone::primary:
        return AppColors::primary();
    case AlertAction::Tone::destructive:
        return appErrorColour();
    case AlertAction::Tone::plain:
        break;
    }
    return AppColors::textSecondary();
}

} // namespace

// A text button that sizes itself to its label. The tone picks the font both for measuring and for
// painting, since the heavier weight of the toned actions can make the same label wider.
class AlertActionButton final : public TapSurface {
public:
    AlertActionButton(AlertAction action, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _action(std::move(action))
    {
        // Carries the label, so that a button can be found by name among the panel's children.
        setObjectName(QStringLiteral("AlertAction:") + _action.label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setSemantics(this, _action.label, true);
    }
    [[nodiscard]] const QString &label() const { return _action.label; }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The 24 leaves 12 on either side of the centred label: text 50.2 wide gives a button 75
        // wide.
        return {int(std::ceil(QFontMetricsF(alertActionFont(_action.tone)).horizontalAdvance(_action.label) + 24)), 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor tone = alertActionColour(_action.tone);
        // A radius of 20 is half the button's height of 40, which rounds the ends fully.
        if (isPressed())
            painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(20)), withAlpha(tone, 0.12));
        painter.setFont(alertActionFont(_action.tone));
        painter.setPen(tone);
        painter.drawText(rect(), Qt::AlignCenter, _action.label);
    }

private:
    AlertAction _action;
};

AlertDialogPanel::AlertDialogPanel(const QString &title, const QString &body, const QList<AlertAction> &actions,
                                   std::function<void(int)> onChoose, QWidget *parent)
    : QWidget(parent), _title(title), _body(body)
{
    setObjectName(QStringLiteral("AlertDialog"));
    auto *layout = paddedColumn(this, QMargins(24, 22, 16, 12), 14);
    layout->addWidget(new KitText(title, {.font = kitFont(19, 700), .colour = &AppColors::text}));
    auto *text = new KitText(body, {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4});
    layout->addWidget(text);
    layout->setAlignment(text, Qt::AlignLeft);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addStretch(1);
    for (int index = 0; index < actions.size(); ++index) {
        // Each button keeps its own copy of the callback and of its index, so neither depends on
        // the constructor's arguments later. With an empty callback a tap does nothing.
        auto *button = new AlertActionButton(actions[index], [onChoose, index] { if (onChoose) onChoose(index); });
        _buttons.append(button);
        row->addWidget(button);
    }
    layout->addLayout(row);
    // Return answers with the action the alert stands out (the last one coloured), else its only one.
    for (qsizetype index = _buttons.size() - 1; index >= 0; --index)
        if (actions[index].tone != AlertAction::Tone::plain || _buttons.size() == 1) {
            // At most one button is marked, as the search stops at its first hit from the end. Two
            // plain actions leave none marked; a single plain one is marked.
            markDefaultAction(_buttons[index]);
            break;
        }
}

QStringList AlertDialogPanel::actionLabels() const
{
    QStringList labels;
    for (const AlertActionButton *button : _buttons)
        labels.append(button->label());
    return labels;
}

// Where two actions share a label the first one is returned; an unknown label gives null.
QWidget *AlertDialogPanel::action(const QString &label) const
{
    for (AlertActionButton *button : _buttons)
        if (button->label() == label)
            return button;
    return nullptr;
}

void AlertDialogPanel::setIcon(const QString &name)
{
    _icon = name;
    // The cast relies on the constructor having given this widget a vertical box layout; another
    // kind of layout there would make it undefined behaviour.
    auto *column = static_cast<QVBoxLayout *>(layout());
    auto *glyph = new KitIcon(name, 32, &AppColors::primary, this);
    // Position 0 puts the glyph above the title. Every call inserts one more, and showAlertDialog
    // makes at most one call for a panel.
    column->insertWidget(0, glyph);
    column->setAlignment(glyph, Qt::AlignLeft);
}

// The texts may wrap, so the height depends on the width; the layout's total includes the margins
// around the column.
int AlertDialogPanel::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void AlertDialogPanel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(24)), AppColors::surface());
}

namespace {

// The action Return chooses, as a dialog's default button: the last one set apart as the way on
// (emphasised or primary); none where the choices are only plain or destructive.
std::optional<int> defaultActionOf(const QList<AlertAction> &actions)
{
    // Searched from the end, so the later of two candidates wins: plain, primary, emphasised gives
    // 2. An empty list gives none.
    for (qsizetype index = actions.size() - 1; index >= 0; --index)
        if (actions[index].tone == AlertAction::Tone::emphasised || actions[index].tone == AlertAction::Tone::primary)
            return int(index);
    return std::nullopt;
}

// Return or Enter that no control of the dialog took chooses its default action.
class ReturnChoosesDefault final : public QObject {
public:
    // The dialog is the parent and so deletes this filter along with itself; nobody else has to
    // keep it.
    ReturnChoosesDefault(BarrierDialog &dialog, int index) : QObject(&dialog), _dialog(&dialog), _index(index)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key press that a focused child ignores travels up through its parents, so it reaches
        // the dialog only when no control used it.
        if (watched != _dialog || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the numeric pad arrives with the keypad modifier, which is therefore let
        // through. Return with Shift, Ctrl or Alt is left alone.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Closes with the same kind of value as a tapped button, so the caller can't tell the two
        // apart.
        _dialog->close(_index);
        return true;
    }

private:
    QPointer<BarrierDialog> _dialog;
    int _index;
};

} // namespace

QCoro::Task<std::optional<int>> showAlertDialog(QPointer<QWidget> context, QString title, QString body,
                                                QList<AlertAction> actions, QString icon)
{
    // The lambda holds copies of the texts and actions, so it stays valid after being moved into
    // showBarrierDialog.
    std::function<QWidget *(BarrierDialog &)> builder = [title, body, actions, icon](BarrierDialog &dialog) -> QWidget * {
        // A weak pointer, as the panel's callback must not reach a dialog that has already been
        // destroyed.
        const QPointer<BarrierDialog> owner(&dialog);
        auto *panel = new AlertDialogPanel(title, body, actions, [owner](int index) { if (owner) owner->close(index); });
        if (!icon.isEmpty())
            panel->setIcon(icon);
        if (const std::optional<int> chosen = defaultActionOf(actions))
            new ReturnChoosesDefault(dialog, *chosen);
        return panel;
    };
    // A local, not a temporary: GCC mishandles temporaries inside a co_await expression.
    BarrierDialogOptions options{.maxWidth = 420, .inset = 32};
    const std::optional<QVariant> result = co_await showBarrierDialog(context, std::move(builder), std::move(options));
    if (!result)
        co_return std::nullopt;
    // Both ways of choosing close with an int, so a tap on the second button comes back as 1.
    co_return result->toInt();
}

} // namespace lectorio
