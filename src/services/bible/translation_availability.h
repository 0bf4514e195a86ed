#pragma once

// Where a translation's text can be read from here: on the device (built in
// or downloaded), streamed (the online Scripture service or the publisher's
// source), offered for download by the backend, or not at all. The choosers
// offer only what can be read, and a downloadable translation only where the
// backend hosts it.

#include "constants/bible_translations.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleDownloadStore;

enum class TranslationAvailability { onDevice, online, offered, unavailable };

// True when the program's assets hold the translation's text.
[[nodiscard]] bool hasBuiltInText(const QString &translationId);

// `hosted` names the downloadable translations the backend serves; while it
// is not known, a downloadable translation counts as offered.
[[nodiscard]] TranslationAvailability translationAvailability(const BibleTranslation &translation, bool downloaded,
                                                              const std::optional<QSet<QString>> &hosted);

// The same for an id, from the download store (none: nothing downloaded) and
// what HostedTranslations knows now; an unknown id is unavailable.
[[nodiscard]] TranslationAvailability translationAvailability(const QString &translationId,
                                                              const BibleDownloadStore *downloads);

// Whether the text can be opened: anything but unavailable.
[[nodiscard]] inline bool isReadable(TranslationAvailability availability)
{
    return availability != TranslationAvailability::unavailable;
}

// Which downloadable translations the backend hosts, asked once per run the
// first time a chooser needs it; none is hosted without a backend.
class HostedTranslations final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static HostedTranslations &instance();

    // None until the answer is in.
    [[nodiscard]] const std::optional<QSet<QString>> &ids() const { return _ids; }
    // Starts the question unless it is asked or answered (an empty answer from a backend is asked again).
    void ensureAsked();
    // Tests set the answer, or forget it (none).
    void setForTesting(std::optional<QSet<QString>> ids);

Q_SIGNALS:
    void changed();

private:
    HostedTranslations() = default;
    static QCoro::Task<> _ask(QPointer<HostedTranslations> self);
    void _answer(QSet<QString> ids);

    std::optional<QSet<QString>> _ids;
    bool _asked = false;
};

} // namespace lectorio
