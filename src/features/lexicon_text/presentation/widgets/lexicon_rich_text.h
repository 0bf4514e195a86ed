#pragma once

// A lexicon, dictionary or encyclopedia text drawn read-only as one
// paragraph with its bold and italic runs; line feeds break lines. A run may
// carry its own colour and size.

#include "services/bible/original_text/lexicon_markup.h"
#include "shared/widgets/text/kit_text.h"

#include <QWidget>

#include <memory>

class QTextDocument;

namespace lectorio {

// One run with its own look: the colour is read each paint, as the text's own
// is; without one the run takes the text's colour, at 0 the text's size.
struct LexiconRichRun final {
    LexiconTextSpan span;
    ColourRole colour;
    double pixelSize = 0.0;
};

class LexiconRichText final : public QWidget {
    Q_OBJECT
public:
    LexiconRichText(const QString &text, KitTextStyle style, QWidget *parent = nullptr);
    // Runs already read from their text.
    LexiconRichText(const QList<LexiconTextSpan> &spans, KitTextStyle style, QWidget *parent = nullptr);
    LexiconRichText(const QList<LexiconRichRun> &runs, KitTextStyle style, QWidget *parent = nullptr);
    ~LexiconRichText() override;

    // The text as drawn, without markup.
    [[nodiscard]] QString plainText() const;
    // The character formats along the text, for looking at the runs.
    [[nodiscard]] const QTextDocument &document() const { return *_document; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct InkedRange {
        int start = 0;
        int length = 0;
        ColourRole colour;
        QColor applied;
    };
    // Sets each coloured run's colour anew when its role reads another.
    void applyRunColours();

    KitTextStyle _style;
    QList<InkedRange> _inked;
    std::unique_ptr<QTextDocument> _document;
};

} // namespace lectorio
