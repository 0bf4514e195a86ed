#pragma once

// The consent switch of sign-up, beside a sentence that links to the terms
// and the privacy policy. Only the switch changes the consent.

#include <QWidget>

#include <functional>

class QLabel;

namespace lectorio {

class KitSwitch;

class LegalConsentToggle final : public QWidget {
    Q_OBJECT
public:
    // `openDocument` gets "/legal/terms" or "/legal/privacy".
    LegalConsentToggle(bool value, std::function<void(bool)> onChanged, std::function<void(const QString &)> openDocument,
                       QWidget *parent = nullptr);

    [[nodiscard]] KitSwitch *toggle() const { return _switch; }
    [[nodiscard]] QLabel *sentence() const { return _sentence; }
    void setValue(bool value);

private:
    KitSwitch *_switch;
    QLabel *_sentence;
};

} // namespace lectorio
