#pragma once

// The empty page of a library feature with nothing installed: an icon
// tile, a title, a message and a button that opens the library.

#include "services/downloads/unavailable_reason.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

struct InstallRequiredEmptyStateOptions {
    QString icon;
    QString title;
    QString message;
    QString buttonLabel = QStringLiteral("Open Library");
    QString buttonIcon = QStringLiteral("download_outlined");
    // None: nothing to go and get, so no button.
    std::function<void()> onPressed;
};

// The options as they stand where the catalogue offers something; where nothing can be had
// (`reason`), the message says why of `what` ("letter collections"), and only a reason that
// another read may clear (not reached, refused on the way) gives "Try again", which runs `retry`.
[[nodiscard]] InstallRequiredEmptyStateOptions unlessUnavailable(InstallRequiredEmptyStateOptions options,
                                                                 const QString &what,
                                                                 std::optional<UnavailableReason> reason,
                                                                 std::function<void()> retry);

class InstallRequiredEmptyState final : public QWidget {
    Q_OBJECT
public:
    explicit InstallRequiredEmptyState(InstallRequiredEmptyStateOptions options, QWidget *parent = nullptr);

    // None when there is nothing to go and get.
    [[nodiscard]] QWidget *button() const { return _button; }

private:
    QWidget *_button = nullptr;
};

} // namespace lectorio
