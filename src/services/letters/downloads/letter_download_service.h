#pragma once

#include "models/letters/downloaded_letter.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The two parts a letter's download button saves or removes.
enum class LetterDownloadPart { text, audio };

// Saves and removes one letter's text and narration for offline use.
class LetterDownloadService final {
public:
    [[nodiscard]] static LetterDownloadService &instance();

    // The letter's catalogue object saved whole; none when the full library
    // does not hold it.
    QCoro::Task<std::optional<DownloadedLetter>> downloadText(QString letterId, qint64 nowMs);
    [[nodiscard]] bool isTextDownloaded(const QString &letterId) const;
    // The saved letter's body id, else the letter id.
    [[nodiscard]] QString bodyIdFor(const QString &letterId) const;
    QCoro::Task<> deleteText(QString letterId);
    // True when the whole narration is on the device afterwards.
    QCoro::Task<bool> downloadAudio(QString letterId, qint64 nowMs);
    QCoro::Task<> deleteAudio(QString letterId);
    // The narration first, then the text.
    QCoro::Task<> deleteLetter(QString letterId);

private:
    LetterDownloadService() = default;
};

} // namespace lectorio
