#pragma once

// The parse of the studied token in its verse under the lexicon header, with
// the gender correction of a Hebrew plural noun; a parse that needs the
// lexicon's gender waits for the lexicon sources, so no correction flickers in.

#include "features/reader_core/application/original_text/word_parse.h"
#include "utils/async.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class KitText;

struct WordParseLineInputs {
    QString strong;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QString word;          // as selected
    QString translationId; // whose numbering chapter and verse are in
    std::optional<LexicalGender> lexicalGender;
    bool sourcesLoaded = false;
    // The parse its owner looked up already, so the line is drawn whole from the start; none: the line looks it up.
    std::optional<SharedTask<std::optional<WordParse>>> parse;
};

class WordParseLine final : public QWidget {
    Q_OBJECT
public:
    explicit WordParseLine(WordParseLineInputs inputs, QWidget *parent = nullptr);

    void setSources(bool loaded, std::optional<LexicalGender> lexicalGender);

    // The lookup has completed (with or without a parse).
    [[nodiscard]] bool isSettled() const { return _settled; }
    // What is shown; empty while nothing is.
    [[nodiscard]] QString lineText() const;
    [[nodiscard]] QString noteText() const;

private:
    static QCoro::Task<> _lookUp(QPointer<WordParseLine> line, WordParseLineInputs inputs);
    void _refresh();

    WordParseLineInputs _inputs;
    std::optional<WordParse> _parse;
    bool _settled = false;
    KitText *_line;
    KitText *_note;
};

} // namespace lectorio
