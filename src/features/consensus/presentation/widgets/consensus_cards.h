#pragma once

// The cards of the comparison: an expandable card that opens on a tap, the
// agreement and disagreement cards built on it, and the evidence list that
// an open card shows: each commentator's own words for the claim.

#include "services/commentators/commentary_voice.h"
#include "features/consensus/application/commentary_consensus_evidence.h"
#include "features/consensus/application/commentary_consensus_model.h"
#include "features/consensus/presentation/widgets/consensus_parts.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class PressSurface;

class ConsensusExpandableCard final : public QWidget {
    Q_OBJECT
public:
    // The claim keeps a tap on a link inside from toggling the card.
    using Build = std::function<QWidget *(const std::function<void()> &claim)>;

    ConsensusExpandableCard(Build header, Build collapsed, Build expanded, std::optional<QString> pill,
                            QWidget *parent = nullptr);
    // Opened or closed as a card of the same key was before a rebuild; told of each toggle.
    void setExpanded(bool expanded);
    void setOnToggled(std::function<void(bool expanded)> onToggled) { _onToggled = std::move(onToggled); }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    void toggle();
    [[nodiscard]] PressSurface *surface() const { return _surface; }

private:
    Build _buildHeader;
    Build _buildCollapsed;
    Build _buildExpanded;
    std::optional<QString> _pill;
    bool _expanded = false;
    PressSurface *_surface;
    std::function<void()> _fill;
    std::function<void(bool)> _onToggled;
};

struct ConsensusCardContext {
    QList<CommentaryVoice> voices;
    ConsensusSenseOf senseOf;
    ConsensusReadingOf readingOf;
};

[[nodiscard]] ConsensusExpandableCard *consensusAgreementCard(const ConsensusAgreement &agreement,
                                                              const ConsensusCardContext &context);
[[nodiscard]] ConsensusExpandableCard *consensusDisagreementCard(const ConsensusDisagreement &disagreement,
                                                                 const ConsensusCardContext &context);

// One row per commentator under a claim, 10 apart.
class ConsensusEvidenceList final : public QWidget {
    Q_OBJECT
public:
    ConsensusEvidenceList(const QList<int> &voiceNumbers, const ConsensusQuotes &quotes, const QString &claim,
                          const ConsensusCardContext &context, const std::function<void()> &tapClaim = {},
                          QWidget *parent = nullptr);
};

// The edition the text was taken from (or the pending message) and its link.
class ConsensusSourceLine final : public QWidget {
    Q_OBJECT
public:
    ConsensusSourceLine(const CommentaryVoice &voice, const std::function<void()> &claim, QWidget *parent = nullptr);
};

// The evidence text with the quoted words, when exact, in bold on a tint.
class ConsensusQuote final : public QWidget {
    Q_OBJECT
public:
    explicit ConsensusQuote(ConsensusEvidence evidence, QWidget *parent = nullptr);
    [[nodiscard]] const ConsensusEvidence &evidence() const { return _evidence; }
    [[nodiscard]] QString highlighted() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConsensusEvidence _evidence;
};

} // namespace lectorio
