#pragma once

// The scan sheet's chips: a selectable chip, the row of tradition chips of a
// catalogue, and the book picker's division header.

#include "constants/canon_divisions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;

namespace lectorio {

class SelectableChip;

// A selectable chip of the scan sheet, found by its label.
[[nodiscard]] SelectableChip *makeTopicScanChip(const QString &label, bool selected, std::function<void()> onTap,
                                                QWidget *parent = nullptr);

// One chip per named tradition, "<tradition> · <count>", largest count first;
// no chip selected means every tradition. Takes no space without a tradition.
class TopicScanTraditionChips final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(const QStringList &)>;

    explicit TopicScanTraditionChips(Changed onChanged, QWidget *parent = nullptr);

    // The chips stay while only the selection changes; other traditions or
    // counts build them again, shown at once, the focus on the same tradition.
    void setChoices(const QHash<QString, int> &counts, const QStringList &selected);
    [[nodiscard]] QList<SelectableChip *> chips() const;
    // The traditions in the order their chips show.
    [[nodiscard]] static QStringList orderedTraditions(const QHash<QString, int> &counts);

private:
    void buildChips(const QStringList &names, const QStringList &labels);
    void toggle(const QString &name);

    Changed _onChanged;
    QStringList _names;
    QStringList _selected;
};

// A corpus's rounded box, ringed in the primary colour while the corpus is on.
class TopicScanCorpusCard final : public QWidget {
    Q_OBJECT
public:
    explicit TopicScanCorpusCard(QWidget *parent = nullptr);

    void setOn(bool on);
    [[nodiscard]] bool isOn() const { return _on; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _on = false;
};

// A division's label over its chips, with "All" (or "None" when every book
// of it is selected) at the end.
class TopicScanDivisionHeader final : public QWidget {
    Q_OBJECT
public:
    TopicScanDivisionHeader(BibleCanonDivision division, bool allSelected, std::function<void(bool)> onSetAll,
                            QWidget *parent = nullptr);
    // The button says "None" while every book is selected; it stays in place.
    void setAllSelected(bool allSelected);

private:
    QPushButton *_toggle;
    bool _allSelected;
};

} // namespace lectorio
