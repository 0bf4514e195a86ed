#include "features/journal/presentation/widgets/journal_audio_input.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace lectorio {

namespace {

JournalAudioInput *gJournalAudioInputOverride = nullptr;

} // namespace

QCoro::Task<std::optional<PickedJournalAudio>> JournalAudioInput::pickAudioFile(QPointer<QWidget> context)
{
    const QString path = QFileDialog::getOpenFileName(
        context.data(), QStringLiteral("Upload Audio"), QString(),
        QStringLiteral("Audio (*.mp3 *.m4a *.aac *.wav *.ogg *.oga *.opus *.flac *.webm *.mp4)"));
    if (path.isEmpty())
        co_return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    co_return PickedJournalAudio{QFileInfo(path).fileName(), file.readAll()};
}

JournalAudioInput &JournalAudioInput::current()
{
    static JournalAudioInput system;
    return gJournalAudioInputOverride ? *gJournalAudioInputOverride : system;
}

void JournalAudioInput::setCurrentForTesting(JournalAudioInput *input) { gJournalAudioInputOverride = input; }

} // namespace lectorio
