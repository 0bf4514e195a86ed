#pragma once

// The insert sheet's rows and pickers: source and preview rows, the lexicon
// dialog and the commentary picker.

#include "models/commentary/commentary.h"

#include <QAbstractButton>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// "Puritans", "Western Theology", ...

// An icon (or the lexicon glyph), the title above the muted subtitle, and a
// chevron. Disabled (no action, or busy), it is drawn at half opacity and
// does not respond.
class InsertSourceRow final : public QAbstractButton {
    Q_OBJECT
public:
    InsertSourceRow(QString icon, QString imageAsset, QString title, QString subtitle, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &subtitle() const { return _subtitle; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _imageAsset;
    QString _title;
    QString _subtitle;
};

// A box tinted with the primary colour, its text in the primary colour and
// bold, a plus at its right or a spinner while busy (then not tappable).
class InsertPreviewRow final : public QAbstractButton {
    Q_OBJECT
public:
    explicit InsertPreviewRow(QWidget *parent = nullptr);

    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _busy = false;
};

// The typed text trimmed, or none when cancelled.
QCoro::Task<std::optional<QString>> showLexiconRefDialog(QPointer<QWidget> context);
// The index of the chosen entry, or none.
QCoro::Task<std::optional<int>> showCommentaryRefSheet(QPointer<QWidget> context, QList<CommentaryEntry> entries,
                                                        QString reference,
                                                        std::function<QString(const QString &)> modernize = {});

} // namespace lectorio
