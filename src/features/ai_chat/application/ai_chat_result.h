#pragma once

#include "features/ai_chat/application/ai_chat_confession_cite.h"
#include "features/ai_chat/application/ai_chat_feature_proposal.h"
#include "models/ai_chat/ai_chat_proposal.h"
#include "features/ai_chat/application/ai_chat_resource.h"
#include "features/ai_chat/application/assistant_positions.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One finished assistant reply: its visible text and the values of its cards.
struct AiChatResult final {
    // Without any directive block, stray tag or citation marker.
    QString text;
    std::optional<AiChatProposal> proposal;
    std::optional<AiChatFeatureProposal> featureProposal;
    QList<AiChatResource> resources;
    QList<AiChatConfessionCite> confessionCites;
    std::optional<AssistantPositions> positions;
    // The backend answered from its cache.
    bool cached = false;

    friend bool operator==(const AiChatResult &, const AiChatResult &) = default;
};

} // namespace lectorio
