#pragma once

// The chip rows above the results: one chip per translation with its verse
// count, and the scope chips with the exact-phrase chip.

#include "features/bible_search/presentation/widgets/bible_search_snapshot.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QScrollArea>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace lectorio {

class BibleSearchController;

struct SearchChipSpec {
    QString label;
    bool selected = false;
    std::optional<QString> count;
    std::optional<QString> tooltip;
    std::function<void()> onTap;
};

// A rounded chip at least 32 high: the label in bold and, when given, the
// count after it in smaller muted figures of equal width.
class SearchChip final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 32;
    explicit SearchChip(SearchChipSpec spec, QWidget *parent = nullptr);
    [[nodiscard]] const SearchChipSpec &spec() const { return _spec; }
    void setSpec(SearchChipSpec spec);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchChipSpec _spec;
};

// A row of chips that scrolls sideways when it does not fit.
class SearchChipRow : public QScrollArea {
    Q_OBJECT
public:
    explicit SearchChipRow(QWidget *parent = nullptr);
    [[nodiscard]] QList<SearchChip *> chips() const;
    [[nodiscard]] SearchChip *chip(const QString &label) const;

protected:
    void setChips(const QList<SearchChipSpec> &specs);
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *_strip;
    QHBoxLayout *_layout;
};

class BibleSearchTranslationChips final : public SearchChipRow {
    Q_OBJECT
public:
    BibleSearchTranslationChips(BibleSearchController &controller, QWidget *parent = nullptr);
    void refresh(const BibleSearchSnapshot &state);

private:
    BibleSearchController &_controller;
};

class BibleSearchScopeChips final : public SearchChipRow {
    Q_OBJECT
public:
    BibleSearchScopeChips(BibleSearchController &controller, QWidget *parent = nullptr);
    void refresh(const BibleSearchSnapshot &state);
    // Whether the state shows the exact-phrase chip.
    [[nodiscard]] static bool showsPhraseChip(const BibleSearchSnapshot &state);

private:
    BibleSearchController &_controller;
};

} // namespace lectorio
