#pragma once

// The day's two featured cards: the analysis of the day (its passages, hook,
// theme bar or ready line and go button) and the topic analysis of the day
// (its verse, hook, topic chips, ready line and go button). Each is one tap
// target; the host decides what a tap starts.

#include "features/analyze/application/featured_topic.h"
#include "features/analyze/application/featured_verse.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class AnalyzeFeaturedShell;
class KitText;

class AnalyzeFeaturedCard final : public QWidget {
    Q_OBJECT
public:
    AnalyzeFeaturedCard(const FeaturedVerse &verse, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeFeaturedShell *shell() const { return _shell; }

private:
    AnalyzeFeaturedShell *_shell;
};

class AnalyzeTopicFeaturedCard final : public QWidget {
    Q_OBJECT
public:
    AnalyzeTopicFeaturedCard(const FeaturedTopicVerse &topicVerse, std::function<void()> onTap,
                             QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeFeaturedShell *shell() const { return _shell; }

private:
    AnalyzeFeaturedShell *_shell;
};

} // namespace lectorio
