#pragma once

// The top of the word-study page: the lexeme's identity card (headword,
// meta line, tags, the comparison pin, the curated label or gloss and the
// hero figure) and the row of four figure tiles.

#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/index/lexeme_dossier.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;

struct LexemeDossierCardInputs {
    LexemeDossier dossier;
    LexiconDepth depth = LexiconDepth::scholar;
    bool pinned = false;
    bool canPin = true;
    std::optional<LexemeCopyEntry> copy;
    std::function<void()> onTogglePin;
    bool wide = true; // a window of at least 720: the hero stands beside the text
};

class LexemePinButton final : public TapSurface {
    Q_OBJECT
public:
    LexemePinButton(bool pinned, bool canPin, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isEnabledForPin() const { return _pinned || _canPin; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _pinned;
    bool _canPin;
};

class LexemeDossierCard final : public DecoratedBox {
    Q_OBJECT
public:
    explicit LexemeDossierCard(LexemeDossierCardInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] LexemePinButton *pinButton() const { return _pin; }
    [[nodiscard]] KitText *headword() const { return _headword; }
    [[nodiscard]] QStringList tags() const { return _tags; }
    [[nodiscard]] bool heroBeside() const { return _heroBeside; }
    [[nodiscard]] QWidget *divider() const { return _divider; }

private:
    LexemePinButton *_pin = nullptr;
    KitText *_headword = nullptr;
    QStringList _tags;
    bool _heroBeside = false;
    QWidget *_divider = nullptr;
};

// One figure tile's texts.
struct LexemeKpiTile {
    QString label;
    QString value;
    QString suffix;
    QString note;
    friend bool operator==(const LexemeKpiTile &, const LexemeKpiTile &) = default;
};

// The four tiles: books, the most concentrated book, inflected forms, spread.
[[nodiscard]] QList<LexemeKpiTile> lexemeKpiTiles(const LexemeStats &stats, LexiconDepth depth,
                                                  const LexiconBookNames &names);

class LexemeKpiRow final : public QWidget {
    Q_OBJECT
public:
    LexemeKpiRow(const LexemeStats &stats, LexiconDepth depth, const LexiconBookNames &names,
                 QWidget *parent = nullptr);
    [[nodiscard]] const QList<LexemeKpiTile> &tiles() const { return _tiles; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _arrange(int width, bool apply, int *height) const;

    QList<LexemeKpiTile> _tiles;
    QList<QWidget *> _boxes;
};

// "One number, more than one word": nothing unless the copy is conflated.
class LexemeSenseNotice final : public QWidget {
    Q_OBJECT
public:
    explicit LexemeSenseNotice(const LexemeCopyEntry &copy, QWidget *parent = nullptr);
};

// "Not in the tagged text": the word has an entry but no occurrence.
class LexemeMissingDataNotice final : public QWidget {
    Q_OBJECT
public:
    explicit LexemeMissingDataNotice(const QString &headword, QWidget *parent = nullptr);
};

} // namespace lectorio
