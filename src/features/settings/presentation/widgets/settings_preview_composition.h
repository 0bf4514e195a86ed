#pragma once

// What the reading settings' preview shows, as runs of text and inline
// marks: the opening of Mark 9 composed under the reading preferences, kept
// apart from the widgets that draw it.

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace lectorio {

class ReadingPreferencesStore;

struct PreviewVerse {
    int number = 0;
    QString text;
    bool redLetter = false;
    bool startsParagraph = false;
};

// Mark 9:1 and 9:2 in the King James Version.
[[nodiscard]] const std::array<PreviewVerse, 2> &previewVerses();
// The red of the words of Christ in the preview, whatever the palette.
inline constexpr QRgb kPreviewRedLetter = 0xFFB33A3A;

// The preferences the preview follows.
struct PreviewSettings {
    QString fontFamily;
    double fontSize = 17.0;
    int fontWeight = 400;
    bool justify = false;
    bool passageHeadings = false;
    bool chronologyRail = false;
    bool verseByVerse = false;
    bool pilcrows = false;
    bool redLetters = false;
    bool verseNumbers = true;
    bool dropCap = true;
    bool plateMarks = true;

    [[nodiscard]] static PreviewSettings of(const ReadingPreferencesStore &store);
};

// The palette colours the preview paints with.
struct PreviewColours {
    QColor text;
    QColor primary;
    QColor textSecondary;

    [[nodiscard]] static PreviewColours current();
};

enum class PreviewSpanKind { text, pilcrow, verseNumber, plateMark };

struct PreviewSpan {
    PreviewSpanKind kind = PreviewSpanKind::text;
    // The text of a text span, "¶ " of a pilcrow, the number of a verse number.
    QString text;
    QColor colour;

    friend bool operator==(const PreviewSpan &, const PreviewSpan &) = default;
};

// The colour of a verse's own text.
[[nodiscard]] QColor previewVerseColour(const PreviewVerse &verse, const PreviewSettings &settings,
                                        const PreviewColours &colours);
// Pilcrow, text, picture mark, as the settings ask.
[[nodiscard]] QList<PreviewSpan> inlineSpansForVerse(const PreviewVerse &verse, const PreviewSettings &settings,
                                                     const PreviewColours &colours);
// Both verses in one paragraph, each after its small number; one space between.
[[nodiscard]] QList<PreviewSpan> flowingParagraphSpans(const PreviewSettings &settings, const PreviewColours &colours);

// "¶ " when pilcrows are on and the verse starts a paragraph, then the
// number and a space when verse numbers are on; empty when both are off.
[[nodiscard]] QString flowMarker(const PreviewVerse &verse, const PreviewSettings &settings);
// The colour of the whole drop-cap text.
[[nodiscard]] QColor dropCapColour(const PreviewSettings &settings, const PreviewColours &colours);
// Verse 1, a space, verse 2's marker and verse 2: the text the drop cap lays out.
[[nodiscard]] QString dropCapFlowText(const PreviewSettings &settings);
// A chunk of the drop cap's text with the marker drawn as marks; none (plain
// text) when the marker is empty or not whole in the chunk.
[[nodiscard]] std::optional<QList<PreviewSpan>> flowChunkSpans(const QString &chunk, const QColor &chunkColour,
                                                               const QString &marker, const PreviewVerse &verse,
                                                               const PreviewSettings &settings,
                                                               const PreviewColours &colours);

} // namespace lectorio
