#pragma once

// "Historical attestation · <topic>": when, by whom and from which traditions
// a topic's letters were written — five figures, the bars per century, the
// word/definition split and one block per century. Nothing without a dated letter.

#include "features/topics/application/topic_century_buckets.h"

#include <QPointer>
#include <QWidget>

namespace lectorio {

class Router;
class TopicAttestationBarChart;
class TopicCenturyBlock;

// The five figures: one row from 480 pixels, else three over two.
class TopicStatTiles final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOneRowWidth = 480;

    explicit TopicStatTiles(const QList<TopicHistoryTile> &tiles, QWidget *parent = nullptr);

    [[nodiscard]] int rowCount() const { return width() >= kOneRowWidth ? 1 : 2; }
    [[nodiscard]] QList<QWidget *> tiles() const { return _tiles; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> _tiles;
};

class TopicHistoricalChart final : public QWidget {
    Q_OBJECT
public:
    TopicHistoricalChart(QString topicName, QList<TopicLetterSummary> letters, QList<LetterScriptureRef> refs,
                         QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] bool isEmpty() const { return _buckets.isEmpty(); }
    [[nodiscard]] const QList<CenturyBucket> &buckets() const { return _buckets; }
    [[nodiscard]] const QList<TopicHistoryTile> &tiles() const { return _tileTexts; }
    [[nodiscard]] TopicStatTiles *statTiles() const { return _statTiles; }
    [[nodiscard]] TopicAttestationBarChart *barChart() const { return _barChart; }
    [[nodiscard]] QList<TopicCenturyBlock *> blocks() const { return _blocks; }
    [[nodiscard]] QString undatedNote() const { return _undatedNote; }
    [[nodiscard]] bool hasSplit() const { return _hasSplit; }

private:
    QList<CenturyBucket> _buckets;
    QList<TopicHistoryTile> _tileTexts;
    TopicStatTiles *_statTiles = nullptr;
    TopicAttestationBarChart *_barChart = nullptr;
    QList<TopicCenturyBlock *> _blocks;
    QString _undatedNote;
    bool _hasSplit = false;
};

} // namespace lectorio
