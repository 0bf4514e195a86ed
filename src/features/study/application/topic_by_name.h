#pragma once

// A topic named by the user or by an AI suggestion: found in the store by
// its name ignoring case, else created with a colour drawn from the name.

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleStudyStore;

// The verse sheet's colour for a new topic: a 31-bit hash of the name's
// UTF-16 units picks one of eight colours; "" gives "#E74C3C".
[[nodiscard]] QString topicColorFor(const QString &name);
// The add-reference panel's own palette, same hash; "" gives "#60A5FA".
[[nodiscard]] QString referenceTopicColorFor(const QString &name);

using TopicColorRule = QString (*)(const QString &name);

// The id of the first topic named `name` ignoring case, else of the topic
// `addTopic` creates for it; none when the store is gone.
QCoro::Task<std::optional<QString>> findOrAddTopicNamed(QPointer<BibleStudyStore> store, QString name,
                                                        std::optional<QString> description, TopicColorRule colourFor);

} // namespace lectorio
