/*
 * Puts a label over a line edit and paints the edit's box from the parent widget, behind the
 * transparent child. The kind given at construction decides the echo mode and the input hints, and
 * text is read and written straight through the inner edit. The label helpers give other kinds of
 * field the same look, and the e-mail and password pair is two such fields in one column.
 */
#include "features/auth/presentation/widgets/auth_text_field.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kAuthFieldHeight = 46;
constexpr double kAuthFieldRadius = 12;
constexpr int kAuthFieldsGap = 12;

constexpr int kAuthLabelGap = 6;

} // namespace

KitText *authFieldLabel(const QString &text, QWidget *parent)
{
    return new KitText(text, {.font = kitFont(13, 600), .colour = &AppColors::textSecondary, .wrap = false}, parent);
}

// The returned box has no parent, so the caller must place it. Adding the field to the column
// moves it under the box, which then owns it.
QWidget *labelledAuthField(const QString &label, QWidget *field)
{
    auto *box = new QWidget;
    auto *column = flushColumn(box, kAuthLabelGap);
    column->addWidget(authFieldLabel(label, box));
    column->addWidget(field);
    return box;
}

AuthTextField::AuthTextField(const QString &label, Kind kind, QWidget *parent) : QWidget(parent)
{
    auto *layout = flushColumn(this, kAuthLabelGap);
    _label = authFieldLabel(label, this);
    layout->addWidget(_label);
    _edit = new QLineEdit(this);
    _edit->setObjectName(label);
    _edit->setAccessibleName(label);
    _edit->setFixedHeight(kAuthFieldHeight);
    _edit->setFont(kitFont(15));
    _edit->setFrame(false);
    // The box is drawn by the parent, so these side margins are what keep the text clear of its
    // border and rounded corners.
    _edit->setTextMargins(14, 0, 14, 0);
    _edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // 8226: hidden input shows as "•".
    _edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; lineedit-password-character: 8226; }"));
    QPalette palette = _edit->palette();
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    palette.setColor(QPalette::Highlight, AppColors::primary());
    _edit->setPalette(palette);
    // Input hints guide on-screen keyboards and input methods; they do not check that the text is
    // an e-mail address.
    if (kind == Kind::email)
        _edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    if (kind == Kind::password) {
        _edit->setEchoMode(QLineEdit::Password);
        _edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    }
    layout->addWidget(_edit);
    // The focus ring follows the field.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

QString AuthTextField::label() const { return _label->text(); }

QString AuthTextField::text() const { return _edit->text(); }

void AuthTextField::setText(const QString &text) { _edit->setText(text); }

// The edit's geometry is in this widget's coordinates, so the box lands exactly behind it and
// leaves the label outside. The border colour depends on the child's focus, which is why a focus
// change has to repaint this widget too.
void AuthTextField::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(_edit->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(_edit->hasFocus() ? AppColors::primary() : AppColors::borderLight(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(box, kAuthFieldRadius, kAuthFieldRadius);
}

AuthEmailFields::AuthEmailFields(QWidget *parent) : QWidget(parent)
{
    auto *layout = flushColumn(this, kAuthFieldsGap);
    _email = new AuthTextField(QStringLiteral("Email"), AuthTextField::Kind::email, this);
    _password = new AuthTextField(QStringLiteral("Password"), AuthTextField::Kind::password, this);
    layout->addWidget(_email);
    layout->addWidget(_password);
}

} // namespace lectorio
