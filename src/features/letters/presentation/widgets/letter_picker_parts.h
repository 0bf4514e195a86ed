#pragma once

// The letter picker's tradition chips and its card of one letter: the main
// area picks the letter, "Read" opens its text first.

#include "models/letters/letter.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

// One chip per tradition in a 44 px row; several may be chosen at once.
class LetterPickerTraditionRow final : public QWidget {
    Q_OBJECT
public:
    LetterPickerTraditionRow(const QStringList &traditions, const QSet<QString> &selected,
                             std::function<void(const QString &)> toggle, QWidget *parent = nullptr);
};

[[nodiscard]] QWidget *letterPickerCard(const Letter &letter, const std::optional<QString> &portrait,
                                        std::function<void()> onPick, std::function<void()> onRead);

} // namespace lectorio
