#pragma once

// The tool the assistant is running while a reply streams: a small spinner
// and the label in italics, inside the reply bubble or as a bubble of its own.

#include <QWidget>

namespace lectorio {

class KitText;

class AiChatToolStatusLine final : public QWidget {
    Q_OBJECT
public:
    AiChatToolStatusLine(const QString &label, bool standalone, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool standalone() const { return _standalone; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_label;
    bool _standalone;
};

} // namespace lectorio
