#pragma once

// "Marks": every saved mark, newest first, with its colour, place, kind and
// marked words. A row opens the reader at the mark; its remove button
// deletes the mark at once and offers an undo.

#include "models/study/markup.h"

#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;
class DrawerMarkList;
class DrawerUtilityScaffold;
class PassageStudySource;
class Router;

// Tells the user a mark was removed and offers `undo`.
using MarkRemovedSnack = std::function<void(QPointer<QWidget> host, std::function<void()> undo)>;

class DrawerHighlightsScreen final : public QWidget {
    Q_OBJECT
public:
    // Without a snack a plain "Mark removed" message shows, with no undo.
    DrawerHighlightsScreen(BibleStudyStore &study, const BibleJsonService &text, QPointer<Router> router,
                           MarkRemovedSnack snack = {}, QWidget *parent = nullptr);

    [[nodiscard]] static QString kindLabel(MarkupType type);
    // "Genesis 3", "Genesis 3:5" or "Genesis 3:5-7"; the passage's reference; "Unplaced mark".
    [[nodiscard]] static QString referenceFor(const BibleJsonService &text, const PassageStudySource &study,
                                              const Markup &mark);

    [[nodiscard]] DrawerUtilityScaffold *scaffold() const { return _scaffold; }
    // None while there are no marks.
    [[nodiscard]] DrawerMarkList *list() const { return _list; }
    [[nodiscard]] QString emptyText() const;

    void open(const QString &markId);
    QCoro::Task<> remove(QString markId);

private:
    void rebuild();

    BibleStudyStore &_study;
    const BibleJsonService &_text;
    QPointer<Router> _router;
    MarkRemovedSnack _snack;
    DrawerUtilityScaffold *_scaffold;
    QWidget *_holder;
    QWidget *_section = nullptr;
    DrawerMarkList *_list = nullptr;
};

} // namespace lectorio
