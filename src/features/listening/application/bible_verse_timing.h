#pragma once

// The verse timing of one chapter recording ("bible-verse-timing-v1"): when
// each verse starts and ends, in milliseconds from the start of the file.

#include <QString>
#include <QList>

#include <chrono>
#include <optional>

namespace lectorio {

struct VerseSpan {
    int verse = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;

    friend bool operator==(const VerseSpan &, const VerseSpan &) = default;
};

class BibleVerseTiming final {
public:
    // None for any fault: not JSON, not an object, another format tag, no
    // "verses" array, no valid span, a descriptive key of the wrong type.
    // A span that is not an object of three integers is skipped. Never throws.
    [[nodiscard]] static std::optional<BibleVerseTiming> tryParse(const QString &text);

    // The last span starting at or before the position (gaps and the time
    // after the last end belong to the verse before); none before the first.
    [[nodiscard]] std::optional<int> verseAt(qint64 positionMs) const;
    // The start of the verse's first span in document order.
    [[nodiscard]] std::optional<std::chrono::milliseconds> startOf(int verse) const;

    [[nodiscard]] const QList<VerseSpan> &spans() const { return _spans; }

private:
    explicit BibleVerseTiming(QList<VerseSpan> spans) : _spans(std::move(spans)) {}

    QList<VerseSpan> _spans;
};

} // namespace lectorio
