#pragma once

// One pill per lexicon source of a word's entry, then any extra views; the
// shown one is selected and a tap switches to another.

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

private:
    QList<SelectableChip *> _pills;
};

} // namespace lectorio
