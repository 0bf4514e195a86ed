#pragma once

// The twenty doctrinal words every sentence exercise draws its distractors
// from, with the glosses the why panel shows for them.

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// In their fixed order, with their capitals.
[[nodiscard]] const QStringList &sentenceDistractorWords();
// The distractor words without any equal to the answer ignoring case.
[[nodiscard]] QStringList sentenceDistractorsFor(const QString &answer);
// The gloss of a distractor word, looked up by its lower-case form.
[[nodiscard]] std::optional<QString> glossForWord(const QString &word);

} // namespace lectorio
