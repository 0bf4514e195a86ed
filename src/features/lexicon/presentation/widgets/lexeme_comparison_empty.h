#pragma once

// The comparison with fewer than two words: "Add a second word", with the
// suggested words to pin beside the page's own.

#include "features/lexicon/application/lexeme_chip.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class TapSurface;

class LexemeComparisonEmpty final : public QWidget {
    Q_OBJECT
public:
    LexemeComparisonEmpty(const QString &headword, QList<LexemeChip> suggestions,
                          std::function<void(const QString &strong)> onPick, QWidget *parent = nullptr);
    [[nodiscard]] const QList<TapSurface *> &chips() const { return _chips; }

private:
    QList<TapSurface *> _chips;
};

} // namespace lectorio
