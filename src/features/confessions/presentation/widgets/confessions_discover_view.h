#pragma once

// The confessions tab without a query: the filter pills, the featured creeds
// and the saved band (only with no facet), the quiz card's place, and the
// browse heading with its count over the browse list.

#include "features/confessions/application/confession_browse.h"
#include "features/confessions/application/confession_filters.h"

#include <QList>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace lectorio {

class ConfessionsBrowseList;
class ConfessionsFilterPills;
class ConfessionsSectionLabel;
class ConnectivityStore;

class ConfessionsDiscoverView final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        ConfessionFilters filters;
        QStringList traditions;
        QList<int> centuries;
        std::function<void(ConfessionFilters)> onFiltersChanged;
        QList<ConfessionDocument> featured;
        QList<ConfessionDocument> saved;
        QList<ConfessionSavedSection> savedSections;
        QList<ConfessionDocument> browse;
        QList<ConfessionSavedSection> browseSavedSections;
        std::function<void(const ConfessionDocument &)> onOpenDocument;
        std::function<void(const ConfessionDocument &, const ConfessionSection &)> onOpenSection;
        std::function<void()> onOpenSaved;
        bool desktop = false;
        int availableWidth = 0;
        ConnectivityStore *connectivity = nullptr;
        // The page's side margin, inside the view: the featured strip reaches into it.
        int side = 0;
    };

    explicit ConfessionsDiscoverView(Inputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] ConfessionsFilterPills *filterPills() const { return _pills; }
    [[nodiscard]] bool showsFeatured() const { return _featured != nullptr; }
    [[nodiscard]] bool showsSaved() const { return _saved != nullptr; }
    [[nodiscard]] QString browseHeading() const;
    [[nodiscard]] int browseCount() const { return _browseCount; }
    [[nodiscard]] ConfessionsBrowseList *browseList() const { return _browse; }
    // Where the quiz card stands, between the saved band and the browse heading.
    [[nodiscard]] QVBoxLayout *quizSlot() const { return _quizSlot; }

private:
    ConfessionsFilterPills *_pills;
    QWidget *_featured = nullptr;
    QWidget *_saved = nullptr;
    ConfessionsSectionLabel *_browseLabel;
    int _browseCount = 0;
    ConfessionsBrowseList *_browse;
    QVBoxLayout *_quizSlot;
};

} // namespace lectorio
