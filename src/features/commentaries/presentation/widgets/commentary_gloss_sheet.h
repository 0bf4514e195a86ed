#pragma once

// The bottom sheet that explains one glossary abbreviation: the form as
// printed, what it stands for, what it means, and a line on why the text
// keeps it.

#include "features/commentaries/application/commentary_glossary.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class CommentaryGlossSheetContent final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHandleWidth = 36;
    static constexpr int kHandleHeight = 4;

    CommentaryGlossSheetContent(const QString &abbreviation, const CommentaryGloss &gloss, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

inline const QString kCommentaryGlossNote =
    QStringLiteral("Older commentaries keep the abbreviations their authors wrote. The text is left exactly as printed.");

// Completes when the sheet closes; at once, showing nothing, for an abbreviation the glossary lacks.
QCoro::Task<> showCommentaryGlossSheet(QPointer<QWidget> context, QString abbreviation);

} // namespace lectorio
