#pragma once

// A verse that weighs heavily in a topic: "PROVIDENCE · 61%", the passage and
// its line, on a card that sinks while pressed.

#include "features/analyze/application/heavy_verse.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class HeavyVerseCard final : public QWidget {
    Q_OBJECT
public:
    // `width` fixes the card's width in a rail; in a grid the cell decides.
    HeavyVerseCard(const HeavyVerse &verse, std::function<void()> onTap, std::optional<int> width = std::nullopt,
                   QWidget *parent = nullptr);

    [[nodiscard]] static QString kickerText(const HeavyVerse &verse);
    [[nodiscard]] const HeavyVerse &verse() const { return _verse; }

private:
    HeavyVerse _verse;
};

} // namespace lectorio
