#pragma once

// A letter's whole text in a sheet, from the letter picker's "Read": its
// header, its sections and "Add as reference".

#include "models/letters/letter.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class LetterPreviewSheetBody final : public QWidget {
    Q_OBJECT
public:
    LetterPreviewSheetBody(Letter letter, std::function<void()> onAdd, std::function<void()> onClose,
                           QWidget *parent = nullptr);
    [[nodiscard]] bool isLoading() const { return _loading; }
    // The message shown instead of the text, if any.
    [[nodiscard]] QString message() const { return _message; }
    [[nodiscard]] QStringList paragraphs() const { return _paragraphs; }

private:
    static QCoro::Task<> _loadBody(QPointer<LetterPreviewSheetBody> self, Letter letter);

    QVBoxLayout *_textHost;
    QWidget *_text = nullptr;
    bool _loading = true;
    QString _message;
    QStringList _paragraphs;
};

// True when the user chose "Add as reference"; none when the sheet closed otherwise.
QCoro::Task<std::optional<bool>> showLetterPreviewSheet(QPointer<QWidget> context, Letter letter);

} // namespace lectorio
