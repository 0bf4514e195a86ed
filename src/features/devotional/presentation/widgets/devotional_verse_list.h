#pragma once

// The verses of a devotional passage, one tappable row each, painted in one
// widget over laid-out word rectangles. Words the translation's alignment
// ties to a studiable Strong's number open the lexeme sheet (a tap with
// underlines on, a 500 ms hold with them off). While the player plays this
// chapter the sounding verse is tinted and followed, unless the user has
// just scrolled, and a verse tap seeks the recording to it.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "models/bible/bible_verse_data.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

namespace lectorio {

class AnimationController;

// A lexical word the list offers.
struct DevotionalWordTap {
    int verse = 0;
    int occurrence = 0;
    QString word; // as written, punctuation kept
    QString key;  // normalised word, "|", occurrence
    QString strong;
    friend bool operator==(const DevotionalWordTap &, const DevotionalWordTap &) = default;
};

// One piece of a verse's display text: a word as written with its
// punctuation, lexical when the word map ties it to a studiable number.
struct DevotionalVersePiece {
    QString text;
    std::optional<DevotionalWordTap> word;
};

// The pieces of a verse text (cleaned for display) under a word map: each
// word's key is its normalised form and occurrence; without an entry for
// its own key it takes the number of the same word's first occurrence.
[[nodiscard]] QList<DevotionalVersePiece> devotionalVersePieces(const QString &text,
                                                                const QHash<QString, QString> &words, int verse);

// Where a piece's underline runs, as (start, length) in its text: under the
// word, not the punctuation or quotation marks around it ("world," → "world").
[[nodiscard]] std::pair<qsizetype, qsizetype> devotionalUnderlineSpan(const QString &piece);

struct DevotionalVerseListOptions {
    QList<BibleVerseData> verses;
    // Optional: a verse tap that sought no recording.
    std::function<void(int verse)> onVerseTap;
    double textSize = 16;
    QString translationId;
    QString bookId;
    int chapter = 0;
};

class DevotionalVerseList final : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 500;
    static constexpr qint64 kFollowPauseMs = 6000;
    static constexpr double kFollowAlignment = 0.3;

    DevotionalVerseList(DevotionalScriptureServices services, DevotionalVerseListOptions options,
                        QWidget *parent = nullptr);
    ~DevotionalVerseList() override;

    // One piece of a laid-out row, in content coordinates.
    struct Piece {
        QString text;
        QRectF box;
        std::optional<DevotionalWordTap> word;
    };
    struct Row {
        int verse = 0;
        double top = 0;
        double height = 0;
        bool built = false;
        QList<Piece> pieces;
        QRectF number;
    };

    [[nodiscard]] const QList<Row> &rows() const { return _rows; }
    // The row's lexical words in reading order; empty before it is built and aligned.
    [[nodiscard]] QList<DevotionalWordTap> wordsOf(int verse) const;
    // Where a row's piece of this text (the n-th of its kind) sits, in viewport coordinates.
    [[nodiscard]] std::optional<QRectF> pieceRect(int verse, const QString &text, int nth = 0) const;
    [[nodiscard]] std::optional<QRectF> rowRect(int verse) const;
    [[nodiscard]] bool isBuilt(int verse) const;
    [[nodiscard]] bool alignmentRequested(int verse) const { return _requested.contains(verse); }
    [[nodiscard]] std::optional<int> followedVerse() const { return _followed; }
    [[nodiscard]] int estimatedJumps() const { return _estimatedJumps; }
    [[nodiscard]] qint64 followPauseEnd() const { return _followPauseEnd; }
    [[nodiscard]] double contentHeight() const;

    // Stores a verse's word map and lays the row out again.
    void _setStrongs(int verse, const QHash<QString, QString> &map);
    // True when the player plays this chapter with its timing: it was sought.
    bool _seekAudioToVerse(int verse);
    void _noteUserScroll();
    void _followActiveVerse(std::optional<int> verse);

Q_SIGNALS:
    // A lexical word was opened in the lexeme sheet.
    void wordOpened(const lectorio::DevotionalWordTap &word);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _relayoutAll();
    void _buildRowsInReach();
    void _buildRow(Row &row);
    void _restack();
    void _updateRange();
    void _ensureAlignment(int verse);
    void _scrollVerseIntoView(int verse, int attempt = 0);
    void _openWord(const DevotionalWordTap &word);
    void _tapAt(QPointF content);
    [[nodiscard]] double _rowWidth() const;
    [[nodiscard]] double _estimatedHeight(const BibleVerseData &verse) const;
    [[nodiscard]] const Piece *_wordAt(QPointF content) const;
    [[nodiscard]] std::optional<int> _verseAt(QPointF content) const;
    [[nodiscard]] bool _underlinesOn() const;
    [[nodiscard]] std::optional<int> _soundingVerse() const;
    static QCoro::Task<> _align(QPointer<DevotionalVerseList> self, int verse);

    DevotionalScriptureServices _services;
    DevotionalVerseListOptions _options;
    QList<Row> _rows;
    QHash<int, qsizetype> _rowIndex;
    QHash<int, QHash<QString, QString>> _alignment;
    QSet<int> _requested;
    qint64 _followPauseEnd = 0;
    std::optional<int> _followed;
    int _estimatedJumps = 0;
    // The sounding row's tint: from the old verse to the new one.
    AnimationController *_tint;
    std::optional<int> _tintFrom;
    std::optional<int> _tintTo;
    AnimationController *_glide;
    double _glideFrom = 0;
    double _glideTo = 0;
    // Press tracking: hold, tap or drag.
    QTimer _hold;
    std::optional<QPointF> _pressAt;
    std::optional<DevotionalWordTap> _pressWord;
    double _pressValue = 0;
    bool _held = false;
    bool _dragging = false;
    int _layoutWidth = -1;
};

} // namespace lectorio
