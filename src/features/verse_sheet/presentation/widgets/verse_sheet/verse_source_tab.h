#pragma once

// What the Hymns and Letters tabs share: one scrolling list without insets,
// filled anew whenever what it shows changes, headed by the tab's header
// with its "Add".

#include "features/verse_sheet/application/verse_sheet_tab.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

struct PersonalVerseSpan;
class VerseSheetBody;

// The sheet's one verse as a link covers it.
[[nodiscard]] PersonalVerseSpan verseSheetSpan(const VerseSheetBody &body);
// The sheet is still there, on that tab of that verse (the tab's widget itself may have been rebuilt).
[[nodiscard]] bool verseTabStillShown(const QPointer<VerseSheetBody> &body, VerseSheetTab tab, const PersonalVerseSpan &span);

class VerseSourceTab : public QWidget {
    Q_OBJECT
protected:
    VerseSourceTab(VerseSheetBody &body, bool expanded, std::function<void()> toggleExpanded, const QString &name);

    // A fresh list under the header (icon, title, "Add" with the name and action); show it with finishList.
    QVBoxLayout *startList(const QString &icon, const QString &title, const QString &addName, std::function<void()> onAdd);
    void finishList();
    // Shown in place of the list until the first fill.
    void showLoading(const QString &name);
    [[nodiscard]] VerseSheetBody *body() const { return _body; }

private:
    QPointer<VerseSheetBody> _body;
    bool _expanded;
    std::function<void()> _toggleExpanded;
    QScrollArea *_scroll;
    QWidget *_list = nullptr;
};

} // namespace lectorio
