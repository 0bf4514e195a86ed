/*
 * Declares a widget that keeps a reference to the study store beside its own filter state, topic
 * query and plan. The accessors hand out that state and the child widgets for reading, while
 * changes go through the public actions, which the controls use too. The private refresh and
 * arrange steps stay out of callers' reach, so nobody outside decides when the ring, chips or
 * suggestions are rebuilt.
 */
#pragma once

// "Topic Network Explorer": the most connected topics of the study on a
// ring, joined where they share passages, with a topic search that filters
// the ring, a passage search, and the passages carrying every tapped topic.

#include "features/analytics/application/topic_network.h"

#include <QScrollArea>
#include <QWidget>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class KitText;
class NetworkPassageList;
class NetworkSearchField;
class TopicNetworkCanvas;

class TopicCircularNetwork final : public QWidget {
    Q_OBJECT
public:
    explicit TopicCircularNetwork(BibleStudyStore &store, TopicNetworkSettings settings = {}, QWidget *parent = nullptr);

    // The state, query and plan come back as references to the members, not as snapshots. They
    // show later changes and end with the widget, so copy what must be compared before and after
    // an action.
    [[nodiscard]] const TopicNetworkState &state() const { return _state; }
    [[nodiscard]] const QString &topicQuery() const { return _topicQuery; }
    [[nodiscard]] const TopicNetworkPlan &plan() const { return _plan; }
    [[nodiscard]] bool showsEmptyCard() const;
    [[nodiscard]] bool twoColumns() const { return _twoColumns; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] TopicNetworkCanvas *canvas() const { return _canvas; }
    [[nodiscard]] NetworkSearchField *topicSearch() const { return _topicSearch; }
    [[nodiscard]] NetworkSearchField *passageSearch() const { return _passageSearch; }
    [[nodiscard]] QWidget *suggestions() const { return _suggestions; }
    [[nodiscard]] QWidget *chips() const { return _chipStrip; }
    [[nodiscard]] NetworkPassageList *passageList() const { return _passages; }

    // The user's actions, as the controls run them.
    void toggleNode(const QString &topicId);
    void chooseSuggestion(const Topic &topic);
    void removeFilter(const QString &topicId);
    void setTopicQuery(const QString &query);
    void setPassageQuery(const QString &query);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void refreshSuggestions();
    void refreshChips();
    void arrange();

    // Held by reference, so the store must outlive the widget.
    BibleStudyStore &_store;
    TopicNetworkSettings _settings;
    TopicNetworkState _state;
    QString _topicQuery;
    TopicNetworkPlan _plan;
    bool _twoColumns = false;
    // These pointers have no initialisers, unlike _twoColumns, so the constructor has to set each
    // one before anything reads it.
    QWidget *_empty;
    QWidget *_content;
    QBoxLayout *_columns;
    QWidget *_left;
    QWidget *_right;
    NetworkSearchField *_topicSearch;
    QWidget *_suggestions;
    QVBoxLayout *_suggestionRows;
    QScrollArea *_chipStrip;
    NetworkSearchField *_passageSearch;
    KitText *_status;
    TopicNetworkCanvas *_canvas;
    NetworkPassageList *_passages;
};

} // namespace lectorio
