#pragma once

// Carries out an accepted assistant proposal on the study store: links the
// two passages, writes the note and tags the topics.

#include "models/ai_chat/ai_chat_proposal.h"
#include "models/study/reference_link.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace lectorio {

class BibleStudyStore;

struct AiChatProposalResult final {
    QString fromPassageId;
    // "Done — linked John 3:16 ↔ Numbers 21:9, added a note, tagged 2 topics."
    QString summary;
    QString toPassageId;
};

class ProposalExecutionException final : public std::runtime_error {
public:
    explicit ProposalExecutionException(const QString &message) : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};

class AiChatProposalExecutor final {
public:
    AiChatProposalExecutor() = delete;

    // Parses both references before creating either passage: a proposal that
    // fails with ProposalExecutionException ("Couldn't locate …") changes nothing.
    static QCoro::Task<AiChatProposalResult> run(AiChatProposal proposal, QPointer<BibleStudyStore> store);

    // The passage of the reference in "kjv", made when missing; none when it cannot be.
    static QCoro::Task<std::optional<QString>> _resolvePassage(QPointer<BibleStudyStore> store, QString reference);
    // The topic the name means (topicNamed), else a new one in the palette colour of the position.
    static QCoro::Task<std::optional<QString>> _topicId(QPointer<BibleStudyStore> store, QString name, int position);
    // An exact type name, else the letters a–z of the lower-cased name, else related.
    [[nodiscard]] static ReferenceType _mapType(const QString &name);
};

} // namespace lectorio
