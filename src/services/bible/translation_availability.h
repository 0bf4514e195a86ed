#pragma once

// Where a translation's text can be read from here, or why it cannot: on the
// device (built in, downloaded or installed), streamed by the account server,
// offered by it for download, or not at all, for the reason the choosers and
// the reader's notices give. One rule for every chooser: the translation
// picker, the parallel chooser and the search chips.

#include "constants/bible_translations.h"
#include "services/downloads/unavailable_reason.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class BibleDownloadStore;

enum class TranslationAvailability {
    onDevice,
    online,
    offered,
    // This copy ships no text for it and nothing here supplies one.
    notInThisEdition,
    // The account server answered that it has no text for it.
    notOnThisServer,
    // Its text comes from an account server, and this copy has none set up.
    noAccountServer,
};

// What is known of the account server for one translation.
struct TranslationServer {
    bool setUp = false;
    // None while the server has not answered (not asked yet, or not reached).
    std::optional<bool> serves;
};

// True when the program's assets hold the translation's text.
[[nodiscard]] bool hasBuiltInText(const QString &translationId);

// The rule, from what is on the device and what the server said. A text the
// server streams or offers counts as readable until it answers otherwise.
[[nodiscard]] TranslationAvailability translationAvailability(const BibleTranslation &translation, bool downloaded,
                                                              TranslationServer server);

// The same for an id, from the download store (none: the downloads folder)
// and what HostedTranslations knows now; an unknown id is not in this edition.
[[nodiscard]] TranslationAvailability translationAvailability(const QString &translationId,
                                                              const BibleDownloadStore *downloads);

// Whether the text can be opened: on the device, streamed or offered.
[[nodiscard]] inline bool isReadable(TranslationAvailability availability)
{
    return availability == TranslationAvailability::onDevice || availability == TranslationAvailability::online ||
           availability == TranslationAvailability::offered;
}

// Whether reading it takes the account server: streamed, or offered and not downloaded.
[[nodiscard]] inline bool needsConnection(TranslationAvailability availability)
{
    return availability == TranslationAvailability::online || availability == TranslationAvailability::offered;
}

// Why a text cannot be read here, as the choosers say it ("Not on this
// server"); empty for a readable one.
[[nodiscard]] QString unavailableReason(TranslationAvailability availability);

// What a list of translations shows in place of its rows while the server is asked.
[[nodiscard]] QString checkingTheServerText();

// What the account server says of each downloadable and streamed text, asked
// once per run the first time a chooser needs it and again while any has not
// answered; a chapter the server refuses tells it too.
class HostedTranslations final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static HostedTranslations &instance();

    // None until the server has answered for the text.
    [[nodiscard]] std::optional<bool> serves(const QString &translationId) const;
    // Starts the questions unless they are asked or answered.
    void ensureAsked();
    // True while the questions are out; changed() is emitted when they end,
    // answered or not reached.
    [[nodiscard]] bool isAsking() const { return _asking; }
    // Calls show with isAsking() now and at each change until the questions
    // end, while context lives: a list holds rows that the answer would
    // reshape until it is in, so none moves under the pointer.
    void showWhileAsking(QObject *context, const std::function<void(bool asking)> &show);
    // The choosers hold their rows until the server answers; one that takes
    // the questions and never answers would hold them as long as a request
    // may wait (30 s without a byte). Past this limit its texts count as not
    // reached, and the next chooser asks again.
    static std::chrono::milliseconds askLimit;
    // An answer learnt elsewhere (a chapter fetched or refused).
    void noteAnswer(const QString &translationId, bool serves);
    // Why the last chapter asked for was not had (not reached, refused by a
    // proxy), none once one came; the reader's notice says it.
    void noteFailure(const QString &translationId, std::optional<UnavailableReason> reason);
    [[nodiscard]] std::optional<UnavailableReason> failure(const QString &translationId) const;
    // Tests set the answers, or forget them (empty), or hold them back as if
    // the questions were still out until the next setForTesting.
    void setForTesting(QHash<QString, bool> answers);
    void holdAnswersForTesting();

Q_SIGNALS:
    void changed();

private:
    HostedTranslations() = default;
    static QCoro::Task<> _ask(QPointer<HostedTranslations> self);
    void _answer(const QHash<QString, std::optional<bool>> &answers);

    QHash<QString, bool> _answers;
    QHash<QString, UnavailableReason> _failures;
    bool _asking = false;
    bool _complete = false;
};

} // namespace lectorio
