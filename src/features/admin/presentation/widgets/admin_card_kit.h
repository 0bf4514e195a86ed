#pragma once

// The parts every admin card is built of: the card itself with its title row,
// muted texts, section labels, stats, dividers and thin bars.

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/text/kit_text.h"

#include <QList>
#include <QWidget>

#include <utility>

class QLayout;
class QVBoxLayout;

namespace lectorio {

// A card of the dashboard: the kit's card look (radius 12, no shadow) around a column.
class AdminCard final : public DecoratedBox {
    Q_OBJECT
public:
    explicit AdminCard(QWidget *parent = nullptr);
    [[nodiscard]] QVBoxLayout *column() const { return _column; }

private:
    QVBoxLayout *_column;
};

// part over whole times 100, halves away from zero; the caller checks whole is not 0.
[[nodiscard]] qint64 adminPercent(qint64 part, qint64 whole);

// The days of a people-per-day line: the window's days rounded up, 1 to 90.
[[nodiscard]] int adminSeriesDays(qint64 hours);

[[nodiscard]] KitText *adminMutedText(const QString &text, double size = 12);
[[nodiscard]] KitText *adminBoldText(const QString &text, double size = 15);
// A card's small note: muted and italic.
[[nodiscard]] KitText *adminNote(const QString &text, double size = 11);

// A thin pill filled to a fraction: the warning colour above the warning share, else the primary colour.
class AdminFractionBar final : public QWidget {
    Q_OBJECT
public:
    explicit AdminFractionBar(double fraction, QWidget *parent = nullptr);
    [[nodiscard]] double fraction() const { return _fraction; }
    [[nodiscard]] QColor fillColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _fraction;
};

// A bar of a value against its full scale, in the primary colour on the light surface;
// empty when the scale is 0 or below.
class AdminValueBar final : public QWidget {
    Q_OBJECT
public:
    AdminValueBar(qint64 value, qint64 scale, QWidget *parent = nullptr);
    [[nodiscard]] double fraction() const { return _fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _fraction;
};

// The upper-case label that opens a block inside a card; the text is drawn as given.
[[nodiscard]] KitText *adminSectionLabel(const QString &label);
// A card's title in bold with, when given, a small muted text at the right end of its row.
[[nodiscard]] QLayout *adminCardTitleRow(const QString &title, const QString &trailing = {});
// Fills owner with one card that starts with that title row: the card's column, for the rest.
[[nodiscard]] QVBoxLayout *adminCardColumn(QWidget *owner, const QString &title, const QString &trailing = {});
// A 14-pixel gap, a one-pixel line in the border colour and a 12-pixel gap.
[[nodiscard]] QWidget *adminCardDivider();
// A divider, the block's section label, a gap and its rows.
void adminAddCardBlock(QVBoxLayout *column, const QString &label, QWidget *rows);

// One headline figure of a card's row: the value large and heavy over its muted label.
// It takes an equal share of the row it stands in.
class AdminCardStat final : public QWidget {
    Q_OBJECT
public:
    AdminCardStat(const QString &value, const QString &label, QWidget *parent = nullptr);
};
// A row of stats of equal width.
[[nodiscard]] QLayout *adminStatRow(const QList<std::pair<QString, QString>> &stats);

} // namespace lectorio
