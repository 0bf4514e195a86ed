#pragma once

// Where the user's files go: every file dialog starts in the user's own
// folder of its kind, never in the program's working folder, and a save the
// disk refuses is said, with nothing else lost.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

enum class UserFolder { documents, pictures, music };
enum class UserFolderUse { opening, saving };

// The folder a dialog of that kind starts in. For saving: the user's folder,
// made when missing; the home folder when it cannot be made or written. For
// opening: the user's folder when it exists, else the home folder.
[[nodiscard]] QString userStartFolder(UserFolder kind, UserFolderUse use);
// The start folder for saving, joined with the file name of a suggestion
// (any folders in it dropped).
[[nodiscard]] QString userSavePath(UserFolder kind, const QString &suggestedName);

// Writes the whole file or leaves what was there; none when written, else why not.
[[nodiscard]] std::optional<QString> writeUserFile(const QString &path, const QByteArray &bytes);

struct UserSaveRequest {
    QString title;
    UserFolder folder = UserFolder::documents;
    QString suggestedName;
    // The first one is selected; its extension goes on a name typed without one.
    QStringList nameFilters;
};

// The save dialog, opened without a nested event loop; the path chosen, none when cancelled.
QCoro::Task<std::optional<QString>> askWhereToSave(QPointer<QWidget> context, UserSaveRequest request);

enum class UserSaveOutcome { saved, cancelled, failed };

// Asks where, writes the bytes there and, when they cannot be written, says
// so in an alert over the context.
QCoro::Task<UserSaveOutcome> saveUserFile(QPointer<QWidget> context, UserSaveRequest request, QByteArray bytes);

// The alert's title for a file that could not be written.
[[nodiscard]] QString userFileNotSavedTitle(const QString &path);

} // namespace lectorio
