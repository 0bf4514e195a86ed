/*
 * Builds the dialog's form, decides when its two actions take taps, and runs the save as a
 * detached coroutine. Typing leads to refresh(), while Return and the Save action lead to _save();
 * both methods read _saving, so one save runs at a time. The coroutine works with guarded pointers
 * and its own copy of the name, because the form, the store or the dialog may be gone when the
 * answer arrives. Success closes the dialog, and a refusal makes the same form usable again with a
 * message.
 */
#include "features/auth/presentation/widgets/display_name_dialog.h"

#include "features/auth/presentation/widgets/auth_buttons.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

// A flat text action of the dialog; disabled, it takes no taps.
class _DialogTextButton final : public TapSurface {
public:
    _DialogTextButton(const QString &label, QFont font, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(label), _font(std::move(font))
    {
        setObjectName(QStringLiteral("DialogAction:") + label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setSemantics(this, label, true);
    }
    void setLook(bool enabled, QColor colour)
    {
        setTappable(enabled);
        _colour = colour;
        update();
    }
    // The state lives in TapSurface, so canSave() and canCancel() report what the last setLook()
    // decided.
    [[nodiscard]] bool isOn() const { return isTappable(); }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Rounds up so that a fractional width never clips the label, with 28 pixels shared by
        // both sides: a label 41.3 wide gives ceil(69.3) = 70.
        return {int(std::ceil(QFontMetricsF(_font).horizontalAdvance(_label) + 28)), 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The radius of 20 is half the height of 40 from sizeHint(), which makes the pressed shape
        // a pill with round ends.
        if (isPressed())
            painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(20)), withAlpha(_colour, 0.12));
        painter.setFont(_font);
        painter.setPen(_colour);
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
    QFont _font;
    QColor _colour;
};

namespace {

const QString kSaveFailed = QStringLiteral("Couldn't save your name — check your connection and try again.");

} // namespace

_DisplayNameDialog::_DisplayNameDialog(AuthStore &store, BarrierDialog &dialog, QWidget *parent)
    : QWidget(parent), _store(&store), _dialog(&dialog)
{
    setObjectName(QStringLiteral("DisplayNameDialog"));
    auto *layout = paddedColumn(this, QMargins(24, 22, 16, 12), 14);
    layout->addWidget(new KitText(QStringLiteral("Your name"), {.font = kitFont(19, 700), .colour = &AppColors::text}));

    // An account without a name starts with an empty field, so the placeholder shows.
    _controller = new QLineEdit(store.displayName().value_or(QString()));
    _controller->setObjectName(QStringLiteral("DisplayNameField"));
    _controller->setPlaceholderText(QStringLiteral("How the app should greet you"));
    // The limit counts the text as typed, outer spaces included, whereas _valid() counts after
    // trimming.
    _controller->setMaxLength(kMaxLength);
    _controller->setFont(kitFont(15));
    _controller->setFixedHeight(44);
    _controller->setInputMethodHints(Qt::ImhNoPredictiveText);
    QPalette palette = _controller->palette();
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    palette.setColor(QPalette::Base, AppColors::background());
    palette.setColor(QPalette::Highlight, AppColors::primary());
    _controller->setPalette(palette);
    // The style sheet draws the frame and its focus colour; the text and placeholder colours come
    // from the palette above. The colours are written into the string once, when the dialog is
    // built.
    _controller->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 12px; "
                                              "background: %2; } QLineEdit:focus { border-color: %3; }")
                                   .arg(AppColors::borderLight().name(), AppColors::background().name(),
                                        AppColors::primary().name()));
    layout->addWidget(_controller);
    // Connected only after the initial text and the limit are set: refresh() uses the two actions,
    // which are created further down.
    connect(_controller, &QLineEdit::textChanged, this, &_DisplayNameDialog::refresh);
    connect(_controller, &QLineEdit::returnPressed, this, &_DisplayNameDialog::_save);

    _error = new AuthErrorText;
    layout->addWidget(_error);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(4);
    actions->addStretch(1);
    // The closure holds the dialog weakly, so a tap that arrives after the dialog is gone does
    // nothing.
    QPointer<BarrierDialog> owner(&dialog);
    _cancel = new _DialogTextButton(QStringLiteral("Cancel"), kitFont(14, 600), [owner] {
        if (owner)
            owner->close();
    });
    _saveButton = new _DialogTextButton(QStringLiteral("Save"), kitFont(14, 700), [this] { _save(); });
    actions->addWidget(_cancel);
    actions->addWidget(_saveButton);
    layout->addLayout(actions);
    // Gives both actions their first colour and tappable state; until this call _colour is an
    // invalid QColor.
    refresh();
}

QWidget *_DisplayNameDialog::saveButton() const { return _saveButton; }

QWidget *_DisplayNameDialog::cancelButton() const { return _cancel; }

bool _DisplayNameDialog::canSave() const { return _saveButton->isOn(); }

bool _DisplayNameDialog::canCancel() const { return _cancel->isOn(); }

// Outer spaces do not count towards the minimum of two: " A " trims to one character and is
// refused, " Al " trims to two and passes.
bool _DisplayNameDialog::_valid() const { return _controller->text().trimmed().size() >= 2; }

// Cancel is locked during a save as well, so the user cannot leave while the answer is pending.
// Save keeps the primary colour then, since its colour follows validity alone.
void _DisplayNameDialog::refresh()
{
    const bool valid = _valid();
    _cancel->setLook(!_saving, AppColors::textSecondary());
    _saveButton->setLook(!_saving && valid, valid ? AppColors::primary() : AppColors::textMuted());
    if (_dialog)
        _dialog->relayout();
}

void _DisplayNameDialog::_save()
{
    // Return calls this without passing through the Save action, so the busy and validity checks
    // have to be repeated here.
    if (_saving || !_valid())
        return;
    // Set before the coroutine starts, so a second Return finds the flag and stops at the check
    // above.
    _saving = true;
    _error->setMessage(std::nullopt);
    refresh();
    startDetached(saving(this, _store, _dialog, _controller->text()));
}

// Static, with guarded pointers as parameters, because the form can be destroyed during the await
// and a member coroutine would then resume on a dead object.
QCoro::Task<> _DisplayNameDialog::saving(QPointer<_DisplayNameDialog> self, QPointer<AuthStore> store,
                                         QPointer<BarrierDialog> dialog, QString name)
{
    bool saved = true;
    if (store) {
        QCoro::Task<bool> storing = store->saveDisplayName(name);
        saved = co_await std::move(storing);
    }
    if (saved) {
        // _saving stays true on this path, so neither action can be tapped again while the dialog
        // goes away.
        if (dialog)
            dialog->close();
        co_return;
    }
    if (!self)
        co_return;
    // Cleared before refresh(), which reads it to turn the actions back on. The field keeps the
    // typed name, so the user can retry at once.
    self->_saving = false;
    self->_error->setMessage(kSaveFailed);
    self->refresh();
}

void _DisplayNameDialog::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(24)), AppColors::surface());
}

void _DisplayNameDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is requested on show rather than in the constructor, when the field is not yet part of
    // a visible window.
    _controller->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> showDisplayNameDialog(QPointer<QWidget> context, QPointer<AuthStore> store)
{
    if (!store)
        co_return;
    std::function<QWidget *(BarrierDialog &)> builder = [store](BarrierDialog &dialog) -> QWidget * {
        return new _DisplayNameDialog(*store, dialog);
    };
    BarrierDialogOptions options{.maxWidth = 420, .inset = 32};
    co_await showBarrierDialog(context, std::move(builder), std::move(options));
}

} // namespace lectorio
