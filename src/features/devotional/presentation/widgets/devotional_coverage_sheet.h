#pragma once

// The book-by-book mode's sheets: how much of the Bible the devotional has
// read, doubling as the book picker, and the celebration of a finished book.

#include "services/bible/bible_canon.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

struct DevotionalCoverage {
    int chaptersRead = 0;
    int totalChapters = 0;
    int booksFinished = 0;
    int percent = 0;

    // Counts clamped to each book's chapters; ids the canon lacks add nothing.
    [[nodiscard]] static DevotionalCoverage of(const QList<CanonBook> &books, const QMap<QString, int> &read);
    // "<read> of <total> chapters · <percent>% · <finished> of 66 books finished".
    [[nodiscard]] QString summary() const;
};

// One book of the grid; a tap picks it.
class DevotionalCoverageTile final : public QWidget {
    Q_OBJECT
public:
    DevotionalCoverageTile(CanonBook book, int read, std::function<void()> onTap, QWidget *parent = nullptr);
    // "<read>/<count>" once a chapter is read, else "<count> ch".
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool isFinished() const;
    [[nodiscard]] const CanonBook &book() const { return _book; }
    [[nodiscard]] QSize sizeHint() const override { return {150, 62}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CanonBook _book;
    int _read;
    std::function<void()> _onTap;
};

// The picked book id; none when dismissed or when the context is gone
// before the canon has loaded.
QCoro::Task<std::optional<QString>> showDevotionalCoverageSheet(QPointer<QWidget> context,
                                                                QMap<QString, int> chaptersRead);

// Completes when the sheet closes; onContinue runs after "Continue to …" closed it.
QCoro::Task<> showDevotionalBookFinishedCelebration(QPointer<QWidget> context, QString bookName,
                                                    std::optional<QString> nextBookName,
                                                    std::function<void()> onContinue);

} // namespace lectorio
