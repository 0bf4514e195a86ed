/*
 * Puts a switch beside a rich-text sentence whose two links lead to the legal documents. The link
 * targets and the click handler use the same two constants, so a new document needs both an anchor
 * in the sentence and a case in the handler. A flip by the user first moves the switch and then
 * tells the host, while setValue() lets the host set it.
 */
#include "features/auth/presentation/widgets/legal_consent_toggle.h"

#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace lectorio {
namespace {

const QString kTermsLink = QStringLiteral("/legal/terms");
const QString kPrivacyLink = QStringLiteral("/legal/privacy");

QString consentLink(const QString &target, const QString &label)
{
    // The label is escaped because it lands in HTML: "Terms & Conditions" becomes "Terms &amp;
    // Conditions". The three values go into one arg() call, so a percent sign in one of them is
    // not taken for a placeholder.
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; font-weight:600; text-decoration:underline;\">%3</a>")
        .arg(target, AppColors::text().name(), label.toHtmlEscaped());
}

QString consentSentence()
{
    return QStringLiteral("I am 16 or older, and agree to the ") + consentLink(kTermsLink, QStringLiteral("Terms & Conditions")) +
           QStringLiteral(". I acknowledge this is a faith-based app, and more information on religious related "
                          "personal data can be found in the ") +
           consentLink(kPrivacyLink, QStringLiteral("Privacy Policy")) + QStringLiteral(".");
}

} // namespace

LegalConsentToggle::LegalConsentToggle(bool value, std::function<void(bool)> onChanged,
                                       std::function<void(const QString &)> openDocument, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LegalConsentToggle"));
    auto *row = flushRow(this, 12);
    // The closure reads _switch through this when it runs, so it must not be called before the
    // assignment is done.
    _switch = new KitSwitch(value, [this, onChanged = std::move(onChanged)](bool next) {
        _switch->setValue(next);
        if (onChanged)
            onChanged(next);
    }, QStringLiteral("Accept the terms and the privacy policy"));
    row->addWidget(_switch, 0, Qt::AlignVCenter);

    _sentence = new QLabel(consentSentence());
    _sentence->setObjectName(QStringLiteral("LegalConsentSentence"));
    _sentence->setWordWrap(true);
    // Set explicitly, so the anchors are treated as markup without relying on QLabel's detection
    // of the format.
    _sentence->setTextFormat(Qt::RichText);
    // Links show the pointing hand; the rest of the sentence takes no action.
    _sentence->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    _sentence->setFont(kitFont(12.5));
    QPalette palette = _sentence->palette();
    // Colours the plain part of the sentence; the links carry their own colour in their inline
    // style.
    palette.setColor(QPalette::WindowText, AppColors::textSecondary());
    _sentence->setPalette(palette);
    // Passes on only the two known targets, and an empty openDocument simply leaves the links
    // without effect.
    connect(_sentence, &QLabel::linkActivated, this, [openDocument = std::move(openDocument)](const QString &target) {
        if (openDocument && (target == kTermsLink || target == kPrivacyLink))
            openDocument(target);
    });
    row->addWidget(_sentence, 1, Qt::AlignVCenter);
}

void LegalConsentToggle::setValue(bool value) { _switch->setValue(value); }

} // namespace lectorio
