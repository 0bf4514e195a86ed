#pragma once

// What the dashboard shows below its window picker: a snapshot's totals and
// vendor cards, or why none could be read.

#include "features/admin/application/admin_billing_models.h"

#include <QWidget>

#include <exception>
#include <functional>

namespace lectorio {

class AdminProviders;

// The totals, one card per vendor (chosen by its id) and the closing note.
class AdminBillingBody final : public QWidget {
    Q_OBJECT
public:
    // providers: the report caches the usage sections fetch their own reports from; none shows the snapshot's only.
    explicit AdminBillingBody(const AdminBillingSnapshot &snapshot, AdminProviders *providers = nullptr,
                              QWidget *parent = nullptr);
    // The texts shown, top to bottom, for checks of the wording.
    [[nodiscard]] QStringList shownTexts() const;
};

// A refusal (lock and the allowlist message, no retry) or any other failure with its text and "Retry".
class AdminErrorPanel final : public QWidget {
    Q_OBJECT
public:
    AdminErrorPanel(const std::exception_ptr &failure, std::function<void()> retry, QWidget *parent = nullptr);
    [[nodiscard]] QString message() const { return _message; }
    // None for a refusal.
    [[nodiscard]] QWidget *retryButton() const { return _retry; }

private:
    QString _message;
    QWidget *_retry = nullptr;
};

} // namespace lectorio
