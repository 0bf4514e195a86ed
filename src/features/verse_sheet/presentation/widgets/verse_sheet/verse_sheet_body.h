#pragma once

// The body of the verse sheet, in the desktop inspector or the reader's
// bottom sheet: the header (assistant, Word/Verse, close; the reference with
// Share, Mark and Copy; the tab grid), then the selected tab's content or the
// mark picker. It keeps the sheet's state, loads the online commentaries and
// the confessions citing the verse, and reports its tab to reader telemetry.

#include "features/verse_sheet/application/verse_sheet_state.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_inputs.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class DrawerPanelTelemetry;
class VerseSheetTabBodies;
class VerseSheetTabGrid;

// The confessions citing the verse, as the Creeds tab shows them.
struct VerseConfessionLookup {
    enum class Status { pending, failed, ready };
    Status status = Status::pending;
    QList<ConfessionVerseHit> hits;
};

class AnimatedHeightBox;
class VerseSheetBody;

// The study store's passage of exactly the sheet's verse, made when missing;
// none when it cannot be made or the sheet went meanwhile.
QCoro::Task<std::optional<QString>> ensureVerseSheetPassage(QPointer<VerseSheetBody> body);

class VerseSheetBody final : public QWidget {
    Q_OBJECT
public:
    VerseSheetBody(VerseSheetInputs inputs, VerseSheetServices services, QWidget *parent = nullptr);
    VerseSheetBody(VerseSheetInputs inputs, VerseSheetServices services, const VerseSheetTabBodies &tabs,
                   QWidget *parent = nullptr);
    ~VerseSheetBody() override;

    [[nodiscard]] const VerseSheetInputs &inputs() const { return _inputs; }
    [[nodiscard]] const VerseSheetServices &services() const { return _services; }
    [[nodiscard]] const VerseSheetState &state() const { return _state; }

    // New inputs: the sheet starts over unless they name the same verse,
    // mark and opening commentaries.
    void setInputs(VerseSheetInputs inputs);

    // The installed entries of the verse, then the online ones.
    [[nodiscard]] QList<CommentaryEntry> commentaryEntries() const;
    [[nodiscard]] bool commentaryLoading() const;
    [[nodiscard]] const VerseConfessionLookup &confessionLookup() const { return _confessions; }

    void selectTab(VerseSheetTab tab);
    void toggleExpanded();
    // Opens or leaves the inline comparison of the commentators (desktop panel only).
    void toggleComparison();
    void setVoicePage(int page);
    void toggleReference(const QString &id);
    void clearReferences();
    // The reference-weight view of one chosen link replaces the Passages list; closing returns to it.
    void analyzeReference(ReferenceWeightTarget target);
    void closeReferenceWeight();
    // The synthesis of two to six chosen links replaces the list the same way.
    void synthesizeReferences(MultiReferenceTarget target);
    void closeMultiReference();
    void openMarkPicker();
    void closeMarkPicker();
    void askAssistant();
    void copyVerse();
    void close();

    [[nodiscard]] QWidget *header() const { return _header; }
    // Eases the header's height changes, anchored at the top.
    [[nodiscard]] AnimatedHeightBox *headerBox() const { return _headerBox; }
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] VerseSheetTabGrid *tabGrid() const { return _grid; }
    [[nodiscard]] double heightFactor() const { return _state.heightFactor(); }

Q_SIGNALS:
    void heightFactorChanged(double factor);
    // A tab kept across the sheet's rebuilds follows the flag from here.
    void expandedChanged(bool expanded);

private:
    friend QCoro::Task<> loadVerseSheetOnlineCommentaries(QPointer<VerseSheetBody> body, quint64 generation);
    friend QCoro::Task<> loadVerseSheetConfessions(QPointer<VerseSheetBody> body, quint64 generation);

    void _resetForInputs();
    void _rebuild();
    void _rebuildHeader();
    void _rebuildContent();
    // The key of a tab's analysis that outlives rebuilds, or empty.
    [[nodiscard]] QString keptContentKey() const;
    void _afterStateChange();
    void _emitHeightFactor();
    void _onStudyChanged();
    void _onOnlineCommentaries();
    [[nodiscard]] QWidget *_buildHeader();
    [[nodiscard]] std::function<void()> _counted(const QString &action, std::function<void()> run);

    VerseSheetInputs _inputs;
    VerseSheetServices _services;
    const VerseSheetTabBodies &_tabs;
    VerseSheetState _state;
    QList<CommentaryEntry> _online;
    VerseConfessionLookup _confessions;
    DrawerPanelTelemetry *_telemetry;
    std::optional<Markup> _markToEdit;
    double _shownFactor = 0;
    QVBoxLayout *_column;
    AnimatedHeightBox *_headerBox;
    QWidget *_header = nullptr;
    VerseSheetTabGrid *_grid = nullptr;
    QWidget *_content = nullptr;
};

} // namespace lectorio
