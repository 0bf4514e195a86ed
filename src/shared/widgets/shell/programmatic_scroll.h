#pragma once

// A scroll the program makes itself (a landing on a verse, keeping a word in
// view above a sheet) is no scroll of the user's: while one of these scopes
// stands over a scroll bar, the shell's hide-on-scroll leaves the bottom bar
// alone. Scopes nest.

class QScrollBar;

namespace lectorio {

class ProgrammaticScroll final {
public:
    explicit ProgrammaticScroll(QScrollBar *bar);
    ~ProgrammaticScroll();
    ProgrammaticScroll(const ProgrammaticScroll &) = delete;
    ProgrammaticScroll &operator=(const ProgrammaticScroll &) = delete;

    [[nodiscard]] static bool isUnderway(const QScrollBar *bar);

private:
    QScrollBar *_bar;
};

} // namespace lectorio
