/*
 * Each widget gets its whole state at construction and has no setters, so a changed offline count
 * or filter means building a new one. Taps leave through the std::function given to the
 * constructor, which may be empty.
 */
#pragma once

// A council in the councils list, and the reception pills above the list.

#include "features/councils/application/council_labels.h"
#include "models/councils/council.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <set>

namespace lectorio {

class CouncilChip;

class CouncilCard final : public QWidget {
    Q_OBJECT
public:
    CouncilCard(Council council, int offline, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const Council &council() const { return _council; }
    // The chips' texts in the order they were added, for reading back what the card shows.
    [[nodiscard]] QStringList chipTexts() const;
    // Runs the callback as a click would, so it can be called without a mouse event.
    void tap();

private:
    Council _council;
    std::function<void()> _onTap;
    // Not owned through this list: the chips belong to the widget tree and die with the card.
    QList<CouncilChip *> _chips;
};

class CouncilPill final : public QWidget {
    Q_OBJECT
public:
    CouncilPill(QString text, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _text;
    bool _selected;
    std::function<void()> _onTap;
};

// Empty (no pills) when fewer than three filters apply.
class CouncilsFilterPills final : public QWidget {
    Q_OBJECT
public:
    CouncilsFilterPills(CouncilStanceFilter chosen, std::function<void(CouncilStanceFilter)> onSelect,
                        const std::set<CouncilReceptionStance> &stances, int councilCount, QWidget *parent = nullptr);

    [[nodiscard]] const QList<CouncilPill *> &pills() const { return _pills; }

private:
    QList<CouncilPill *> _pills;
};

} // namespace lectorio
