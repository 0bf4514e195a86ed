#pragma once

// "/analytics": the study's three counts, the four lenses and a short guide,
// in one scrolling column. A lens card pushes its "/analytics/<view>".

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AnalyticsFocusCard;
class AnalyticsGuideCard;
class AnalyticsSummaryRow;
class BibleStudyStore;
class Router;

class AnalyticsScreen final : public QWidget {
    Q_OBJECT
public:
    AnalyticsScreen(BibleStudyStore &store, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] AnalyticsSummaryRow *summary() const { return _summary; }
    [[nodiscard]] const QList<AnalyticsFocusCard *> &focusCards() const { return _cards; }
    [[nodiscard]] AnalyticsGuideCard *guide() const { return _guide; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyPadding();

    QPointer<Router> _router;
    QScrollArea *_scroll;
    QVBoxLayout *_column;
    AnalyticsSummaryRow *_summary;
    QList<AnalyticsFocusCard *> _cards;
    AnalyticsGuideCard *_guide;
};

} // namespace lectorio
