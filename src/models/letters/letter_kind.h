#pragma once

#include <QString>
#include <QStringList>

namespace lectorio {

struct Letter;

enum class LetterKind { devotional, theology };

// "LetterKind." and the value's name.
[[nodiscard]] QString toString(LetterKind kind);

// By its topics when they lean one way, else by words of its subcategory and title.
[[nodiscard]] LetterKind letterKindFor(const Letter &letter, const QStringList &topicIds);

} // namespace lectorio
