#pragma once

// The one view of a commentator comparison: it finds a cached answer or a
// run in flight for its voices, offers the compare button, shows the answer
// as it streams and the finished comparison.

#include "services/commentators/commentary_voice.h"
#include "features/consensus/application/commentary_consensus_model.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class ConsensusRun;

// What the result's cards keep across rebuilds, by key ("agree-0", "differ-1"):
// which are open and which have already faded in.
struct ConsensusCardMemory {
    QSet<QString> expanded;
    QSet<QString> shown;
};

struct CommentaryConsensusViewOptions {
    bool sideBySide = false;
    bool autoStart = false;
    std::optional<QString> note;
    std::function<void()> onGenerate;
};

class CommentaryConsensusView final : public QWidget {
    Q_OBJECT
public:
    enum class Phase { checking, idle, running, done, failed };

    CommentaryConsensusView(QString reference, QList<CommentaryVoice> voices, CommentaryConsensusViewOptions options = {},
                            QWidget *parent = nullptr);
    ~CommentaryConsensusView() override;

    [[nodiscard]] Phase phase() const { return _phase; }
    [[nodiscard]] const std::optional<CommentaryConsensus> &answer() const { return _answer; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return _error; }
    [[nodiscard]] const std::optional<QString> &selectedSense() const { return _selected; }
    [[nodiscard]] const ConsensusDigest &digest();
    [[nodiscard]] const QString &reference() const { return _reference; }
    // Turning autoStart on while idle starts a run.
    void setAutoStart(bool autoStart);
    // The user's tap on compare or "Try again".
    void compare();
    void selectSense(std::optional<QString> sense);

Q_SIGNALS:
    void phaseChanged(CommentaryConsensusView::Phase phase);

private:
    friend QCoro::Task<> loadCachedConsensus(QPointer<CommentaryConsensusView> view);
    friend QCoro::Task<> followConsensusRun(QPointer<CommentaryConsensusView> view, std::shared_ptr<ConsensusRun> run);

    void _attach(std::shared_ptr<ConsensusRun> run);
    void _joinStartedRun();
    void _setPhase(Phase phase);
    void _rebuild();

    QString _reference;
    QList<CommentaryVoice> _voices;
    CommentaryConsensusViewOptions _options;
    std::optional<ConsensusDigest> _digest;
    Phase _phase = Phase::checking;
    std::optional<CommentaryConsensus> _answer;
    std::optional<QString> _error;
    std::optional<QString> _selected;
    std::shared_ptr<ConsensusRun> _run;
    QMetaObject::Connection _previewConnection;
    bool _roseGrown = false;
    std::shared_ptr<ConsensusCardMemory> _cards = std::make_shared<ConsensusCardMemory>();
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
};

// The elements of the idle, failed and result states.
[[nodiscard]] QWidget *consensusIntro(const std::optional<QString> &note, std::function<void()> onCompare,
                                      std::function<void()> onGenerate, int totalVoices,
                                      const QList<CommentaryVoice> &digestVoices);
[[nodiscard]] QWidget *consensusFailure(const QString &message, std::function<void()> onRetry);

struct ConsensusResultInputs {
    std::function<void(std::optional<QString>)> onSelectSense;
    std::optional<CommentaryConsensus> answer;
    bool running = false;
    std::optional<QString> selectedSense;
    QList<CommentaryVoice> digestVoices;
    bool sideBySide = false;
    bool growRose = true;
    std::shared_ptr<ConsensusCardMemory> cards;
};
[[nodiscard]] QWidget *consensusResult(const ConsensusResultInputs &inputs);

} // namespace lectorio
