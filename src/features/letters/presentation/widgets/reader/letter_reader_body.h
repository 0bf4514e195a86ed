#pragma once

// The letter's sections: headings, paragraphs in the reading font (the first
// with a gold drop cap when it opens with a letter) and, when links are
// shown, a link row per section, or per paragraph in a letter without
// headings. The paragraph being narrated is tinted.

#include "features/letters/application/letter_reader_anchors.h"
#include "features/letters/presentation/widgets/reader/letter_reader_context.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_scripture_ref.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class LetterAnchorLinks;

struct LetterReaderBodyLook {
    double fontSize = 17;
    QString fontFamily;
    int fontWeight = 400;
    bool showLinks = false;
};

class LetterReaderBody final : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned kDropCapColour = 0xFFE7B84B;

    LetterReaderBody(const LetterBody &body, const QString &letterId, const QList<LetterScriptureRef> &refs,
                     const LetterReaderAnchors &anchors, LetterReaderBodyLook look, LetterReaderContext context,
                     QWidget *parent = nullptr);

    // The heading or paragraph that carries the key; null for an unknown key.
    [[nodiscard]] QWidget *target(const QString &key) const { return _targets.value(key); }
    [[nodiscard]] const QList<LetterAnchorLinks *> &linkRows() const { return _linkRows; }
    // The first paragraph's drop cap; none when it has none.
    [[nodiscard]] std::optional<QChar> dropCap() const { return _dropCap; }
    // The paragraph being narrated (a paragraph key) is drawn on a tint in the
    // full text colour; none clears it.
    void setNarrated(const std::optional<QString> &paragraphKey);
    [[nodiscard]] QWidget *narrated() const { return _narrated; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHash<QString, QWidget *> _targets;
    QList<LetterAnchorLinks *> _linkRows;
    std::optional<QChar> _dropCap;
    QPointer<QWidget> _narrated;
};

} // namespace lectorio
