// Saving the project as the Salva button does: the project file of the site's title written in
// the projects folder (asking before an earlier one is replaced), then a short note of where it
// went, so that the user knows it is kept and can find it.
#pragma once

namespace talvena {

class classSite;

// False when the project was not saved (a failure, reported; No to the question).
bool SaveProject(classSite& site);

} // namespace talvena
