#pragma once

// "Topic Coverage by Book": the passages of one topic against all passages,
// on a radar of the books with most passages. Needs the KJV book list.

#include "features/analytics/presentation/widgets/analytics_card_parts.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QComboBox;

namespace lectorio {

class BibleJsonService;

class AnalyticsTextButton;
class BibleStudyStore;
class KitText;
class LoadingRing;
class RadarChart;
struct BibleIndex;

// Where the card reads the KJV book list: the list when loaded (else none)
// and the load that asks for it.
struct KjvIndexAccess {
    std::function<const BibleIndex *()> loadedIndex;
    std::function<QCoro::Task<>()> load;
};
// Through BibleJsonService.
[[nodiscard]] KjvIndexAccess bibleJsonKjvIndex(BibleJsonService &bibles);

// Runs the load and tells the card, if it is still there, whether it failed.
template <class Card> QCoro::Task<> awaitKjvIndex(QPointer<Card> card, std::function<QCoro::Task<>()> load)
{
    bool failed = false;
    try {
        QCoro::Task<> task = load();
        co_await std::move(task);
    } catch (...) {
        failed = true;
    }
    if (card)
        card->indexLoadEnded(failed);
}

class TopicTestamentRadar final : public AnalyticsCardFrame {
    Q_OBJECT
public:
    enum class View { loading, loadFailed, noTopics, chart };

    TopicTestamentRadar(BibleStudyStore &store, KjvIndexAccess kjv, QWidget *parent = nullptr);

    [[nodiscard]] View view() const { return _view; }
    [[nodiscard]] const std::optional<QString> &selectedTopicId() const { return _selectedTopicId; }
    [[nodiscard]] QComboBox *picker() const { return _picker; }
    [[nodiscard]] RadarChart *chart() const { return _chart; }
    [[nodiscard]] KitText *chartEmptyText() const { return _noBooks; }
    [[nodiscard]] KitText *messageText() const { return _message; }
    [[nodiscard]] AnalyticsTextButton *retryButton() const { return _retry; }

    // The end of a load of the book list.
    void indexLoadEnded(bool failed);

protected:
    // The picker's style sheet follows the palette.
    void changeEvent(QEvent *event) override;

private:
    void requestIndex();
    void refresh();
    void pickTopic(int index);
    void showOnly(View view);

    BibleStudyStore &_store;
    KjvIndexAccess _kjv;
    View _view = View::loading;
    bool _loadFailed = false;
    std::optional<QString> _selectedTopicId;
    QWidget *_chartPart;
    QComboBox *_picker = nullptr;
    RadarChart *_chart;
    KitText *_noBooks;
    LoadingRing *_ring;
    KitText *_message;
    AnalyticsTextButton *_retry;
};

} // namespace lectorio
