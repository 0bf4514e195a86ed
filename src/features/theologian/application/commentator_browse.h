#pragma once

// Everything one commentator wrote on a book, chapter by chapter: from the
// commentary downloaded on this device, else from the backend's verse index.

#include "models/commentary/commentary.h"
#include "services/bible/bible_canon.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace lectorio {

struct CommentatorEntry final {
    QString bookId;
    // The canon's name, else the book id.
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString text;
    std::optional<QString> work;

    // "Romans 8:28".
    [[nodiscard]] QString reference() const;
    [[nodiscard]] QString snippet() const;
    friend bool operator==(const CommentatorEntry &, const CommentatorEntry &) = default;
};

enum class CommentatorBrowseSource { installed, online };

// Not on this device, and the backend is out of reach or not configured.
class CommentatorBrowseOffline final : public std::exception {
public:
    [[nodiscard]] const char *what() const noexcept override { return "commentary not downloaded and offline"; }
};

class CommentatorBrowse final {
public:
    // Commentary id -> its compact index, or none when not installed.
    using InstalledLoader = std::function<QCoro::Task<std::optional<CommentaryCompactIndex>>(QString)>;
    using CanonLoader = std::function<QCoro::Task<QList<CanonBook>>()>;

    struct Chapters {
        QList<int> chapters;
        CommentatorBrowseSource source = CommentatorBrowseSource::installed;
    };
    struct Entries {
        QList<CommentatorEntry> entries;
        CommentatorBrowseSource source = CommentatorBrowseSource::installed;
    };

    static constexpr int kOnlinePage = 1000;

    CommentatorBrowse(InstalledLoader installed, CanonLoader canon);
    // Over the installed commentaries and the canon of this program.
    [[nodiscard]] static CommentatorBrowse standard();

    // Both fail with CommentatorBrowseOffline, or with what the device or backend reports.
    [[nodiscard]] QCoro::Task<Chapters> chapters(QString commentaryId, QString bookId) const;
    [[nodiscard]] QCoro::Task<Entries> entries(QString commentaryId, QString bookId, int chapter) const;

    // The book's chapters in the index by its canon name, whichever of its names the index used.
    [[nodiscard]] static const CommentaryCompactIndex::Chapters *installedBook(const CommentaryCompactIndex &index,
                                                                              const QString &bookId,
                                                                              const QList<CanonBook> &canon);

private:
    InstalledLoader _installed;
    CanonLoader _canon;
};

} // namespace lectorio
