#pragma once

// "Topic Distribution by Book": the ten most used topics against the books
// of the KJV index, as a painted grid that scrolls sideways. Waits for the
// KJV book list; read-only.

#include "features/analytics/presentation/widgets/topic_testament_radar.h"

#include <QWidget>

class QScrollArea;

namespace lectorio {

class BibleStudyStore;
class KitText;
class TopicHeatmapCanvas;

class TopicHeatmap final : public QWidget {
    Q_OBJECT
public:
    enum class View { empty, loading, loadFailed, chart };

    TopicHeatmap(BibleStudyStore &store, KjvIndexAccess kjv, QWidget *parent = nullptr);

    [[nodiscard]] View view() const { return _view; }
    [[nodiscard]] TopicHeatmapCanvas *canvas() const { return _canvas; }
    [[nodiscard]] QScrollArea *scroller() const { return _scroll; }
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString message() const;

    // The end of a load of the book list.
    void indexLoadEnded(bool failed);

private:
    void refresh();
    void requestIndex();
    void showOnly(View view);

    BibleStudyStore &_store;
    KjvIndexAccess _kjv;
    View _view = View::loading;
    bool _loading = false;
    bool _loadFailed = false;
    QWidget *_emptyCard;
    QWidget *_loadingCard;
    QWidget *_errorCard;
    QWidget *_chartCard;
    KitText *_emptyText;
    KitText *_subtitle;
    QScrollArea *_scroll;
    TopicHeatmapCanvas *_canvas;
};

} // namespace lectorio
