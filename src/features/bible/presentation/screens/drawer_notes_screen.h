#pragma once

// "/notes": every study note, changed last first, revealed 25 at a time as
// the list nears its end. A row opens the note's passage; its bin deletes
// the note after a confirmation.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class BottomNavVisibilityStore;
class Router;
struct StudyNote;

// The note's plain text on one line: breaks become blanks, trimmed, and past
// 120 characters its first 117 and "...".
[[nodiscard]] QString noteSnippet(const QString &plainText);

class DrawerNotesScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 25;
    static constexpr int kLoadMoreMs = 350;
    static constexpr int kNearEnd = 200;

    DrawerNotesScreen(BibleStudyStore &study, Router &router, BottomNavVisibilityStore &visibility,
                      QWidget *parent = nullptr);

    [[nodiscard]] int visibleCount() const { return _visibleCount; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] int noteRowCount() const;
    [[nodiscard]] bool loadingRowShown() const;
    [[nodiscard]] QScrollArea *list() const { return _scroll; }
    [[nodiscard]] QTimer *loadTimer() const { return _loadTimer; }
    // The note rows in order, for taps and checks.
    [[nodiscard]] QList<QWidget *> noteRows() const;
    [[nodiscard]] QString emptyText() const;

    [[nodiscard]] static QString deletePrompt(const QString &referenceLabel);
    [[nodiscard]] QString referenceLabel(const StudyNote &note) const;
    QCoro::Task<> confirmDeleteNote(StudyNote note);

private:
    void rebuild();
    void onScroll();
    void loadMore();

    BibleStudyStore &_study;
    QPointer<Router> _router;
    int _visibleCount = kPageSize;
    bool _loading = false;
    QScrollArea *_scroll;
    QWidget *_listColumn = nullptr;
    QWidget *_empty = nullptr;
    QTimer *_loadTimer;
};

} // namespace lectorio
