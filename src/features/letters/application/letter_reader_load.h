#pragma once

// One load of the letter reader: the letter from the installed library, else
// the full one, its body, its references, topics, anchors and portrait.

#include "features/letters/application/letter_reader_anchors.h"
#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_library.h"

#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class PersonalLetterRefsStore;
class PersonalLetterTopicsStore;

struct LetterReaderData {
    std::optional<Letter> letter;
    std::optional<LetterBody> body;
    QList<LetterScriptureRef> refs;
    QStringList topicIds;
    std::optional<LetterReaderAnchors> anchors;
    std::optional<QString> portraitUrl;
};

struct LetterReaderStores {
    QPointer<PersonalLetterRefsStore> refs;
    QPointer<PersonalLetterTopicsStore> topics;
};

[[nodiscard]] std::optional<Letter> findLetterInLibrary(const LetterLibrary &library, const QString &id);
// A non-empty association map decides the letter's topics; only an empty one
// leaves them to the library.
[[nodiscard]] QStringList letterReaderTopicIds(const LetterLibrary &library, const QString &letterId,
                                               const std::optional<QHash<QString, QStringList>> &associations);
// No letter when the id is in neither library; records the letter as recent.
QCoro::Task<LetterReaderData> loadLetterReaderData(QString id, LetterReaderStores stores);

} // namespace lectorio
