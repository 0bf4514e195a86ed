#pragma once

// The letter's header card (portrait, tradition, save buttons, title,
// author, dates, recipient, year, description) and its footer of translator,
// source and public-domain lines.

#include "models/letters/letter.h"

#include <QWidget>

#include <optional>

namespace lectorio {

class ConnectivityStore;
class LetterPortraitTarget;

class LetterReaderMasthead final : public QWidget {
    Q_OBJECT
public:
    LetterReaderMasthead(const Letter &letter, const std::optional<QString> &portraitUrl, ConnectivityStore *connectivity,
                         QWidget *parent = nullptr);
    [[nodiscard]] LetterPortraitTarget *portrait() const { return _portrait; }
    [[nodiscard]] QStringList lines() const { return _lines; }

private:
    LetterPortraitTarget *_portrait;
    QStringList _lines;
};

// The lines a footer shows: translator, source and "Public domain", those present.
[[nodiscard]] QStringList letterFooterLines(const Letter &letter);

class LetterReaderFooter final : public QWidget {
    Q_OBJECT
public:
    explicit LetterReaderFooter(const Letter &letter, QWidget *parent = nullptr);
};

} // namespace lectorio
