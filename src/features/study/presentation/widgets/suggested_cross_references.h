#pragma once

// The cross-references of a source passage's verses, merged and ranked by
// votes, in a 160-pixel stained-glass card; a tapped row is handed to the
// caller, and the row of the chosen target is marked.

#include "services/study/suggested_xrefs.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace lectorio {

class KitText;

class SuggestedXrefRow final : public TapSurface {
    Q_OBJECT
public:
    SuggestedXrefRow(CrossReference xref, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const CrossReference &xref() const { return _xref; }
    [[nodiscard]] QString label() const;
    // The vote count as shown; empty for none.
    [[nodiscard]] QString votesText() const;
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CrossReference _xref;
    bool _selected;
};

class SuggestedCrossReferences final : public DecoratedBox {
    Q_OBJECT
public:
    static constexpr int kHeight = 160;
    using Select = std::function<void(const CrossReference &)>;

    SuggestedCrossReferences(QString sourcePassageId, std::optional<QString> selectedId, Select onSelect,
                             SuggestedXrefLookup lookup = {}, QWidget *parent = nullptr);

    // A new source reloads; a load for an earlier source is dropped.
    void setSourcePassageId(const QString &sourcePassageId);
    void setSelectedId(const std::optional<QString> &selectedId);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const QList<CrossReference> &suggestions() const { return _suggestions; }
    [[nodiscard]] QList<SuggestedXrefRow *> rows() const { return _rows; }
    // The empty message when shown, else "".
    [[nodiscard]] QString emptyText() const;

private:
    friend QCoro::Task<> runSuggestedXrefLoad(QPointer<SuggestedCrossReferences> list, QString sourceId);

    void load();
    void present();

    QString _sourceId;
    std::optional<QString> _selectedId;
    Select _onSelect;
    SuggestedXrefLookup _lookup;
    bool _loading = true;
    QList<CrossReference> _suggestions;
    QList<SuggestedXrefRow *> _rows;
    QStackedLayout *_stack;
    QWidget *_spinner;
    KitText *_empty;
    QScrollArea *_scroll;
};

} // namespace lectorio
