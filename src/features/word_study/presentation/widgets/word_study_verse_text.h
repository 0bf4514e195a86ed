#pragma once

// A verse of a word study with the word's forms in bold: laid out once per
// width with a plain text layout, so a list of many cards sizes quickly.

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>

class QTextLayout;

namespace lectorio {

class WordStudyVerseText final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kLineHeight = 1.35;
    // The widest it asks to be, on one line.
    static constexpr int kPreferredWidth = 480;

    // Runs of the verse, each with whether it is one of the word's forms.
    WordStudyVerseText(const QList<std::pair<QString, bool>> &runs, QFont font, QWidget *parent = nullptr);
    ~WordStudyVerseText() override;

    [[nodiscard]] QString plainText() const;
    // The runs drawn in bold.
    [[nodiscard]] QStringList emphasised() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the text out at a width unless it already is; the height it takes.
    double _layOut(int width) const;
    [[nodiscard]] double _lineStep() const;

    QList<std::pair<QString, bool>> _runs;
    QFont _font;
    std::unique_ptr<QTextLayout> _layout;
    mutable int _laidWidth = -1;
    mutable double _laidHeight = 0;
    // Heights at the widths the layouts asked about: each lay-out shapes the text again.
    mutable QHash<int, double> _heights;
};

} // namespace lectorio
