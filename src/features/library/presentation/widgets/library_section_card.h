#pragma once

// One kind of installed content in the Library tab: a titled card holding
// its rows, or a muted line when there are none.

#include <QString>
#include <QWidget>

namespace lectorio {

class LibrarySectionCard final : public QWidget {
    Q_OBJECT
public:
    LibrarySectionCard(QString title, QString subtitle, QWidget *child, QWidget *parent = nullptr);
    // The card with the muted empty text as its child.
    [[nodiscard]] static LibrarySectionCard *empty(QString title, QString subtitle, const QString &emptyText);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &subtitle() const { return _subtitle; }
    [[nodiscard]] QWidget *child() const { return _child; }

private:
    QString _title;
    QString _subtitle;
    QWidget *_child;
};

// The muted text a section shows in place of rows.
[[nodiscard]] QWidget *librarySectionNote(const QString &text);

} // namespace lectorio
