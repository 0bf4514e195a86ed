#pragma once

// Every level of one book's trivia journey on "/paths/trivia/book/:bookId":
// the book's strip with a back arrow, then a band of four chapters per
// level, opened scrolled to the level of the book's current chapter.

#include "utils/deferred_once.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QScrollArea;
class QRectF;

namespace lectorio {

class AssetPackStore;
class Router;
class TriviaJourneyStrip;
class TriviaLevelBand;
class TriviaProgressStore;

class TriviaBookJourneyScreen final : public QWidget {
    Q_OBJECT
public:
    // A level header of 46 px over a band of 420.
    static constexpr int kLevelStride = 466;

    // Null packs skip the plates; a null store is the process's.
    TriviaBookJourneyScreen(Router &router, QString bookId, AssetPackStore *packs = nullptr,
                            TriviaProgressStore *progress = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] const QString &bookId() const { return _bookId; }
    [[nodiscard]] QScrollArea *scroll() const { return _scroll; }
    [[nodiscard]] TriviaJourneyStrip *strip() const { return _strip; }
    [[nodiscard]] QList<TriviaLevelBand *> bands() const { return _bands; }
    // The centred text shown instead of the journey, if any.
    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool jumpScheduled() const { return _jumpScheduled; }

    void _jumpToLevel(int levelIndex);
    void _play(int chapter, std::optional<QRectF> origin);

private:
    void _build();
    [[nodiscard]] QWidget *_content();
    static QCoro::Task<> _loadPlates(QPointer<TriviaBookJourneyScreen> self, AssetPackStore *packs);

    QPointer<Router> _router;
    QString _bookId;
    TriviaProgressStore &_progress;
    QScrollArea *_scroll;
    TriviaJourneyStrip *_strip = nullptr;
    QList<TriviaLevelBand *> _bands;
    QString _message;
    bool _loading = true;
    bool _jumpScheduled = false;
    DeferredOnce _buildCall{this, [this] { _build(); }};
};

} // namespace lectorio
