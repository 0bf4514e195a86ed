#pragma once

// The one-line reasons on the links of the topic and verse orbits.

#include <QString>

#include <optional>

namespace lectorio {

// Between a topic and a passage, from the passage's reason line:
// "3 authors cite Rom 8:28 on Grace", "You tagged Rom 8:28 with Grace", ...
[[nodiscard]] QString whyPassageTopic(const QString &why, const QString &passage, const QString &topicName);
// Between a letter and a topic, by how the letter attests it.
[[nodiscard]] QString whyLetterTopic(const QString &author, const QString &topicName,
                                     const std::optional<QString> &attestationKind = std::nullopt);

} // namespace lectorio
