#pragma once

// One pill per lexicon source of a word's entry, then any extra views; the
// shown one is selected and a tap switches to another. The owner marks its
// choice on the same pills, so a second tap or the keyboard's focus lands on
// the pill it was aimed at.

#include "models/lexicon/lexicon_entry_record.h"
#include <QWidget>

#include <QList>
#include <QStringList>

#include <functional>

namespace lectorio {

class SelectableChip;

class LexiconSourcePills final : public QWidget {
    Q_OBJECT
public:
    LexiconSourcePills(QList<LexiconEntryRecord> entries, int selectedIndex, std::function<void(int)> onSelect,
                       QStringList extraLabels = {}, QWidget *parent = nullptr);

    [[nodiscard]] const QList<SelectableChip *> &pills() const { return _pills; }
    [[nodiscard]] QStringList labels() const;
    // Another pill chosen, on the same pills.
    void setSelected(int index);

private:
    QList<SelectableChip *> _pills;
};

} // namespace lectorio
