/*
 * Builds the column under the sign-in form and the flat text buttons it uses. Each action is moved
 * into the click handler of its button, so the footer keeps no copy of the actions; afterwards
 * only the message and the visibility of the sign-up parts change.
 */
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "shared/widgets/text/literal_label.h"

#include "features/auth/presentation/widgets/auth_buttons.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lectorio {

// The button has no parent yet; adding it to a widget's layout gives it one. The theme's colours
// are written into the style sheet as they are at the time of this call.
QPushButton *authTextButton(const QString &label, std::function<void()> onClick, bool compact)
{
    auto *button = new QPushButton(literalLabel(label));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(kitFont(compact ? 13 : 14, 600));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: %2; }"
                                         "QPushButton:disabled { color: %3; }")
                              .arg(AppColors::primary().name(), compact ? QStringLiteral("2px 4px") : QStringLiteral("8px 12px"),
                                   AppColors::textMuted().name()));
    // The button is also the context of the connection, so the handler goes away with it. An empty
    // action is allowed: the click then does nothing.
    QObject::connect(button, &QPushButton::clicked, button, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    return button;
}

SignInFooter::SignInFooter(SignInFooterActions actions, QWidget *parent) : QWidget(parent)
{
    auto *layout = flushColumn(this, 6);
    _forgot = authTextButton(QStringLiteral("Forgot password?"), std::move(actions.forgotPassword));
    layout->addWidget(_forgot, 0, Qt::AlignHCenter);
    _error = new AuthErrorText;
    layout->addWidget(_error);
    auto *links = new QHBoxLayout;
    links->setSpacing(4);
    // Stretches at both ends keep the links centred, also when hideSignUp() leaves only the guest
    // link.
    links->addStretch(1);
    _noAccount = new KitText(QStringLiteral("No account?"),
                             {.font = kitFont(13), .colour = &AppColors::textSecondary, .wrap = false});
    links->addWidget(_noAccount, 0, Qt::AlignVCenter);
    _signUp = authTextButton(QStringLiteral("Sign Up"), std::move(actions.signUp), true);
    links->addWidget(_signUp, 0, Qt::AlignVCenter);
    _separator =
        new KitText(QStringLiteral("·"), {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false});
    links->addWidget(_separator, 0, Qt::AlignVCenter);
    _guest = authTextButton(QStringLiteral("Continue as guest"), std::move(actions.continueAsGuest), true);
    links->addWidget(_guest, 0, Qt::AlignVCenter);
    links->addStretch(1);
    layout->addLayout(links);
}

void SignInFooter::hideSignUp()
{
    // The cast gives the list one element type, as _signUp is a QPushButton pointer and the others
    // are QWidget pointers. Hidden widgets take no room in the layout.
    for (QWidget *part : {_noAccount, static_cast<QWidget *>(_signUp), _separator})
        part->hide();
}

void SignInFooter::setMessage(const std::optional<QString> &message) { _error->setMessage(message); }

} // namespace lectorio
