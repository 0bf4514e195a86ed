#pragma once

#include "features/confessions/application/confession_refs.h"

#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace lectorio {

class PreferenceStore;

// The user's confession bookmarks (whole documents and sections, newest
// first) and the twelve sections visited last, under per-user keys. The
// bookmarks sync as the row collection "confession_bookmarks".
class ConfessionReaderStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecent = 12;
    static inline const QString kBookmarksKey = QStringLiteral("confession_reader.bookmarks");
    static inline const QString kRecentKey = QStringLiteral("confession_reader.recent");
    static inline const QString kBookmarksCollection = QStringLiteral("confession_bookmarks");

    // Null reads and writes the process's preference store at each use.
    explicit ConfessionReaderStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loads once (until reload), notifies, then starts a pull without waiting.
    QCoro::Task<> initialize();
    // Forgets the loaded mark and loads the current namespace's lists again.
    QCoro::Task<> reload();
    QCoro::Task<> syncFromRemote();

    [[nodiscard]] const QStringList &bookmarks() const { return _bookmarks; }
    [[nodiscard]] const QStringList &recent() const { return _recent; }
    [[nodiscard]] bool isBookmarked(const QString &documentId, const QString &sectionId) const;
    [[nodiscard]] bool isDocumentBookmarked(const QString &documentId) const;
    // Every section bookmark (not the whole-document ones), newest first.
    [[nodiscard]] QList<ConfessionBookmarkRef> sectionBookmarks() const;
    [[nodiscard]] QStringList recentSectionIdsForDocument(const QString &documentId) const;

    QCoro::Task<> toggleBookmark(QString documentId, QString sectionId);
    QCoro::Task<> toggleDocumentBookmark(QString documentId);
    QCoro::Task<> recordRecent(QString documentId, QString sectionId);

Q_SIGNALS:
    void changed();

private:
    void _persist(const QString &baseKey, const QStringList &list);
    [[nodiscard]] PreferenceStore &_prefs() const;

    PreferenceStore *_prefsOrNull;
    bool _loaded = false;
    // Counts loads, so a pull started before a reload is known as stale.
    int _loadGeneration = 0;
    QStringList _bookmarks;
    QStringList _recent;
};

} // namespace lectorio
