#pragma once

// The reader's choices in a commentator's browser (book, chapter, verse,
// page) and the loads behind them. Every load that replaces the shown
// chapter takes a new generation; an answer or failure of an older one is
// dropped, as is any after dispose().

#include "features/theologian/application/commentator_browse.h"
#include "services/commentators/commentator_directory.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class CommentatorBrowseController final : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 3;

    CommentatorBrowseController(Commentator commentator, CommentatorBrowse browse,
                                std::optional<QString> initialBook, QObject *parent = nullptr);

    [[nodiscard]] const Commentator &commentator() const { return _commentator; }
    [[nodiscard]] const std::optional<QString> &book() const { return _book; }
    [[nodiscard]] const QList<int> &chapters() const { return _chapters; }
    [[nodiscard]] std::optional<int> chapter() const { return _chapter; }
    [[nodiscard]] std::optional<int> verse() const { return _verse; }
    [[nodiscard]] int page() const { return _page; }
    [[nodiscard]] const QList<CommentatorEntry> &entries() const { return _entries; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const std::optional<QString> &error() const { return _error; }
    [[nodiscard]] std::optional<CommentatorBrowseSource> source() const { return _source; }
    [[nodiscard]] int generation() const { return _generation; }
    [[nodiscard]] bool disposed() const { return _disposed; }

    [[nodiscard]] QList<CommentatorEntry> filtered() const;
    [[nodiscard]] QList<int> versesWithEntries() const;
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] QList<CommentatorEntry> pageEntries() const;
    [[nodiscard]] QString offlineMessage() const;

    // The given book when the commentator covers it, else their first; none without books.
    [[nodiscard]] static std::optional<QString> defaultBook(const Commentator &commentator,
                                                            const std::optional<QString> &bookId);

    void pickBook(const QString &bookId);
    void pickChapter(int chapter);
    void pickVerse(std::optional<int> verse);
    void nextPage();
    void previousPage();
    void dispose();

    // Starts the book's chapters and the first chapter's entries without waiting.
    void loadChapters();
    // The same, for a caller that waits for it.
    QCoro::Task<> _loadChapters();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> loadChaptersOf(QPointer<CommentatorBrowseController> self);
    static QCoro::Task<> loadEntriesOf(QPointer<CommentatorBrowseController> self, int generation);
    void _fail(int generation, const QString &message);
    [[nodiscard]] bool _current(int generation) const { return !_disposed && _generation == generation; }
    void _notify();

    const Commentator _commentator;
    const CommentatorBrowse _browse;
    std::optional<QString> _book;
    QList<int> _chapters;
    std::optional<int> _chapter;
    std::optional<int> _verse;
    int _page = 0;
    QList<CommentatorEntry> _entries;
    bool _loading = false;
    std::optional<QString> _error;
    std::optional<CommentatorBrowseSource> _source;
    int _generation = 0;
    bool _disposed = false;
};

} // namespace lectorio
