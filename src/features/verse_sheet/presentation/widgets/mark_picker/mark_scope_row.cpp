/*
 * Turns the marks on a text into a row of chips led by "New", so the user can switch between them.
 * A tap reports a copy of the mark, or nothing for "New".
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_scope_row.h"

#include "features/reader_core/application/reader_marks/mark_colors.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_chip.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_demo.h"

namespace lectorio {

QString markChipLabel(const Markup &mark)
{
    // A missing label and one of spaces alone both end up empty here, and the style's name stands
    // in.
    const QString label = mark.label.value_or(QString()).trimmed();
    return label.isEmpty() ? markStyleName(mark.type) : label;
}

MarkChipRow *buildMarkScopeRow(const QList<Markup> &marks, const std::optional<QString> &editedId,
                               std::function<void(const std::optional<Markup> &)> onSelect, QWidget *parent)
{
    if (marks.isEmpty())
        return nullptr;
    auto *row = new MarkChipRow(parent);
    row->addChip(makeMarkPickerChip(QStringLiteral("New"), !editedId, [onSelect] { onSelect(std::nullopt); }));
    // An id never equals an empty optional, so with no edited mark "New" alone is selected. Each
    // lambda copies its mark and doesn't depend on the list afterwards.
    for (const Markup &mark : marks)
        row->addChip(makeMarkPickerChip(markChipLabel(mark), mark.id == editedId, [onSelect, mark] { onSelect(mark); },
                                        QColor::fromRgba(markColorFromHex(mark.color))));
    return row;
}

} // namespace lectorio
