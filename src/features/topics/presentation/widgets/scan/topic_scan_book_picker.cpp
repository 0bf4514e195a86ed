/*
 * Lets the user choose Bible books singly, by division, by testament or all at once, and hands the
 * list back when the sheet closes. Chips and division headers hold no choice of their own: a tap
 * changes _selected through _setBooks, and _showSelection then recomputes what each one displays.
 * _build makes the controls once and records the book ids behind each, so it has to run before the
 * first _showSelection.
 */
#include "features/topics/presentation/widgets/scan/topic_scan_book_picker.h"

#include "constants/canon_division_books.h"
#include "features/topics/application/topic_scan_scope.h"
#include "features/topics/presentation/widgets/scan/topic_scan_chips.h"
#include "features/topics/presentation/widgets/topic_form_parts.h"
#include "services/bible/bible_canon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/sheets/closed_with.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// True when every id is chosen; extra chosen books do not matter. With a, b and c chosen, the
// group a, b passes and a, d does not. An empty group counts as not chosen, so it does not show as
// selected.
bool bookPickerHasAll(const QStringList &chosen, const QStringList &ids)
{
    const QSet<QString> set(chosen.cbegin(), chosen.cend());
    for (const QString &id : ids)
        if (!set.contains(id))
            return false;
    return !ids.isEmpty();
}

// The canon's books grouped by division, in canon order.
QList<QPair<BibleCanonDivision, QStringList>> bookPickerDivisions()
{
    QList<QPair<BibleCanonDivision, QStringList>> divisions;
    for (const QString &id : canonDivisionBookIds()) {
        const BibleCanonDivision division = divisionForBookId(id);
        // A group starts whenever the division differs from the previous book's. This relies on
        // the source list keeping a division's books together; one that came back later would get
        // a second group.
        if (divisions.isEmpty() || divisions.last().first != division)
            divisions.append({division, {}});
        divisions.last().second.append(id);
    }
    return divisions;
}

// The returned row has no parent; it gets one when the caller adds it to a layout.
QWidget *bookPickerChipRow(const QList<QWidget *> &chips)
{
    auto *row = new QWidget;
    auto *wrap = flushWrap(row, 6, 6);
    for (QWidget *chip : chips)
        wrap->addWidget(chip);
    return row;
}

} // namespace

TopicScanBookPicker::TopicScanBookPicker(ModalSheet *sheet, QStringList selected)
    : _sheet(sheet), _selected(std::move(selected))
{
    setObjectName(QStringLiteral("TopicScanBookPicker"));
    auto *column = paddedColumn(this, QMargins(20, 0, 20, 12), 8);
    auto *head = new QHBoxLayout;
    _title = new KitText(QString(), {.font = kitFont(18, 700), .wrap = false});
    head->addWidget(_title, 1);
    QPushButton *doneButton = topicTextButton(QStringLiteral("Done"), AppColors::primary(), true);
    connect(doneButton, &QPushButton::clicked, this, &TopicScanBookPicker::done);
    head->addWidget(doneButton);
    column->addLayout(head);
    auto *scroll = new QScrollArea;
    makeFramelessVerticalScroll(*scroll);
    auto *inner = new QWidget;
    // Neither the inner widget nor the viewport paints a background, so what lies behind the list
    // shows through.
    inner->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    _body = flushColumn(inner, 6);
    // The inner widget has its layout before it is handed over, as QScrollArea requires; _build
    // fills that layout afterwards.
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    _build();
    _showSelection();
}

QString TopicScanBookPicker::title() const { return _title->text(); }

void TopicScanBookPicker::done()
{
    // Without a sheet there is nothing to close and the call does nothing.
    if (_sheet)
        _sheet->close(_selected);
}

void TopicScanBookPicker::_setBooks(const QStringList &ids, bool on)
{
    for (const QString &id : ids) {
        // Removing before adding keeps each id in the list once. The list is in order of choosing,
        // not canon order: with a, b, c chosen, turning a on again gives b, c, a.
        _selected.removeAll(id);
        if (on)
            _selected.append(id);
    }
    _showSelection();
}

// A partly chosen group is completed first and cleared on the next tap: with two of five books
// chosen, one tap selects all five and another removes them.
void TopicScanBookPicker::_toggleBooks(const QStringList &ids) { _setBooks(ids, !bookPickerHasAll(_selected, ids)); }

SelectableChip *TopicScanBookPicker::chip(const QString &label) const
{
    for (SelectableChip *chip : findChildren<SelectableChip *>())
        if (chip->label() == label)
            return chip;
    return nullptr;
}

QWidget *TopicScanBookPicker::divisionToggle(const QString &divisionLabel) const
{
    // Relies on the header's object name ending in a colon and the division label. Matching the
    // colon too keeps a label from hitting a longer one that merely ends with the same words.
    for (auto *header : findChildren<TopicScanDivisionHeader *>())
        if (header->objectName().endsWith(QLatin1Char(':') + divisionLabel))
            return header->findChild<QPushButton *>();
    return nullptr;
}

void TopicScanBookPicker::_build()
{
    // The callbacks test this guarded pointer, so one that runs after the picker is destroyed does
    // nothing.
    QPointer<TopicScanBookPicker> self(this);
    const auto chipFor = [this, self](const QString &label, const QStringList &ids) {
        SelectableChip *chip = makeTopicScanChip(label, false, [self, ids] {
            if (self)
                self->_toggleBooks(ids);
        });
        // The ids are kept beside the chip, so _showSelection can work out its state without
        // knowing whether it stands for one book or a group.
        _chips.append({chip, ids});
        return chip;
    };
    QList<QWidget *> quick;
    const QList<QPair<QString, QStringList>> groups{{QStringLiteral("All"), TopicScanScope::allBookIds()},
                                                    {QStringLiteral("Old Testament"), TopicScanScope::testamentBookIds(true)},
                                                    {QStringLiteral("New Testament"), TopicScanScope::testamentBookIds(false)}};
    for (const auto &[label, ids] : groups)
        quick.append(chipFor(label, ids));
    _body->addWidget(bookPickerChipRow(quick));
    const BibleCanon &canon = BibleCanon::instance();
    for (const auto &[division, ids] : bookPickerDivisions()) {
        // The header passes the state it wants, so the books are set directly; chips pass nothing
        // and go through _toggleBooks.
        auto *header = new TopicScanDivisionHeader(division, false, [self, ids](bool on) {
            if (self)
                self->_setBooks(ids, on);
        });
        _headers.append({header, ids});
        _body->addWidget(header);
        QList<QWidget *> books;
        for (const QString &id : ids) {
            const QString name = canon.nameOf(id);
            // A book without a name in the canon shows its id instead of a blank chip.
            books.append(chipFor(name.isEmpty() ? id : name, {id}));
        }
        _body->addWidget(bookPickerChipRow(books));
    }
    // Takes up the spare height, so short content stays at the top.
    _body->addStretch(1);
}

void TopicScanBookPicker::_showSelection()
{
    _title->setText(QStringLiteral("Books to scan \u00b7 ") + QString::number(_selected.size()));
    // Everything is recomputed on each change, because one book can affect its own chip, its
    // testament, \"All\" and its division's header.
    for (const auto &[chip, ids] : std::as_const(_chips))
        chip->setSelected(bookPickerHasAll(_selected, ids));
    for (const auto &[header, ids] : std::as_const(_headers))
        header->setAllSelected(bookPickerHasAll(_selected, ids));
}

// Both parameters are taken by value because the coroutine is suspended while the sheet is open,
// and references to the caller's variables could be gone by then.
QCoro::Task<std::optional<QStringList>> showTopicScanBookPicker(QPointer<QWidget> context, QStringList selected)
{
    std::function<QWidget *(ModalSheet &)> build = [selected](ModalSheet &sheet) -> QWidget * {
        // The picker starts from a copy of the selection, so the caller's list is unchanged until
        // it uses the result.
        return new TopicScanBookPicker(&sheet, selected);
    };
    ModalSheetOptions options{.draggableHeight = SheetHeightRange{.initial = 0.85, .min = 0.5, .max = 0.95}};
    co_return co_await closedWith<QStringList>(showModalBottomSheet(std::move(context), std::move(build), options));
}

} // namespace lectorio
