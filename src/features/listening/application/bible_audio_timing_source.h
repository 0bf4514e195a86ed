#pragma once

// Where a chapter's verse timing comes from: the downloaded file beside the
// chapter's recording, else the audio catalogue's timing address.

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleAudioTimingSource final {
public:
    // The document's text, or none when neither place has it. A downloaded
    // file that exists but cannot be read fails the task.
    static QCoro::Task<std::optional<QString>> fetchRaw(QString bookId, int chapter, QString translation);
    // The body of a GET as UTF-8 text; none on any failure.
    static QCoro::Task<std::optional<QString>> get(QString url);
};

} // namespace lectorio
