#pragma once

// The plain text a commentator card puts on the clipboard: the repaired
// excerpts (with their work headings when there are several), a blank line
// and the attribution, then the source and its link when known.

#include <QString>

namespace lectorio {

struct CommentaryVoice;

[[nodiscard]] QString commentaryVoiceCopyText(const CommentaryVoice &voice);
// The notice after a copy: "Copied <author> on <reference>".
[[nodiscard]] QString commentaryVoiceCopiedMessage(const CommentaryVoice &voice);

} // namespace lectorio
