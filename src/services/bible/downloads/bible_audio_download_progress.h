#pragma once

#include <QString>

namespace lectorio {

// How far a translation's audio download has come.
struct BibleAudioDownloadProgress final {
    // Share of the books done, the current book's share of chapters counted.
    double fraction = 0.0;
    // Books handled before the current one.
    int booksDone = 0;
    int bookTotal = 0;
    // The book being downloaded; "" before the first.
    QString bookName;

    friend bool operator==(const BibleAudioDownloadProgress &, const BibleAudioDownloadProgress &) = default;
};

} // namespace lectorio
