#pragma once

#include <filesystem>

namespace lectorio::bible_import {

// Writes the compact commentary index of Matthew Henry's Concise Commentary
// (the SWORD module MHCC under swordPath) to outFile. workDir receives a
// private SWORD library with a copy of the module whose driver this libsword
// can open. Throws std::runtime_error on a missing module or a failed write.
void importConciseCommentary(const std::filesystem::path &swordPath, const std::filesystem::path &workDir,
                             const std::filesystem::path &outFile);

// Scofield's notes (the module Scofield, opened as packaged), each distinct
// note once, at the first verse of its run; a remark whose run is longer
// carries the run's last verse as "e" (the Concise Commentary's too).
void importScofieldNotes(const std::filesystem::path &swordPath, const std::filesystem::path &outFile);

// The Treasury of David (the module TDavid, opened as packaged): each psalm
// split into its introduction and the exposition of its verses; the psalms
// that cannot be split are left out and named on the output.
void importTreasuryOfDavid(const std::filesystem::path &swordPath, const std::filesystem::path &outFile);

} // namespace lectorio::bible_import
