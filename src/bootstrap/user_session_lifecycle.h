#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>
#include <optional>

namespace lectorio {

class AiChatConversationsStore;
class AssetPackStore;
class BackendAuth;
class BibleLocationStore;
class BibleStudyStore;
class ConfessionReaderStore;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;
class JournalStore;
class PersonalHymnRefsStore;
class PersonalLetterRefsStore;
class PersonalLetterTopicsStore;
class ReminderPreferencesStore;
class TopicScanResultsStore;
class WidgetPreferencesStore;

// Brings the guest's keys into namespace `ns`; tells the user of any that could not be read and were kept aside.
QCoro::Task<> mergeGuestDataInto(QString ns);

// The stores that read per-user keys; the same instances the container hands out.
struct SessionLifecycleStores {
    QPointer<AssetPackStore> assetPacks;
    QPointer<BibleLocationStore> location;
    QPointer<BibleStudyStore> study;
    QPointer<ConfessionReaderStore> confessionReader;
    QPointer<JournalStore> journal;
    QPointer<PersonalHymnRefsStore> personalHymnRefs;
    QPointer<PersonalLetterRefsStore> personalLetterRefs;
    QPointer<PersonalLetterTopicsStore> personalLetterTopics;
    QPointer<ReminderPreferencesStore> reminderPreferences;
    QPointer<TopicScanResultsStore> topicScanResults;
    QPointer<WidgetPreferencesStore> widgetPreferences;
    QPointer<DevotionalProfileStore> devotionalProfile;
    QPointer<DevotionalReadingPlanStore> devotionalReadingPlan;
    QPointer<DevotionalStreakStore> devotionalStreak;
    QPointer<AiChatConversationsStore> aiChatConversations;
};

// Handles each change of the signed-in user strictly after the one before:
// switches the namespace, reloads every per-user store and starts the syncs.
// Every step's failure is logged and the handler goes on.
class UserSessionLifecycle final : public QObject {
    Q_OBJECT
public:
    using Step = std::function<QCoro::Task<>(SessionLifecycleStores)>;
    using NamespaceStep = std::function<QCoro::Task<>(QString)>;
    using Start = std::function<void(SessionLifecycleStores)>;

    struct Steps {
        Start checkAssetPacks;
        NamespaceStep migrate;
        Step reloadStudy;
        // In this order, each awaited.
        QList<Step> reloads;
        Step repushWidget;
        // Started without waiting, in this order.
        QList<Start> syncs;
    };

    [[nodiscard]] static Steps defaultSteps();

    explicit UserSessionLifecycle(SessionLifecycleStores stores, Steps steps = defaultSteps(), QObject *parent = nullptr);

    // Queues the handler for the user of an auth state (none when signed out).
    void enqueue(std::optional<QString> userId);
    void subscribe(BackendAuth &auth);
    [[nodiscard]] bool isIdle() const { return !_running && _queue.empty(); }

Q_SIGNALS:
    void handlerStarted(const QString &targetNamespace);
    void handlerFinished(const QString &targetNamespace);

private:
    static QCoro::Task<> drain(QPointer<UserSessionLifecycle> self);
    static QCoro::Task<> handle(QPointer<UserSessionLifecycle> self, std::optional<QString> userId);

    SessionLifecycleStores _stores;
    Steps _steps;
    std::deque<std::optional<QString>> _queue;
    bool _running = false;
};

// Subscribes to the backend client's auth-state changes; a later call drops
// the earlier subscription and its queue first.
void attachUserSessionLifecycle(SessionLifecycleStores stores);

} // namespace lectorio
