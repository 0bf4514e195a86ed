#pragma once

// What the study detail's views reach: the stores, the router, and the two
// analysis launchers (tests capture the requests in their place).

#include "features/analysis/application/multi_reference_request.h"
#include "features/analysis/application/reference_weight_request.h"
#include "features/analysis/presentation/screens/topic_verse_weight_view.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace lectorio {

class AppServices;
class BibleJsonService;
class BibleStudyStore;
class Router;
class TranslationStore;

struct StudyDetailServices {
    QPointer<BibleStudyStore> store;
    QPointer<TranslationStore> translations;
    QPointer<Router> router;
    AppServices *app = nullptr;
    // The passages' text in other translations and their cross references; always given.
    BibleJsonService *text = nullptr;
    std::function<void(QWidget *context, ReferenceWeightRequest)> openPairAnalysis;
    std::function<void(QWidget *context, MultiReferenceRequest)> openSynthesis;
    // Completes when the analysis sheet closes.
    std::function<QCoro::Task<>(QWidget *context, TopicVerseRequest)> openTopicWeight;

    void push(const QString &location) const;
    [[nodiscard]] QString readingTranslation() const;
};

// The selected link ids of a study, in the order chosen, at most six.
class StudyRefSelection final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const QList<QString> &ids() const { return _ids; }
    [[nodiscard]] bool isEmpty() const { return _ids.isEmpty(); }
    [[nodiscard]] bool contains(const QString &id) const { return _ids.contains(id); }
    // Removes a selected id; adds another only below the limit.
    void toggle(const QString &id);
    void clear();

Q_SIGNALS:
    void changed();

private:
    QList<QString> _ids;
};

} // namespace lectorio
