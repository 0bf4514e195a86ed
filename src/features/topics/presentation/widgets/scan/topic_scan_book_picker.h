#pragma once

// The scan's book picker: the books to scan as chips under their divisions,
// with quick chips for the whole Bible and each testament.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class KitText;
class ModalSheet;
class SelectableChip;
class TopicScanDivisionHeader;

class TopicScanBookPicker final : public QWidget {
    Q_OBJECT
public:
    // Done closes the sheet it stands in, when it stands in one.
    TopicScanBookPicker(ModalSheet *sheet, QStringList selected);

    [[nodiscard]] const QStringList &selected() const { return _selected; }
    [[nodiscard]] QString title() const;
    // The chip labelled so: a quick chip or a book's.
    [[nodiscard]] SelectableChip *chip(const QString &label) const;
    // The division header's "All" / "None" button.
    [[nodiscard]] QWidget *divisionToggle(const QString &divisionLabel) const;
    void done();

private:
    void _build();
    // The chips and headers show the selection in place: a quick second tap lands on a shown chip.
    void _showSelection();
    void _toggleBooks(const QStringList &ids);
    void _setBooks(const QStringList &ids, bool on);

    QPointer<ModalSheet> _sheet;
    QStringList _selected;
    KitText *_title;
    QVBoxLayout *_body;
    // Each chip and division header with the books it stands for.
    QList<QPair<SelectableChip *, QStringList>> _chips;
    QList<QPair<TopicScanDivisionHeader *, QStringList>> _headers;
};

// Completes with the chosen book ids on "Done", or with nothing when the
// picker is dismissed.
QCoro::Task<std::optional<QStringList>> showTopicScanBookPicker(QPointer<QWidget> context, QStringList selected);

} // namespace lectorio
