#pragma once

// The citation sections under a reply's text: the letters tied to the
// first verse it names, the confession sections it cites, and the card of
// positions weighed on a disputed question. A letter or confession chip
// leaves the assistant and opens that page.

#include "features/ai_chat/application/ai_chat_confession_cite.h"
#include "features/ai_chat/application/assistant_positions.h"
#include "shared/widgets/gestures/icon_label_surface.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class AiChatResourceLetters;
class PersonalLetterRefsStore;
class Router;
class WrapLayout;

// A tinted pill with an icon before a one-line label cut with an ellipsis.
class AiChatCitationChip final : public IconLabelSurface {
    Q_OBJECT
public:
    static constexpr int kMaxLabelWidth = 240;

    AiChatCitationChip(QString icon, QString label, QColor (*tint)(), std::function<void()> onTap,
                       QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor (*_tint)();
};

// Where a chip goes: the router taken first, then the host closed, then the push.
struct AiChatChipNavigation {
    QPointer<Router> router;
    std::function<void()> onLeave;

    void open(const QString &location) const;
};

// "LETTERS": nothing until the reply's first verse brings letters (three at most).
class AiChatResourceChips final : public QWidget {
    Q_OBJECT
public:
    AiChatResourceChips(const QString &content, QPointer<PersonalLetterRefsStore> letterRefs,
                        AiChatChipNavigation navigation, QWidget *parent = nullptr);

    [[nodiscard]] QList<AiChatCitationChip *> chips() const;
    [[nodiscard]] bool isLoading() const;

private:
    void showLetters();

    AiChatResourceLetters *_letters;
    AiChatChipNavigation _navigation;
    bool _shown = false;
};

// "CONFESSIONS": one chip per citation with a route; nothing without one.
class AiChatConfessionChips final : public QWidget {
    Q_OBJECT
public:
    AiChatConfessionChips(const QList<AiChatConfessionCite> &citations, AiChatChipNavigation navigation,
                          QWidget *parent = nullptr);

    [[nodiscard]] QList<AiChatCitationChip *> chips() const;
};

struct AiChatPrevalenceLook {
    QString text;
    QColor colour;
};
[[nodiscard]] AiChatPrevalenceLook aiChatPrevalenceLook(AssistantPositionPrevalence prevalence);

// "REFORMED POSITIONS" over one row per position with its prevalence tag.
class AiChatPositionsCard final : public QWidget {
    Q_OBJECT
public:
    explicit AiChatPositionsCard(const AssistantPositions &positions, QWidget *parent = nullptr);

    // The texts shown, top to bottom, for checks and screen readers.
    [[nodiscard]] QStringList shownTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
