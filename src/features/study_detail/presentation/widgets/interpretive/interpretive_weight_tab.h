#pragma once

// The study detail's "Interpretive Analysis" mode: the header with "Save",
// the passage's analysis on one page (wide from 880), the commentators'
// comparison that starts once an analysis shows, and the installed sources.

#include "features/analysis/application/stored_analysis.h"
#include "features/study_detail/presentation/widgets/study_detail_services.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;
class CommentaryConsensusPanel;
class InterpretiveHeader;
class InterpretiveSources;
class InterpretiveWeightSection;

// Appends what the note lacks; true when something was written (tests fail it in its place).
using InterpretiveAppendBlocks =
    std::function<QCoro::Task<bool>(QPointer<BibleStudyStore> store, QList<NoteBlock> blocks, QString passageId, QString title)>;

class InterpretiveWeightTab final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 880;

    InterpretiveWeightTab(QString passageId, StudyDetailServices services, InterpretiveAppendBlocks append = {},
                          QWidget *parent = nullptr);

    [[nodiscard]] const QString &passageId() const { return _passageId; }
    [[nodiscard]] bool isWide() const { return _wide; }
    [[nodiscard]] bool isSaving() const { return _saving; }
    [[nodiscard]] bool isSaved() const { return _saved; }
    // Turns true once an analysis shows.
    [[nodiscard]] bool isReady() const { return _ready; }
    [[nodiscard]] const QString &translation() const { return _translation; }
    [[nodiscard]] InterpretiveHeader *header() const { return _header; }
    [[nodiscard]] InterpretiveWeightSection *section() const { return _section; }
    [[nodiscard]] CommentaryConsensusPanel *voices() const { return _voices; }
    [[nodiscard]] InterpretiveSources *sources() const { return _sources; }
    [[nodiscard]] QScrollArea *scroll() const { return _scroll; }
    // "Passage not found." when the store has no such passage.
    [[nodiscard]] QString hintText() const;

    void save();

    friend QCoro::Task<> saveInterpretiveToStudy(QPointer<InterpretiveWeightTab> tab);
    friend QCoro::Task<> loadInterpretiveText(QPointer<InterpretiveWeightTab> tab, quint64 generation);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void rebuildHeader();
    void markReady();
    void recordRun(const InterpretiveWeight &weight);

    QString _passageId;
    StudyDetailServices _services;
    InterpretiveAppendBlocks _append;
    bool _wide = false;
    bool _saving = false;
    bool _saved = false;
    bool _ready = false;
    bool _passageShown = false;
    bool _sized = false;
    QString _translation;
    quint64 _textGeneration = 0;
    QVBoxLayout *_outer;
    QWidget *_body = nullptr;
    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_list = nullptr;
    class InterpretiveCenteredHint *_hint = nullptr;
    InterpretiveHeader *_header = nullptr;
    InterpretiveWeightSection *_section = nullptr;
    CommentaryConsensusPanel *_voices = nullptr;
    InterpretiveSources *_sources = nullptr;
};

// The passage's text in the analysis translation: its own when they agree
// (any case), else the Bible text, else its own when that is blank or fails.
QCoro::Task<QString> interpretiveAnalysisText(BibleJsonService &text, BiblePassage passage, QString translation);

} // namespace lectorio
