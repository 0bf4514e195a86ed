/*
 * Takes the user from a file choice to a note block holding the attached image. The path comes
 * from the file dialog or a test override, the file is read under a size limit, and the bytes go
 * to attachNoteImage with the backend client. Cancelling returns no block, while a refused read or
 * an uninitialised backend throws.
 */
#include "features/study/presentation/widgets/note_image_picker.h"

#include "services/session/supabase_service.h"
#include "services/study/notes/note_image_attachments.h"
#include "services/study/notes/note_image_moderation.h"
#include "shared/desktop/user_files.h"

#include <QFileDialog>
#include <QFileInfo>

namespace lectorio {
namespace {

// One function-local slot, returned by reference so that the setter and the chooser share it.
std::function<std::optional<QString>()> &noteImagePickerOverride()
{
    static std::function<std::optional<QString>()> choose;
    return choose;
}

QString chooseNoteImagePath(QWidget *parent)
{
    // An override that returns no value becomes an empty path, the same as a cancelled dialog.
    if (const auto &choose = noteImagePickerOverride())
        return choose().value_or(QString());
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Choose an image"),
                                        userStartFolder(UserFolder::pictures, UserFolderUse::opening),
                                        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
}

} // namespace

QCoro::Task<std::optional<NoteBlock>> pickNoteImageEmbed(QPointer<QWidget> context)
{
    const QString path = chooseNoteImagePath(context);
    if (path.isEmpty())
        co_return std::nullopt;
    // The limit and the message are separate values, so a change to the constant needs the text
    // changed too.
    const PickedFileKind picture{.instead = QStringLiteral("a picture"),
                                 .maxBytes = kMaxPickedImageBytes,
                                 .tooLarge = QStringLiteral("That picture is larger than 40 MB \u2014 choose a smaller one.")};
    PickedFileRead read = co_await readPickedFile(path, picture);
    if (!read.bytes)
        throw NoteImageBlockedException(read.refusal);
    // Has to come before client() is used. As the read comes first, an oversized file is refused
    // for its size even without a session.
    if (!SupabaseService::instance().isInitialized())
        throw NoteImageBlockedException(noteImageSignInMessage());
    // The bytes are moved, not copied, and only the file name is passed on, without its folder.
    co_return co_await attachNoteImage(SupabaseService::instance().client(), std::move(*read.bytes),
                                       QFileInfo(path).fileName());
}

void setNoteImagePickerForTesting(std::function<std::optional<QString>()> choosePath)
{
    noteImagePickerOverride() = std::move(choosePath);
}

} // namespace lectorio
