#pragma once

// "/analytics/<view>": one lens of the Analytics screen, its views stacked
// in one scrolling column under a bar with a back arrow and the lens title.

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace lectorio {

class BibleJsonService;

class BibleStudyStore;
class Router;

enum class AnalyticsView { referenceInsights, referenceTypeRadar, topicNetwork, topicTestamentRadar, topicHeatmap, topicReferenceHeatmap };

struct AnalyticsFocusConfig {
    QString title;
    QList<AnalyticsView> views;
};

// The lens of a view key, compared exactly: "references", "network",
// "heatmap", and any other key "Topic Links".
[[nodiscard]] AnalyticsFocusConfig configForView(const QString &view);
// The route's view parameter, "references" when it is missing.
[[nodiscard]] QString focusViewOrDefault(const QString &parameter);

class AnalyticsFocusScreen final : public QWidget {
    Q_OBJECT
public:
    AnalyticsFocusScreen(QString view, BibleStudyStore &store, BibleJsonService &text, Router &router,
                         QWidget *parent = nullptr);

    [[nodiscard]] const QString &view() const { return _view; }
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] QWidget *backButton() const { return _back; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // The lens's views, top to bottom.
    [[nodiscard]] const QList<QWidget *> &views() const { return _views; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _view;
    QString _title;
    QPointer<Router> _router;
    QWidget *_back;
    QScrollArea *_scroll;
    QList<QWidget *> _views;
};

} // namespace lectorio
