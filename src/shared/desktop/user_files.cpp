/*
 * Picks start folders, runs the save dialog and moves bytes to and from the disk. A save goes from
 * saveUserFile through askWhereToSave, which takes its starting path from userSavePath, to
 * writeUserFile, and ends in an alert if the write fails. A read goes from readPickedFile to
 * readNow on a pool thread. No state is shared between calls. The dialog, and the context a save
 * is asked from, can go away while a coroutine waits, so both are held by QPointer and tested
 * after the wait.
 */
#include "shared/desktop/user_files.h"

#include "platform/regular_file.h"
#include "shared/widgets/sheets/alert_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <fcntl.h>
#include <unistd.h>

namespace lectorio {

namespace {

// Runs on a pool thread, so it works from its arguments alone and touches no widget. Failures to
// open come back as a refusal for the caller to show.
PickedFileRead readNow(const QString &path, const PickedFileKind &kind)
{
    const QString name = QFileInfo(path).fileName();
    // The read below uses this same descriptor instead of opening the path again, so a file put
    // under that name in the meantime is not the one read.
    const OpenedRegularFile opened = openRegularFile(path, O_RDONLY);
    if (opened.fd < 0 && opened.absent)
        return {.refusal = QStringLiteral("\u201c%1\u201d cannot be read (%2).").arg(name, opened.problem)};
    if (opened.fd < 0)
        return {.refusal = QStringLiteral("\u201c%1\u201d is not a file (it is a folder, a pipe or a device): choose %2 "
                                          "instead.")
                               .arg(name, kind.instead)};
    PickedFileRead read;
    // The limit is inclusive: with maxBytes at 1000, a file of 1000 bytes is read and one of 1001
    // is refused without reading any of it. Both branches go on to close the descriptor.
    if (opened.size > kind.maxBytes)
        read.refusal = kind.tooLarge;
    else
        read.bytes = readOpenedFile(opened.fd, opened.size);
    ::close(opened.fd);
    return read;
}

QStandardPaths::StandardLocation locationOf(UserFolder kind)
{
    switch (kind) {
    case UserFolder::pictures:
        return QStandardPaths::PicturesLocation;
    case UserFolder::music:
        return QStandardPaths::MusicLocation;
    case UserFolder::documents:
        break;
    }
    return QStandardPaths::DocumentsLocation;
}

// For saving this is more than a question: it creates a missing folder and briefly puts a file in
// it. For opening it leaves the disk as it was.
bool usableFolder(const QString &folder, UserFolderUse use)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (use == UserFolderUse::opening)
        return info.isDir();
    if (!info.exists() && !QDir().mkpath(folder))
        return false;
    // Asked through a new QFileInfo, because the one above may have cached its answer from before
    // mkpath made the folder.
    if (!QFileInfo(folder).isDir())
        return false;
    // Permission bits say nothing for an administrator or a read-only mount:
    // a file made and dropped there says whether a save can land.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".lectorio-XXXXXX")));
    // The probe is removed by its destructor on return, and the X's in its name become a unique
    // part, so no existing file is overwritten.
    return probe.open();
}

} // namespace

QString userStartFolder(UserFolder kind, UserFolderUse use)
{
    // An empty answer from the platform fails usableFolder and so leads to the home folder too.
    const QString folder = QStandardPaths::writableLocation(locationOf(kind));
    if (usableFolder(folder, use))
        return QDir::cleanPath(folder);
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return QDir::cleanPath(home.isEmpty() ? QDir::homePath() : home);
}

QString userSavePath(UserFolder kind, const QString &suggestedName)
{
    // A suggestion of "notes/week/plan.txt" gives "plan.txt" in the start folder.
    return QDir(userStartFolder(kind, UserFolderUse::saving)).filePath(QFileInfo(suggestedName).fileName());
}

std::optional<QString> writeUserFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile collects the bytes in a temporary file and puts it in place of the target only on
    // commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write skips the commit, and the destructor then discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

QString userFileNotSavedTitle(const QString &path)
{
    return QStringLiteral("Couldn't save \u201C%1\u201D").arg(QFileInfo(path).fileName());
}

QCoro::Task<std::optional<QString>> askWhereToSave(QPointer<QWidget> context, UserSaveRequest request)
{
    // The context's window owns the dialog and may delete it while the coroutine waits.
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr, request.title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    // Only the part after the last dot counts: "notes.tar.gz" gives "gz".
    dialog->setDefaultSuffix(QFileInfo(request.suggestedName).suffix());
    const QString start = userSavePath(request.folder, request.suggestedName);
    dialog->setDirectory(QFileInfo(start).absolutePath());
    dialog->selectFile(QFileInfo(start).fileName());
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // A dialog destroyed during the wait counts as cancelled.
    const QStringList chosen = dialog && result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    // Deferred, since the coroutine may be running inside the dialog's own finished signal.
    if (dialog)
        dialog->deleteLater();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        co_return std::nullopt;
    co_return chosen.constFirst();
}

QCoro::Task<UserSaveOutcome> saveUserFile(QPointer<QWidget> context, UserSaveRequest request, QByteArray bytes)
{
    QCoro::Task<std::optional<QString>> asking = askWhereToSave(context, std::move(request));
    const std::optional<QString> path = co_await std::move(asking);
    if (!path)
        co_return UserSaveOutcome::cancelled;
    const std::optional<QString> failure = writeUserFile(*path, bytes);
    if (!failure)
        co_return UserSaveOutcome::saved;
    // Without a context there is nowhere to show the alert, but the caller still gets the failed
    // outcome.
    if (context) {
        QCoro::Task<std::optional<int>> telling =
            showAlertDialog(context, userFileNotSavedTitle(*path), *failure, {{QStringLiteral("Close")}});
        co_await std::move(telling);
    }
    co_return UserSaveOutcome::failed;
}

// The pool call gets its own copies of path and kind, so the worker does not depend on the
// coroutine's frame.
QCoro::Task<PickedFileRead> readPickedFile(QString path, PickedFileKind kind)
{
    // Named, not a temporary of the co_await: g++ 12 mishandles those.
    QFuture<PickedFileRead> reading = QtConcurrent::run(&readNow, path, kind);
    co_return co_await reading;
}

} // namespace lectorio
