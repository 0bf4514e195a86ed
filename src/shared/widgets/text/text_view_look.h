#pragma once

// A QTextEdit that shows text rather than takes it: the program's style
// sheet gives every text edit a field's padding, border and ground, which
// would leave the text less room than its height was measured for (its
// first line scrolled away) and box it in on a card.

class QTextEdit;

namespace lectorio {

void lookLikeText(QTextEdit &view);

} // namespace lectorio
