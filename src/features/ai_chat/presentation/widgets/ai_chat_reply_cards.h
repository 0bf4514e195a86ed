#pragma once

// The questions a reply can end with, each a card of buttons that only
// report their action string: link two passages (a proposal), hand
// something to another feature (a feature proposal) and what next once a
// link was made (a follow-up). The panel carries the actions out.

#include "features/ai_chat/application/ai_chat_feature_proposal.h"
#include "models/ai_chat/ai_chat_proposal.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AiChatCardButton;
class KitText;

using AiChatCardAction = std::function<void(const QString &action)>;

// "+ a note  +  Grace, Faith": what the proposal adds beyond the link; empty without extras.
[[nodiscard]] QString aiChatProposalExtras(const AiChatProposal &proposal);

// The full-width "Analyze Reference" button of a proposal card.
class AiChatAnalyzeConnectionButton final : public TapSurface {
    Q_OBJECT
public:
    explicit AiChatAnalyzeConnectionButton(std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Shared by the three cards: the title row, the body, the wrapping buttons.
class AiChatReplyCard : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QList<AiChatCardButton *> &buttons() const { return _buttons; }
    [[nodiscard]] AiChatCardButton *button(const QString &label) const;

protected:
    AiChatReplyCard(const QString &icon, QString title, double outlineAlpha, QWidget *parent);
    void addBody(QWidget *body);
    void addButtons(const QList<std::pair<QString, QString>> &labelsAndActions, const QStringList &icons,
                    AiChatCardAction onAction);

private:
    QString _title;
    QList<AiChatCardButton *> _buttons;
};

class AiChatProposalCard final : public AiChatReplyCard {
    Q_OBJECT
public:
    AiChatProposalCard(const AiChatProposal &proposal, AiChatCardAction onAction, QWidget *parent = nullptr);

    [[nodiscard]] QString passagesText() const;
    [[nodiscard]] QString extrasText() const;
    [[nodiscard]] AiChatAnalyzeConnectionButton *analyzeButton() const { return _analyze; }

private:
    KitText *_passages;
    KitText *_extras = nullptr;
    AiChatAnalyzeConnectionButton *_analyze;
};

class AiChatFeatureProposalCard final : public AiChatReplyCard {
    Q_OBJECT
public:
    // While writing, the card is a preview without buttons.
    AiChatFeatureProposalCard(const AiChatFeatureProposal &proposal, AiChatCardAction onAction, bool writing,
                              QWidget *parent = nullptr);

    [[nodiscard]] QString subjectText() const;
    [[nodiscard]] QString bodyText() const;
    [[nodiscard]] QString captionText() const;

private:
    KitText *_subject;
    KitText *_body = nullptr;
    KitText *_caption;
};

class AiChatFollowupCard final : public AiChatReplyCard {
    Q_OBJECT
public:
    explicit AiChatFollowupCard(AiChatCardAction onAction, QWidget *parent = nullptr);
};

} // namespace lectorio
