#pragma once

// Where the user's files go: every file dialog starts in the user's own
// folder of its kind, never in the program's working folder, and a save the
// disk refuses is said, with nothing else lost. A file the user picks is read
// off the window's thread, and only when it is a regular file no larger than
// its kind allows: a pipe would hold the reader until a writer comes, a device
// never ends, a folder holds no bytes.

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

// What a picked file is to be, and what the user is told when it is too large.
struct PickedFileKind {
    // What the user is asked to choose instead: "a picture", "a recording".
    QString instead;
    qint64 maxBytes = 0;
    // Said of a file past maxBytes.
    QString tooLarge;
};

// What a picked file held, or why it was not read.
struct PickedFileRead {
    std::optional<QByteArray> bytes;
    // Why it was not read, in words for the user; empty when read.
    QString refusal;
};

// Reads the picked file off the window's thread.
QCoro::Task<PickedFileRead> readPickedFile(QString path, PickedFileKind kind);

} // namespace lectorio
