/*
 * Shows a sign-in address that the user can open by hand, and follows the auth store. Each change
 * signal from the store runs refresh, which asks for the address again, updates the read-only
 * field and shows or hides the whole note. The store is held by reference, so it must outlive the
 * note.
 */
#include "features/auth/presentation/widgets/browser_address_note.h"

#include "features/auth/presentation/widgets/auth_buttons.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lectorio {

BrowserAddressNote::BrowserAddressNote(AuthStore &auth, QWidget *parent) : QWidget(parent), _auth(auth)
{
    setObjectName(QStringLiteral("BrowserAddressNote"));
    auto *column = flushColumn(this, 8);
    column->addWidget(new KitText(QStringLiteral("No browser could be opened. Open this address in your browser to "
                                                 "finish signing in; this page goes on once you have."),
                                  {.font = kitFont(14), .colour = &AppColors::textSecondary}));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    _field = new QLineEdit;
    _field->setReadOnly(true);
    _field->setAccessibleName(QStringLiteral("Sign-in address"));
    row->addWidget(_field, 1);
    // The address is asked for at the moment of the tap, so the clipboard gets the store's current
    // one.
    _copy = new AuthProviderButton(QStringLiteral("content_copy"), QStringLiteral("Copy"),
                                   [this] { QGuiApplication::clipboard()->setText(address()); });
    // As tall as the address beside it, in the look of the page's other buttons.
    _copy->setFixedHeight(_field->sizeHint().height());
    row->addWidget(_copy);
    column->addLayout(row);
    connect(&auth, &AuthStore::changed, this, &BrowserAddressNote::refresh);
    refresh();
}

// No address becomes an empty string, which refresh takes as the sign to hide. Full encoding keeps
// special characters percent-encoded, so the text can be pasted as a URL.
QString BrowserAddressNote::address() const
{
    const std::optional<QUrl> unopened = _auth.unopenedSignInAddress();
    return unopened ? unopened->toString(QUrl::FullyEncoded) : QString();
}

void BrowserAddressNote::refresh()
{
    const QString shown = address();
    if (_field->text() != shown)
        _field->setText(shown);
    // An address longer than the field would otherwise show its end, as setText leaves the cursor
    // there.
    _field->setCursorPosition(0);
    setVisible(!shown.isEmpty());
}

} // namespace lectorio
