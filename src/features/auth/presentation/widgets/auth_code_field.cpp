/*
 * Draws a rounded box under a frameless line edit and keeps its text to at most ten digits. Each
 * text change passes through one handler, which filters the text, writes the result back when it
 * differs, and picks the letter spacing. The last accepted digits are remembered so that a full
 * field can refuse further input.
 */
#include "features/auth/presentation/widgets/auth_code_field.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>

namespace lectorio {
namespace {

constexpr int kAuthCodeFieldHeight = 60;
constexpr double kAuthCodeFontSize = 26;
constexpr double kAuthCodeLetterSpacing = 8;

} // namespace

AuthCodeField::AuthCodeField(const QString &label, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(label);
    setAccessibleName(label);
    setPlaceholderText(label);
    setFixedHeight(kAuthCodeFieldHeight);
    setAlignment(Qt::AlignCenter);
    // An empty field has not sent textChanged yet, so the starting font is set here.
    spaceDigitsOnly(QString());
    setFrame(false);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    setPalette(palette);
    // "12a3" becomes "123". With 1234567890 accepted, an eleventh digit brings those ten back,
    // while fifteen digits arriving in a field that was not full are cut to the first ten.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        QString digits;
        for (const QChar c : text)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits.append(c);
        // A digit typed into a full field is refused; a long paste keeps its first digits.
        if (digits.size() > kMaxDigits)
            digits = _accepted.size() == kMaxDigits ? _accepted : digits.left(kMaxDigits);
        _accepted = digits;
        // setText moves the cursor to the end and sends textChanged again, so it runs only on a
        // difference; the nested call finds plain digits and stops there.
        if (digits != text)
            setText(digits);
        spaceDigitsOnly(digits);
    });
}

// The host has no parent, so the caller must place it; adding the field to its column makes the
// host the field's parent.
QWidget *AuthCodeField::withLabel()
{
    auto *host = new QWidget;
    auto *column = flushColumn(host, 6);
    _label = new KitText(accessibleName(), {.font = kitFont(13, 600), .colour = &AppColors::textSecondary, .wrap = false},
                         host);
    column->addWidget(_label);
    column->addWidget(this);
    return host;
}

// The digits stand apart; the placeholder reads as one word.
void AuthCodeField::spaceDigitsOnly(const QString &digits)
{
    setFont(kitFont(kAuthCodeFontSize, 700, digits.isEmpty() ? 0.0 : kAuthCodeLetterSpacing));
}

// The inner scope ends the box's painter before QLineEdit opens its own on the same widget. The
// half-pixel inset centres the one-pixel border on whole pixels.
void AuthCodeField::paintEvent(QPaintEvent *event)
{
    {
        SmoothPainter painter(this);
        painter.setOpacity(isEnabled() ? 1.0 : 0.5);
        painter.setPen(QPen(hasFocus() ? AppColors::primary() : AppColors::borderLight(), 1));
        painter.setBrush(AppColors::surface());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    QLineEdit::paintEvent(event);
}

} // namespace lectorio
