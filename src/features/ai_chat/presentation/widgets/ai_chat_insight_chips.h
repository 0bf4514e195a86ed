#pragma once

// Next steps under a reply, drawn from its text: AI analyses of the
// passages it names ("ANALYZE", each asked to confirm first) and the
// user's study topics it mentions, or those its proposal applies
// ("TOPICS", each opening its page).

#include "services/ai_chat/verse_reference_detection.h"
#include "services/analysis/passage_ref.h"
#include "models/study/topic.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class AppServices;
class BibleStudyStore;
class Router;

enum class AiChatInsightKind { interpretiveWeight, compare, synthesis };

// One analysis chip: what it shows, what it asks and what it analyses.
struct AiChatInsight {
    AiChatInsightKind kind = AiChatInsightKind::interpretiveWeight;
    QString icon;
    QString label;
    QString sublabel;
    QString confirmation;
    QList<PassageRef> passages;
};

// The analysis chips of the references, in their order: up to three.
[[nodiscard]] QList<AiChatInsight> aiChatInsightsFor(const QList<DetectedVerse> &references);
[[nodiscard]] PassageRef aiChatPassageOf(const DetectedVerse &verse);

// The chip of one analysis: a label, an optional second line.
class AiChatInsightChip final : public TapSurface {
    Q_OBJECT
public:
    AiChatInsightChip(AiChatInsight insight, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const AiChatInsight &insight() const { return _insight; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AiChatInsight _insight;
};

struct AiChatInsightServices {
    AppServices *app = nullptr;
    QPointer<BibleStudyStore> study;
    QPointer<Router> router;
    // Asks before an analysis runs; true only for "Yes". The program's dialog unless set.
    std::function<QCoro::Task<bool>(QPointer<QWidget>, QString confirmation)> confirm;
    // Runs an analysis; the analyze hub's launchers unless set.
    std::function<void(QPointer<QWidget>, AiChatInsight)> launch;
};

class AiChatInsightChips final : public QWidget {
    Q_OBJECT
public:
    // With `appliedTopics` (the names a proposal of the reply tags), the topics are theirs, not the text's.
    AiChatInsightChips(const QString &text, QStringList appliedTopics, AiChatInsightServices services,
                       std::function<void()> onNavigate, QWidget *parent = nullptr);

    [[nodiscard]] QList<AiChatInsightChip *> analysisChips() const;
    [[nodiscard]] const QList<Topic> &topics() const { return _topics; }
    [[nodiscard]] QList<QWidget *> topicChips() const { return _topicChips; }

private:
    void rebuild();
    static QCoro::Task<> confirmAndLaunch(QPointer<AiChatInsightChips> self, AiChatInsight insight);

    QString _text;
    QStringList _appliedTopics;
    QList<DetectedVerse> _references;
    AiChatInsightServices _services;
    std::function<void()> _onNavigate;
    QList<Topic> _topics;
    // The topic list the mentions were found in: rebuilt only when it changes.
    QString _topicsKey;
    QList<QWidget *> _topicChips;
    QWidget *_body = nullptr;
};

} // namespace lectorio
