#pragma once

// The top of the mark picker: "Back" with the reference at the far end,
// the title, and the quoted text in a frame (two lines at most).

#include <QWidget>

#include <functional>

namespace lectorio {

class KitText;
class TapSurface;

class MarkPickerHeader final : public QWidget {
    Q_OBJECT
public:
    MarkPickerHeader(const QString &title, const QString &reference, const QString &quote,
                     std::function<void()> onBack, QWidget *parent = nullptr);

    [[nodiscard]] TapSurface *backButton() const { return _back; }
    [[nodiscard]] KitText *titleText() const { return _title; }
    [[nodiscard]] KitText *referenceText() const { return _reference; }
    [[nodiscard]] KitText *quoteText() const { return _quote; }

private:
    TapSurface *_back;
    KitText *_title;
    KitText *_reference;
    KitText *_quote;
};

} // namespace lectorio
