#include "features/study/presentation/widgets/note_image_picker.h"

#include "services/session/supabase_service.h"
#include "services/study/notes/note_image_attachments.h"
#include "services/study/notes/note_image_moderation.h"
#include "shared/desktop/user_files.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace lectorio {

QCoro::Task<std::optional<NoteBlock>> pickNoteImageEmbed(QPointer<QWidget> context)
{
    const QString path = QFileDialog::getOpenFileName(context, QStringLiteral("Choose an image"),
                                                      userStartFolder(UserFolder::pictures, UserFolderUse::opening),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
    if (path.isEmpty())
        co_return std::nullopt;
    // A file that cannot be read goes on empty: the check refuses it as unreadable.
    QFile file(path);
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!SupabaseService::instance().isInitialized())
        throw NoteImageBlockedException(noteImageSignInMessage());
    co_return co_await attachNoteImage(SupabaseService::instance().client(), std::move(bytes), QFileInfo(path).fileName());
}

} // namespace lectorio
