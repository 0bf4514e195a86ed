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

class TopicScanBookPicker final : public QWidget {
    Q_OBJECT
public:
    TopicScanBookPicker(ModalSheet &sheet, QStringList selected);

    [[nodiscard]] const QStringList &selected() const { return _selected; }
    [[nodiscard]] QString title() const;
    // The chip labelled so: a quick chip or a book's.
    [[nodiscard]] SelectableChip *chip(const QString &label) const;
    // The division header's "All" / "None" button.
    [[nodiscard]] QWidget *divisionToggle(const QString &divisionLabel) const;
    void done();

private:
    void _rebuild();
    void _setBooks(const QStringList &ids, bool on);

    QPointer<ModalSheet> _sheet;
    QStringList _selected;
    KitText *_title;
    QVBoxLayout *_body;
};

// Completes with the chosen book ids on "Done", or with nothing when the
// picker is dismissed.
QCoro::Task<std::optional<QStringList>> showTopicScanBookPicker(QPointer<QWidget> context, QStringList selected);

} // namespace lectorio
