#pragma once

// The process-wide index of illustration plates: read once from the
// installed "plates" pack, else the built-in assets, else the pack's public
// storage; grouped by chapter and ranked best first.

#include "models/commentary/plate_entry.h"
#include "services/bible/reader_prose_lookups.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class PlateIndex final : public ReaderPlateLookup {
public:
    // Reads one asset path as text; throws when it cannot.
    using Reader = std::function<QCoro::Task<QString>(QString assetPath)>;
    struct Readers {
        Reader local;
        Reader remote;
    };

    [[nodiscard]] static PlateIndex &instance();
    // The shared instance as the reader's lookup (never deleted).
    [[nodiscard]] static std::shared_ptr<ReaderPlateLookup> shared();

    [[nodiscard]] bool isLoaded() const override { return _loaded; }
    [[nodiscard]] bool isLoading() const override { return bool(_pending); }
    // Never fails; a load in progress is shared by every caller.
    QCoro::Task<> ensureLoaded() override;
    [[nodiscard]] QList<PlateEntry> markersForVerse(const QString &bookId, int chapter, int verse) const override;
    [[nodiscard]] QList<PlateEntry> forChapter(const QString &bookId, int chapter) const;
    [[nodiscard]] std::optional<QString> captionFor(const PlateEntry &plate) const;
    [[nodiscard]] bool remoteFailed() const { return _remoteFailed; }

    // Ranking: a named maker first, then the earlier year (none as 9999), then the title.
    [[nodiscard]] static bool _bestFirst(const PlateEntry &a, const PlateEntry &b);
    [[nodiscard]] static QString _key(const QString &bookId, int chapter);

    // Forgets everything and reads through the given readers (the program's when empty).
    void resetForTesting(Readers readers = {});

private:
    PlateIndex();
    static QCoro::Task<> _load(PlateIndex *self);
    static QCoro::Task<> _loadCaptions(PlateIndex *self);
    static QCoro::Task<QString> _read(PlateIndex *self, QString path, bool critical);

    Readers _readers;
    QHash<QString, QList<PlateEntry>> _chapters;
    QHash<QString, QString> _captions;
    bool _loaded = false;
    bool _remoteFailed = false;
    std::shared_ptr<SharedTask<void>> _pending;
};

} // namespace lectorio
