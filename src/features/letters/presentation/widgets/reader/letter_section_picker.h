#pragma once

// "Reference which part?": the sheet in which a verse is linked to a whole
// letter or to one of its sections, each section previewed before it is
// chosen.

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

// Both none: the whole letter.
struct LetterSectionChoice {
    std::optional<QString> sectionId;
    std::optional<QString> sectionLabel;
};

// One tile of the picker: icon, title, an optional subtitle and a chevron.
[[nodiscard]] QWidget *letterSectionPickerTile(const QString &icon, std::function<void()> onTap, const QString &subtitle,
                                               const QString &title);

class LetterSectionPicker final : public QWidget {
    Q_OBJECT
public:
    LetterSectionPicker(Letter letter, std::function<void(LetterSectionChoice)> choose, QWidget *parent = nullptr);
    [[nodiscard]] bool isLoading() const { return _loading; }
    // The tiles' titles, "Whole letter" first.
    [[nodiscard]] QStringList tileTitles() const { return _titles; }
    [[nodiscard]] QString emptyText() const { return _emptyText; }
    void chooseWholeLetter();
    // Previews the section; a "Reference this section" chooses it.
    void previewSection(int index);

private:
    static QCoro::Task<> _loadBody(QPointer<LetterSectionPicker> self, Letter letter);
    static QCoro::Task<> _preview(QPointer<LetterSectionPicker> self, LetterSection section, QString label);
    void _showSections();

    std::function<void(LetterSectionChoice)> _choose;
    std::optional<LetterBody> _body;
    bool _loading = true;
    QVBoxLayout *_list;
    QWidget *_spinner;
    QStringList _titles;
    QString _emptyText;
};

QCoro::Task<std::optional<LetterSectionChoice>> showLetterSectionPicker(QPointer<QWidget> context, Letter letter);
// True when "Reference this section" was chosen.
QCoro::Task<std::optional<bool>> showLetterSectionPreview(QPointer<QWidget> context, QStringList paragraphs, QString label);

} // namespace lectorio
