#pragma once

// "/library/timeline?era=": the history era by era — the era's heading, a
// wall of its people and lists of its creeds and hymns. Narrow windows pick
// the era from pills above the page, the desktop from a rail with counts.

#include "services/library/history/library_history.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class Router;

// How many columns the people wall has at a width.
[[nodiscard]] int timelineWallColumns(int width, bool wide);

class TimelineWorkList final : public QWidget {
    Q_OBJECT
public:
    TimelineWorkList(QString label, QList<HistoryEntry> entries, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] int shownRows() const { return _shown; }
    // The "Show all n" button, or none once everything shows.
    [[nodiscard]] QWidget *showAllButton() const { return _showAll; }
    [[nodiscard]] QString title() const { return _title; }

private:
    // The rows past the first few join the list in place of the button, so
    // the rows shown stay and the keys move on to the first new one.
    void showAll();

    QString _label;
    QList<HistoryEntry> _entries;
    QPointer<Router> _router;
    int _shown = 0;
    QString _title;
    QVBoxLayout *_column = nullptr;
    QWidget *_showAll = nullptr;
};

class LibraryTimelineScreen final : public QWidget {
    Q_OBJECT
public:
    LibraryTimelineScreen(std::optional<QString> eraId, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] const HistoryEra &era() const { return _era; }
    void _select(const HistoryEra &era);
    [[nodiscard]] bool isWide() const { return _builtWide; }
    // The era heading's name, the empty-era text ("" when the era has entries) and the lists shown.
    [[nodiscard]] QString headingName() const { return _headingName; }
    [[nodiscard]] QString emptyText() const { return _emptyText; }
    [[nodiscard]] QList<TimelineWorkList *> workLists() const;
    [[nodiscard]] int wallColumns() const;
    // The rail's counts (desktop) in era order; empty on the narrow layout.
    [[nodiscard]] QStringList railCounts() const { return _railCounts; }
    [[nodiscard]] QList<QWidget *> eraButtons() const { return _eraButtons; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void followHistory();
    void rebuild();
    [[nodiscard]] bool desktop() const;
    QWidget *_content(const LibraryHistory &history, bool wide);
    void showContent();
    QWidget *eraTabs();
    QWidget *eraRail(const LibraryHistory &history);

    HistoryEra _era;
    QPointer<Router> _router;
    LibraryHistory _drawn;
    bool _builtWide = false;
    QString _headingName;
    QString _emptyText;
    QStringList _railCounts;
    QList<QWidget *> _eraButtons;
    QVBoxLayout *_host = nullptr;
    QWidget *_body = nullptr;
    QVBoxLayout *_contentHost = nullptr;
    QWidget *_shownContent = nullptr;
};

} // namespace lectorio
