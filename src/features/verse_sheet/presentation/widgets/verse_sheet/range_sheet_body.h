#pragma once

// The range sheet: the body the reader's bottom sheet shows for a selection
// over several verses of one chapter. The action row, the range's label and
// the tab bar sit above the current tab's list (commentaries, references,
// topics, notes, studies) or the mark picker. It keeps the sheet's state,
// loads the online commentaries of the verses read and reports its tab to
// reader telemetry.

#include "features/verse_sheet/application/range_sheet_state.h"
#include "features/reader_core/application/word_selection/reader_word_surfaces.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_inputs.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class AnimatedHeightBox;
class BibleTelemetry;
class DrawerPanelTelemetry;
class RangeSheetTabBar;

struct RangeSheetInputs {
    VerseSheetSurface surface = VerseSheetSurface::bottomSheet;
    ReaderStudyRange range;
    QString bookName;
    std::function<void()> onClose;
    std::function<void()> onCopy;
    // Empty: "Share" is hidden.
    std::function<void()> onShare;
    // The reader's own new-study flow from its selection; the sheet's range while empty.
    std::function<void(QWidget *context)> onNewStudy;
};

class RangeSheetBody;

// The study store's passage of exactly the range, made when missing; none
// when it cannot be made or the sheet went meanwhile.
QCoro::Task<std::optional<QString>> ensureRangeSheetPassage(QPointer<RangeSheetBody> body);

class RangeSheetBody final : public QWidget {
    Q_OBJECT
public:
    // Counts go to the process's reader telemetry unless one is given.
    RangeSheetBody(RangeSheetInputs inputs, VerseSheetServices services, BibleTelemetry *telemetry = nullptr,
                   QWidget *parent = nullptr);
    ~RangeSheetBody() override;

    [[nodiscard]] const RangeSheetInputs &inputs() const { return _inputs; }
    [[nodiscard]] const ReaderStudyRange &range() const { return _inputs.range; }
    [[nodiscard]] const VerseSheetServices &services() const { return _services; }
    [[nodiscard]] const RangeSheetState &state() const { return _state; }
    // "Romans 8:28–30".
    [[nodiscard]] QString label() const;

    // The installed entries of the verses read, then the online ones.
    [[nodiscard]] QList<CommentaryEntry> commentaryEntries() const;
    [[nodiscard]] bool commentaryLoading() const { return _onlineLoading; }

    void selectTab(RangeTab tab);
    void toggleExpanded();
    void toggleReference(const QString &id);
    void clearReferences();
    void analyzeReference(ReferenceWeightTarget target);
    void closeReferenceWeight();
    void openSynthesis(MultiReferenceTarget target);
    void closeSynthesis();
    void openMarkPicker();
    void closeMarkPicker();
    void askAssistant();
    // Makes the range's passage, lets the user connect it, then opens its study.
    void startNewStudy();

    [[nodiscard]] QWidget *header() const { return _header; }
    [[nodiscard]] AnimatedHeightBox *headerBox() const { return _headerBox; }
    [[nodiscard]] RangeSheetTabBar *tabBar() const { return _tabBar; }
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] double heightFactor() const { return _state.heightFactor(); }

Q_SIGNALS:
    void heightFactorChanged(double factor);

private:
    friend QCoro::Task<> loadRangeOnlineCommentaries(QPointer<RangeSheetBody> body, quint64 generation);

    void _loadOnline();
    void _rebuild();
    void _rebuildHeader();
    void _rebuildContent();
    void _emitHeightFactor();
    void _onStudyChanged();
    [[nodiscard]] QWidget *_buildHeader();
    [[nodiscard]] std::function<void()> _counted(const QString &action, std::function<void()> run);

    RangeSheetInputs _inputs;
    VerseSheetServices _services;
    RangeSheetState _state;
    QList<CommentaryEntry> _online;
    bool _onlineLoading = true;
    quint64 _loadGeneration = 0;
    BibleTelemetry &_readerTelemetry;
    DrawerPanelTelemetry *_telemetry;
    double _shownFactor = 0;
    QVBoxLayout *_column;
    AnimatedHeightBox *_headerBox;
    QWidget *_header = nullptr;
    RangeSheetTabBar *_tabBar = nullptr;
    QWidget *_content = nullptr;
};

// The current tab's list (range_sheet_lists_view.cpp).
[[nodiscard]] QWidget *buildRangeSheetTab(RangeSheetBody &body);
// The key of the reference analysis or synthesis the references tab shows; empty without one.
[[nodiscard]] QString rangeSheetAnalysisKey(const RangeSheetBody &body);

} // namespace lectorio
