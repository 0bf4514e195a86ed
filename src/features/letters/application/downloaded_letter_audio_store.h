#pragma once

#include "models/letters/downloaded_letter_audio.h"

#include "services/library/keyed_record_list.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Which letter bodies have their whole narration on the device, kept
// device-wide under "downloaded_letter_audio_v1" in the order of first download.
class DownloadedLetterAudioStore final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static DownloadedLetterAudioStore &instance();

    static const QString kKey;

    // Loads once; an unreadable element is skipped and kept aside.
    QCoro::Task<> initialize();
    [[nodiscard]] bool isLoaded() const { return _loaded; }

    [[nodiscard]] bool isDownloaded(const QString &bodyId) const { return _records.contains(bodyId); }
    [[nodiscard]] std::optional<DownloadedLetterAudio> byId(const QString &bodyId) const { return _records.byId(bodyId); }
    [[nodiscard]] int count() const { return int(_records.records().size()); }
    [[nodiscard]] const QList<DownloadedLetterAudio> &records() const { return _records.records(); }

    // Each waits for the load first.
    QCoro::Task<> put(DownloadedLetterAudio record);
    // Writes and notifies only when a record was removed.
    QCoro::Task<> remove(QString bodyId);
    QCoro::Task<> clear();

    void resetForTesting();

Q_SIGNALS:
    void changed();

private:
    DownloadedLetterAudioStore() = default;
    QCoro::Task<> _persist();

    KeyedRecordList<DownloadedLetterAudio> _records;
    bool _loaded = false;
};

} // namespace lectorio
