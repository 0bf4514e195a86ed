#pragma once

// The chosen original word under the two verses: the word in its script with
// its pronunciation, transliteration, gloss and parse, and the lexicon card
// of its number with one pill per source; a hint while no word is chosen, a
// ring while the word's entries load.

#include "services/bible/original_text/original_text_alignment.h"
#include "models/lexicon/lexicon_entry_record.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class LexiconSourcePills;
class OriginalTextLexiconCard;
class Router;

struct OriginalTextScriptStyle {
    QFont font;
    double lineHeight = 1.6;
};

// The entries of one number: none while they load.
struct OriginalTextEntries {
    QString strong;
    std::optional<QList<LexiconEntryRecord>> entries;
};

struct OriginalTextBreakdownInputs {
    std::optional<AlignedOriginalToken> token;
    std::optional<QString> englishWord;
    bool noOriginal = false;
    OriginalTextScriptStyle script;
    // The entries of the token's number, as the panel keeps them.
    const OriginalTextEntries *entries = nullptr;
    int sourceIndex = 0;
    std::function<void(int)> onSelectSource;
    Router *router = nullptr;
};

class OriginalTextBreakdown final : public QWidget {
    Q_OBJECT
public:
    explicit OriginalTextBreakdown(const OriginalTextBreakdownInputs &inputs, QWidget *parent = nullptr);
    // The lines shown, for reading what the breakdown says.
    [[nodiscard]] QStringList shownTexts() const;
    // The lexicon card of the word's number, when it has one.
    [[nodiscard]] OriginalTextLexiconCard *lexiconCard() const { return _lexiconCard; }

private:
    OriginalTextLexiconCard *_lexiconCard = nullptr;
};

class OriginalTextLexiconCard final : public QWidget {
    Q_OBJECT
public:
    OriginalTextLexiconCard(const QString &strong, const OriginalTextEntries &entries, int sourceIndex,
                            std::function<void(int)> onSelectSource, const OriginalTextScriptStyle &script,
                            Router *router, QWidget *parent = nullptr);

    // Another source chosen: the pills stay and mark it, the entry below them is built again.
    void showSource(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *entryOf(int index) const;

    QList<LexiconEntryRecord> _list;
    QString _strong;
    OriginalTextScriptStyle _script;
    LexiconSourcePills *_pills = nullptr;
    QWidget *_box = nullptr;
    QWidget *_entry = nullptr;
};

} // namespace lectorio
