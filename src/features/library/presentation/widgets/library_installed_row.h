#pragma once

// One installed item of the Library tab: its picture or kind icon, three
// lines of text and, unless a removal runs, "Open" and "Remove from device";
// and the layout of a section's rows (tiles on the desktop, a column else).

#include "features/library/application/library_installed_rows.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QHBoxLayout;

namespace lectorio {

class KitText;
class PaintedIconButton;

inline constexpr int kInstalledTileMaxWidth = 480;
inline constexpr int kInstalledTileMaxHeight = 140;
inline constexpr int kInstalledTileGap = 12;

// The 42 × 42 leading square: the picture cropped to cover it, else the icon.
class InstalledRowPicture final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 42;
    InstalledRowPicture(QString icon, std::optional<QString> imagePath, QWidget *parent = nullptr);
    [[nodiscard]] bool showsImage() const { return !_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QCoro::Task<> loadPicture(QPointer<InstalledRowPicture> self, QString path, QSize pixels);

    QString _icon;
    QImage _image;
};

class LibraryInstalledRow final : public QWidget {
    Q_OBJECT
public:
    // `onRemove` empty: the item cannot be removed here.
    LibraryInstalledRow(LibraryInstalledRowData data, bool busy, std::function<void()> onOpen,
                        std::function<void()> onRemove, QWidget *parent = nullptr);

    [[nodiscard]] const LibraryInstalledRowData &data() const { return _data; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] PaintedIconButton *openButton() const { return _open; }
    [[nodiscard]] PaintedIconButton *removeButton() const { return _remove; }
    [[nodiscard]] QWidget *spinner() const { return _spinner; }
    [[nodiscard]] InstalledRowPicture *picture() const { return _picture; }
    [[nodiscard]] QWidget *card() const { return _card; }
    // Runs the row's tap, as a click on it would.
    void open() const;
    // Leads to `location` from now on and offers "Open", in this row: the focus stays where it is.
    void linkTo(const QString &location);

private:
    static QCoro::Task<> confirmRemove(QPointer<LibraryInstalledRow> self);
    [[nodiscard]] PaintedIconButton *_openButton();

    LibraryInstalledRowData _data;
    bool _busy;
    std::function<void()> _onOpen;
    std::function<void()> _onRemove;
    QWidget *_card = nullptr;
    QHBoxLayout *_line = nullptr;
    InstalledRowPicture *_picture = nullptr;
    PaintedIconButton *_open = nullptr;
    PaintedIconButton *_remove = nullptr;
    QWidget *_spinner = nullptr;
};

// The rows as tiles at most 480 × 140, as high as their content (desktop), or
// one under another.
[[nodiscard]] QWidget *installedRowsLayout(bool desktop, const QList<LibraryInstalledRow *> &rows);

} // namespace lectorio
