#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_library.h"
#include "services/letters/letter_body_source.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/kept_build.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

namespace lectorio {

class DownloadedLetterSource;

// The letter libraries: the installed one (installed collections and saved
// letters) and the full one (every catalogue collection fetched into memory),
// with the letters' bodies and raw objects met on the way.
class LetterDataService final : public QObject, public LetterBodySource {
    Q_OBJECT
public:
    [[nodiscard]] static LetterDataService &instance();

    // The installed library, kept once built. A build that an invalidate
    // overtook answers its caller but is not kept.
    QCoro::Task<LetterLibrary> loadCatalog();
    // The full library; the installed one when the catalogue cannot be read
    // or gives no letter. Collections that failed twice are left out and
    // fetched again next time; overlapping calls share one load.
    QCoro::Task<LetterLibrary> loadCatalogFull();
    // Why the last full load could not read the catalogue; none when it could.
    [[nodiscard]] std::exception_ptr catalogueFailure() const { return _catalogueFailure; }
    // From the bodies met so far, a saved letter, else the first installed
    // collection that holds the letter's id.
    QCoro::Task<std::optional<LetterBody>> loadBody(Letter letter) override;
    // The author portrait the complete full library records for the letter.
    [[nodiscard]] std::optional<QString> portraitUrlFor(const QString &letterId) const;
    // The letter's object as a fetched collection document held it.
    [[nodiscard]] std::optional<Json> rawLetterFor(const QString &letterId) const;
    // Forgets the installed library (the full one stays).
    void invalidate();

    // Adds the document's letters, references, topics and portraits (the
    // given portrait for each letter) to the library; records bodies and raw
    // objects when given maps. A malformed letter field throws JsonError.
    static void _parsePayloadInto(const Json &document, LetterLibrary &library, const std::optional<QString> &portrait,
                                  QHash<QString, LetterBody> *bodies = nullptr,
                                  QHash<QString, Json> *rawCache = nullptr);

    // Null puts back the source that holds no saved letters.
    void setDownloadedLetterSource(DownloadedLetterSource *source);
    // Forgets every library, body, raw object and fetched document and puts
    // back the empty download source.
    void resetForTesting();

private:
    LetterDataService();
    [[nodiscard]] DownloadedLetterSource &_downloads() const;
    QCoro::Task<LetterLibrary> _buildFromInstalled();
    QCoro::Task<LetterLibrary> _loadCatalogFullUncached();
    static QCoro::Task<LetterLibrary> _fullLoadThenForget(LetterDataService *self);
    QCoro::Task<std::optional<LetterBody>> _loadBodyFromInstalled(QString letterId);

    KeptBuild<LetterLibrary> _installed;
    std::exception_ptr _catalogueFailure;
    std::optional<LetterLibrary> _full;
    std::shared_ptr<SharedTask<LetterLibrary>> _pendingFull;
    std::optional<LetterLibrary> _partial;
    QHash<QString, LetterBody> _bodies;
    QHash<QString, Json> _fetched;
    QHash<QString, Json> _raw;
    DownloadedLetterSource *_noDownloads;
    QPointer<DownloadedLetterSource> _downloadSource;
};

} // namespace lectorio
