/*
 * A card fixes its rows, their order and their shared peak when it is built; afterwards just the
 * selection can change, through setSelectedBook(). BookRow adds a name, bar and figure to the
 * selection and tap behaviour of CanonRowSurface.
 */
#pragma once

// The books of one canon division, the largest figure first, each with a bar
// scaled to the largest; a tap chooses the book.

#include "models/word_study/canon_distribution.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/effects/box_decoration.h"

#include <QHash>

#include <functional>
#include <optional>

namespace lectorio {

class BookRow final : public CanonRowSurface {
    Q_OBJECT
public:
    BookRow(QString name, CanonRowFigure figure, double peak, bool selected, std::function<void()> onTap,
            QWidget *parent = nullptr);

    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] const QString &figureText() const { return _figure.text; }
    [[nodiscard]] double fraction() const { return barFraction(_figure.value, _peak); }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    CanonRowFigure _figure;
    // The largest value in the card, the same for its sibling rows; fraction() divides by it.
    double _peak;
};

class CanonDivisionBooksCard final : public DecoratedBox {
    Q_OBJECT
public:
    // An empty onSelectBook is allowed and makes taps do nothing. A missing entry in bookNames
    // falls back to a name made from the id.
    CanonDivisionBooksCard(BibleCanonDivision division, BookCounts counts, QHash<QString, QString> bookNames,
                           std::optional<QString> selectedBook, std::function<void(const QString &)> onSelectBook,
                           CanonFigureOf figureOf = {}, QWidget *parent = nullptr);

    // "1-samuel" → "1 Samuel": each hyphen-separated piece capitalised.
    [[nodiscard]] static QString _titleCaseFromId(const QString &id);
    void setSelectedBook(std::optional<QString> book);
    [[nodiscard]] const QList<BookRow *> &rows() const { return _rows; }

    [[nodiscard]] QSize sizeHint() const override;

private:
    QList<BookRow *> _rows;
    // Book ids in row order: _ids[i] belongs to _rows[i].
    QStringList _ids;
};

} // namespace lectorio
