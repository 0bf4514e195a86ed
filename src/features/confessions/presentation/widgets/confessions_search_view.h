#pragma once

// What the confessions tab shows while a query is typed: the four search
// tabs, the count line with the sort menu, and one card per hit.

#include "features/confessions/application/confession_search.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class ConfessionEmblemCard;
class KitText;

class ConfessionsSearchView final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        ConfessionSearchTab tab = ConfessionSearchTab::all;
        QList<ConfessionSavedSection> sectionHits;
        QList<ConfessionDocument> documentHits;
        QString query; // trimmed
        // Documents without text on the device, whose words were not searched.
        QStringList unsearched;
        ConfessionSearchSort sort = ConfessionSearchSort::relevance;
        std::function<void(ConfessionSearchTab)> onTabChanged;
        std::function<void(ConfessionSearchSort)> onSortChanged;
        std::function<void(const ConfessionDocument &)> onOpenDocument;
        std::function<void(const ConfessionDocument &, const ConfessionSection &)> onOpenSection;
    };

    explicit ConfessionsSearchView(Inputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString sortText() const;
    [[nodiscard]] const QList<ConfessionEmblemCard *> &cards() const { return _cards; }
    [[nodiscard]] bool showsNoResults() const { return _noResults != nullptr; }
    // The note on the documents whose text is not on the device; empty without one.
    [[nodiscard]] QString unsearchedText() const;
    // As a tap on the chip or a choice in the sort menu would.
    void chooseTab(ConfessionSearchTab tab);
    void chooseSort(ConfessionSearchSort sort);
    void openSortMenu();

private:
    Inputs _inputs;
    KitText *_count;
    QWidget *_sortButton;
    KitText *_noResults = nullptr;
    KitText *_unsearchedNote = nullptr;
    QList<ConfessionEmblemCard *> _cards;
};

} // namespace lectorio
