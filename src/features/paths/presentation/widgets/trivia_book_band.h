#pragma once

// One book of the journey map: its header with the finished count and, for a
// book with trivia chapters, a block with its plate and a compact chapter map.

#include "features/paths/presentation/widgets/trivia_chapter_path.h"
#include "models/commentary/plate_entry.h"
#include "services/bible/bible_canon.h"

namespace lectorio {

class TriviaBookBand final : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(std::optional<QRectF>)>;
    TriviaBookBand(CanonBook book, int number, QList<int> chapters, const TriviaProgressStore &store, bool holdsNext,
                   std::optional<PlateEntry> plate, std::optional<int> current, Open onOpen, TriviaPlayAt onPlay,
                   QWidget *parent = nullptr);
    // All chapters up to four; else four in a row from one before the current (the last four when finished).
    [[nodiscard]] static QList<int> preview(const QList<int> &chapters, std::optional<int> current);
    [[nodiscard]] QList<int> preview() const { return preview(_chapters, _current); }
    [[nodiscard]] const CanonBook &book() const { return _book; }
    [[nodiscard]] int number() const { return _number; }
    [[nodiscard]] bool holdsNext() const { return _holdsNext; }
    [[nodiscard]] QColor tint() const { return _tint(); }
    // "Coming soon", "done" or "3 / 5".
    [[nodiscard]] const QString &sideText() const { return _side; }
    [[nodiscard]] TriviaChapterPath *map() const { return _map; }
    [[nodiscard]] QWidget *headerControl() const { return _headerControl; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QColor _tint() const;
    QWidget *_header(const TriviaProgressStore &store);
    QWidget *_body(const TriviaProgressStore &store, std::optional<PlateEntry> plate, TriviaPlayAt onPlay);
    void _openFromBand();
    CanonBook _book;
    int _number;
    QList<int> _chapters;
    bool _holdsNext;
    std::optional<int> _current;
    Open _onOpen;
    QString _side;
    TriviaChapterPath *_map = nullptr;
    QWidget *_headerControl = nullptr;
};

} // namespace lectorio
