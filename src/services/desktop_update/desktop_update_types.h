#pragma once

// The small value types the updater passes between its service, its
// installers and its controller.

#include "services/desktop_update/desktop_update_manifest.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace lectorio {

enum class DesktopUpdateTrigger { launch, periodic, resume, reconnect };

enum class DesktopUpdatePhase { idle, checking, downloading, ready, failed };

// How a staged update gets installed.
enum class DesktopUpdateApply {
    silent,   // installs itself when the window closes
    elevated, // machine-wide: the user starts it, Windows asks for permission
    manual,   // the user downloads the new build from the website
};

// A downloaded installer whose size and hash matched its manifest.
struct StagedDesktopUpdate {
    DesktopUpdateManifest manifest;
    QString path;

    friend bool operator==(const StagedDesktopUpdate &, const StagedDesktopUpdate &) = default;
};

// A failure of the updater; its text is a sentence for the user.
class DesktopUpdateException : public std::runtime_error {
public:
    explicit DesktopUpdateException(const QString &message)
        : std::runtime_error(message.toStdString()), _message(message)
    {
    }
    [[nodiscard]] const QString &message() const { return _message; }

    static QString downloadFailed() { return QStringLiteral("Couldn't download the update \u2014 it will retry later."); }
    static QString verificationFailed() { return QStringLiteral("The update download failed verification."); }
    static QString incomplete() { return QStringLiteral("The update download was incomplete."); }
    static QString installFailed() { return QStringLiteral("Couldn't start the installer \u2014 try again later."); }

private:
    QString _message;
};

// How the program is installed on Windows.
struct WindowsInstallLayout {
    bool machineWide = false;
    std::optional<QString> installLocation;

    friend bool operator==(const WindowsInstallLayout &, const WindowsInstallLayout &) = default;
};

} // namespace lectorio
