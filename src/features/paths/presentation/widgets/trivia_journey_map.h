#pragma once

// Every book of the canon as a band, under "Old Testament" and "New Testament".
// After an answer only the bands whose progress changed are built again.

#include "features/paths/application/trivia_bank.h"
#include "features/paths/presentation/widgets/trivia_chapter_path.h"
#include "services/bible/bible_canon.h"

namespace lectorio {

class TriviaBookBand;
class TriviaPlateSource;

class TriviaJourneyMap final : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const CanonBook &book, std::optional<QRectF> origin)>;
    using Play = std::function<void(const CanonBook &book, int chapter, std::optional<QRectF> origin)>;
    TriviaJourneyMap(QList<CanonBook> books, const TriviaIndex &index, const TriviaProgressStore &store,
                     std::optional<QString> nextBookId, Open onOpen, Play onPlay, const TriviaPlateSource *plates,
                     QWidget *parent = nullptr);
    [[nodiscard]] QList<TriviaBookBand *> bands() const { return _bands; }
    // "title|finished of total chapters" per testament header.
    [[nodiscard]] QStringList headerTexts() const { return _headers; }
    // Shows the progress of `store` with the same books, index and plates.
    void refresh(const TriviaIndex &index, const TriviaProgressStore &store, std::optional<QString> nextBookId);

private:
    // What a band shows of the progress.
    struct BandState {
        bool holdsNext = false;
        std::optional<int> current;
        int finished = 0;
        QList<TriviaChapterResult> shown;
        friend bool operator==(const BandState &, const BandState &) = default;
    };
    [[nodiscard]] BandState _stateOf(const CanonBook &book, const TriviaIndex &index,
                                     const TriviaProgressStore &store) const;
    TriviaBookBand *_band(const CanonBook &book, int number, const TriviaIndex &index, const TriviaProgressStore &store);
    void _addHeaders(const TriviaIndex &index, const TriviaProgressStore &store);
    QWidget *_journeyHeader(const QString &title, const QList<CanonBook> &books, const TriviaIndex &index,
                            const TriviaProgressStore &store, bool first);
    QList<CanonBook> _books;
    qsizetype _split = 0;
    std::optional<QString> _nextBookId;
    Open _onOpen;
    Play _onPlay;
    const TriviaPlateSource *_plates;
    QList<TriviaBookBand *> _bands;
    QList<BandState> _states;
    QStringList _headers;
    QList<QWidget *> _headerWidgets;
};

// The book's trivia chapters, ascending.
[[nodiscard]] QList<int> triviaChaptersOf(const TriviaIndex &index, const QString &bookId);

} // namespace lectorio
