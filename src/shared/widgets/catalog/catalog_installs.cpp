/*
 * Runs installs and removals as coroutines and records their state by item id, asking the screen
 * to rebuild after each change. Since the screen may be destroyed during any wait, each coroutine
 * holds its own guard and checks it before touching a member again. The free functions build the
 * message and retry button shown in place of rows.
 */
#include "shared/widgets/catalog/catalog_installs.h"

#include "services/downloads/unavailable_reason.h"
#include "shared/widgets/buttons/book_text_button.h"
#include "shared/widgets/catalog/library_remove_dialog.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

namespace lectorio {

void CatalogInstalls::setProgress(const QString &id, double fraction)
{
    // The entry alone makes installing(id) true, also when no install() is running for that id.
    _progress.insert(id, fraction);
    rebuild();
}

QCoro::Task<> CatalogInstalls::install(QString id, std::function<QCoro::Task<>(Progress)> run)
{
    // The screen owns this object: once it is gone, so is every member.
    QPointer<QWidget> alive = _screen;
    _progress.insert(id, 0.0);
    rebuild();
    std::optional<QString> failure;
    try {
        // The guard is tested first because the captured this may be gone. A report arriving after
        // the entry was removed is dropped; inserting it would mark the item as installing again.
        QCoro::Task<> installing = run([this, alive, id](double fraction) {
            if (!alive || !_progress.contains(id))
                return;
            _progress.insert(id, fraction);
            rebuild();
        });
        co_await std::move(installing);
    } catch (...) {
        // The exception can only be read inside the handler, so its sentence is kept until the
        // guard has been checked and the entry removed.
        failure = failureSentence(std::current_exception(), QStringLiteral("this download"));
    }
    if (!alive)
        co_return;
    _progress.remove(id);
    rebuild();
    if (failure)
        startDetached(showSnackBar(alive.get(), *failure));
}

QCoro::Task<> CatalogInstalls::remove(QString id, QString label, std::optional<QString> message,
                                      std::function<QCoro::Task<>()> removal)
{
    QPointer<QWidget> alive = _screen;
    QCoro::Task<bool> asking = confirmRemoveFromDevice(alive, label, std::move(message));
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !alive)
        co_return;
    // Marked only after the user agrees, so a refusal leaves no state behind.
    _removing.insert(id);
    rebuild();
    QCoro::Task<bool> removing = runRemovalWithFeedback(alive, label, std::move(removal));
    co_await std::move(removing);
    if (!alive)
        co_return;
    _removing.remove(id);
    rebuild();
}

QString catalogBodyMessage(const std::optional<QString> &error, const QString &empty)
{
    return error.value_or(empty);
}

QWidget *catalogBodyMessageText(const QString &message, bool failed, const QString &objectName,
                                std::function<void()> retry)
{
    auto *text = new KitText(message, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                       .alignment = failed ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop});
    // The name goes on the text, not the box, so a lookup finds the text with or without a retry
    // button.
    text->setObjectName(objectName);
    if (!retry)
        return text;
    auto *box = new QWidget;
    auto *column = paddedColumn(box, QMargins(), 8);
    column->addWidget(text);
    column->addWidget(catalogTryAgainButton(std::move(retry)), 0, Qt::AlignLeft);
    return box;
}

bool catalogMayTryAgain(std::exception_ptr error)
{
    // An error with no known reason counts as not worth another try.
    const std::optional<UnavailableReason> reason = unavailableReasonOf(error);
    return reason && mayClearOnAnotherTry(*reason);
}

QWidget *catalogTryAgainButton(std::function<void()> retry)
{
    auto *button = new BookTextButton(QStringLiteral("refresh"), &AppColors::primary);
    button->setObjectName(QStringLiteral("CatalogTryAgain"));
    button->setText(QStringLiteral("Try again"));
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button, std::move(retry));
    return button;
}

} // namespace lectorio
