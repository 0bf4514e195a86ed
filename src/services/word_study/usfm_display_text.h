#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace lectorio {

// WordStudyService::cleanDisplayText done in plain passes over the text, for
// the text it covers: no superscription, no blank but the plain space, no
// control character and no surrogate. Anything else gives nothing, and the
// caller takes the pattern-based clean-up, which handles every text.
[[nodiscard]] std::optional<QString> cleanPlainUsfmText(QStringView text);

} // namespace lectorio
