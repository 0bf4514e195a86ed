#pragma once

#include "models/letters/downloaded_letter.h"
#include "services/letters/downloaded_letter_source.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace lectorio {

// Every letter saved on its own, kept device-wide under
// "downloaded_letters_v1" in the order of first saving (a replaced record
// keeps its place).
class DownloadedLettersStore final : public DownloadedLetterSource {
    Q_OBJECT
public:
    [[nodiscard]] static DownloadedLettersStore &instance();

    static const QString kKey;

    // Loads once; an unreadable element is skipped and kept aside.
    QCoro::Task<> initialize();
    [[nodiscard]] bool isLoaded() const { return _loaded; }

    // Newest download first.
    [[nodiscard]] QList<DownloadedLetter> all() const override;
    [[nodiscard]] std::optional<DownloadedLetter> byId(const QString &letterId) const override;
    [[nodiscard]] int count() const { return int(_letters.size()); }
    [[nodiscard]] qint64 totalSizeBytes() const;
    [[nodiscard]] bool isDownloaded(const QString &letterId) const { return _indexOf(letterId) >= 0; }

    // Each waits for the load first, so a change never overwrites what the
    // load has not read yet. A letter without an id is not saved.
    QCoro::Task<> put(DownloadedLetter letter);
    // Writes and notifies only when the id was saved.
    QCoro::Task<> remove(QString letterId);
    // Forgets every letter and removes the stored list.
    QCoro::Task<> clear();

    void resetForTesting();

private:
    DownloadedLettersStore() = default;
    void _load();
    void _store(DownloadedLetter letter);
    QCoro::Task<> _persist();
    [[nodiscard]] qsizetype _indexOf(const QString &letterId) const;

    QList<DownloadedLetter> _letters;
    // Each letter's stored form, encoded once, in list order.
    QList<std::string> _encoded;
    bool _loaded = false;
};

} // namespace lectorio
