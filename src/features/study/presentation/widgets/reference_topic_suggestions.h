#pragma once

// "AI topic suggestions" under a saved passage: on request, topics the AI
// proposes for the passage that it does not carry yet, as chips; a tapped
// chip reuses the topic of that name or creates it, and assigns it to the
// passage.

#include "models/analysis/analysis_suggestions.h"
#include "models/study/bible_passage.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;

class ReferenceTopicSuggestions final : public QWidget {
    Q_OBJECT
public:
    // `referenceLabel` is the passage's formatted reference, which the suggestions are kept under.
    ReferenceTopicSuggestions(QString passageId, QString referenceLabel, BiblePassage passage,
                              QPointer<BibleStudyStore> store, BibleJsonService &text, QWidget *parent = nullptr);

    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] bool requested() const { return _requested; }
    [[nodiscard]] const std::optional<QString> &error() const { return _error; }
    [[nodiscard]] const QList<TopicSuggestion> &suggestions() const { return _suggestions; }
    // The suggestions the passage does not carry, in the service's order.
    [[nodiscard]] QList<TopicSuggestion> visibleSuggestions() const;
    // "Refresh" in the header, or null.
    [[nodiscard]] QWidget *refreshLink() const { return _refresh; }

    void suggest();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend QCoro::Task<> runReferenceTopicSuggestions(QPointer<ReferenceTopicSuggestions> panel);
    friend QCoro::Task<> addReferenceTopicSuggestion(QPointer<ReferenceTopicSuggestions> panel,
                                                     TopicSuggestion suggestion);

    void rebuild();
    // Only a change of the suggestions shown rebuilds: another store change
    // (a pull's syncing flag) must not replace a chip under the pointer.
    void storeChanged();
    [[nodiscard]] QWidget *buildBody();

    QString _passageId;
    QString _referenceLabel;
    BiblePassage _passage;
    QPointer<BibleStudyStore> _store;
    BibleJsonService &_text;
    bool _loading = false;
    bool _requested = false;
    std::optional<QString> _error;
    QList<TopicSuggestion> _suggestions;
    QVBoxLayout *_column;
    QWidget *_header = nullptr;
    QWidget *_refresh = nullptr;
    QWidget *_body = nullptr;
    int _chipWidth = 0;
    QStringList _shownNames;
};

} // namespace lectorio
