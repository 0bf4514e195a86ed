#pragma once

// How the read-aloud spread lays a chapter out: verses measured with their
// numbers and packed into pages of a text box, the two-page spread that
// holds the sounding verse, and the page widths around a fold.

#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QTextLayout;

namespace lectorio {

struct ReadAloudVerse {
    int number = 0;
    QString text;
};

using ReadAloudPages = QList<QList<int>>;

inline constexpr double kReadAloudFontSize = 26;
inline constexpr double kReadAloudLineHeight = 1.42;
// The verse box's padding (6 each side, 3 above and below) and the space under it.
inline constexpr double kReadAloudVerseSidePadding = 6;
inline constexpr double kReadAloudVerseExtra = 6 + 14;

// The reading style at 26 px in a family (the application font when empty).
[[nodiscard]] QFont readAloudBaseFont(const QString &family);
// The verse number (half the size, weight 800) and a space, then the text, laid
// out at a width, each line 1.42 times the font size high, times the text scale.
void layoutReadAloudVerse(QTextLayout &layout, const QFont &base, double textScale, const ReadAloudVerse &verse,
                          double width);
[[nodiscard]] double readAloudVerseHeight(const QFont &base, double textScale, const ReadAloudVerse &verse,
                                          double width);

// Pages of verse numbers: a verse goes onto the next page when it would
// overflow a page that already holds verses; a verse taller than a page gets one of its own.
[[nodiscard]] ReadAloudPages paginateReadAloud(const QFont &base, double textScale, const QList<ReadAloudVerse> &verses,
                                               double pageHeight, double textWidth);

// The same, kept per chapter, style and box: the spread asks again on every position tick.
class ReadAloudPaginationCache final {
public:
    [[nodiscard]] const ReadAloudPages &pages(const QString &chapterKey, const QFont &base, double textScale,
                                              const QList<ReadAloudVerse> &verses, double pageHeight, double textWidth);

private:
    QString _key;
    ReadAloudPages _pages;
};

// The even page index of the spread showing the first page that holds the
// sounding verse; 0 with no verse sounding or none holding it.
[[nodiscard]] int readAloudSpreadIndex(const ReadAloudPages &pages, std::optional<int> sounding);

// "Verse 4 of 31"; empty with no verse sounding.
[[nodiscard]] QString readAloudVerseCounter(std::optional<int> sounding, int lastVerse);

struct ReadAloudSpreadGeometry {
    double gutter = 40;
    double left = 0;
    double right = 0;
    double textWidth = 0;
    double textHeight = 0;
};

struct ReadAloudFold {
    double width = 0;
    // From the fold's left edge to the usable right edge.
    double toRightEdge = 0;
};

// A spread of width × height, split at the fold when there is one, in halves otherwise.
[[nodiscard]] ReadAloudSpreadGeometry readAloudSpreadGeometry(double width, double height,
                                                              std::optional<ReadAloudFold> fold);

} // namespace lectorio
