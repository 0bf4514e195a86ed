/*
 * Builds the dashboard's content from one billing snapshot, or the panel that stands in for it
 * when loading failed. The body is put together once, in its constructor, as a single column:
 * optional metrics, total spend, subscription and window lines, vendor cards, closing note. It has
 * no way to take a second snapshot, so new figures need a new widget. The error panel sorts a
 * stored exception into a refusal or some other failure, and that choice decides its icon, its
 * message and whether a retry button exists.
 */
#include "features/admin/presentation/widgets/admin_billing_body.h"

#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/presentation/widgets/admin_billing_lines.h"
#include "features/admin/presentation/widgets/admin_billing_vendor_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "features/admin/presentation/widgets/supadata_usage_card.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// Explains the "self-metered" chip that the generic vendor card shows, so the two wordings have to
// change together.
const QString kClosingNote = QStringLiteral(
    "Vendors marked self-metered publish no usage API — those figures are counted at our own call sites and priced "
    "from published rates, so treat them as an estimate to reconcile against the invoice.");

// None for an allowance vendor with nothing to show.
QWidget *vendorCard(const VendorBilling &vendor)
{
    if (vendor.id == QLatin1String("supadata"))
        return new SupadataUsageCard(vendor);
    if (vendor.id == QLatin1String("supabase") || vendor.id == QLatin1String("resend"))
        return AllowanceUsageCard::showsAnything(vendor) ? new AllowanceUsageCard(vendor) : nullptr;
    // An id not named above gets the generic card, so a new vendor appears without a change here.
    return new AdminBillingVendorCard(vendor);
}

} // namespace

// Only the metrics section receives providers, so the argument has no effect for a snapshot
// without metrics.
AdminBillingBody::AdminBillingBody(const AdminBillingSnapshot &snapshot, AdminProviders *providers, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminBillingBody"));
    auto *layout = flushColumn(this, 4);
    if (snapshot.metrics) {
        layout->addWidget(new AdminMetricsSection(*snapshot.metrics, snapshot.hours, providers));
        layout->addSpacing(12);
    }
    layout->addWidget(adminMutedText(QStringLiteral("Total spend")));
    auto *total = new KitText(formatUsd(snapshot.totalSpendUsd), {.font = kitFont(32, 800), .wrap = false});
    total->setObjectName(QStringLiteral("adminTotalSpend"));
    layout->addWidget(total);
    if (const auto subscriptions = adminSubscriptionsLine(snapshot.subscriptionsUsd()))
        layout->addWidget(adminMutedText(*subscriptions));
    layout->addWidget(adminMutedText(adminWindowLine(snapshot.hours, snapshot.generatedAt)));
    layout->addSpacing(12);
    for (const VendorBilling &vendor : snapshot.vendors) {
        QWidget *card = vendorCard(vendor);
        // Skipping before the spacing is added keeps a vendor without a card from leaving an empty
        // gap in the column.
        if (!card)
            continue;
        layout->addWidget(card);
        layout->addSpacing(8);
    }
    layout->addSpacing(8);
    layout->addWidget(adminMutedText(kClosingNote, 11));
}

// findChildren searches the whole tree, so texts inside the cards count too. Their order is that
// of the object tree, not of their positions on screen. Visibility is asked relative to this
// widget, so the result does not depend on the body itself being shown.
QStringList AdminBillingBody::shownTexts() const
{
    QStringList texts;
    for (KitText *text : findChildren<KitText *>())
        if (text->isVisibleTo(this))
            texts << text->text();
    return texts;
}

AdminErrorPanel::AdminErrorPanel(const std::exception_ptr &failure, std::function<void()> retry, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminErrorPanel"));
    bool refused = false;
    try {
        // Rethrowing is how the type behind an exception_ptr can be examined; the pointer must not
        // be null. Handlers are tried in order, so the refusal is tested before the general
        // std::exception case.
        std::rethrow_exception(failure);
    } catch (const AdminBillingForbidden &) {
        refused = true;
    } catch (const std::exception &other) {
        _message = QStringLiteral("Could not load billing.\n%1").arg(adminFailureText(other));
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to add.
        _message = QStringLiteral("Could not load billing.");
    }
    if (refused)
        _message = QStringLiteral("This account is not on the billing allowlist.");
    auto *layout = paddedColumn(this, QMargins(0, 32, 0, 32), 12);
    layout->addWidget(new KitIcon(refused ? QStringLiteral("lock") : QStringLiteral("error_outline"), 40,
                                  refused ? ColourRole(&AppColors::textMuted) : ColourRole(&AppColors::warning)),
                      0, Qt::AlignHCenter);
    auto *text = new KitText(_message, {.font = kitFont(14), .alignment = Qt::AlignHCenter | Qt::AlignTop});
    text->setObjectName(QStringLiteral("adminErrorMessage"));
    layout->addWidget(text);
    // Leaving here keeps _retry null and drops the callback, since asking again is not offered to
    // a refused account.
    if (refused)
        return;
    auto *button = new OutlinedRunButton(std::move(retry));
    button->setObjectName(QStringLiteral("adminRetry"));
    button->setFace(QStringLiteral("refresh"), QStringLiteral("Retry"), true);
    button->setFixedWidth(160);
    _retry = button;
    layout->addWidget(button, 0, Qt::AlignHCenter);
}

} // namespace lectorio
