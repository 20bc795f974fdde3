// The recovery copy of a site in progress: what a crash, a power cut or a killed window would
// otherwise lose, kept as two files. The project file holds the site exactly as Salva writes it;
// the state file beside it (UTF-8, one "name=value" a line, line breaks in values escaped) holds
// where the person was and what they had typed without confirming it yet, and ties itself to
// the project file by its length and checksum, so that a pair that does not belong together
// (a crash between the two renames, a damaged disk) is refused as damaged rather than restored
// wrong. The functions work on bytes only; where the files live is the caller's business.
#pragma once

#include "util/FileError.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talvena {

class classSite;

inline constexpr char RecoveryProjectFileName[] = "Progetto.tvp";
inline constexpr char RecoveryStateFileName[] = "Stato.txt";

struct RecoveryState {
    int Panel = 1;  // the panel on screen, 1 to 9
    int Page = 1;   // CurrentPage
    int Object = 1; // CurrentObject
    // The panels left by each forward step, one digit each, as Back walks them.
    std::string History;
    // The project the site is kept as (its title); empty for a site that has none yet.
    std::string ProjectName;
    // The site held what its project file does not.
    bool NotSaved = true;
    // The texts and choices of the panel on screen that no commit has stored yet, by the name
    // of the control that holds them.
    std::vector<std::pair<std::string, std::string>> Drafts;

    bool operator==(const RecoveryState&) const = default;
};

// Whether the copy keeps anything that its project file and a fresh start would not give back:
// a site not saved, or a pass of the wizard under way (panels 2 to 7).
bool RecoveryWorthKeeping(const RecoveryState& state);

// The two files of a copy of `site`, standing as `state` says. The pages a pass has not reached yet
// are written as the structure panel would make them, empty, so that a site in the middle of its
// first pass fits a project file too. Fails, writing nothing, when the site cannot be held by a
// project file.
FileError MakeRecoveryFiles(classSite& site, const RecoveryState& state, std::string& project,
                            std::string& stateText);

// Reads a copy back into `site` (a fresh one) and `state`. False when the files are damaged or
// do not belong together, or when the place they name does not exist in the site read.
bool ReadRecoveryFiles(std::string_view project, std::string_view stateText, classSite& site,
                       RecoveryState& state);

// The state file alone, checked against the project bytes it must belong to.
std::string FormatRecoveryState(const RecoveryState& state, std::string_view project);
bool ParseRecoveryState(std::string_view text, std::string_view project, RecoveryState& state);

} // namespace talvena
