// The program's command line: the arguments after the program's name joined by blanks, taken
// as one path, quotes included.
#pragma once

#include <QStringList>
#include <string>

namespace talvena {

// The arguments after the program's name (the first entry), joined by single blanks.
std::string CommandLineText(const QStringList& arguments);

// The existing file the text names, as a model path: the text as a Windows path of the program
// (relative ones from the current drive and folder), or as a path of this system (relative ones
// from the folder the program was started in) that lies on one of the drives. Empty when it
// names none.
std::string CommandLineFile(const std::string& text);

} // namespace talvena
