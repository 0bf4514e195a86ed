#pragma once

// Pieces the catalogue screens' rows and notes share: the bordered row card
// with its three text lines and trailing control, the control itself, the
// bordered note and the small capitals section label.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class KitText;
class PaintedIconButton;

// The trailing control of a catalogue row: a turning ring, an icon button or
// a plain icon with a tooltip.
struct CatalogControlLook {
    enum class Kind { spinner, button, mark };
    Kind kind = Kind::button;
    QString icon;
    std::function<QColor()> colour;
    QString tip;
    // Empty for a disabled button.
    std::function<void()> action;
};

class CatalogRowCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlSize = 40;
    static constexpr int kSpinnerSize = 34;

    CatalogRowCard(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] bool statusIsError() const { return _error; }
    [[nodiscard]] const CatalogControlLook &control() const { return _look; }
    // The shown button, when the control is one.
    [[nodiscard]] PaintedIconButton *controlButton() const { return _button; }

protected:
    void setStatus(const QString &text, bool error);
    void setSubtitle(const QString &text);
    void setControl(CatalogControlLook look);

private:
    KitText *_subtitle;
    KitText *_status;
    QWidget *_controlBox;
    QWidget *_controlView = nullptr;
    PaintedIconButton *_button = nullptr;
    CatalogControlLook _look;
    bool _error = false;
};

// A vertically scrolling page body on the page's own background; `column`
// receives its layout.
[[nodiscard]] QScrollArea *libraryScrollPage(QVBoxLayout *&column);

// A bordered note: an icon and text, with `extra` (if any) under the text.
[[nodiscard]] QWidget *catalogNote(const QString &icon, const QString &text, QWidget *extra = nullptr);
// A small bold muted label in capitals with widened letter spacing.
[[nodiscard]] QWidget *catalogSectionLabel(const QString &text);
// Small muted text at the foot of a catalogue list.
[[nodiscard]] QWidget *catalogFootnote(const QString &text);

} // namespace lectorio
