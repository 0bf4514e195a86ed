/*
 * Asks for a path, reads that file under a size limit and packs its name, bytes and refusal into
 * one result. The path comes from a settable function or else from the native dialog, and a
 * missing path ends the coroutine before the read.
 */
#include "features/journal/presentation/widgets/journal_audio_picker.h"

#include "shared/desktop/user_files.h"

#include <QFileDialog>
#include <QFileInfo>

namespace lectorio {
namespace {

// Held inside the function, so it is built on first use.
std::function<std::optional<QString>()> &journalAudioPickerOverride()
{
    static std::function<std::optional<QString>()> choose;
    return choose;
}

std::optional<QString> chooseJournalAudioPath(QWidget *parent)
{
    if (const auto &choose = journalAudioPickerOverride())
        return choose();
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Choose a sermon recording"), userStartFolder(UserFolder::music, UserFolderUse::opening),
        QStringLiteral("Audio (*.mp3 *.m4a *.aac *.wav *.ogg *.opus *.flac);;All files (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

QCoro::Task<std::optional<PickedAudio>> pickJournalAudioFile(QPointer<QWidget> context)
{
    // The context may already be gone; the dialog then opens without a parent.
    const std::optional<QString> path = chooseJournalAudioPath(context ? context->window() : nullptr);
    if (!path)
        co_return std::nullopt;
    const PickedFileKind recording{
        .instead = QStringLiteral("a recording"), .maxBytes = kMaxPickedAudioBytes, .tooLarge = kJournalAudioTooLarge};
    PickedFileRead read = co_await readPickedFile(*path, recording);
    PickedAudio picked;
    picked.fileName = QFileInfo(*path).fileName();
    picked.bytes = std::move(read.bytes);
    // Compared before the next line moves the refusal away; the text itself marks an oversized
    // file.
    picked.tooLarge = read.refusal == kJournalAudioTooLarge;
    picked.refusal = std::move(read.refusal);
    co_return picked;
}

void setJournalAudioPickerForTesting(std::function<std::optional<QString>()> choosePath)
{
    journalAudioPickerOverride() = std::move(choosePath);
}

} // namespace lectorio
