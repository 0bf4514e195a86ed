/*
 * Declares the catalogue's filter controls, which take their state from the host and report back
 * through three callbacks. The constructor receives the labels, the current choices and the
 * callbacks; later changes of labels or choices come in through setChips. Typing is reported as
 * plain text, a chip choice as an optional label, where nullopt means that the row filters
 * nothing.
 */
#pragma once

// The commentary catalogue's search field and its rows of category and
// century chips; a tap on the selected chip clears its filter.

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace lectorio {

class SearchClearButton;
class SelectableChip;

class CatalogFilterBar final : public QWidget {
    Q_OBJECT
public:
    using Choice = std::function<void(std::optional<QString>)>;

    // The labels arrive as QSet, which has no order, so a caller cannot set the order of the chips
    // through them.
    CatalogFilterBar(std::function<void(const QString &)> onQuery, QSet<QString> categories,
                     std::optional<QString> selectedCategory, Choice onCategory, QSet<QString> centuries,
                     std::optional<QString> selectedCentury, Choice onCentury, QWidget *parent = nullptr);

    // New labels and selections; the search field keeps its text and focus.
    void setChips(QSet<QString> categories, std::optional<QString> selectedCategory, QSet<QString> centuries,
                  std::optional<QString> selectedCentury);

    [[nodiscard]] QLineEdit *field() const { return _field; }
    [[nodiscard]] SearchClearButton *clearButton() const { return _clear; }
    [[nodiscard]] bool chipRowShown() const;
    [[nodiscard]] QList<SelectableChip *> categoryChips() const { return _categoryChips; }
    [[nodiscard]] QList<SelectableChip *> centuryChips() const { return _centuryChips; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildChips();
    [[nodiscard]] bool chipsShow(const QSet<QString> &categories, const QSet<QString> &centuries) const;
    void bringChosenIntoView(int scrolled);

    std::function<void(const QString &)> _onQuery;
    QSet<QString> _categories;
    std::optional<QString> _selectedCategory;
    Choice _onCategory;
    QSet<QString> _centuries;
    std::optional<QString> _selectedCentury;
    Choice _onCentury;
    // The four widget pointers without an initialiser have to be set by the constructor; _chips
    // starts null instead.
    QWidget *_fieldBox;
    QLineEdit *_field;
    SearchClearButton *_clear;
    QWidget *_chipRow;
    QWidget *_chips = nullptr;
    QList<SelectableChip *> _categoryChips;
    QList<SelectableChip *> _centuryChips;
};

} // namespace lectorio
