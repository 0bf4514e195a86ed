#pragma once

// One journal entry's page at "/journal/<id>": its live ingest, the failed,
// refused or interrupted message with "Retry" and "Delete", the lock, a
// drawing, or the summary, under a header with the entry's title. It
// follows the store, so a finishing ingest passes on to the summary.

#include "features/journal/application/journal_detail_view.h"
#include "features/journal/presentation/widgets/journal_summary_panel.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AppServices;
class BibleStudyStore;
class JournalQuizView;
class JournalRecordingTabs;
class JournalReferencesView;
class JournalStore;
class JournalTranscriptView;
class PageHeader;
class Router;

// The header's "View transcript" button for the entry, or null.
[[nodiscard]] QWidget *journalTranscriptHeaderAction(QPointer<QWidget> context, const JournalEntry &entry);
// The whole transcript, selectable, in a sheet of 82 % of the window.
QCoro::Task<> showJournalTranscriptSheet(QPointer<QWidget> context, QString transcript);

class JournalEntryDetailScreen final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        JournalStore &journal;
        HymnAudioPlaybackStore &player;
        NoteEditorServices editor;
        // The reading translation and studies the passage analyses read; none in tests of the page alone.
        AppServices *app = nullptr;
    };
    JournalEntryDetailScreen(QString id, Router &router, Services services, QWidget *parent = nullptr);
    ~JournalEntryDetailScreen() override;

    [[nodiscard]] const QString &entryId() const { return _id; }
    [[nodiscard]] JournalDetailView view() const { return _view; }
    // None while no entry has the id.
    [[nodiscard]] PageHeader *header() const { return _header; }
    [[nodiscard]] QString headerTitle() const { return _headerTitle; }
    [[nodiscard]] QWidget *transcriptAction() const { return _transcriptAction; }
    [[nodiscard]] QWidget *content() const { return _content; }
    // The summary alone, or the first of a sermon's tabs.
    [[nodiscard]] JournalSummaryPanel *summaryPanel() const;
    // A sermon's four tabs and their pages; null for other views.
    [[nodiscard]] JournalRecordingTabs *recordingTabs() const;
    [[nodiscard]] JournalTranscriptView *transcriptView() const;
    [[nodiscard]] JournalReferencesView *referencesView() const;
    [[nodiscard]] JournalQuizView *quizView() const;

    QCoro::Task<> unlock();
    // Asks first; pops the page once the entry is gone.
    QCoro::Task<> deleteEntry();
    void retry();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void showHeader(const std::optional<JournalEntry> &entry);
    QWidget *buildContent(const JournalEntry &entry);
    QWidget *buildTabs(const JournalEntry &entry, JournalSummaryPanel *summary);
    void showEntryInTabs(const JournalEntry &entry);
    void watchForInterruption(const JournalEntry &entry);
    [[nodiscard]] JournalEmbedActions embedActions();

    QString _id;
    QPointer<Router> _router;
    QPointer<JournalStore> _journal;
    QPointer<HymnAudioPlaybackStore> _player;
    NoteEditorServices _editor;
    AppServices *_app;
    bool _unlocked = false;
    JournalDetailView _view = JournalDetailView::notFound;
    std::optional<JournalEntry> _shownEntry;
    bool _built = false;
    QString _headerTitle;
    bool _headerAction = false;
    PageHeader *_header = nullptr;
    QWidget *_transcriptAction = nullptr;
    QWidget *_content = nullptr;
    QTimer _interruption;
};

} // namespace lectorio
