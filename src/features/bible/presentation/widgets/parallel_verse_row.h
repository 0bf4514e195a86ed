#pragma once

// The second translation's verse beneath a verse of parallel reading: its
// label in the number column (or inline before the text without one), a
// thin leading border, then the text in the secondary colour. Its height at
// a width is known without building it.

#include "features/reader_core/application/verse_token_assembly.h"
#include "models/bible/bible_verse_data.h"
#include "services/bible/versification.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace lectorio {

class VerseTokenAssembly;

inline const QString kParallelPendingText = QStringLiteral("…");
inline const QString kParallelNotIncludedText = QStringLiteral("Not included in this edition.");
// A failed chapter says why instead of waiting on "…": offline, else not in this edition.
inline const QString kParallelOfflineText = QStringLiteral("Unavailable offline.");

// The reader's marks on a word of the row: the characters of `text` it
// covers and what the marks make of it.
struct ParallelMarkedWord {
    int start = 0;
    int length = 0;
    // A space between marked words: underlined, never washed on its own.
    bool blank = false;
    VerseMarkDecoration decoration;
};

struct ParallelVerseRowData {
    QString label;
    // The text shown, the label before it when inline.
    QString text;
    bool italic = false;
    QString semanticLabel;
    bool rightToLeft = false;
    // The verse-number column; 0 or less puts the label inline.
    double labelWidth = 0.0;
    QFont font;
    QColor colour;
    double lineHeight = 1.55;
    QFont labelFont;
    QColor labelColour;
    // Quotations at the heavier weight, small capitals, the inline label, the marks' ink.
    QList<QTextLayout::FormatRange> formats;
    // Washed, outlined, underlined or inked as the reader draws them in a verse of its own.
    QList<ParallelMarkedWord> marks;
};

// A verse another row shows already.
inline const QString kParallelShownWithText = QStringLiteral("With verse %1.");

struct ParallelVerseSource {
    QString translationId;
    QString bookId;
    // The reading translation's verse the row stands under.
    int chapter = 0;
    int verse = 0;
    // The second translation's verses the row shows, by its own numbers, each
    // whole or only its title or what follows it; none where another row shows them.
    QList<VersePlace> places;
    // The reading verse whose row shows them when none are left here.
    int shownWith = 0;
    // The reading font family and size of the preferences.
    QString fontFamily;
    double readingSize = 17.0;
    double labelWidth = 0.0;
    // The chapter's last load failed, and whether it failed for want of a connection.
    bool loadFailed = false;
    bool offline = false;
};

// The second translation's chapter by number; none while it is not loaded.
using ParallelChapterLookup = std::function<const QMap<int, BibleVerseData> *(int chapter)>;

// The reader's marks on the tokens of a verse of the second translation, by
// its own numbers, in a chapter of that many verses.
using ParallelMarkLookup = std::function<QHash<int, VerseMarkDecoration>(
    const VerseTextSource &verse, const QList<VerseInteractiveToken> &tokens, int chapterVerseCount)>;

// The row of a verse.
[[nodiscard]] ParallelVerseRowData parallelVerseRowData(const ParallelVerseSource &source,
                                                        const ParallelChapterLookup &chapters,
                                                        const VerseTokenAssembly &typography,
                                                        const ParallelMarkLookup &marks = {});

class ParallelVerseRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kLabelDrop = 5.0;
    static constexpr double kLabelGap = 10.0;
    static constexpr double kBorderWidth = 2.0;
    static constexpr double kTextGap = 10.0;
    // Between the verse and the row.
    static constexpr double kTopGap = 4.0;

    explicit ParallelVerseRow(QWidget *parent = nullptr);

    void bind(std::shared_ptr<const ParallelVerseRowData> data);
    [[nodiscard]] const ParallelVerseRowData &data() const { return *_data; }
    [[nodiscard]] static double measure(const ParallelVerseRowData &data, double width);

    // Where the parts stand at the current width.
    [[nodiscard]] QRectF labelRect() const;
    [[nodiscard]] QRectF borderRect() const;
    [[nodiscard]] QRectF textRect() const;
    // The label's font after scaling it to fit its column.
    [[nodiscard]] QFont shownLabelFont() const;
    // Right-to-left text is laid out so only beside a label column.
    [[nodiscard]] bool laidOutRightToLeft() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<const ParallelVerseRowData> _data;
};

} // namespace lectorio
