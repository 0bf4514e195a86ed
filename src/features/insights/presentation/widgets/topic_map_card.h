#pragma once

// The "Topic Map" card: the scope's topic backbone on a ring. A tap on a
// topic focuses it (its edges and neighbours stand out, a line names its
// neighbours, an "Open" chip pulses beside it); a tap on the focus or the
// chip opens the topic's page; a tap on empty space clears the focus.

#include "features/insights/application/insights_scope.h"
#include "features/insights/application/topic_graph.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class InsightsCard;
class InsightsProviders;
class KitText;
class MemoCellSignals;
class OpenHintChip;
class Router;

// The pulse ring and the "Open" chip beside the focused node.
class TopicMapOpenHint final : public QWidget {
    Q_OBJECT
public:
    TopicMapOpenHint(QPointF centre, double radius, QString label, std::function<void()> onOpen, QWidget *parent);

    [[nodiscard]] static QRectF chipRect(const QSizeF &map, const QPointF &centre, double radius);
    [[nodiscard]] OpenHintChip *chip() const { return _chip; }
    [[nodiscard]] double pulse() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointF _centre;
    double _radius;
    OpenHintChip *_chip;
    AnimationController *_pulse;
};

// The painted map, 250 px high.
class TopicMapView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 250;

    TopicMapView(TopicGraph graph, std::function<void(std::optional<int>)> onTap, QWidget *parent = nullptr);

    void setFocusNode(std::optional<int> focus, std::function<void()> onOpen);
    [[nodiscard]] const TopicGraph &graph() const { return _graph; }
    [[nodiscard]] TopicMapOpenHint *hint() const { return _hint; }
    [[nodiscard]] QPointF centreOf(int node) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _placeHint();

    TopicGraph _graph;
    std::function<void(std::optional<int>)> _onTap;
    std::optional<int> _focus;
    std::function<void()> _onOpen;
    QPointer<TopicMapOpenHint> _hint;
};

class TopicMapCard final : public QWidget {
    Q_OBJECT
public:
    TopicMapCard(InsightsProviders &providers, Router *router, InsightsScope scope, QString scopeNote,
                 QWidget *parent = nullptr);

    void setScope(const InsightsScope &scope, const QString &scopeNote);

    [[nodiscard]] InsightsCard *card() const { return _card; }
    [[nodiscard]] TopicMapView *map() const { return _map; }
    [[nodiscard]] const std::optional<int> &focusNode() const { return _focus; }
    [[nodiscard]] QString focusLine() const;

    // The topic's detail page.
    static QString topicLocation(const QString &topicId);

private:
    void _watch();
    void _show();
    void _tapped(std::optional<int> node);
    void _open(int node);

    InsightsProviders &_providers;
    QPointer<Router> _router;
    InsightsScope _scope;
    QString _scopeNote;
    std::optional<int> _focus;
    std::optional<TopicGraph> _shownGraph;
    InsightsCard *_card;
    QPointer<TopicMapView> _map;
    QPointer<KitText> _focusLine;
    QPointer<MemoCellSignals> _watched;
};

} // namespace lectorio
