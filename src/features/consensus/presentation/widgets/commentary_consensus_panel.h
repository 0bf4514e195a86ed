#pragma once

// The analyses' frame around a comparison: a chip per passage, the passage's
// voices gathered, a plain text when there is nobody to compare, and the
// view that starts together with the analysis. Also the background
// comparison the analyses start once they are generated.

#include "features/consensus/application/commentary_consensus_passage.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AppServices;
class CommentaryConsensusView;

struct CommentaryConsensusPanelOptions {
    bool sideBySide = false;
    bool autoStart = false;
    std::function<void()> onGenerate;
};

class CommentaryConsensusPanel final : public QWidget {
    Q_OBJECT
public:
    CommentaryConsensusPanel(AppServices &services, QList<ConsensusPassage> passages,
                             CommentaryConsensusPanelOptions options = {}, QWidget *parent = nullptr);

    void selectPassage(int index);
    void setAutoStart(bool autoStart);
    [[nodiscard]] int selectedIndex() const { return _selected; }
    [[nodiscard]] CommentaryConsensusView *view() const { return _view; }

private:
    friend QCoro::Task<> showConsensusPanelVoices(QPointer<CommentaryConsensusPanel> panel, ConsensusPassage passage);
    void _rebuild();
    void _showVoices(const ConsensusPassage &passage, const QList<CommentaryVoice> &voices);

    AppServices &_services;
    QList<ConsensusPassage> _passages;
    CommentaryConsensusPanelOptions _options;
    int _selected = 0;
    QHash<ConsensusPassage, QList<CommentaryVoice>> _voices;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    CommentaryConsensusView *_view = nullptr;
};

// Reads the study store once and compares the passages' commentators in the background.
void prefetchVoicesFor(AppServices &services, QList<ConsensusPassage> passages);

} // namespace lectorio
