#pragma once

// A wrapped paragraph of differently formatted runs at a fixed line height (a
// multiple of the font's pixel size), its formats asked for at each layout so
// that colours follow the palette.

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <functional>

namespace lectorio {

class RunsParagraph final : public QWidget {
    Q_OBJECT
public:
    using Formats = std::function<QList<QTextLayout::FormatRange>()>;

    RunsParagraph(QString text, QFont font, double lineHeight, Formats formats, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The height the lines take at the width.
    double _layOut(QTextLayout &layout, int width) const;

    const QString _text;
    const QFont _font;
    const double _lineHeight;
    const Formats _formats;
};

} // namespace lectorio
