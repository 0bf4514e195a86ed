#pragma once

#include "models/letters/downloaded_letter_audio.h"
#include "services/library/keyed_record_store.h"

#include <QString>

namespace lectorio {

// Which letter bodies have their whole narration on the device, kept
// device-wide under "downloaded_letter_audio_v1" in the order of first download.
class DownloadedLetterAudioStore final : public KeyedRecordStore<DownloadedLetterAudio> {
public:
    [[nodiscard]] static DownloadedLetterAudioStore &instance();

    static const QString kKey;

private:
    DownloadedLetterAudioStore() : KeyedRecordStore(kKey) {}
};

} // namespace lectorio
