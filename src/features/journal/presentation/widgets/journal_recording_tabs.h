#pragma once

// A summarised sermon's four pages (summary, transcript, references, quiz)
// under the tab grid that switches between them; it opens on the summary.

#include <QList>
#include <QWidget>

class QStackedWidget;

namespace lectorio {

class JournalSegmentedGrid;
class JournalTabController;

class JournalRecordingTabs final : public QWidget {
    Q_OBJECT
public:
    // The four pages in tab order.
    JournalRecordingTabs(QList<QWidget *> pages, QWidget *parent = nullptr);

    [[nodiscard]] JournalTabController &controller() const { return *_controller; }
    [[nodiscard]] JournalSegmentedGrid *grid() const { return _grid; }
    [[nodiscard]] QWidget *page(int index) const;
    [[nodiscard]] QWidget *currentPage() const;

private:
    JournalTabController *_controller;
    JournalSegmentedGrid *_grid;
    QStackedWidget *_pages;
};

} // namespace lectorio
