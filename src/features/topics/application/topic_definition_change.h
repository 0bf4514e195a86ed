#pragma once

// Whether an edited description reads as another definition: the significant
// words of the two texts overlap by less than 40 %.

#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

// Lower-cased runs of a-z and 0-9 of at least 3 characters, stop words left out.
[[nodiscard]] QSet<QString> topicDefinitionWords(const std::optional<QString> &text);
[[nodiscard]] bool definitionSubstantiallyChanged(const std::optional<QString> &previous, const QString &next);

} // namespace lectorio
