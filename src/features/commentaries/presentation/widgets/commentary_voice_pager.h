#pragma once

// The commentators on a verse, one card per voice, paged sideways, with the
// shared pager footer ("Previous commentator", "Next commentator") 6 px
// below when there is more than one. Each voice's card keeps its own state while the pager lives.

#include "services/commentators/commentary_voice.h"
#include "utils/one_shot_timer.h"

#include <QList>
#include <QWidget>

#include <functional>

class QStackedWidget;

namespace lectorio {

class CommentaryVoiceCard;
class PageViewController;
class PagerNavFooter;

struct CommentaryVoicePagerOptions {
    QString bookId;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    std::function<void(int page)> onPageChanged;
    std::function<void(const QString &location)> openLocation;
    OneShotTimers timers = eventLoopTimers();
};

class CommentaryVoicePager final : public QWidget {
    Q_OBJECT
public:
    CommentaryVoicePager(QList<CommentaryVoice> voices, CommentaryVoicePagerOptions options, QWidget *parent = nullptr);

    void setExpanded(bool expanded);
    [[nodiscard]] PageViewController *controller() const { return _controller; }
    [[nodiscard]] int page() const;
    [[nodiscard]] CommentaryVoiceCard *card(int index) const;
    [[nodiscard]] int count() const { return int(_cards.size()); }
    [[nodiscard]] PagerNavFooter *footer() const { return _footer; }

private:
    void showFooter(int page);

    CommentaryVoicePagerOptions _options;
    QStackedWidget *_stack;
    PageViewController *_controller;
    QList<CommentaryVoiceCard *> _cards;
    PagerNavFooter *_footer = nullptr;
};

} // namespace lectorio
