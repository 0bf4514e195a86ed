#pragma once

// Every book of the canon as a band, under "Old Testament" and "New Testament".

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

private:
    QWidget *_band(const CanonBook &book, int number, const TriviaIndex &index, const TriviaProgressStore &store);
    QWidget *_journeyHeader(const QString &title, const QList<CanonBook> &books, const TriviaIndex &index,
                            const TriviaProgressStore &store, bool first);
    std::optional<QString> _nextBookId;
    Open _onOpen;
    Play _onPlay;
    const TriviaPlateSource *_plates;
    QList<TriviaBookBand *> _bands;
    QStringList _headers;
};

// The book's trivia chapters, ascending.
[[nodiscard]] QList<int> triviaChaptersOf(const TriviaIndex &index, const QString &bookId);

} // namespace lectorio
