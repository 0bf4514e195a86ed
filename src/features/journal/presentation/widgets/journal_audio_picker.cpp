#include "features/journal/presentation/widgets/journal_audio_picker.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace lectorio {
namespace {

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
        parent, QStringLiteral("Choose a sermon recording"), journalAudioStartFolder(),
        QStringLiteral("Audio (*.mp3 *.m4a *.aac *.wav *.ogg *.opus *.flac);;All files (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

QString journalAudioStartFolder()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    return !music.isEmpty() && QFileInfo(music).isDir() ? music : QDir::homePath();
}

std::optional<PickedAudio> pickJournalAudioFile(QPointer<QWidget> context)
{
    const std::optional<QString> path = chooseJournalAudioPath(context ? context->window() : nullptr);
    if (!path)
        return std::nullopt;
    PickedAudio picked;
    picked.fileName = QFileInfo(*path).fileName();
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return picked;
    picked.tooLarge = file.size() > kMaxPickedAudioBytes;
    if (!picked.tooLarge)
        picked.bytes = file.readAll();
    return picked;
}

void setJournalAudioPickerForTesting(std::function<std::optional<QString>()> choosePath)
{
    journalAudioPickerOverride() = std::move(choosePath);
}

} // namespace lectorio
