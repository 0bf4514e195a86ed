/*
 * Turns the file picker's answer into a recording's name and bytes: a cancelled choice passes
 * through as none, and a refusal is thrown as a StateError.
 */
#include "features/journal/presentation/widgets/journal_audio_input.h"

#include "features/journal/presentation/widgets/journal_audio_picker.h"
#include "utils/state_error.h"

namespace lectorio {

namespace {

JournalAudioInput *gJournalAudioInputOverride = nullptr;

} // namespace

QCoro::Task<std::optional<PickedJournalAudio>> JournalAudioInput::pickAudioFile(QPointer<QWidget> context)
{
    const std::optional<PickedAudio> picked = co_await pickJournalAudioFile(std::move(context));
    if (!picked)
        co_return std::nullopt;
    if (!picked->bytes)
        throw StateError(picked->refusal);
    co_return PickedJournalAudio{picked->fileName, *picked->bytes};
}

JournalAudioInput &JournalAudioInput::current()
{
    static JournalAudioInput system;
    return gJournalAudioInputOverride ? *gJournalAudioInputOverride : system;
}

// Only the pointer is kept, so the input must outlive its use here, until another or null is set.
void JournalAudioInput::setCurrentForTesting(JournalAudioInput *input) { gJournalAudioInputOverride = input; }

} // namespace lectorio
