#pragma once

// The views of one author's letters page: the masthead about the author, the
// three sort pills and the row of one letter.

#include "features/letters/application/letters_by_author.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

struct LettersByAuthorMastheadInput {
    QString author;
    std::optional<QString> authorDates;
    QString tradition;
    std::optional<QString> subcategory;
    QColor accent;
    int letterCount = 0;
    QWidget *backlink = nullptr; // shows nothing without a history entry
};

[[nodiscard]] QWidget *lettersByAuthorMasthead(const LettersByAuthorMastheadInput &input);

// "Sort: " and one pill per order; every tap, the current pill's too, reports its order.
class LettersByAuthorSortToggle final : public QWidget {
    Q_OBJECT
public:
    LettersByAuthorSortToggle(LettersByAuthorSort current, QColor accent, std::function<void(LettersByAuthorSort)> select,
                              QWidget *parent = nullptr);
    [[nodiscard]] static QString labelOf(LettersByAuthorSort mode);
};

// The card of one letter: the author's 34 px portrait (else the tinted letter icon), the title
// with its year, and "to " + recipient; a tap opens the letter with the portrait's flight.
[[nodiscard]] QWidget *lettersByAuthorRow(const Letter &letter, const QColor &accent, const std::optional<QString> &portrait,
                                          const OpenLetter &open);

} // namespace lectorio
