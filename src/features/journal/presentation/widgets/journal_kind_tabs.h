#pragma once

// The journal home's kind filter: "All" and one tab per kind present, or
// nothing while fewer than two kinds are present.

#include "features/journal/domain/journal_entry.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class SelectableChip;

class JournalKindTabs final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    using Choose = std::function<void(std::optional<JournalEntryKind>)>;

    JournalKindTabs(const QList<JournalEntry> &entries, std::optional<JournalEntryKind> chosen, Choose onChoose,
                    QWidget *parent = nullptr);

    [[nodiscard]] const QList<SelectableChip *> &tabs() const { return _tabs; }
    [[nodiscard]] QStringList labels() const;
    // Whether the tabs are those the entries call for.
    [[nodiscard]] bool offersTabsFor(const QList<JournalEntry> &entries) const;
    void setChosen(std::optional<JournalEntryKind> chosen);

private:
    QList<JournalEntryKind> _kinds;
    QList<SelectableChip *> _tabs;
};

} // namespace lectorio
