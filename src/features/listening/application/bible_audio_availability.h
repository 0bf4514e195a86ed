#pragma once

#include "models/catalog/bible_audio_catalog_entry.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>

namespace lectorio {

class BibleAudioLibraryPort;

// Which recorded audio the app knows of: the catalogue, the entry serving a
// translation, and whether a translation has audio at all. Answers built
// from successful look-ups are kept for the app's life; one made while a
// look-up failed is given but not kept, so the next call asks again.
class BibleAudioAvailability final : public QObject {
    Q_OBJECT
public:
    explicit BibleAudioAvailability(QObject *parent = nullptr);
    explicit BibleAudioAvailability(BibleAudioLibraryPort &library, QObject *parent = nullptr);

    // The whole catalogue; empty after a failed fetch (which is not kept).
    QCoro::Task<QList<BibleAudioCatalogEntry>> bibleAudioCatalogProvider();
    // The first entry whose translation, or else whose id, is the translation id.
    QCoro::Task<std::optional<BibleAudioCatalogEntry>> downloadableBibleAudioProvider(QString translation);
    QCoro::Task<bool> translationHasAudioProvider(QString translation);

    // Without waiting, for views: the kept catalogue, none while it loads or
    // after it failed.
    [[nodiscard]] std::optional<QList<BibleAudioCatalogEntry>> catalogIfKnown() const { return _catalog; }
    // The kept answer, none while it loads or after it failed. Asking starts
    // the look-up; `changed` follows when it is known.
    [[nodiscard]] std::optional<bool> hasAudioIfKnown(const QString &translation);

Q_SIGNALS:
    void changed();

private:
    struct CatalogRead {
        QList<BibleAudioCatalogEntry> entries;
        bool succeeded = false;
    };
    struct AudioAnswer {
        bool hasAudio = false;
        // Only answers made from look-ups that all succeeded are kept.
        bool keep = false;
    };

    // The kept catalogue, or one shared fetch.
    QCoro::Task<CatalogRead> _readCatalog();
    static QCoro::Task<CatalogRead> _fetchCatalog();
    static QCoro::Task<AudioAnswer> _computeAnswer(QPointer<BibleAudioAvailability> self, QString translation);
    static QCoro::Task<> _learn(QPointer<BibleAudioAvailability> self, QString translation);
    [[nodiscard]] bool _hasAnyInstalled(const QString &translation) const;

    BibleAudioLibraryPort &_library;
    std::optional<QList<BibleAudioCatalogEntry>> _catalog;
    std::optional<SharedTask<CatalogRead>> _catalogLoad;
    QHash<QString, bool> _answers;
    std::map<QString, SharedTask<AudioAnswer>> _pendingAnswers;
};

} // namespace lectorio
